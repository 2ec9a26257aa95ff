/*
 * Converts a tick to elapsed seconds by walking the score's tempo changes in order, assuming 120
 * bpm before the first.
 */
#include "score.h"

namespace tavoru::gen_audio {

double SecondsAt(const Score& score, int tick) {
  double seconds = 0;
  double bpm = 120;
  int at = 0;
  for (const TempoChange& t : score.tempi) {
    if (t.tick >= tick) break;
    seconds += (t.tick - at) * 60.0 / (bpm * kPpq);
    at = t.tick;
    bpm = t.bpm;
  }
  // Each tick lasts 60 / (bpm × kPpq) seconds, so at 120 bpm 1920 ticks take 2 s.
  return seconds + (tick - at) * 60.0 / (bpm * kPpq);
}

}  // namespace tavoru::gen_audio
