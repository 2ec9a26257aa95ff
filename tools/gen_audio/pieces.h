// The MIDI pieces of the "Musics" folder, described for the composer.
#pragma once

#include <vector>

#include "composer.h"

namespace tavoru::gen_audio {

struct MidiPiece {
  PieceDef def;  // the file is def.title + ".mid"
  int format;    // Standard MIDI File format 0 or 1
};

std::vector<MidiPiece> MidiPieces();

}  // namespace tavoru::gen_audio
