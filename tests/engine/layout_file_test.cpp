/*
 * Checks reading and writing of layout files: ParseLay, LayText and ReadLayFile for the text map
 * format, and ParseShp for the line-per-tile format, all on in-memory strings. The LayoutFiles
 * fixture then drives Core's loading and saving against a temporary directory with a Layouts
 * folder. FakeHost records the messages and supplies queued dialog answers, so each test checks
 * both the outcome and how many messages were shown. SetUp builds a fresh directory for every test
 * and TearDown removes it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "layouts/layout_file.h"
#include "support/fake_host.h"

namespace tavoru {
namespace {

namespace fs = std::filesystem;
using testing::FakeHost;

std::string MapLine(const std::vector<int>& tiles) {
  // The map is kMapSize characters of '0', with '1' at each listed index.
  std::string s(kMapSize, '0');
  for (int i : tiles) s[i] = '1';
  return s;
}

TEST(LayFormat, ReadsHeadersNameAndMap) {
  // Index 2 is x = 3 in row 1. Index 680, one full 34 by 20 layer further on, is the first cell of
  // layer 2.
  const auto r = ParseLay("Tavoru 6.0\r\nLittle\r\n" + MapLine({0, 2, 680}) + "\r\n");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.name, "Little");
  EXPECT_EQ(r.map.count(), 3);
  EXPECT_EQ(r.map.at(1, 1, 1), 1);
  EXPECT_EQ(r.map.at(3, 1, 1), 1);
  EXPECT_EQ(r.map.at(1, 1, 2), 1);
  // The parser accepts bare LF line ends and a map shorter than kMapSize.
  EXPECT_TRUE(ParseLay("Tavoru 3.0\nA\n1").ok());  // LF only, short map
}

TEST(LayFormat, OddCharactersAndShortLinesGiveNoTile) {
  std::string map = MapLine({0, 1, 2});
  // Any character other than '1' gives no tile, and the map cut to 100 characters still parses.
  // Only index 0 remains a tile.
  map[1] = '2';
  map[2] = ' ';
  const auto r = ParseLay("Tavoru 3.0\r\nX\r\n" + map.substr(0, 100));
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.map.count(), 1);
}

TEST(LayFormat, UnknownHeadersAreReported) {
  // Each header is rejected as UnknownHeader: empty text, an unknown version, lower case, blank
  // lines and a trailing space.
  for (const char* text : {"", "Tavoru 7.0\r\n", "tavoru 3.0\r\nX\r\n1", "\r\n\r\n", "Tavoru 3.0 \r\n"}) {
    const auto r = ParseLay(text);
    EXPECT_EQ(r.status, LayoutRead::Status::UnknownHeader) << text;
  }
}

TEST(LayFormat, WritesTheHeaderByTileCountAndReadsBack) {
  for (int count : {144, 140}) {
    LayoutMap m;
    // The ASSERT confirms the stepped indices are distinct before the round trip is tested.
    for (int i = 0; i < count; ++i) m.cells[i * 23 % kMapSize] = 1;
    ASSERT_EQ(m.count(), count);
    const std::string text = LayText(m, "Round trip");
    // LayText picks its header by tile count: "Tavoru 3.0" for 144 or more, "Tavoru 6.0"
    // otherwise.
    EXPECT_EQ(text.substr(0, 12), count >= 144 ? "Tavoru 3.0\r\n" : "Tavoru 6.0\r\n");
    const auto r = ParseLay(text);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.map.cells, m.cells);
    EXPECT_EQ(r.name, "Round trip");
  }
}

std::string ShpLines(int count, const std::string& line) {
  std::string s;
  for (int i = 0; i < count; ++i) s += line + "\r\n";
  return s;
}

TEST(ShpFormat, DecodesHexAnchors) {
  // All 144 lines are identical and name the same cell, so exactly one place results, at (12, 5,
  // 2).
  const auto r = ParseShp(ShpLines(144, "xyz0A0301"));
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.map.count(), 1);
  EXPECT_EQ(r.map.at(12, 5, 2), 1);
  // Anchors outside the grid place nothing.
  const auto out = ParseShp(ShpLines(144, "000FF0000"));
  ASSERT_TRUE(out.ok());
  EXPECT_EQ(out.map.count(), 0);
}

TEST(ShpFormat, ShortOrNonHexLinesAreErrors) {
  // The errors here are too few lines, a short line, a non-hex digit, lower-case hex, and empty
  // text. Each must give BadData with a non-empty error.
  for (const std::string& text : {ShpLines(143, "0000A0301"), ShpLines(144, "0000A03"),
                                  ShpLines(144, "0000G0301"), ShpLines(144, "0000a0301"), std::string()}) {
    const auto r = ParseShp(text);
    EXPECT_EQ(r.status, LayoutRead::Status::BadData);
    EXPECT_FALSE(r.error.empty());
  }
}

class LayoutFiles : public ::testing::Test {
 protected:
  FakeHost host;
  Core core{host};
  fs::path dir;
  void SetUp() override {
    // The process id and test name keep the directory apart from other runs, and remove_all clears
    // anything left from a crashed earlier run.
    dir = fs::temp_directory_path() / ("tavoru_layouts_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "Layouts");
    // programDir must end with a separator, because paths such as LayoutsDir are built by
    // appending to it.
    core.programDir = dir.string() + "/";
    core.mode = Mode::Welcome;
    core.options.set(Opt::AnimateTiles, false);
  }
  void TearDown() override { fs::remove_all(dir); }
  void write(const std::string& name, const std::string& text) {
    // Binary mode keeps the CRLF line ends exactly as written.
    std::ofstream(dir / "Layouts" / name, std::ios::binary) << text;
  }
  static std::string spreadLayout(const std::string& name) {
    std::vector<int> cells;
    // Cells 0, 4, ..., 28 put eight tiles in row 1 of layer 1.
    for (int i = 0; i < 8; ++i) cells.push_back(i * 4);  // eight tiles, far apart in row 1
    return "Tavoru 6.0\r\n" + name + "\r\n" + MapLine(cells) + "\r\n";
  }
};

TEST_F(LayoutFiles, RunLayoutStartsAGameWithItsStatus) {
  write("Row.lay", spreadLayout("Row"));
  ASSERT_TRUE(core.RunLayout(core.LayoutsDir() + "Row.lay"));
  EXPECT_EQ(core.mode, Mode::Solitaire);
  EXPECT_EQ(core.layoutName, "Row");
  EXPECT_EQ(core.board.tilesInLayout, 8);
  // The status quotes the layout name in typographic quotation marks.
  EXPECT_EQ(core.lastStatus(), "Layout \u201CRow\u201D selected.");
}

TEST_F(LayoutFiles, StartingUpLoadsWithoutAGame) {
  write("Row.lay", spreadLayout("Row"));
  core.startingUp = true;
  ASSERT_TRUE(core.RunLayout(core.LayoutsDir() + "Row.lay"));
  EXPECT_EQ(core.mode, Mode::Welcome);
  EXPECT_EQ(core.board.layoutMap.count(), 8);
}

TEST_F(LayoutFiles, UnknownHeaderFallsBackToTraditional) {
  // Traditional is entry 2 in layoutNames, so the fallback is expected to set boardNumber to 2.
  core.layoutNames = {"", "Other", "Traditional"};
  write("Other.lay", "Tavoru 8.5\r\nOther\r\n" + MapLine({0}) + "\r\n");
  write("Traditional.lay", spreadLayout("Traditional"));
  ASSERT_TRUE(core.RunLayout(core.LayoutsDir() + "Other.lay"));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].find("You are trying to play a layout intended for use with Tavoru 8.5\nPlease upgrade"),
            std::string::npos);
  EXPECT_EQ(core.boardNumber, 2);
  EXPECT_EQ(core.layoutName, "Traditional");
}

TEST_F(LayoutFiles, FallbackStopsWhenTraditionalIsBadOrMissing) {
  write("Other.lay", "Tavoru 8.5\r\n");
  write("Traditional.lay", "Tavoru 9.9\r\n");
  EXPECT_FALSE(core.RunLayout(core.LayoutsDir() + "Other.lay"));
  // A bad Traditional layout adds its own message after the upgrade note, and RunLayout fails.
  EXPECT_EQ(host.messages.size(), 2u);
  fs::remove(dir / "Layouts" / "Traditional.lay");
  host.messages.clear();
  EXPECT_FALSE(core.RunLayout(core.LayoutsDir() + "Other.lay"));
  EXPECT_EQ(host.messages.size(), 2u);  // the upgrade note, then the missing file
  EXPECT_EQ(core.mode, Mode::Welcome);
}

TEST_F(LayoutFiles, UnreadableAndHostileFilesGiveAMessage) {
  EXPECT_FALSE(core.RunLayout(core.LayoutsDir() + "Missing.lay"));
  EXPECT_EQ(host.messages.size(), 1u);
  // 2 << 20 is 2097152 map characters. A file this large is refused with a message.
  std::string huge = "Tavoru 3.0\r\nBig\r\n" + std::string(2 << 20, '1');
  write("Huge.lay", huge);
  EXPECT_FALSE(core.RunLayout(core.LayoutsDir() + "Huge.lay"));
  write("Bad.shp", ShpLines(10, "0000A0301"));
  EXPECT_FALSE(core.RunShpLayout(core.LayoutsDir() + "Bad.shp"));
  // One message for each of the three failures, and no game is started.
  EXPECT_EQ(host.messages.size(), 3u);
  EXPECT_EQ(core.mode, Mode::Welcome);
}

TEST_F(LayoutFiles, ShpLayoutIsNamedByItsPath) {
  write("Old.shp", testing::ShpText144());
  core.layoutNames = {"", "Old.shp"};
  // LoadlayoutClick loads the entry at that index in layoutNames. A .shp layout takes its full
  // path as its name.
  core.LoadlayoutClick(1);
  EXPECT_EQ(core.layoutName, core.LayoutsDir() + "Old.shp");
  EXPECT_EQ(core.board.tilesInLayout, 144);
  EXPECT_EQ(core.mode, Mode::Solitaire);
}

TEST_F(LayoutFiles, SaveLayoutDialogsAndRegistration) {
  core.layoutNames = {"", "Arena"};
  core.board.layoutMap = ParseLay(spreadLayout("x")).map;
  core.layoutName = "Mine";
  std::vector<std::string> registered;
  core.newLayoutRegistered.connect([&](const std::string& name) { registered.push_back(name); });
  // Cancelled dialog: nothing written.
  core.SaveLayout();
  EXPECT_EQ(core.layoutFile, "Cancelled");
  // Chosen name, new file.
  core.layoutFile.clear();
  // A chosen name without an extension is saved with ".lay" added. It is appended to the list,
  // selected as board 2, and announced once through newLayoutRegistered.
  host.saveAnswers.push_back((dir / "Layouts" / "Mine").string());
  core.SaveLayout();
  EXPECT_TRUE(fs::exists(dir / "Layouts" / "Mine.lay"));
  EXPECT_EQ(core.layoutCount(), 2);
  EXPECT_EQ(core.boardNumber, 2);
  EXPECT_EQ(registered, std::vector<std::string>{"Mine"});
  // The same name again, confirmed: no second entry.
  core.layoutFile.clear();
  host.saveAnswers.push_back((dir / "Layouts" / "Mine.lay").string());
  // Picking an existing file asks whether to erase it. With no answer queued it goes ahead, and
  // the name is not listed twice.
  core.SaveLayout();
  EXPECT_EQ(host.messages.back().find("This file already exists. Do you want to erase"), 0u);
  EXPECT_EQ(core.layoutCount(), 2);
  // Refusing to overwrite.
  core.layoutFile.clear();
  host.saveAnswers.push_back((dir / "Layouts" / "Mine.lay").string());
  host.answers.push_back(MsgAnswer::No);
  core.SaveLayout();
  EXPECT_EQ(core.layoutFile, "Cancelled");
  // The temporary layout.
  core.layoutFile = "Temporary";
  core.SaveLayout();
  EXPECT_TRUE(fs::exists(dir / "Layouts" / "Temporary.lay"));
  EXPECT_EQ(core.layoutNames.back(), "Temporary");
  EXPECT_NE(host.messages.back().find("Temporary.lay"), std::string::npos);
  const auto back = ReadLayFile((dir / "Layouts" / "Temporary.lay").string());
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(back.header, "Tavoru 6.0");
  EXPECT_EQ(back.map.count(), 8);
  EXPECT_EQ(core.mode, Mode::None);
}

}  // namespace
}  // namespace tavoru
