#include "effects.h"

#include <cmath>
#include <numbers>

#include "wave.h"

namespace tavoru::gen_audio {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

int SampleCount(const EffectFile& effect) { return effect.dataBytes / 2; }

// Raised-cosine ramps at both ends: a sound that starts or stops on a
// non-zero sample clicks, and these are played many times a minute.
void ApplyFades(std::vector<double>& s, int fadeIn, int fadeOut) {
  const int n = static_cast<int>(s.size());
  for (int i = 0; i < fadeIn && i < n; ++i)
    s[i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * i / fadeIn);
  for (int i = 0; i < fadeOut && i < n; ++i)
    s[n - 1 - i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * i / fadeOut);
}

// A sine partial whose frequency glides exponentially from f0 towards f1
// and whose level decays with time constant tau (seconds).  Each partial
// rises over 2 ms, so a note entering in the middle of the sound does not
// click either.
void AddGlidingPartial(std::vector<double>& s, int start, double f0, double f1, double glideTau,
                       double amp, double tau) {
  constexpr double kRise = 0.002;
  double phase = 0;
  for (int i = start; i < static_cast<int>(s.size()); ++i) {
    const double t = static_cast<double>(i - start) / kEffectRate;
    const double f = f1 + (f0 - f1) * std::exp(-t / glideTau);
    const double rise = t < kRise ? 0.5 - 0.5 * std::cos(std::numbers::pi * t / kRise) : 1.0;
    s[i] += amp * rise * std::exp(-t / tau) * std::sin(phase);
    phase += kTwoPi * f / kEffectRate;
  }
}

void AddPartial(std::vector<double>& s, int start, double f, double amp, double tau) {
  AddGlidingPartial(s, start, f, f, 1.0, amp, tau);
}

// One struck chime note: a strong fundamental, a softer octave and a faint
// inharmonic partial that gives the metal its shimmer; the upper partials die
// first, as they do on a real bar.
void AddChimeNote(std::vector<double>& s, int start, double f, double amp) {
  AddPartial(s, start, f, amp, 0.16);
  AddPartial(s, start, 2.0 * f, amp * 0.30, 0.07);
  AddPartial(s, start, 2.76 * f, amp * 0.10, 0.04);
}

}  // namespace

std::vector<int16_t> SelectSound() {
  std::vector<double> s(SampleCount(kSelectEffect), 0.0);
  AddGlidingPartial(s, 0, 1500, 1150, 0.010, 1.0, 0.011);
  AddGlidingPartial(s, 0, 4000, 3200, 0.010, 0.22, 0.004);
  AddPartial(s, 0, 700, 0.35, 0.015);
  ApplyFades(s, kEffectRate / 1000, kEffectRate / 250);
  return ToPcm16(s, 0.45);
}

std::vector<int16_t> DoneSound() {
  std::vector<double> s(SampleCount(kDoneEffect), 0.0);
  // C6, E6, G6: a major arpeggio reads as "well done" without fanfare.
  const int step = kEffectRate * 55 / 1000;
  AddChimeNote(s, 0, 1046.50, 0.8);
  AddChimeNote(s, step, 1318.51, 0.85);
  AddChimeNote(s, 2 * step, 1567.98, 1.0);
  ApplyFades(s, kEffectRate / 1000, kEffectRate * 60 / 1000);
  return ToPcm16(s, 0.6);
}

std::vector<int16_t> NowaySound() {
  std::vector<double> s(SampleCount(kNowayEffect), 0.0);
  AddGlidingPartial(s, 0, 230, 150, 0.025, 1.0, 0.030);
  AddGlidingPartial(s, 0, 460, 300, 0.025, 0.30, 0.015);
  ApplyFades(s, kEffectRate * 3 / 1000, kEffectRate * 6 / 1000);
  return ToPcm16(s, 0.55);
}

}  // namespace tavoru::gen_audio
