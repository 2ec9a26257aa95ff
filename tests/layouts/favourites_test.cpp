/*
 * Tests the favourite-layouts list at three levels. The first level is its text form: lines in any
 * ending are read, and the list is written back with CR LF. The second is the list rules: drops
 * keep it sorted and never hold a name twice, and only names that are plain text can be shown. The
 * third is the FavouritesFile cycle of Start, Reload and Save, where a file that cannot be read
 * locks the list so Save leaves it untouched. The chooser fixture adds a Layouts directory and
 * Core's layout numbers to test LayoutChooser's ordering, its write-back on Close, and
 * ReadLayoutPreview's verdicts.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/file_io.h"
#include "engine/core.h"
#include "layouts/favourites.h"
#include "layouts/layout_chooser.h"
#include "support/fake_host.h"

namespace tavoru {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

std::string Read(const fs::path& p) {
  std::string s;
  // The read limit is 1 << 26 (67,108,864) bytes. Only the string is returned; the call's own
  // result is not looked at.
  ReadFileWhole(p.string(), 1 << 26, s);
  return s;
}

// Binary mode puts CR LF and NUL bytes on disk exactly as given, with no newline translation.
void Write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

class FavouritesFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pid is the same for every test in the run, so a static counter gives each test its own
    // directory.
    static int run = 0;
    dir = fs::temp_directory_path() / ("tavoru_fave_" + std::to_string(::getpid()) + "_" + std::to_string(run++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = dir / kFavouritesFile;
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir, path;
};

TEST(FavouritesText, LinesInAnyEndingComeBackWithCrLf) {
  // Lines may end in CR LF, LF or a lone CR, and blank lines are dropped, so "\r\n\r\n\n" before
  // Pyramid adds nothing. FavouritesText ends every name with CR LF, the last one included.
  EXPECT_EQ(ParseFavourites("Arena\r\nBig Hole\r\n"), (Names{"Arena", "Big Hole"}));
  EXPECT_EQ(ParseFavourites("Arena\nBig Hole"), (Names{"Arena", "Big Hole"}));
  EXPECT_EQ(ParseFavourites("Arena\rBig Hole\r\n\r\n\nPyramid"), (Names{"Arena", "Big Hole", "Pyramid"}));
  EXPECT_EQ(ParseFavourites(""), Names{});
  EXPECT_EQ(FavouritesText({"Arena", "Big Hole"}), "Arena\r\nBig Hole\r\n");
}

TEST(FavouriteDrops, SortedAndNoNameTwice) {
  struct Case {
    Names before;
    std::string dropped;
    size_t position;
    Names after;
  } cases[] = {
      {{"Arena", "Big Hole"}, "Arena", 0, {"Arena", "Big Hole"}},
      {{"Arena", "Big Hole"}, "Arena", 2, {"Arena", "Big Hole"}},
      // Before a name of the same first letter: still only once.
      {{"Arena", "Big Hole", "Bizarre"}, "Bizarre", 1, {"Arena", "Big Hole", "Bizarre"}},
      {{"Arena", "Traditional"}, "Pyramid", 0, {"Arena", "Pyramid", "Traditional"}},
      {{"Arena", "Traditional"}, "Zigzag", 99, {"Arena", "Traditional", "Zigzag"}},
      {{}, "Owl", 0, {"Owl"}},
      // Letters without regard to case; names differing in case are two layouts.
      {{"arena", "Big Hole"}, "Arena", 0, {"Arena", "arena", "Big Hole"}},
      // Lines of an old file that are not layouts are sorted in, not lost.
      {{"Gone", "Arena"}, "Comet", 0, {"Arena", "Comet", "Gone"}},
  };
  // The position never breaks the order: Pyramid dropped at 0 and Zigzag at 99 both land in sorted
  // place. A name already present leaves the list unchanged. When two names differ only in case,
  // "Arena" sorts before "arena". One drop also sorts an unsorted old list, so "Gone" moves after
  // "Comet".
  for (const Case& c : cases) {
    Names names = c.before;
    DropFavourite(names, c.dropped, c.position);
    EXPECT_EQ(names, c.after) << c.dropped << " at " << c.position;
  }
  Names names{"Arena", "Big Hole"};
  // Only an exact match is removed, and an absent name leaves the list as it was.
  RemoveFavourite(names, "Arena");
  EXPECT_EQ(names, Names{"Big Hole"});
  RemoveFavourite(names, "Not there");
  EXPECT_EQ(names, Names{"Big Hole"});
}

TEST(FavouriteNames, OnlyTextLinesAreShown) {
  // Accented UTF-8 passes. An empty name, a NUL, a tab, invalid UTF-8 and a 300-character name are
  // all refused.
  EXPECT_TRUE(ShowableName("N for Sorela"));
  EXPECT_TRUE(ShowableName("Théière"));
  EXPECT_FALSE(ShowableName(""));
  EXPECT_FALSE(ShowableName(std::string("a\0b", 3)));
  EXPECT_FALSE(ShowableName("tab\there"));
  EXPECT_FALSE(ShowableName("\xff\xfe"));
  EXPECT_FALSE(ShowableName(std::string(300, 'x')));
}

TEST_F(FavouritesFileTest, FirstStartWritesTheSixDefaults) {
  // With no file present, Start writes the six defaults in sorted order, CR LF after each.
  const FavouritesFile f = FavouritesFile::Start(path.string());
  EXPECT_FALSE(f.locked);
  EXPECT_EQ(f.names, DefaultFavourites());
  EXPECT_EQ(Read(path), "Arena\r\nBig Hole\r\nBizarre\r\nN for Sorela\r\nPyramid\r\nTraditional\r\n");
}

TEST_F(FavouritesFileTest, AFileThatIsThereIsReadAndNotRewrittenAtStart) {
  struct Case {
    std::string bytes;
    Names names;
  } cases[] = {
      {"Owl\nZigzag\n", {"Owl", "Zigzag"}},  // LF endings
      {"", {}},                              // the player kept no favourite
      {std::string("Owl\r\n\x01\x02\0\xff\r\n", 10), {"Owl", std::string("\x01\x02\0\xff", 4)}},
  };
  // An existing file is read but left byte for byte as it was until Save. An empty file means no
  // favourites, not the defaults. A binary line is still kept as a name, although ShowableName
  // would refuse it.
  for (const Case& c : cases) {
    Write(path, c.bytes);
    FavouritesFile f = FavouritesFile::Start(path.string());
    EXPECT_FALSE(f.locked);
    EXPECT_EQ(f.names, c.names);
    EXPECT_EQ(Read(path), c.bytes);
    // Saved, every line is kept, binary ones too, with CR LF.
    ASSERT_TRUE(f.Save());
    EXPECT_EQ(Read(path), FavouritesText(c.names));
  }
}

TEST_F(FavouritesFileTest, AFileThatCannotBeReadIsNeverReplaced) {
  // Too big to be ours.
  const std::string huge(kMaxFavouritesBytes + 1, 'A');
  // A file over kMaxFavouritesBytes locks the list: the defaults stand in memory, error is set,
  // Save refuses, and the file keeps its size. A directory in its place locks the list the same
  // way. Reload on a readable file clears the lock.
  Write(path, huge);
  FavouritesFile f = FavouritesFile::Start(path.string());
  EXPECT_TRUE(f.locked);
  EXPECT_EQ(f.names, DefaultFavourites());
  EXPECT_FALSE(f.error.empty());
  EXPECT_FALSE(f.Save());
  EXPECT_EQ(Read(path).size(), huge.size());
  // A directory in its place.
  fs::remove(path);
  fs::create_directory(path);
  f = FavouritesFile::Start(path.string());
  EXPECT_TRUE(f.locked);
  EXPECT_FALSE(f.Save());
  EXPECT_TRUE(fs::is_directory(path));
  // Once it is readable again it is taken as it is.
  fs::remove(path);
  Write(path, "Owl\r\n");
  f.Reload();
  EXPECT_FALSE(f.locked);
  EXPECT_EQ(f.names, Names{"Owl"});
  EXPECT_TRUE(f.Save());
}

TEST_F(FavouritesFileTest, AFileThatWentAwayIsWrittenAgainFromMemory) {
  // A file removed after Start does not lock the list. Reload keeps the names in memory, and Save
  // writes them out again.
  FavouritesFile f = FavouritesFile::Start(path.string());
  fs::remove(path);
  f.Reload();
  EXPECT_EQ(f.names, DefaultFavourites());
  EXPECT_TRUE(f.Save());
  EXPECT_EQ(Read(path), FavouritesText(DefaultFavourites()));
}

// The chooser's own rules, on a small layout directory.
class ChooserTest : public FavouritesFileTest {
 protected:
  void SetUp() override {
    FavouritesFileTest::SetUp();
    fs::create_directories(dir / "Layouts");
    core.programDir = dir.string() + "/";
    // Each layout is a Lay(4) file. In layoutNames the index is the layout number, and index 0 is
    // empty, so numbers start at 1.
    for (const char* name : {"Pyramid", "arena", "Comet"}) Write(dir / "Layouts" / (std::string(name) + ".lay"), Lay(4));
    core.layoutNames = {"", "Pyramid", "arena", "Comet"};
  }
  // A row of `n` tiles side by side, all free at both ends of the row.
  static std::string Lay(int n, const std::string& header = "Tavoru 6.0") {
    std::string cells(kMapSize, '0');
    // Every cell starts as '0', and a '1' goes at each even index below 2n to place n tiles. The
    // file holds a header line, a full-name line and the map line.
    for (int i = 0; i < n; ++i) cells[2 * i] = '1';
    return header + "\r\nName of it\r\n" + cells + "\r\n";
  }
  testing::FakeHost host;
  Core core{host};
};

TEST_F(ChooserTest, ListsSortedAndChoicesPlayTheirOwnNumber) {
  FavouritesFile f = FavouritesFile::Start(path.string());
  // A layout saved since start-up comes at the end of the list.
  Write(dir / "Layouts" / "Beetle.lay", Lay(4));
  core.layoutNames.push_back("Beetle");
  core.boardNumber = 4;
  LayoutChooser chooser(core, f);
  // Names sort without regard to case and include Beetle, which got number 4 after Start.
  // InitialRow is the row of the current boardNumber: Beetle is at row 1. 1010 is no layout
  // number, so the row falls back to 0. NumberOf matches case exactly, so "Arena" gives 0.
  EXPECT_EQ(chooser.names(), (Names{"arena", "Beetle", "Comet", "Pyramid"}));
  EXPECT_EQ(chooser.InitialRow(), 1);
  EXPECT_EQ(chooser.NumberOf("Beetle"), 4);
  EXPECT_EQ(chooser.NumberOf("Pyramid"), 1);
  EXPECT_EQ(chooser.NumberOf("Arena"), 0);
  core.boardNumber = 1010;  // a Memory game
  EXPECT_EQ(chooser.InitialRow(), 0);
}

TEST_F(ChooserTest, FavouritesAreSavedWhateverTheWayAndStrangersStay) {
  // The file has LF endings and a name that is no layout. Comet dropped twice is stored once, and
  // Close writes the list sorted with CR LF. A second chooser takes "Gone Away" off the list by
  // dropping it on the layouts.
  Write(path, "Pyramid\nGone Away\n");
  FavouritesFile f = FavouritesFile::Start(path.string());
  {
    LayoutChooser chooser(core, f);
    EXPECT_TRUE(chooser.IsLayout("Pyramid"));
    EXPECT_FALSE(chooser.IsLayout("Gone Away"));
    EXPECT_EQ(chooser.favourites(), (Names{"Gone Away", "Pyramid"}));  // listed sorted
    chooser.DropOnFavourites("Comet", 0);
    chooser.DropOnFavourites("Comet", 1);
    // The window calls Close after Cancel exactly as after Play.
    ASSERT_TRUE(chooser.Close());
  }
  EXPECT_EQ(Read(path), "Comet\r\nGone Away\r\nPyramid\r\n");
  f.Reload();
  LayoutChooser again(core, f);
  again.DropOnLayouts("Gone Away");
  ASSERT_TRUE(again.Close());
  EXPECT_EQ(Read(path), "Comet\r\nPyramid\r\n");
}

TEST_F(ChooserTest, PreviewsOfDamagedAndMissingFilesSayWhyAndAreNotPlayable) {
  Write(dir / "Layouts" / "Odd.lay", Lay(3));
  Write(dir / "Layouts" / "Future.lay", Lay(4, "Tavoru 99.0"));
  Write(dir / "Layouts" / "Binary.lay", std::string("\0\1\2\3", 4));
  std::string shp;
  for (int i = 0; i < 144; ++i) shp += "xxx" + std::string(i % 2 ? "0A" : "02") + "0300\r\n";
  Write(dir / "Layouts" / "Old.shp", shp);
  struct Case {
    std::string name;
    bool hasMap, playable;
    int tiles, free;
  } cases[] = {
      {"Pyramid", true, true, 4, 2}, {"Odd", true, false, 3, 2},     {"Future", false, false, 0, 0},
      {"Binary", false, false, 0, 0}, {"Vanished", false, false, 0, 0}, {"Old.shp", true, true, 2, 2},
  };
  for (const Case& c : cases) {
    // playable must hold exactly when message is empty. An odd tile count leaves a map that cannot
    // be played. An unknown header version, binary bytes and a missing file give no map at all.
    // The missing file's message names Vanished.lay. A .shp layout keeps its file name as
    // fullName.
    const LayoutPreviewInfo info = ReadLayoutPreview(core, c.name);
    EXPECT_EQ(info.hasMap, c.hasMap) << c.name;
    EXPECT_EQ(info.playable, c.playable) << c.name;
    EXPECT_EQ(info.playable, info.message.empty()) << c.name << ": " << info.message;
    EXPECT_EQ(info.tiles, c.tiles) << c.name;
    EXPECT_EQ(info.freeTiles, c.free) << c.name;
  }
  EXPECT_EQ(ReadLayoutPreview(core, "Pyramid").fullName, "Name of it");
  EXPECT_EQ(ReadLayoutPreview(core, "Old.shp").fullName, "Old.shp");
  EXPECT_NE(ReadLayoutPreview(core, "Vanished").message.find("Vanished.lay"), std::string::npos);
}

}  // namespace
}  // namespace tavoru
