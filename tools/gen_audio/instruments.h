// Synthesized 8-bit instruments for the tracker modules.  The pitched ones
// sound C4 (one cycle in 32 samples) when played at C-2; the bass sounds an
// octave lower; the drums are meant for C-2 (the hi-hat for C-3).
#pragma once

#include <cstdint>

#include "tracker.h"

namespace tavoru::gen_audio {

ModSample PluckedString(uint64_t seed);  // Karplus-Strong
ModSample SoftLead();                     // a breathy, flute-like tone, looped
ModSample WarmPad();                      // two slowly beating tones, looped
ModSample RoundBass();
ModSample GlassBell();                    // two-operator FM, inharmonic
ModSample Kick(uint64_t seed);
ModSample Snare(uint64_t seed);
ModSample HiHat(uint64_t seed);

}  // namespace tavoru::gen_audio
