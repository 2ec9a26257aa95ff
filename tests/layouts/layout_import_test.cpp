// Layouts of the other desktop solitaire games, converted: exact places on
// our grid, names under our rules, every refusal, and hostile files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core.h"
#include "engine/solver.h"
#include "engine/winnable_rate.h"
#include "layouts/layout_file.h"
#include "layouts/layout_import.h"
#include "persist/hall_of_fame.h"
#include "support/fake_host.h"

namespace tavoru {
namespace {

namespace fs = std::filesystem;

using Anchors = std::set<std::tuple<int, int, int>>;

// A std::set orders the anchors, so two maps compare equal whenever they hold the same places,
// whatever order they were built in.
Anchors AnchorsOf(const LayoutMap& map) {
  Anchors out;
  for (int z = 1; z <= kLayers; ++z)
    for (int y = 1; y <= kRows; ++y)
      for (int x = 1; x <= kColumns; ++x)
        if (map.at(x, y, z)) out.insert({x, y, z});
  return out;
}

// Written from the format's description: a version line, comments, the
// sizes of version 1.1, then the layers' rows; a tile is "12" over "43".
constexpr const char* kSmallV11 =
    "kmahjongg-layout-v1.1\n"
    "# six tiles, one of them half a tile down and right, one on top\n"
    "w8\n"
    "h4\n"
    "d2\n"
    "12121212\n"
    "43434343\n"
    ".12.....\n"
    ".43.....\n"
    "# the second layer\n"
    "........\n"
    "..12....\n"
    "..43....\n"
    "........\n";

// Version 1.0: five layers of 16 rows of 32 cells, built from tiles given
// in half-tile cells.
std::string V10(const std::vector<ForeignTile>& tiles) {
  // 5 layers × 16 rows, each row 32 cells; a row's index is z * 16 + y.
  std::vector<std::string> rows(5 * 16, std::string(32, '.'));
  for (const ForeignTile& t : tiles) {
    std::string& a = rows[t.z * 16 + t.y];
    std::string& b = rows[t.z * 16 + t.y + 1];
    // The tile's four quarters fill cells x..x+1 of rows y and y+1.
    a[t.x] = '1', a[t.x + 1] = '2', b[t.x] = '4', b[t.x + 1] = '3';
  }
  // CRLF line ends and a comment line come before the rows.
  std::string text = "kmahjongg-layout-v1.0\r\n# comment\r\n";
  for (const std::string& r : rows) text += r + "\r\n";
  return text;
}

// The first map mixes row, tile, column and tile-with-z elements, both quote styles and an entity.
// In the second map, a block and a column with no z land on layer 1. Tags inside comments must be
// ignored.
constexpr const char* kTwoMaps = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- two small maps; the <tile> in this comment is none -->
<mahjongg>
 <map name="Little &amp; Square" scorename="square">
  <layer z="0">
   <row y="0" left="0" right="3"/>
   <tile x="0" y="1"/>
   <tile x='3' y='1' />
  </layer>
  <column x="1.5" top="0.5" bottom="0.5" z="1"/>
  <tile x="1.5" y="0.5" z="2"/>
 </map>
 <map name="Block">
  <block left="0" right="1" top="0" bottom="1" z="0"/>
  <column x="4" top="0" bottom="1"/>
  <!-- <tile x="9" y="9"/> -->
 </map>
</mahjongg>
)";

TEST(LayoutImport, KmjVersion11KeepsEveryPlaceCentred) {
  const ConvertedLayout c = PlaceForeignLayout(ParseKmjLayout(kSmallV11, "Little Steps"));
  // The refusal text is printed only when the placement fails.
  ASSERT_TRUE(c.fits()) << c.refusal;
  EXPECT_EQ(c.name, "Little Steps");
  EXPECT_EQ(c.tiles, 6);
  // 8 x 4 cells centred on 34 x 20: moved by (14 - 1, 9 - 1).
  EXPECT_EQ(AnchorsOf(c.map),
            (Anchors{{14, 9, 1}, {16, 9, 1}, {18, 9, 1}, {20, 9, 1}, {15, 11, 1}, {16, 10, 2}}));
}

TEST(LayoutImport, KmjVersion10ReadsFiveLayersAndHalfOffsets) {
  const std::vector<ForeignTile> tiles = {{3, 2, 0}, {5, 2, 0}, {4, 4, 0}, {6, 5, 0}, {4, 3, 1}, {4, 3, 4}};
  const ForeignLayout f = ParseKmjLayout(V10(tiles), "Tall");
  EXPECT_TRUE(f.damage.empty());
  // The parsed tiles must equal those that built the text, so half-tile offsets and layer 4
  // survive parsing.
  EXPECT_EQ(f.tiles, tiles);
  const ConvertedLayout c = PlaceForeignLayout(f);
  ASSERT_TRUE(c.fits()) << c.refusal;
  // 3..6 + 2 = 5 cells wide, 2..5 + 2 = 6 high: left 1 + 29 / 2 = 15, top 1 + 7 = 8.
  EXPECT_EQ(AnchorsOf(c.map), (Anchors{{15, 8, 1}, {17, 8, 1}, {16, 10, 1}, {18, 11, 1}, {16, 9, 2}, {16, 9, 5}}));
}

TEST(LayoutImport, GnomeMapsEachBecomeALayoutWithAllFourElements) {
  const std::vector<ForeignLayout> maps = ParseGnomeMaps(kTwoMaps, "two");
  ASSERT_EQ(maps.size(), 2u);
  const ConvertedLayout a = PlaceForeignLayout(maps[0]);
  ASSERT_TRUE(a.fits()) << a.refusal;
  EXPECT_EQ(a.name, "Little & Square");
  // Foreign units are whole tiles and ours are half-cells. The map spans 4 tiles (8 cells) by 2 (4
  // cells), so left = 1 + (34 − 8) / 2 = 14, top = 1 + (20 − 4) / 2 = 9, and foreign x maps to 14
  // + 2x.
  EXPECT_EQ(AnchorsOf(a.map), (Anchors{{14, 9, 1}, {16, 9, 1}, {18, 9, 1}, {20, 9, 1}, {14, 11, 1}, {20, 11, 1},
                                       {17, 10, 2}, {17, 10, 3}}));
  const ConvertedLayout b = PlaceForeignLayout(maps[1]);
  ASSERT_TRUE(b.fits()) << b.refusal;
  EXPECT_EQ(b.name, "Block");
  // x 0..4 spans 5 tiles, 10 cells: left = 1 + (34 − 10) / 2 = 13, so the column at x = 4 lands at
  // 13 + 8 = 21.
  EXPECT_EQ(AnchorsOf(b.map), (Anchors{{13, 9, 1}, {15, 9, 1}, {13, 11, 1}, {15, 11, 1}, {21, 9, 1}, {21, 11, 1}}));
}

TEST(LayoutImport, EveryRefusalHasItsReason) {
  struct Case {
    const char* what;
    std::string body;  // inside one <map>
    const char* reason;
  };
  // "wide" has 18 tiles (36 cells > 34) and "16 tiles wide fits" has 32 cells. "tall" spans 11
  // tiles, 22 cells > 20. "far up" spans layers 7..11, only five, and fits. An empty reason means
  // the map fits.
  const std::vector<Case> cases = {
      {"empty", "", "It has no tiles."},
      {"145 tiles", R"(<row y="0" left="0" right="144"/>)", "It has more than 144 tiles."},
      {"a million tiles", R"(<block left="0" right="999999" top="0" bottom="999999"/>)", "It has more than 144 tiles."},
      {"odd", R"(<row y="0" left="0" right="2"/>)", "It has an odd number of tiles."},
      {"wide", R"(<row y="0" left="0" right="17"/>)", "It is wider than the board."},
      {"16 tiles wide fits", R"(<row y="0" left="0" right="15"/>)", ""},
      {"tall", R"(<tile x="0" y="0"/><tile x="0" y="10"/>)", "It is taller than the board."},
      {"deep", R"(<tile x="0" y="0"/><tile x="0" y="0" z="5"/>)", "It has more than 5 layers."},
      {"far up", R"(<tile x="0" y="0" z="7"/><tile x="0" y="0" z="11"/>)", ""},
      {"overlap", R"(<tile x="0" y="0"/><tile x="0.5" y="0.5"/>)",
       "Some of its tiles overlap in a way no Tavoru layout can hold."},
      {"twice the same place", R"(<row y="0" left="0" right="2"/><tile x="2" y="0"/>)",
       "Some of its tiles overlap in a way no Tavoru layout can hold."},
      {"one free", R"(<tile x="0" y="0"/><tile x="0" y="0" z="1"/>)", "It has fewer than two free tiles."},
      {"no y", R"(<tile x="1"/>)", "Its file is damaged."},
      {"quarter", R"(<tile x="0.25" y="0"/><tile x="2" y="0"/>)", "Its file is damaged."},
      {"huge", R"(<tile x="1e300" y="0"/><tile x="2" y="0"/>)", "Its file is damaged."},
      {"not a number", R"(<tile x="nan" y="0"/><tile x="2" y="0"/>)", "Its file is damaged."},
      {"layer without z", R"(<layer><tile x="0" y="0"/><tile x="2" y="0"/></layer>)", "Its file is damaged."},
  };
  for (const Case& c : cases) {
    // Each body is wrapped in a single named map.
    const auto maps = ParseGnomeMaps("<mahjongg><map name=\"M\">" + c.body + "</map></mahjongg>", "f");
    ASSERT_EQ(maps.size(), 1u) << c.what;
    EXPECT_EQ(PlaceForeignLayout(maps[0]).refusal, c.reason) << c.what;
  }
  // An unknown version is refused by name rather than read as damage.
  EXPECT_EQ(PlaceForeignLayout(ParseKmjLayout("kmahjongg-layout-v2.0\n12\n43\n", "x")).refusal,
            "Its file is of a version Tavoru does not know.");
  // Version 1.1 without its h and d lines is damaged, and so is depth 0.
  EXPECT_EQ(PlaceForeignLayout(ParseKmjLayout("kmahjongg-layout-v1.1\nw4\n1212\n4343\n", "x")).refusal,
            "Its file is damaged.");
  EXPECT_EQ(PlaceForeignLayout(ParseKmjLayout("kmahjongg-layout-v1.1\nw4\nh2\nd0\n1212\n4343\n", "x")).refusal,
            "Its file is damaged.");
  // Huge sizes declare nothing that is not there.
  const ForeignLayout huge = ParseKmjLayout("kmahjongg-layout-v1.1\nw99999999999\nh99999999999\nd9\n1212\n4343\n", "x");
  EXPECT_EQ(huge.tileCount, 2);
  EXPECT_TRUE(PlaceForeignLayout(huge).fits());
}

TEST(LayoutImport, FormatsAreToldByTheirContent) {
  EXPECT_EQ(DetectForeignFormat(kSmallV11), ForeignFormat::Kmj);
  // A leading byte-order mark and blanks before the version line are accepted.
  EXPECT_EQ(DetectForeignFormat("\xEF\xBB\xBF  kmahjongg-layout-v1.0\n"), ForeignFormat::Kmj);
  EXPECT_EQ(DetectForeignFormat(kTwoMaps), ForeignFormat::GnomeMap);
  EXPECT_EQ(DetectForeignFormat("Tavoru 3.0\r\n"), ForeignFormat::Unknown);
  // The length is given explicitly so the embedded NULs stay in the string; a "<mahjongg>" after
  // binary bytes does not make it a map file.
  EXPECT_EQ(DetectForeignFormat(std::string("\x7F" "ELF\0\0<mahjongg>", 15)), ForeignFormat::Unknown);
  EXPECT_EQ(DetectForeignFormat(""), ForeignFormat::Unknown);
  // 10 MiB of one repeated byte is unknown, and the error names the path it came from.
  const ForeignFile f = ConvertForeignText(std::string(10 << 20, '\xFF'), "/x/big.map", "");
  EXPECT_EQ(f.status, ForeignFile::Status::UnknownFormat);
  EXPECT_NE(f.error.find("/x/big.map"), std::string::npos);
}

TEST(LayoutImport, NamesKeepTheRulesOfEveryLayoutName) {
  // Control characters become blanks, slashes become '-', brackets become parentheses, and leading
  // dots and extra blanks go. A '.' becomes a blank, and the limit of 50 counts characters: 49 + 1
  // two-byte character keeps 51 bytes.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Tower\x01Two", "Tower Two"},
      {"a/b\\c", "a-b-c"},
      {"[Hall]", "(Hall)"},
      {"\xE9t\xE9", "\xC3\xA9t\xC3\xA9"},  // Latin-1 read as such
      {"\x85\x9F", ""},
      {"..hidden", "hidden"},
      {"  many   blanks\t", "many blanks"},
      {"Old.SHP", "Old SHP"},
      {"\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x97\xA5\xE6\x9C\xAC"},
      {std::string(60, 'a'), std::string(50, 'a')},
      {std::string(49, 'a') + "\xC3\xA9\xC3\xA9", std::string(49, 'a') + "\xC3\xA9"},
  };
  for (const auto& [raw, clean] : cases) EXPECT_EQ(CleanLayoutName(raw), clean) << raw;

