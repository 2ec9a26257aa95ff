#include "instruments.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "rng.h"

namespace tavoru::gen_audio {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr int kCycle = 32;  // samples per cycle of C4 at C-2

double Seconds(int n) { return n / kModRate; }

// Every sample starts with a silent word: trackers park a voice that has
// finished a one-shot sample there.
ModSample Make(const char* name, const std::vector<double>& signal, int volume, int loopStart = 0, int loopLength = 0) {
  double peak = 0;
  for (double v : signal) peak = std::max(peak, std::fabs(v));
  const double gain = peak > 0 ? 120.0 / peak : 0.0;
  ModSample s;
  s.name = name;
  s.volume = volume;
  s.data = {0, 0};
  for (double v : signal) s.data.push_back(static_cast<int8_t>(std::clamp(std::lround(v * gain), -127L, 127L)));
  if (s.data.size() % 2) s.data.push_back(0);
  if (loopLength > 0) {
    s.loopStart = loopStart + 2;
    s.loopLength = loopLength;
  }
  return s;
}

void FadeOut(std::vector<double>& s, int n) {
  const int size = static_cast<int>(s.size());
  for (int i = 0; i < n && i < size; ++i) s[size - 1 - i] *= static_cast<double>(i) / n;
}

void FadeIn(std::vector<double>& s, int n) {
  for (int i = 0; i < n && i < static_cast<int>(s.size()); ++i) s[i] *= static_cast<double>(i) / n;
}

// Partial k of the C4 cycle at sample n; whole cycles, so any stretch of
// kCycle samples loops without a seam.
double Harmonic(int n, double k) { return std::sin(kTwoPi * k * n / kCycle); }

}  // namespace

ModSample PluckedString(uint64_t seed) {
  Rng rng(seed);
  const int length = 9000;
  std::vector<double> y(length, 0.0);
  // A burst of softened noise, one period long, is the pluck.
  double smooth = 0;
  for (int n = 0; n < kCycle; ++n) {
    smooth = 0.6 * smooth + 0.4 * rng.Signed();
    y[n] = smooth;
  }
  double mean = 0;
  for (int n = 0; n < kCycle; ++n) mean += y[n] / kCycle;
  for (int n = 0; n < kCycle; ++n) y[n] -= mean;
  // The loop filter is symmetric around one period, so the string stays in
  // tune (an ordinary two-point average would flatten it by half a sample).
  constexpr double kDecay = 0.9965, kDamping = 0.55;
  for (int n = kCycle; n < length; ++n) {
    const double a = y[n - kCycle];
    const double prev = y[n - kCycle - (n > kCycle ? 1 : 0)];
    const double next = y[n - kCycle + 1];
    const double avg = 0.5 * a + 0.25 * (prev + next);
    y[n] = kDecay * ((1 - kDamping) * a + kDamping * avg);
  }
  FadeOut(y, 1200);
  return Make("plucked string", y, 56);
}

ModSample SoftLead() {
  Rng rng(71);
  const int attack = 608, loop = kCycle * 8;
  std::vector<double> s(attack + loop);
  double breath = 0;
  for (int n = 0; n < attack + loop; ++n) {
    const double tone = Harmonic(n, 1) + 0.18 * Harmonic(n, 2) + 0.1 * Harmonic(n, 3);
    const double rise = n < attack ? 0.5 - 0.5 * std::cos(std::numbers::pi * n / attack) : 1.0;
    s[n] = rise * tone;
    if (n < attack) {
      // A puff of air at the start of each note.
      breath = 0.7 * breath + 0.3 * rng.Signed();
      s[n] += 0.35 * breath * (1.0 - static_cast<double>(n) / attack);
    }
  }
  return Make("soft lead", s, 48, attack, loop);
}

ModSample WarmPad() {
  // 128 and 129 cycles in the same 4096 samples: two voices a few cents apart
  // that beat twice a second, which is what makes a pad feel alive.
  const int attack = 1500, loop = 4096;
  std::vector<double> s(attack + loop);
  for (int n = 0; n < attack + loop; ++n) {
    const double x = kTwoPi * n / loop;
    const double tone = std::sin(128 * x) + 0.7 * std::sin(129 * x) + 0.22 * std::sin(256 * x) +
                        0.12 * std::sin(385 * x);
    s[n] = tone * (n < attack ? static_cast<double>(n) / attack : 1.0);
  }
  return Make("warm pad", s, 40, attack, loop);
}

ModSample RoundBass() {
  const int length = 7000;
  std::vector<double> s(length);
  for (int n = 0; n < length; ++n) {
    const double t = Seconds(n);
    // 64 samples per cycle: an octave below the other instruments.  The
    // upper partials fade first, so the note starts with a pluck and
    // settles into a round tone.
    s[n] = std::exp(-t / 0.9) * (Harmonic(n, 0.5) + 0.5 * std::exp(-t / 0.3) * Harmonic(n, 1) +
                                 0.3 * std::exp(-t / 0.15) * Harmonic(n, 1.5) +
                                 0.12 * std::exp(-t / 0.08) * Harmonic(n, 2));
  }
  FadeIn(s, 24);
  FadeOut(s, 800);
  return Make("round bass", s, 60);
}

ModSample GlassBell() {
  const int length = 8000;
  std::vector<double> s(length);
  for (int n = 0; n < length; ++n) {
    const double t = Seconds(n);
    const double index = 2.0 * std::exp(-t / 0.4);
    s[n] = std::exp(-t / 0.9) * std::sin(kTwoPi * n / kCycle + index * std::sin(kTwoPi * 3.5 * n / kCycle));
  }
  FadeIn(s, 16);
  FadeOut(s, 800);
  return Make("glass bell", s, 44);
}

ModSample Kick(uint64_t seed) {
  Rng rng(seed);
  const int length = 2400;
  std::vector<double> s(length);
  double phase = 0;
  for (int n = 0; n < length; ++n) {
    const double t = Seconds(n);
    s[n] = std::exp(-t / 0.12) * std::sin(phase);
    if (n < 40) s[n] += 0.3 * rng.Signed() * (1.0 - n / 40.0);
    phase += kTwoPi * (45 + 110 * std::exp(-t / 0.03)) / kModRate;
  }
  FadeOut(s, 300);
  return Make("kick drum", s, 64);
}

ModSample Snare(uint64_t seed) {
  Rng rng(seed);
  const int length = 2600;
  std::vector<double> s(length);
  double noise = 0;
  for (int n = 0; n < length; ++n) {
    const double t = Seconds(n);
    noise = 0.5 * noise + 0.5 * rng.Signed();
    s[n] = std::exp(-t / 0.09) * noise + 0.5 * std::exp(-t / 0.05) * std::sin(kTwoPi * 190 * t);
  }
  FadeIn(s, 4);
  FadeOut(s, 300);
  return Make("snare drum", s, 50);
}

ModSample HiHat(uint64_t seed) {
  Rng rng(seed);
  const int length = 1400;
  std::vector<double> s(length);
  double last = 0;
  for (int n = 0; n < length; ++n) {
    // Played at C-3, so time runs twice as fast as the C-2 rate.
    const double t = n / (2 * kModRate);
    const double white = rng.Signed();
    s[n] = std::exp(-t / 0.025) * (white - last);  // first difference: only the hiss
    last = white;
  }
  FadeOut(s, 200);
  return Make("hi-hat", s, 36);
}

}  // namespace tavoru::gen_audio
