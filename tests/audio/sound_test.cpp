// The sound effects through the real mixer, rendered to a file by SDL's
// disk driver: what is heard, for how long, and when nothing is.
#include "audio/sound.h"

#include <gtest/gtest.h>

#include <cctype>
#include <mutex>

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

// What the output mixes, as SDL_mixer hands it over after mixing: this
// sees every buffer of the dummy driver, which plays into nothing.
struct Capture {
  static std::mutex lock;
  static std::vector<int16_t> samples;
  static void Take(void*, Uint8* stream, int len) {
    std::lock_guard<std::mutex> hold(lock);
    const auto* s = reinterpret_cast<const int16_t*>(stream);
    samples.insert(samples.end(), s, s + len / 2);
  }
  static void Clear() {
    std::lock_guard<std::mutex> hold(lock);
    samples.clear();
  }
  static size_t Size() {
    std::lock_guard<std::mutex> hold(lock);
    return samples.size();
  }
};
std::mutex Capture::lock;
std::vector<int16_t> Capture::samples;

// SDL's mixing threads of this process ("SDLAudioP2" and the like).
int AudioThreads() {
  int n = 0;
  for (const auto& task : fs::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    if (name.rfind("SDLAudio", 0) == 0) ++n;
  }
  return n;
}

// Waits (at most a few seconds) until the channel has ended and one more
// buffer of silence went out after it.
void WaitUntilQuiet() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (Mix_Playing(-1) > 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const size_t had = Capture::Size();
  while (Capture::Size() < had + 4096 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// Nothing is opened before a sound is due; once nothing plays the output
// closes, mixing thread and all, and the next effect opens it again and is
// heard from its first sample to its last.
TEST(OutputRest, ClosesWhenNothingPlaysAndTheNextEffectSoundsWhole) {
  ScopedDriver driver(Driver::Dummy());
  Options options;
  std::vector<int> restAsked;
  Output out;
  {
    Mixer mixer;
    mixer.restLater = [&](int millis) { restAsked.push_back(millis); };
    SoundEffects effects(options, mixer);
    for (const char* name : kEffects) effects.SetWave(name, EffectResource(name));
    EXPECT_FALSE(mixer.ready());
    EXPECT_EQ(AudioThreads(), 0);
    Mix_SetPostMix(&Capture::Take, nullptr);

    effects.PlayWave("done");
    ASSERT_TRUE(mixer.ready());
    // The thread names itself once it runs.
    const auto named = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (AudioThreads() == 0 && std::chrono::steady_clock::now() < named)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(AudioThreads(), 1);
    Uint16 format = 0;
    Mix_QuerySpec(&out.rate, &format, &out.channels);
    // The rest is asked for after the effect's own length (about 0.36 s).
    ASSERT_FALSE(restAsked.empty());
    EXPECT_GE(restAsked.back(), Mixer::kLingerMillis + 300);
    EXPECT_FALSE(mixer.Rest()) << "closed while the effect sounds";
    EXPECT_TRUE(mixer.ready());
    WaitUntilQuiet();

    // A loaded music piece holds the output open, even a silent one.
    mixer.HoldForMusic(true);
    EXPECT_FALSE(mixer.Rest());
    restAsked.clear();
    mixer.HoldForMusic(false);
    EXPECT_EQ(restAsked, std::vector<int>{Mixer::kLingerMillis});

    EXPECT_TRUE(mixer.Rest());
    EXPECT_TRUE(mixer.resting());
    EXPECT_FALSE(mixer.ready());
    EXPECT_EQ(AudioThreads(), 0) << "a resting output must not wake";

    Capture::Clear();
    effects.PlayWave("select");
    ASSERT_TRUE(mixer.ready());
    WaitUntilQuiet();
    EXPECT_TRUE(mixer.Rest());
    EXPECT_EQ(AudioThreads(), 0);
    Mix_SetPostMix(nullptr, nullptr);
  }
  out.samples = Capture::samples;
  const double expected = WaveSoundingSeconds(EffectResource("SELECT"));
  ASSERT_GT(expected, 0.0);
  EXPECT_NEAR(out.SoundingSeconds(), expected, 0.005);
}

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
