/*
 * Tests startup work. ScanAll lists the resource folders under programDir, and ResolveStartup
 * turns the stored choices plus those lists into menu positions and a layout.
 * ImportCommandLineLayout copies a layout file given on the command line into Layouts, while
 * RetireOldTilesets and RemoveOwnStaleTemporaries tidy folders. The fixture makes the six resource
 * subfolders in a per-test temporary folder and gives programDir a trailing slash, because paths
 * are joined onto it directly, as in programDir + "Layouts/Traditional.lay".
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "layouts/layout_file.h"
#include "persist/startup.h"
#include "support/fake_host.h"

namespace tavoru {
namespace {

namespace fs = std::filesystem;
using testing::FakeHost;

class Startup : public ::testing::Test {
 protected:
  FakeHost host;
  Core core{host};
  fs::path dir;
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("tavoru_startup_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    for (const char* sub : {"Musics", "Backgrounds", "Tilesets", "Small", "Languages", "Layouts"})
      fs::create_directories(dir / sub);
    core.programDir = dir.string() + "/";
  }
  void TearDown() override { fs::remove_all(dir); }
  void touch(const std::string& rel, const std::string& text = "x") { std::ofstream(dir / rel) << text; }
};

// Files without a known extension (noext, notes.txt) are left out, and .mod music is listed only
// when the second argument is true. A tileset present as both .bmp and .jpg appears once, while
// README is taken as a language. .lay names lose their extension and come before .shp names, which
// keep theirs. Sorting ignores case, so "Brook" comes before "endless" and "A" before "b".
TEST_F(Startup, ScansKeepWhatTheMenusShowSortedWithoutCase) {
  for (const char* f : {"Musics/endless.mid", "Musics/Brook.mid", "Musics/noext", "Musics/Loop.mod", "Backgrounds/b.jpg",
                        "Backgrounds/A.bmp", "Backgrounds/notes.txt", "Tilesets/Ivory.bmp", "Tilesets/Ivory.jpg",
                        "Small/Kanji.bmp", "Languages/english.txt", "Languages/README", "Layouts/zeta.lay",
                        "Layouts/Alpha.lay", "Layouts/old.shp"})
    touch(f);
  // A folder whose name ends in .lay must not be listed or counted in layCount.
  fs::create_directories(dir / "Layouts" / "dir.lay");
  const auto r = ScanAll(core.programDir, false);
  EXPECT_EQ(r.music, (std::vector<std::string>{"Brook", "endless"}));
  EXPECT_EQ(ScanAll(core.programDir, true).music, (std::vector<std::string>{"Brook", "endless", "Loop"}));
  EXPECT_EQ(r.backgrounds, (std::vector<std::string>{"A", "b"}));
  EXPECT_EQ(r.tilesets, std::vector<std::string>{"Ivory"});  // .bmp and .jpg: one item
  EXPECT_EQ(r.smallTilesets, std::vector<std::string>{"Kanji"});
  EXPECT_EQ(r.languages, (std::vector<std::string>{"english", "README"}));
  EXPECT_EQ(r.layouts, (std::vector<std::string>{"Alpha", "zeta", "old.shp"}));
  EXPECT_EQ(r.layCount, 2);
}

// The layout list stops at 999, ".lay" layouts first: a thousandth layout
// would take the number of Rivers' first board.
TEST_F(Startup, TheLayoutListHoldsAtMost999) {
  // lay and shp are how many files of each kind are made; listed, layCount and leftOut are what
  // ScanAll must report. For example, with {998, 3} the 998 .lay files take 998 places, one .shp
  // takes the 999th and two are left out. With {1001, 4}, 999 .lay files are listed, and 2 .lay
  // plus 4 .shp make 6 left out.
  struct Case {
    int lay, shp;
    int listed, layCount, leftOut;
  };
  const std::vector<Case> cases = {
      {999, 0, 999, 999, 0},
      {1000, 0, 999, 999, 1},
      {997, 2, 999, 997, 0},
      {998, 3, 999, 998, 2},
      {1001, 4, 999, 999, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lay) + " + " + std::to_string(c.shp));
    // The folder is emptied before each case, so counts never carry over from the previous case.
    fs::remove_all(dir / "Layouts");
    fs::create_directories(dir / "Layouts");
    char name[32];
    for (int k = 0; k < c.lay; ++k) {
      std::snprintf(name, sizeof name, "Layouts/L%04d.lay", k);
      touch(name);
    }
    for (int k = 0; k < c.shp; ++k) {
      std::snprintf(name, sizeof name, "Layouts/S%d.shp", k);
      touch(name);
    }
    // One music file is present, so ResolveStartup cannot fail for lack of music.
    touch("Musics/a.mid");
    const ResourceLists r = ScanAll(core.programDir, false);
    EXPECT_EQ(static_cast<int>(r.layouts.size()), c.listed);
    EXPECT_EQ(r.layCount, c.layCount);
    EXPECT_EQ(r.layoutsLeftOut, c.leftOut);
    EXPECT_EQ(r.layouts.front(), "L0000");
    StartupChoices choices;
    // 999 is the highest number the list can hold. The resolved layout number must stay within
    // kMaxLayouts, and the core's layout count must equal the listed count.
    core.boardNumber = 999;
    ASSERT_TRUE(ResolveStartup(core, r, "", choices));
    EXPECT_EQ(core.layoutCount(), c.listed);
    EXPECT_LE(choices.layoutNumber, Core::kMaxLayouts);
  }
}

// With nothing stored, each choice falls back to a default position. musicNumber counts from 1, so
// 2 is the second track.
TEST_F(Startup, ChoicesFallBack) {
  ResourceLists lists;
  lists.music = {"Brook", "Endless"};
  lists.backgrounds = {"Dawn", "Garden"};
  lists.tilesets = {"Dark", "Pastel"};
  lists.smallTilesets = {"Kanji", "Runes"};
  lists.languages = {"English", "French"};
  lists.layouts = {"Arena", "Traditional"};
  lists.layCount = 2;
  touch("Layouts/Arena.lay");
  touch("Layouts/Traditional.lay");
  StartupChoices c;
  ASSERT_TRUE(ResolveStartup(core, lists, "", c));
  EXPECT_EQ(core.settings.musicNumber, 2);  // "Endless"
  EXPECT_EQ(c.backgroundMenuPos, 4);        // "Garden" behind three fixed items
  EXPECT_EQ(c.tilesetMenuPos, 5);           // no "Ivory": the last tileset
  EXPECT_EQ(c.smallTilesetPos, 0);
  EXPECT_EQ(c.checkedLanguage, 0);
  EXPECT_EQ(core.boardNumber, 2);  // "Traditional"
  EXPECT_EQ(core.layoutFile, core.programDir + "Layouts/Traditional.lay");

  // These stored values cannot be served by the lists. Background 2 and tileset 2 are not list
  // entries, so the positions from the first call come back. Music 9 lies beyond the two tracks
  // and falls back to 2, and "german" is not among English and French, so the language becomes -1.
  core.settings.backgroundChoice = 2;  // the separator
  core.settings.tilesetChoice = 2;     // a fixed item
  core.settings.musicNumber = 9;
  core.settings.language = "german";
  core.boardNumber = 1031;
  core.lastSolitaireLayout = 7;
  ASSERT_TRUE(ResolveStartup(core, lists, "", c));
  EXPECT_EQ(c.backgroundMenuPos, 4);
  EXPECT_EQ(c.tilesetMenuPos, 5);
  EXPECT_EQ(core.settings.musicNumber, 2);
  EXPECT_EQ(c.checkedLanguage, -1);
  lists.languages = {"english", "german"};
  ASSERT_TRUE(ResolveStartup(core, lists, "", c));
  EXPECT_EQ(c.checkedLanguage, 1);  // "german" for the stored "german"
  core.settings.language = "";
  ASSERT_TRUE(ResolveStartup(core, lists, "", c));
  EXPECT_EQ(c.checkedLanguage, 0);  // the default "English" finds "english"
  // A boardNumber beyond the listed layouts is left in core as it is; only the resolved
  // layoutNumber is clamped.
  EXPECT_EQ(core.boardNumber, 1031);
  EXPECT_EQ(c.layoutNumber, 2);  // past the end: the last layout
}

// ResolveStartup fails first with no music and no layouts, then with music but still no layouts.
TEST_F(Startup, NoMusicOrNoLayoutEndsStartUp) {
  ResourceLists lists;
  StartupChoices c;
  EXPECT_FALSE(ResolveStartup(core, lists, "", c));
  lists.music = {"Endless"};
  EXPECT_FALSE(ResolveStartup(core, lists, "", c));
}

TEST_F(Startup, CommandLineLayoutIsCopiedUnderItsOwnName) {
  const fs::path outside = dir / "elsewhere";
  fs::create_directories(outside);
  LayoutMap two;
  // Two free tiles apart on one level make the small layout that is expected to be accepted here.
  two.set(4, 4, 1, 1);
  two.set(10, 4, 1, 1);
  std::ofstream(outside / "Mine.lay", std::ios::binary) << LayText(two, "Mine");
  std::string error;
  // The returned name is the copy's file name inside Layouts.
  EXPECT_EQ(ImportCommandLineLayout(core, (outside / "Mine.lay").string(), error), "Mine.lay");
  EXPECT_TRUE(fs::exists(dir / "Layouts" / "Mine.lay"));
  // Names never reach outside "Layouts".
  for (const std::string& bad : std::vector<std::string>{"", "/", (outside / "..").string(), "nothing.txt"}) {
    error.clear();
    EXPECT_EQ(ImportCommandLineLayout(core, bad, error), "") << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  // A missing file also returns "". error is not cleared here, so only the result is checked.
  EXPECT_EQ(ImportCommandLineLayout(core, (outside / "missing.lay").string(), error), "");
  // A name that is not UTF-8 still names its file, byte for byte.
  const std::string latin1 = "Caf\xE9.lay";
  std::ofstream(outside / latin1, std::ios::binary) << LayText(two, "Cafe");
  error.clear();
  // The name is kept as raw bytes, so the returned name and the copy's name equal the source name
  // exactly.
  EXPECT_EQ(ImportCommandLineLayout(core, (outside / latin1).string(), error), latin1) << error;
  EXPECT_TRUE(fs::exists(dir / "Layouts" / latin1));
}

// A layout that cannot be played is refused before anything is copied.
TEST_F(Startup, UnplayableCommandLineLayoutsAreNotCopied) {
  // The cases are: no tiles, a header line and nothing else, one tile (an odd count), and two
  // tiles stacked on the same place. Each one must fail with an error that names the file, and
  // none may appear in Layouts.
  const fs::path outside = dir / "elsewhere";
  fs::create_directories(outside);
  LayoutMap odd, stacked;
  odd.set(4, 4, 1, 1);
  stacked.set(4, 4, 1, 1);
  stacked.set(4, 4, 2, 1);  // two tiles, only the top one free
  const std::pair<std::string, std::string> cases[] = {
      {"Empty.lay", LayText(LayoutMap{}, "Empty")},
      {"Header only.lay", "Tavoru 6.0\r\n"},
      {"Odd.lay", LayText(odd, "Odd")},
      {"Stacked.lay", LayText(stacked, "Stacked")},
  };
  for (const auto& [name, text] : cases) {
    std::ofstream(outside / name, std::ios::binary) << text;
    std::string error;
    EXPECT_EQ(ImportCommandLineLayout(core, (outside / name).string(), error), "") << name;
    EXPECT_NE(error.find(name), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(dir / "Layouts" / name)) << name;
  }
}

TEST_F(Startup, OldTilesetsAreMovedAwayOnlyAllTogether) {
  for (const char* f : {"pai.bmp", "pai256.bmp", "darkpai.bmp"}) touch(std::string("Tilesets/") + f);
  // Three of the four old names are present, so nothing is moved.
  RetireOldTilesets(core.programDir);
  EXPECT_TRUE(fs::exists(dir / "Tilesets" / "pai.bmp"));
  touch("Tilesets/bluepai.bmp");
  // With bluepai.bmp added, the whole set moves into Tilesets/Backup, and the scan then finds no
  // tileset left at the top level.
  RetireOldTilesets(core.programDir);
  EXPECT_FALSE(fs::exists(dir / "Tilesets" / "pai.bmp"));
  EXPECT_TRUE(fs::exists(dir / "Tilesets" / "Backup" / "bluepai.bmp"));
  EXPECT_TRUE(ScanResources(core.programDir, ResourceKind::Tilesets).empty());
}

// A save killed mid-write leaves ".<name>.XXXXXX" beside its file: the next
// start removes those of the program's own files once they are a minute old,
// and nothing else.
TEST_F(Startup, StaleTemporariesOfOwnFilesAreRemoved) {
  // Separate config and data folders, as an installed copy has.
  const fs::path config = dir / "config", data = dir / "data";
  for (const fs::path& d : {config, data / "Layouts", data / "Savegame"}) fs::create_directories(d);
  // Five minutes back, well past the one-minute age the removal waits for.
  const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
  struct Case {
    fs::path path;
    bool stale;  // made old
    bool goes;
  };
  const Case cases[] = {
      {config / ".Tavoru.ini.Ab3xZ9", true, true},
      {config / ".Hallfame.ini.000000", true, true},
      {config / ".Favelay.ini.zzzzzz", true, true},
      {data / ".Winnable.txt.Q1w2E3", true, true},
      {data / "Layouts" / ".My Layout.lay.a1B2c3", true, true},
      {data / "Savegame" / ".Quicksave.tvr.XyZ123", true, true},
      {data / "Savegame" / ".game.TVR.XyZ123", true, true},
      {config / ".Tavoru.ini.Fresh1", false, false},     // another copy may be writing it
      {config / ".notes.txt.Ab3xZ9", true, false},       // not ours
      {config / "Tavoru.ini.Ab3xZ9", true, false},       // not hidden
      {config / ".Tavoru.ini.Ab3xZ", true, false},       // five characters
      {config / ".Tavoru.ini.Ab3xZ99", true, false},     // seven
      {config / ".Tavoru.ini.Ab-xZ9", true, false},      // not mkstemp's alphabet
      {config / ".Tavoru.ini", true, false},
      {data / "Layouts" / ".Anvil.shp.a1B2c3", true, false},  // we never write ".shp"
      {data / "Layouts" / ".lay.a1B2c3", true, false},
      {data / "Savegame" / ".Quicksave.tvr.bak", true, false},
      {data / ".Quicksave.tvr.XyZ123", true, false},     // saved games live in Savegame
      {config / "Layouts" / ".x.lay.a1B2c3", true, false},  // not the data folder
  };
  for (const Case& c : cases) {
    fs::create_directories(c.path.parent_path());
    std::ofstream(c.path) << "half a file";
    // Only the cases marked stale get the old time; the others keep the current write time.
    if (c.stale) fs::last_write_time(c.path, old);
  }
  // A directory and a link with a temporary's name stay as they are.
  fs::create_directories(config / ".Hallfame.ini.dir123");
  fs::create_symlink(config / "Tavoru.ini", config / ".Tavoru.ini.link12");
  int goes = 0;
  // The expected count comes from the table, so adding a case keeps the assertion right.
  for (const Case& c : cases) goes += c.goes;
  EXPECT_EQ(RemoveOwnStaleTemporaries(config.string() + "/", data.string() + "/"), goes);
  for (const Case& c : cases) EXPECT_EQ(fs::exists(c.path), !c.goes) << c.path;
  EXPECT_TRUE(fs::is_directory(config / ".Hallfame.ini.dir123"));
  EXPECT_TRUE(fs::is_symlink(config / ".Tavoru.ini.link12"));
  // One folder for both (a portable copy): each file is looked at once, and
  // its "Layouts" is the data folder's now.
  std::ofstream(config / ".Tavoru.ini.Again1") << "x";
  fs::last_write_time(config / ".Tavoru.ini.Again1", old);
  // With one folder in both roles, config/Layouts now counts as the data folder's Layouts. So
  // .x.lay.a1B2c3 goes along with the new .Tavoru.ini.Again1, for 2 in all. A file is not counted
  // twice although the folder is passed twice.
  EXPECT_EQ(RemoveOwnStaleTemporaries(config.string() + "/", config.string() + "/"), 2);
  EXPECT_FALSE(fs::exists(config / "Layouts" / ".x.lay.a1B2c3"));
}

}  // namespace
}  // namespace tavoru