  // Names are looked up by LayoutNameKey, so "TRADI tional" matches "traditional" and skips (2) to
  // get (3).
  const std::set<std::string> taken = {"traditional", "traditional(2)", LayoutNameKey(std::string(50, 'b'))};
  auto isTaken = [&](const std::string& key) { return taken.count(key) > 0; };
  EXPECT_EQ(UniqueLayoutName("Fresh", isTaken), "Fresh");
  EXPECT_EQ(UniqueLayoutName("TRADI tional", isTaken), "TRADI tional (3)");
  const std::string longName = UniqueLayoutName(std::string(50, 'b'), isTaken);
  // The suffix " (2)" takes 4 characters, so the base is cut to 46 to keep the name within 50.
  EXPECT_EQ(longName, std::string(46, 'b') + " (2)");
  EXPECT_EQ(CleanLayoutName(longName), longName);
}

class ImportFiles : public ::testing::Test {
 protected:
  // The process id and the test name keep each test's directory apart from others.
  void SetUp() override {
    dir = fs::temp_directory_path() / ("tavoru_import_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "Layouts");
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    return (dir / name).string();
  }
  fs::path dir;
};

TEST_F(ImportFiles, TheDesktopFileNamesTheLayoutAndTakenNamesGetASuffix) {
  const std::string layout = write("steps.layout", kSmallV11);
  // The unlocalised Name= entry names the layout, not the Name[de] entry.
  write("steps.desktop", "[KMahjonggLayoutInfo]\nName[de]=Stufen\nName=Little Steps\n");
  ForeignFile f = ConvertForeignFile(layout);
  ASSERT_EQ(f.status, ForeignFile::Status::Ok);
  ASSERT_EQ(f.layouts.size(), 1u);
  EXPECT_EQ(f.layouts[0].name, "Little Steps");
  // Without its ".desktop" the file name names it.
  fs::remove(dir / "steps.desktop");
  EXPECT_EQ(ConvertForeignFile(layout).layouts[0].name, "steps");

  // An existing file whose name differs only in case already takes "Little Steps", so the first
  // import gets (2).
  write("Layouts/little STEPS.lay", "Tavoru 6.0\r\nmine\r\n\r\n");
  std::vector<std::string> known = {"Block"};
  std::string error;
  // Copied before the first write so the second write starts from the same unsuffixed layout, and
  // finds (2) now taken.
  ConvertedLayout again = f.layouts[0];
  const std::string first = WriteImportedLayout((dir / "Layouts").string(), f.layouts[0], known, error);
  EXPECT_EQ(fs::path(first).filename(), "Little Steps (2).lay") << error;
  const std::string second = WriteImportedLayout((dir / "Layouts").string(), again, known, error);
  EXPECT_EQ(fs::path(second).filename(), "Little Steps (3).lay") << error;
  // The file it wrote is an ordinary layout of ours, under that name.
  const LayoutRead back = ReadLayFile(second);
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(back.name, "Little Steps (3)");
  EXPECT_EQ(AnchorsOf(back.map), AnchorsOf(f.layouts[0].map));
  // A name of the list is taken too, whatever its case and blanks.
  ConvertedLayout block = PlaceForeignLayout(ParseGnomeMaps(kTwoMaps, "two")[1]);
  EXPECT_EQ(fs::path(WriteImportedLayout((dir / "Layouts").string(), block, known, error)).filename(),
            "Block (2).lay");
  EXPECT_EQ(known.back(), "Block (2)");
}

TEST_F(ImportFiles, HostileFilesAreRefusedOrReadSafely) {
  EXPECT_EQ(ConvertForeignFile((dir / "missing.map").string()).status, ForeignFile::Status::Unreadable);
  // A directory and a missing file are both Unreadable.
  EXPECT_EQ(ConvertForeignFile(dir.string()).status, ForeignFile::Status::Unreadable);
  const std::string big = write("big.layout", "kmahjongg-layout-v1.0\n" + std::string(10 << 20, '.'));
  // A 10 MiB file is Unreadable even though it starts with a valid version line.
  EXPECT_EQ(ConvertForeignFile(big).status, ForeignFile::Status::Unreadable);
  // Unclosed tags, unclosed comments, stray bytes: whatever was read stays
  // within bounds and is judged like any map.
  static const char kNul[] = "<mahjongg><map><map><tile x=\"0\" y=\"0\"/>\0<";
  for (const std::string text : {std::string("<mahjongg><map name=\"A\"><tile x=\"0\" y=\"0"),
                                 std::string("<mahjongg><map name='\xFF\xFE'><!-- <tile"),
                                 std::string(kNul, sizeof kNul - 1)}) {
    const ForeignFile f = ConvertForeignText(text, "hostile.map", "");
    // Damaged text still yields Ok: each map found is named and judged, and here none fits.
    EXPECT_EQ(f.status, ForeignFile::Status::Ok);
    for (const ConvertedLayout& c : f.layouts) {
      EXPECT_FALSE(c.fits());
      EXPECT_FALSE(c.name.empty());
    }
  }
  // A map without a name is named after its file and its place in it.
  const ForeignFile unnamed = ConvertForeignText("<mahjongg><map/><map></map></mahjongg>", "/a/Set.map", "");
  ASSERT_EQ(unnamed.layouts.size(), 2u);
  // A nameless map takes the file's stem and its 1-based position in the file.
  EXPECT_EQ(unnamed.layouts[1].name, "Set 2");
}

// An imported layout is a layout like any other: it deals, the solver
// plays it out, and it gets its own table in the hall of fame.
TEST_F(ImportFiles, AnImportedLayoutPlaysAndHasAHallOfFameTable) {
  const std::string path = write("two.map", kTwoMaps);
  ForeignFile f = ConvertForeignFile(path);
  ASSERT_EQ(f.layouts.size(), 2u);
  testing::FakeHost host;
  Core core(host);
  core.programDir = dir.string() + "/";
  core.layoutNames = {"", "Arena"};
  HallOfFame hall(core);
  hall.Attach();
  hall.Read();
  // Skips the placeholder at index 0, so only real layout names count as taken.
  std::vector<std::string> known(core.layoutNames.begin() + 1, core.layoutNames.end());
  std::string error;
  const std::string written = WriteImportedLayout(core.LayoutsDir(), f.layouts[0], known, error);
  ASSERT_FALSE(written.empty()) << error;
  // Listing the import gives it number 2 without making it the current board.
  const int number = core.ListLayout(f.layouts[0].name, false);
  EXPECT_EQ(number, 2);
  EXPECT_NE(core.boardNumber, 2);
  EXPECT_TRUE(hall.HasTable(number));
  // The section name drops the blanks of "Little & Square".
  EXPECT_EQ(hall.SectionOf(number), "Little&Square");
  EXPECT_EQ(core.ListLayout(f.layouts[0].name, false), 2);  // listed once

  core.LoadlayoutClick(number);
  EXPECT_EQ(core.mode, Mode::Solitaire);
  EXPECT_EQ(core.board.tilesInLayout, 8);
  EXPECT_EQ(core.layoutName, "Little & Square");
  WinnableCounts counts;
  CountWinnable(core.board.layoutMap, 1, 20, 1, nullptr, nullptr, counts);
  // Twenty deals are counted, and at least one must be won.
  EXPECT_EQ(counts.deals(), 20);
  EXPECT_GT(counts.won, 0);
  Solver solver;
  bool won = false;
  // Stops at the first seed the solver wins.
  for (int32_t seed = 1; seed <= 20 && !won; ++seed)
    won = solver.Solve(PlainDealTiles(core.board.layoutMap, seed), false).outcome == SolveOutcome::Won;
  EXPECT_TRUE(won);
}

TEST(WinnableInterval, WilsonScoreInterval) {
  // The counts are won, lost and undecided; 500 of 1000 gives a 95% interval of 46.91 to 53.09
  // percent.
  const auto half = WinnableCounts{500, 500, 0}.Interval95();
  EXPECT_NEAR(half.low, 46.91, 0.01);
  EXPECT_NEAR(half.high, 53.09, 0.01);
  const auto all = WinnableCounts{1000, 0, 0}.Interval95();
  EXPECT_NEAR(all.low, 99.62, 0.01);
  EXPECT_DOUBLE_EQ(all.high, 100.0);
  // Undecided deals count as not won.
  EXPECT_EQ((WinnableCounts{9, 0, 1}.Interval95().high), (WinnableCounts{9, 1, 0}.Interval95().high));
  // 970 of 1000 gives a half-width between 1.0 and 1.1 points.
  EXPECT_LT((WinnableCounts{970, 30, 0}.Interval95().halfWidth()), 1.1);
  EXPECT_GT((WinnableCounts{970, 30, 0}.Interval95().halfWidth()), 1.0);
}

}  // namespace
}  // namespace tavoru
