// The sound effects through the real mixer, rendered to a file by SDL's
// disk driver: what is heard, for how long, and when nothing is.
#include "audio/sound.h"

#include <gtest/gtest.h>

#include <cctype>

#include "audio/audio_fixture.h"

namespace tavoru {
namespace {

using namespace audio_test;

constexpr const char* kEffects[] = {"SELECT", "DONE", "NOWAY"};

struct EffectCase {
  const char* label;
  std::vector<const char*> played;  // in quick succession
  bool soundsOn;
  const char* heard;  // the effect the output lasts as long as; nullptr: silence
};

std::ostream& operator<<(std::ostream& os, const EffectCase& c) { return os << c.label; }

class EffectOutput : public ::testing::TestWithParam<EffectCase> {};

TEST_P(EffectOutput, LastsAsLongAsTheLastEffect) {
  const EffectCase& c = GetParam();
  TempDir dir;
  const std::string file = (dir.path() / "mix.raw").string();
  ScopedDriver driver(Driver::Disk(file, 5));
  Options options;
  options.set(Opt::PlaySounds, c.soundsOn);
  int rate = 0, channels = 0;
  {
    Mixer mixer;
    SoundEffects effects(options, mixer);
    for (const char* name : kEffects) {
      ASSERT_FALSE(EffectResource(name).empty()) << name;
      effects.SetWave(name, EffectResource(name));
    }
    effects.SetWave("broken", {'R', 'I', 'F', 'F', 1, 2, 3});
    ASSERT_TRUE(mixer.Open());
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    ASSERT_EQ(format, AUDIO_S16SYS);
    for (const char* name : c.played) effects.PlayWave(name);
    WaitForOutput(file, 0.8);
  }
  const double heard = ReadOutput(file, rate, channels).SoundingSeconds();
  if (!c.heard) {
    EXPECT_EQ(heard, 0.0);
    return;
  }
  const double expected = WaveSoundingSeconds(EffectResource(c.heard));
  ASSERT_GT(expected, 0.0);
  // An effect cut off may have had one mixing buffer (23 ms) of its own.
  EXPECT_GT(heard, expected - 0.02);
  EXPECT_LT(heard, expected + 0.06);
}

INSTANTIATE_TEST_SUITE_P(Effects, EffectOutput,
                         ::testing::Values(EffectCase{"select", {"select"}, true, "SELECT"},
                                           EffectCase{"done", {"done"}, true, "DONE"},
                                           EffectCase{"noway", {"Noway"}, true, "NOWAY"},
                                           EffectCase{"select cuts done", {"done", "select"}, true, "SELECT"},
                                           EffectCase{"done cuts select", {"select", "done"}, true, "DONE"},
                                           EffectCase{"noway cuts done", {"done", "noway"}, true, "NOWAY"},
                                           EffectCase{"sounds off", {"done", "select"}, false, nullptr},
                                           EffectCase{"unknown name", {"fanfare"}, true, nullptr},
                                           EffectCase{"damaged wave", {"broken"}, true, nullptr}),
                         [](const auto& info) {
                           std::string s = info.param.label;
                           for (char& ch : s)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return s;
                         });

TEST(EffectsWithoutDevice, PlayNothingAndSayNothing) {
  ScopedDriver driver(Driver::NoDevice());
  Options options;
  Mixer mixer;
  SoundEffects effects(options, mixer);
  effects.SetWave("DONE", EffectResource("DONE"));
  for (int i = 0; i < 3; ++i) effects.PlayWave("done");
  EXPECT_FALSE(mixer.ready());
  // Tried once only: a device that appears later is not looked for again
  // on every click.
  ScopedEnv later("SDL_AUDIODRIVER", "dummy");
  effects.PlayWave("done");
  EXPECT_FALSE(mixer.ready());
}

}  // namespace
}  // namespace tavoru
