// The music: the list with and without the module player, the start-up,
// choosing pieces, the end of a piece, random mode, the option commands and
// the toolbar button, run on the real mixer (or on none at all).
#include "audio/music.h"

#include <gtest/gtest.h>

#include "audio/audio_fixture.h"
#include "base/text.h"
#include "persist/startup.h"
#include "support/fake_host.h"

namespace tavoru {
namespace {

using namespace audio_test;

const fs::path kShippedMusic = fs::path(TAVORU_PROGRAM_DIR) / "Musics";

// The pieces of the test folder, in menu order when modules are listed.
enum Piece { kBlip = 1, kEndless, kStillWater, kTidepool };
const char* const kFiles[] = {"Blip.mid", "Endless.mid", "Still Water.mid", "Tidepool.mod"};

bool IsModule(int piece) { return piece == kTidepool; }

// The piece random mode lands on from a generator state: draws until a
// piece that is not a module.
int RandomMidiPiece(uint32_t state, int count) {
  RandomGen g{state};
  for (;;) {
    const int piece = g.Random(count) + 1;
    if (!IsModule(piece)) return piece;
  }
}

class MusicTest : public ::testing::Test {
 protected:
  // Fills "Musics" with the given files, opens the music on a driver and
  // makes the list as start-up does.  Calling it again starts afresh.
  void Make(const DriverSettings& driver, std::vector<std::string> files = {std::begin(kFiles), std::end(kFiles)},
            bool enableMod = true, std::function<bool()> moduleReady = {}) {
    music_.reset();
    mixer_.reset();
    driver_.reset();
    driver_ = std::make_unique<ScopedDriver>(driver);
    const fs::path musics = dir_.path() / "Musics";
    fs::remove_all(musics);
    fs::create_directories(musics);
    for (const std::string& f : files) {
      if (f == "Blip.mid")
        WriteFile(musics / f, ShortMidi());
      else
        fs::copy_file(kShippedMusic / f, musics / f);
    }
    core.programDir = dir_.path().string() + "/";
    core.options.set(Opt::EnableMOD, enableMod);
    mixer_ = std::make_unique<Mixer>();
    music_ = std::make_unique<Music>(core, *mixer_);
    music_->pieceChecked = [this](int piece) { checked.push_back(piece); };
    music_->musicButtonEnabled = [this](bool on) { button = on; };
    music_->optionsChanged = [this] { ++optionRefreshes; };
    if (moduleReady) music_->modulePlayerReady = moduleReady;
    music_->InitMod();
    music_->SetPieces(ScanAll(core.programDir, music_->modLoaded()).music);
  }

  Music& music() { return *music_; }
  std::string CurrentName() const { return FileNameOf(music_->currentFile()); }

  // Runs the 50 ms tick until the condition holds (at most a few seconds).
  bool TickUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (std::chrono::steady_clock::now() < deadline) {
      core.Temps();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }

  TempDir dir_;
  testing::FakeHost host;
  Core core{host};
  std::vector<int> checked;
  std::optional<bool> button;
  int optionRefreshes = 0;

