/*
 * Tests the INI-style settings: ProfileFile parses and writes text with sections and keys, and
 * LoadSettings and SaveSettings move values between a Core and such a file. Each fixture test gets
 * its own temporary folder named after the test, so no test sees another's Tavoru.ini. The load
 * and save helpers build a new ProfileFile on the path for every call, so each check reads what is
 * on disk. Loading writes as well, because it counts the launch at once, so a refused write makes
 * the load fail.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "persist/settings.h"
#include "support/fake_host.h"

namespace tavoru {
namespace {

namespace fs = std::filesystem;
using testing::FakeHost;

// Lookups ignore case in both section and key. Junk lines are skipped without ending the parse,
// and an LF-only ending after CRLF lines still works. A number with trailing letters, or a bare
// "0x", gives back the caller's default rather than a partial value.
TEST(Profile, ParsesSectionsKeysAndNumbers) {
  ProfileFile p;
  p.loadText(
      "\xEF\xBB\xBF[Tavoru]\r\nlaunches=7\r\nColor=0x8C94CE\r\nBad=12a\r\nNeg=-5\r\nHexShort=0x\r\nFlag=2\r\n"
      "junk line\r\n[Other]\nLaunches=1\n");
  EXPECT_EQ(p.readInt("tavoru", "LAUNCHES", 0), 7);
  EXPECT_EQ(p.readInt("Tavoru", "Color", 0), 9213134);
  EXPECT_EQ(p.readInt("Tavoru", "Bad", 42), 42);
  EXPECT_EQ(p.readInt("Tavoru", "Neg", 0), -5);
  EXPECT_EQ(p.readInt("Tavoru", "HexShort", 3), 3);
  EXPECT_EQ(p.readInt("Tavoru", "Missing", 9), 9);
  // A stored 2 reads as true, so readBool accepts values other than 0 and 1.
  EXPECT_TRUE(p.readBool("Tavoru", "Flag", false));
  EXPECT_EQ(p.readInt("Other", "Launches", 0), 1);
  EXPECT_EQ(p.readString("Nowhere", "x", "def"), "def");
}

// A 5000-character value comes back cut to 1023 characters. A written value that holds CR, LF and
// a section header must not create a key when the text is parsed again, which is checked by
// loading p.text() into a second profile.
TEST(Profile, LongValuesAreCutAndLineBreaksCannotInjectKeys) {
  ProfileFile p;
  p.loadText("[S]\nk=" + std::string(5000, 'a') + "\n");
  EXPECT_EQ(p.readString("S", "k", "").size(), 1023u);
  p.writeString("S", "name", "evil\r\n[S]\r\nLaunches=99");
  ProfileFile q;
  q.loadText(p.text());
  EXPECT_FALSE(q.has("S", "Launches"));
}

class Settings : public ::testing::Test {
 protected:
  // The screen is 1920 wide. load passes it in, and save copies its width into the settings
  // written at close.
  FakeHost host;
  Core core{host};
  fs::path dir;
  std::string path;
  ScreenInfo screen{1920, 1080};
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("tavoru_settings_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = (dir / "Tavoru.ini").string();
  }
  void TearDown() override { fs::remove_all(dir); }
  bool load() {
    ProfileFile f(path);
    std::string err;
    return LoadSettings(core, f, screen, err);
  }
  // at.screenWidth is always overwritten from screen, so a test cannot save another width through
  // this helper.
  bool save(SettingsAtClose at = {}) {
    ProfileFile f(path);
    std::string err;
    at.screenWidth = screen.width;
    return SaveSettings(core, f, at, err);
  }
  // Binary mode keeps the CRLF line ends exactly as the test wrote them.
  void write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
};

TEST_F(Settings, FirstStartGivesDefaultsAndCountsTheLaunchAtOnce) {
  ASSERT_TRUE(load());
  EXPECT_FALSE(core.settings.versionChanged);
  EXPECT_EQ(core.settings.launchCount, 1);
  EXPECT_EQ(ProfileFile(path).readInt("Tavoru", "Launches", 0), 1);
  EXPECT_TRUE(core.options[Opt::Shuffable]);
  EXPECT_FALSE(core.options[Opt::Winnable]);
  EXPECT_EQ(core.settings.highlightMode, 3);
  EXPECT_EQ(core.animationType, AnimationType::Union);
  EXPECT_EQ(core.settings.place.width, 800);
  EXPECT_EQ(core.settings.place.height, 576);
  for (const auto& c : core.settings.customColors) EXPECT_EQ(c, "FFFFFF");
  ASSERT_TRUE(load());
  EXPECT_EQ(core.settings.launchCount, 2);
}

TEST_F(Settings, RoundTripOfOptionsAndValues) {
  ASSERT_TRUE(load());
  core.options.set(Opt::Winnable, true);
  core.options.set(Opt::Shadows, false);
  core.settings.fallSpeed = 0.5;
  core.settings.highlightMode = 1;
  core.boardNumber = 1031;
  core.seed = 4711;
  std::string colors;
  // Sixteen six-character colours are joined into one 96-character CustomColors string; for
  // example, i = 3 gives "A0B1C3".
  for (int i = 0; i < 16; ++i) colors += "A0B1C" + std::to_string(i % 10);
  for (int i = 0; i < 16; ++i) core.settings.customColors[i] = colors.substr(i * 6, 6);
  SettingsAtClose at;
  at.tilesetPos = 5;
  at.normalPlace = {10, 20, 900, 700};
  at.checkedLanguage = "French";
  ASSERT_TRUE(save(at));
  ProfileFile f(path);
  // SpeedFall read as a plain integer gives 0, yet the loaded fallSpeed below is 0.5.
  EXPECT_EQ(f.readInt("Tavoru", "SpeedFall", -1), 0);
  EXPECT_EQ(f.readString("Tavoru", "CustomColors", ""), colors);
  Core again(host);
  // Swapping in a fresh Core's settings resets core.settings to defaults, so the settings checked
  // after the load must come from the file.
  std::swap(core.settings, again.settings);
  ASSERT_TRUE(load());
  EXPECT_TRUE(core.options[Opt::Winnable]);
  EXPECT_FALSE(core.options[Opt::Shadows]);
  EXPECT_EQ(core.settings.fallSpeed, 0.5);
  EXPECT_EQ(core.settings.highlightMode, 1);
  EXPECT_EQ(core.boardNumber, 1031);
  EXPECT_EQ(core.seed, 4711);
  EXPECT_EQ(core.settings.tilesetChoice, 5);
  EXPECT_EQ(core.settings.language, "French");
  EXPECT_EQ(core.settings.place.left, 10);
  EXPECT_EQ(core.settings.place.height, 700);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(core.settings.customColors[i], colors.substr(i * 6, 6));
}

// A CurrentVersion that differs from the running one sets the tileset, background, music and
// small-tileset choices to -1. It also clears the last loaded tileset, turns off CoolMenu1 and
// AutoSave and drops the stored window left edge. Keys such as Winnable and BorderColor are kept.
TEST_F(Settings, AnotherVersionForgetsChoicesAndThePlace) {
  write("[Tavoru]\r\nCurrentVersion=Tavoru 8.1\r\nTileset=6\r\nBackground=4\r\nMidiNumber=2\r\nSmallTileset=1\r\n"
        "LastLoadedTileset=/x.bmp\r\nCoolMenu=1\r\nAutoSave=1\r\nXPos=50\r\nWinnable=1\r\nBorderColor=0x123456\r\n");
  ASSERT_TRUE(load());
  EXPECT_TRUE(core.settings.versionChanged);
  EXPECT_EQ(core.settings.tilesetChoice, -1);
  EXPECT_EQ(core.settings.backgroundChoice, -1);
  EXPECT_EQ(core.settings.musicNumber, -1);
  EXPECT_EQ(core.settings.smallTilesetChoice, -1);
  EXPECT_EQ(core.settings.lastLoadedTileset, "");
  EXPECT_FALSE(core.options[Opt::CoolMenu1]);
  EXPECT_FALSE(core.options[Opt::AutoSave]);
  EXPECT_EQ(core.settings.place.left, 0);
  EXPECT_TRUE(core.options[Opt::Winnable]);  // everything else stays
  EXPECT_EQ(core.settings.borderColor, 0x123456);
}

// No 3D view exists before the window starts one, so whatever the file
// says, the board starts in 2D and "Go3D" is written back as off.
TEST_F(Settings, Go3DStaysOffWithoutA3DView) {
  for (const char* gl : {"0", "1"}) {
    SCOPED_TRACE(gl);
    write(std::string("[Tavoru]\r\nGo3D=1\r\nEnableOpenGL=") + gl + "\r\n");
    ASSERT_TRUE(load());
    EXPECT_TRUE(core.settings.go3D);
    EXPECT_FALSE(core.view3D);
    ASSERT_TRUE(save());
    // The default is true, so a missing Go3D key would also fail this check.
    EXPECT_FALSE(ProfileFile(path).readBool("Tavoru", "Go3D", true));
  }
}

// PreviousRes 1024 differs from the 1920 screen, so the stored place is not used. Because
// FullScreen is on, the save keeps XPos 33 instead of at.normalPlace's 1, and records the current
// width, 1920.
TEST_F(Settings, FullScreenKeepsTheOldPlace) {
  write("[Tavoru]\r\nFullScreen=1\r\nXPos=33\r\nPreviousRes=1024\r\n");
  ASSERT_TRUE(load());
  EXPECT_FALSE(core.settings.placeFromFile);  // the screen width changed
  SettingsAtClose at;
  at.normalPlace = {1, 2, 3, 4};
  ASSERT_TRUE(save(at));
  ProfileFile f(path);
  EXPECT_EQ(f.readInt("Tavoru", "XPos", 0), 33);
  EXPECT_EQ(f.readInt("Tavoru", "PreviousRes", 0), 1920);
}

TEST_F(Settings, RefusedWritesAreReported) {
  // A directory that is a plain file refuses the write, even to root.
  std::ofstream(dir / "plain") << "x";
  // The folder part of the path is a regular file, so creating Tavoru.ini fails whatever the
  // permissions. The load fails because it must write the launch count.
  path = (dir / "plain" / "Tavoru.ini").string();
  ProfileFile f(path);
  std::string err;
  EXPECT_FALSE(LoadSettings(core, f, screen, err));
  EXPECT_EQ(err, "Unable to write to " + path);
  EXPECT_FALSE(SaveSettings(core, f, SettingsAtClose{}, err));
}

// A file that is there but cannot be read whole is never written over.
TEST_F(Settings, UnreadableFileKeepsItsContentAndIsReportedOnce) {
  const std::string good = "[Tavoru]\r\nLaunches=41\r\nCurrentPlayer1=Keeper\r\n";
  // The file exceeds kMaxFileBytes by 1 MiB of ';', so it cannot be read whole.
  write(good + std::string(ProfileFile::kMaxFileBytes + (1u << 20), ';'));
  const auto before = fs::file_size(path);
  ProfileFile f(path);
  std::string err;
  EXPECT_FALSE(LoadSettings(core, f, screen, err));
  EXPECT_NE(err.find("The settings could not be read: " + path), std::string::npos) << err;
  // The unread file counts as empty, so the player name falls back to the default rather than the
  // stored "Keeper".
  EXPECT_EQ(core.settings.playerName, "Player1");  // read as empty
  core.settings.playerName = "Other";
  err.clear();
  // The save reports success with no error, yet the size check below shows the file is left
  // untouched, and a direct writeString on this ProfileFile is refused.
  EXPECT_TRUE(SaveSettings(core, f, SettingsAtClose{}, err));
  EXPECT_EQ(err, "");
  EXPECT_FALSE(f.writeString("Tavoru", "Quokka", "1"));
  EXPECT_EQ(fs::file_size(path), before);
}

}  // namespace
}  // namespace tavoru
