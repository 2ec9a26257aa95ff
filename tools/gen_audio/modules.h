// The tracker modules of the "Musics" folder.
#pragma once

#include <vector>

#include "tracker.h"

namespace tavoru::gen_audio {

std::vector<Module> Modules();  // each becomes title + ".mod"

}  // namespace tavoru::gen_audio