 private:
  std::unique_ptr<ScopedDriver> driver_;
  std::unique_ptr<Mixer> mixer_;
  std::unique_ptr<Music> music_;
};

TEST_F(MusicTest, ModulesAreListedOnlyWhenTheModulePlayerIsReady) {
  struct Case {
    bool enabled, decodable, listed;
  };
  for (const Case c : {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
    SCOPED_TRACE(::testing::Message() << "enabled " << c.enabled << " decodable " << c.decodable);
    Make(Driver::NoDevice(), {std::begin(kFiles), std::end(kFiles)}, c.enabled, [&] { return c.decodable; });
    EXPECT_EQ(music().modLoaded(), c.listed);
    const std::vector<std::string> all = {"Blip", "Endless", "Still Water", "Tidepool"};
    EXPECT_EQ(music().pieces(), c.listed ? all : std::vector<std::string>(all.begin(), all.end() - 1));
  }
}

TEST_F(MusicTest, TheModulePlayerIsReadyOnThisMachine) {
  Make(Driver::NoDevice());
  EXPECT_TRUE(music().modLoaded());
  EXPECT_EQ(music().musicCount(), 4);
}

// Start-up plays the current piece, or holds it when the music is not to
// start by itself; the toolbar "Music" then pauses and resumes a MIDI piece
// and stops and replays a module.
TEST_F(MusicTest, StartUpAndTheToolbarButton) {
  struct Case {
    int piece;
    bool startMusic;
  };
  for (const Case c : {Case{kEndless, true}, Case{kEndless, false}, Case{kTidepool, true}, Case{kTidepool, false}}) {
    SCOPED_TRACE(::testing::Message() << "piece " << c.piece << " start " << c.startMusic);
    Make(Driver::Dummy());
    checked.clear();
    core.settings.musicNumber = c.piece;
    core.options.set(Opt::StartMusic, c.startMusic);
    music().CallMusic();
    EXPECT_EQ(button, std::optional<bool>(true));
    EXPECT_EQ(checked, std::vector<int>{c.piece});
    EXPECT_EQ(CurrentName(), kFiles[c.piece - 1]);
    EXPECT_EQ(music().modPlaying(), IsModule(c.piece));
    EXPECT_EQ(music().playing(), c.startMusic);
    EXPECT_EQ(music().paused(), !c.startMusic && !IsModule(c.piece));

    music().SetMusicClick();
    EXPECT_EQ(music().playing(), !c.startMusic);
    EXPECT_EQ(music().paused(), c.startMusic && !IsModule(c.piece));
    music().SetMusicClick();
    EXPECT_EQ(music().playing(), c.startMusic);
    EXPECT_EQ(CurrentName(), kFiles[c.piece - 1]);

    music().Release();
    EXPECT_FALSE(music().playing());
    EXPECT_FALSE(music().modLoaded());
  }
}

TEST_F(MusicTest, ChoosingAPieceWhileMusicIsOffTurnsTheMusicOn) {
  Make(Driver::Dummy());
  core.options.set(Opt::PlayMusic, false);
  music().LoadMidiClick(kStillWater);
  EXPECT_TRUE(core.options[Opt::PlayMusic]);
  EXPECT_EQ(optionRefreshes, 1);
  EXPECT_EQ(button, std::optional<bool>(true));
  EXPECT_EQ(core.settings.musicNumber, kStillWater);
  EXPECT_EQ(checked, std::vector<int>{kStillWater});
  EXPECT_EQ(CurrentName(), "Still Water.mid");
  EXPECT_TRUE(music().playing());
}

TEST_F(MusicTest, APieceWhoseFileHasGoneIsIgnored) {
  Make(Driver::Dummy());
  music().LoadMidiClick(kTidepool);
  ASSERT_TRUE(music().playing());
  fs::remove(dir_.path() / "Musics" / "Endless.mid");
  music().LoadMidiClick(kEndless);
  EXPECT_EQ(CurrentName(), "Tidepool.mod");
  EXPECT_TRUE(music().playing());
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(MusicTest, OnlyTheFileExtensionSaysMidi) {
  Make(Driver::Dummy());
  // A folder whose name holds ".mid" on the way to a module.
  const fs::path odd = dir_.path() / "tunes.midi";
  fs::create_directories(odd);
  fs::copy_file(dir_.path() / "Musics" / "Tidepool.mod", odd / "Tidepool.mod");
  music().SelectedMusic((odd / "Tidepool.mod").string());
  EXPECT_TRUE(music().modPlaying());
  EXPECT_TRUE(music().playing());
}

TEST_F(MusicTest, AnExtensionInCapitalsStillPlays) {
  Make(Driver::Dummy(), {"Endless.mid", "Tidepool.mod"});
  fs::rename(dir_.path() / "Musics" / "Endless.mid", dir_.path() / "Musics" / "Endless.MID");
  music().SetPieces(ScanAll(core.programDir, true).music);
  ASSERT_EQ(music().pieces().front(), "Endless");
  music().LoadMidiClick(1);
  EXPECT_EQ(CurrentName(), "Endless.MID");
  EXPECT_TRUE(music().playing());
}

// The disk driver renders faster than real time, so a short piece ends in a
// moment; "/dev/null" keeps the spinning output from filling a file.
TEST_F(MusicTest, AMidiPieceStartsAgainAtItsEnd) {
  Make(Driver::Disk("/dev/null", 1));
  music().LoadMidiClick(kBlip);
  ASSERT_TRUE(music().playing());
  ASSERT_TRUE(TickUntil([&] { return music().loops() >= 1; }));
  EXPECT_EQ(core.settings.musicNumber, kBlip);
  EXPECT_EQ(CurrentName(), "Blip.mid");

  // With the music off the tick leaves an ended piece alone.
  core.options.set(Opt::PlayMusic, false);
  const int loops = music().loops();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
  while (music().playing() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_FALSE(music().playing());
  for (int i = 0; i < 10; ++i) core.Temps();
  EXPECT_EQ(music().loops(), loops);
  EXPECT_FALSE(music().playing());
}

TEST_F(MusicTest, InRandomModeAnEndedPieceIsFollowedByARandomMidiPiece) {
  Make(Driver::Disk("/dev/null", 1));
  music().LoadMidiClick(kBlip);
  ASSERT_TRUE(music().playing());
  // A generator state whose first draw is the module, so that the choice
  // has to be made again.
  uint32_t state = 0;
  while (RandomGen{state}.Random(4) + 1 != kTidepool) ++state;
  core.rng.state = state;
  core.options.set(Opt::RandomMusic, true);
  ASSERT_TRUE(TickUntil([&] { return core.rng.state != state; }));
  const int expected = RandomMidiPiece(state, 4);
  EXPECT_EQ(core.settings.musicNumber, expected);
  EXPECT_EQ(checked.back(), expected);
  EXPECT_EQ(CurrentName(), kFiles[expected - 1]);
  EXPECT_FALSE(music().modPlaying());
}

TEST_F(MusicTest, RandomModeNeverChoosesAModule) {
  Make(Driver::NoDevice());
  for (uint32_t seed = 0; seed < 200; ++seed) {
    core.rng.state = seed;
    music().RandomMusicClick();  // on: a random piece at once
    ASSERT_TRUE(core.options[Opt::RandomMusic]);
    EXPECT_EQ(core.settings.musicNumber, RandomMidiPiece(seed, 4)) << "seed " << seed;
    music().RandomMusicClick();  // off: nothing else happens
    ASSERT_FALSE(core.options[Opt::RandomMusic]);
  }
  // Chosen by hand, a module is played, except in random mode.
  music().LoadMidiClick(kTidepool);
  EXPECT_EQ(core.settings.musicNumber, kTidepool);
  EXPECT_TRUE(music().modPlaying());
  core.options.set(Opt::RandomMusic, true);
  core.rng.state = 7;
  music().LoadMidiClick(kTidepool);
  EXPECT_EQ(core.settings.musicNumber, RandomMidiPiece(7, 4));
  EXPECT_FALSE(music().modPlaying());
}

TEST_F(MusicTest, RandomModeWithOnlyModulesLeavesTheMusicAlone) {
  Make(Driver::NoDevice(), {"Tidepool.mod", "Clockwork Garden.mod"});
  music().LoadMidiClick(2);
  const std::vector<int> before = checked;
  music().RandomMusicClick();
  EXPECT_EQ(core.settings.musicNumber, 2);
  EXPECT_EQ(checked, before);
}

TEST_F(MusicTest, PlayMusicStopsAndStartsThePieceAgain) {
  for (const int piece : {kEndless, kTidepool}) {
    SCOPED_TRACE(piece);
    Make(Driver::Dummy());
    core.settings.musicNumber = piece;
    music().CallMusic();
    ASSERT_TRUE(music().playing());
    music().PlayMusicClick();
    EXPECT_FALSE(core.options[Opt::PlayMusic]);
    EXPECT_FALSE(music().playing());
    EXPECT_EQ(button, std::optional<bool>(false));
    music().PlayMusicClick();
    EXPECT_TRUE(core.options[Opt::PlayMusic]);
    EXPECT_TRUE(music().playing());
    EXPECT_EQ(button, std::optional<bool>(true));
    EXPECT_EQ(CurrentName(), kFiles[piece - 1]);
    EXPECT_EQ(core.settings.musicNumber, piece);
  }
}

TEST_F(MusicTest, EnableModSaysWhatHappensAtTheNextStart) {
  const std::string disabled = "MOD music disabled. You need to restart before changes are applied.";
  const std::string enabled = "MOD music enabled. You need to restart before changes are applied.";
  const std::string missing =
      "Can't find needed external DLL (npmod32.dll). Please install it in your Tavoru directory and retry. You can "
      "find it on the Tavoru website at :";
  struct Case {
    bool on, decodable, after;
    std::string message;
  };
  for (const Case& c : {Case{true, true, false, "T:" + disabled}, Case{false, true, true, "T:" + enabled},
                        Case{false, false, false, "T:" + missing + " " + Music::kExtrasAddress}}) {
    SCOPED_TRACE(c.message);
    bool decodable = true;
    Make(Driver::NoDevice(), {"Endless.mid"}, c.on, [&] { return decodable; });
    for (const std::string& text : {disabled, enabled, missing}) core.messages.set(text, "T:" + text);
    const bool loadedBefore = music().modLoaded();
    decodable = c.decodable;
    host.messages.clear();
    optionRefreshes = 0;
    music().EnableMODClick();
    EXPECT_EQ(core.options[Opt::EnableMOD], c.after);
    EXPECT_EQ(host.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(music().modLoaded(), loadedBefore);  // only at the next start
    // The menu turned the check on; it must come off again.
    EXPECT_EQ(optionRefreshes, !c.on && !c.after ? 1 : 0);
  }
}

TEST_F(MusicTest, SoundAndStartOptionsOnlyFlip) {
  Make(Driver::Dummy());
  music().LoadMidiClick(kEndless);
  for (const Opt o : {Opt::PlaySounds, Opt::StartMusic}) {
    const bool before = core.options[o];
    if (o == Opt::PlaySounds)
      music().PlaySoundsClick();
    else
      music().StartMusicClick();
    EXPECT_EQ(core.options[o], !before);
  }
  EXPECT_TRUE(music().playing());
  EXPECT_EQ(CurrentName(), "Endless.mid");
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(MusicTest, WithoutASoundDeviceEverythingRunsOnSilently) {
  Make(Driver::NoDevice());
  core.settings.musicNumber = kEndless;
  music().CallMusic();
  EXPECT_EQ(checked, std::vector<int>{kEndless});
  EXPECT_EQ(button, std::optional<bool>(true));
  EXPECT_FALSE(music().playing());
  EXPECT_TRUE(music().currentFile().empty());
  music().SetMusicClick();
  music().PlayMusicClick();
  music().PlayMusicClick();
  music().LoadMidiClick(kTidepool);
  for (int i = 0; i < 5; ++i) core.Temps();
  EXPECT_EQ(core.settings.musicNumber, kTidepool);
  EXPECT_FALSE(music().playing());
  EXPECT_TRUE(host.messages.empty());
}

// What the pieces sound like on the real mixer: MIDI through the soundfont,
// modules through the module decoder.
TEST_F(MusicTest, PiecesAreHeard) {
  for (const int piece : {kEndless, kTidepool}) {
    SCOPED_TRACE(piece);
    const std::string file = (dir_.path() / ("mix" + std::to_string(piece) + ".raw")).string();
    Make(Driver::Disk(file, 5));
    music().LoadMidiClick(piece);
    ASSERT_TRUE(music().playing());
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    WaitForOutput(file, 2.0);
    Make(Driver::NoDevice());  // closes the output
    EXPECT_GT(ReadOutput(file, rate, channels).SoundingSeconds(), 0.5);
  }
}

}  // namespace
}  // namespace tavoru
