// The three sound effects of the games.  Their lengths are part of the
// program's contract (the sound data chunk holds exactly these many bytes).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavoru::gen_audio {

struct EffectFile {
  const char* fileName;
  int dataBytes;
};

inline constexpr EffectFile kSelectEffect{"SELECT.wav", 990};
inline constexpr EffectFile kDoneEffect{"DONE.wav", 8010};
inline constexpr EffectFile kNowayEffect{"NOWAY.wav", 1498};

// A soft wooden tick: a tile was picked.
std::vector<int16_t> SelectSound();
// A bright rising three-note chime: a pair or a line went away.
std::vector<int16_t> DoneSound();
// A gentle low bonk: the click was refused.
std::vector<int16_t> NowaySound();

}  // namespace tavoru::gen_audio
