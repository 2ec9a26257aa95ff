// Standard MIDI Files (format 0 or 1) from a score.
#pragma once

#include "binary_writer.h"
#include "score.h"

namespace tavoru::gen_audio {

// Format 1: a conductor track and one track per part.  Format 0: all in one
// track.  Notes of one pitch on one channel that would overlap are cut where
// the next one starts, so every note-on meets its own note-off.
Bytes MidiFile(const Score& score, int format);

}  // namespace tavoru::gen_audio
