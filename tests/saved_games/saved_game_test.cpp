/*
 * Exercises the saved-game format and its commands. SavedGameText turns a Core into text,
 * LoadSavedGameText and LoadSavedGameFile read text back into it, and SavedGames drives the save
 * and load commands through a host whose dialogs answer from queued values. The fixture builds a
 * temporary program directory holding one layout, "Spread Out", and a Core with Rivers, MemoryGame
 * and Slider attached. Tests typically start a game, save it, switch to another game, load, and
 * compare. A file is a tag line, a kind line, kind-specific lines, and a last data line passed
 * through Scramble. Refusals are checked by taking a Snapshot before and after the load.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "games/memory.h"
#include "games/rivers.h"
#include "games/slider.h"
#include "persist/saved_game.h"
#include "support/fake_host.h"

namespace tavoru {
namespace {

namespace fs = std::filesystem;
using testing::FakeHost;

// The open dialog answers as the test says.
class DialogHost : public FakeHost {
 public:
  // Answers are used front first, one per dialog; an empty queue answers nullopt, which the
  // commands treat as a cancelled dialog.
  std::deque<std::optional<std::string>> openAnswers;
  std::optional<std::string> askOpenFile(const FileDialogRequest&) override {
    if (openAnswers.empty()) return std::nullopt;
    auto a = openAnswers.front();
    openAnswers.pop_front();
    return a;
  }
};

// The whole file is read as raw bytes, so the "\r\n" line ends stay in the text that is compared.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Binary mode keeps the "\r\n" line ends exactly as given, with no newline translation.
void WriteFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// Sixteen tiles in two rows with a gap between neighbours: every tile is
// free, so any two of a kind make a move.
std::string SpreadLayout(const std::string& name) {
  // Cells are kept row by row, with 1-based (x, y) stored at (y-1)*kColumns+(x-1). The values x =
  // 2, 6, …, 30 give eight tiles per row, so the two rows hold 16 tiles. The header line is
  // "Tavoru 6.0", followed by the name and the map.
  std::string map(kMapSize, '0');
  for (int y : {2, 6})
    for (int x = 2; x <= 30; x += 4) map[(y - 1) * kColumns + (x - 1)] = '1';
  return "Tavoru 6.0\r\n" + name + "\r\n" + map + "\r\n";
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) {
    // Only a trailing '\r' is stripped, so CRLF and LF text split the same way. A final "\r\n"
    // adds no empty last line, because getline stops at the end of the text.
    if (!l.empty() && l.back() == '\r') l.pop_back();
    out.push_back(l);
  }
  return out;
}

// The file with its data line (the last) unscrambled, changed and scrambled again.
std::string Tamper(const std::string& text, const std::function<void(std::string&)>& change) {
  // The last line is taken as the data line. Output is rebuilt with "\r\n" after every line,
  // including the last one.
  std::vector<std::string> lines = Lines(text);
  std::string data = Scramble(lines.back());
  change(data);
  lines.back() = Scramble(data);
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

// Everything a refused load must leave as it was.
struct Snapshot {
  // These are the fields a refused load must not touch. The defaulted == compares them member by
  // member.
  Mode mode;
  int boardNumber, tilesLeft, tilesInLayout, elapsed, penalty;
  uint32_t startTick;
  std::array<Pos, kMaxTiles + 1> positions;
  std::string layoutFile;
  Slider::Grid slider;
  bool joker;
  bool operator==(const Snapshot&) const = default;
};

class SavedGameTest : public ::testing::Test {
 protected:
  // The directory name joins the process id and the test name, so runs and tests never share
  // files. Index 2 of layoutNames is "Spread Out", which is what LoadlayoutClick(2) relies on.
  // Animations are turned off before any game starts.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() / ("tavoru_saves_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "Layouts");
    WriteFile(dir / "Layouts" / "Spread Out.lay", SpreadLayout("Spread Out"));
    core.programDir = dir.string() + "/";
    core.layoutNames = {"", "Traditional", "Spread Out"};
    core.mode = Mode::Welcome;
    core.options.set(Opt::AnimateTiles, false);
    core.options.set(Opt::AnimateSlider, false);
    core.options.set(Opt::AnimateNext, false);
    host.time = {10, 0, 0, 0};
  }
  void TearDown() override { fs::remove_all(dir); }

  // The values follow Snapshot's field order, because the return statement uses aggregate
  // initialisation.
  Snapshot Take() const {
    return {core.mode, core.boardNumber, core.board.tilesLeft, core.board.tilesInLayout, core.elapsedSeconds,
            core.penaltySeconds, core.startTick, core.board.tilePos, core.layoutFile, slider.sliderBoard,
            core.options[Opt::JokerAllow]};
  }
  // A solitaire game on "Spread Out" with two pairs taken, 65 s played and
  // 40 s of penalty.
  void PlaySolitaire() {
    // Picking tiles 1 and 2, then 5 and 6, removes two pairs; the assertion below checks that 12
    // tiles are left. Moving host.now from 5000 to 65000 before Temps gives the 65 seconds that
    // later tests expect.
    core.LoadlayoutClick(2);
    ASSERT_EQ(core.mode, Mode::Solitaire);
    host.now = 5000;
    for (int t : {1, 2, 5, 6}) core.ChoisitPai(t);
    ASSERT_EQ(core.board.tilesLeft, 12);
    core.penaltySeconds = 40;
    host.now = 65000;
    core.Temps();
  }
  // The text is empty when the running game is one that is not saved, as the Memory test shows.
  std::string Saved() const { return SavedGameText(core); }
  LoadOutcome Load(const std::string& text) { return LoadSavedGameText(core, text); }

  // Members are initialised in declaration order. The host must come before core, and core before
  // the games that take it by reference.
  DialogHost host;
  Core core{host};
  Rivers rivers{core};
  MemoryGame memory{core};
  Slider slider{core};
  fs::path dir;
};

// ---- the format -------------------------------------------------------------

TEST(Scramble, IsItsOwnInverseAndKeepsLineEndsOutOfTheData) {
  // Every one of the 256 byte values must come back unchanged after scrambling twice.
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Scramble(Scramble(all)), all);
  // The bytes from '0' up to '0'+kMaxTiles are the characters that cells hold. Scrambled, each
  // must be printable and must not be 10, 13 or 26.
  for (int b = 48; b <= 48 + kMaxTiles; ++b) {
    const int s = static_cast<uint8_t>(Scramble(std::string(1, static_cast<char>(b)))[0]);
    EXPECT_TRUE(s != 10 && s != 13 && s != 26 && s >= 32) << "byte " << b << " scrambles to " << s;
  }
}

// The data line is 14 counter digits, then 3400 grid cells, then 9-digit history records. The
// counters are tilesLeft "002", tilesInLayout "004", the last four digits of the elapsed time
// "2345", and the penalty "0040". A record is a 3-digit tile followed by two digits each for x, y
// and z. For example {1,2,2,1} becomes "001020201".
TEST_F(SavedGameTest, SolitaireFileHoldsTheCountersGridAndHistoryAtTheirPlaces) {
  core.mode = Mode::Solitaire;
  core.layoutFile = core.LayoutsDir() + "Spread Out.lay";
  core.board.tilesInLayout = 4;
  core.board.tilesLeft = 2;
  core.elapsedSeconds = 12345;  // keeps its last four digits
  core.penaltySeconds = 40;
  core.board.put(3, Pos{10, 2, 1});
  core.board.put(4, Pos{14, 3, 2});
  core.removalHistory[0] = {1, 2, 2, 1};
  core.removalHistory[1] = {2, 6, 2, 1};
  const std::string text = Saved();
  const auto lines = Lines(text);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Tavoru 8.0");
  EXPECT_EQ(lines[1], "Solitaire");
  EXPECT_EQ(lines[2], "Layouts/Spread Out.lay");
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  const std::string data = Scramble(lines[3]);
  ASSERT_EQ(data.size(), 14u + 3400u + 3u * 9u);
  EXPECT_EQ(data.substr(0, 14), "00200423450040");
  // Layer, then column, then row.
  std::string cells(3400, '0');
  // Cells are stored as 5 layers of 680 (34 columns × 20 rows). Pos{10,2,1} lands at (10-1)*20 +
  // (2-1) = 181 and holds the character '0'+3.
  cells[(10 - 1) * 20 + (2 - 1)] = '3';
  cells[680 + (14 - 1) * 20 + (3 - 1)] = '4';
  EXPECT_EQ(data.substr(14, 3400), cells);
  // One record more than tiles removed.
  EXPECT_EQ(data.substr(3414), "001020201" "002060201" "000000000");
}

TEST_F(SavedGameTest, SliderFileHoldsTheJokerLineAndBoardColumnByColumn) {
  slider.Sliders(Slider::Sender::Easy);
  slider.sliderBoard = {};
  slider.sliderBoard[1][2] = 7;
  slider.sliderBoard[9][1] = 3;
  slider.sliderNext = {0, 6, 2};
  core.elapsedSeconds = 15;
  const auto lines = Lines(Saved());
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "Slider");
  EXPECT_EQ(lines[2], "1");
  std::string cells(81, '0');
  cells[0 * 9 + 1] = '7';
  cells[8 * 9 + 0] = '3';
  EXPECT_EQ(Scramble(lines[3]), "002" "0015" + cells + "062");
}

// For a game that is not saved, the text is empty and WriteSavedGame still reports success, but no
// file is created.
TEST_F(SavedGameTest, OnlySolitaireRiversAndSliderAreSaved) {
  memory.Memory(MemoryStart::Easy);
  EXPECT_EQ(Saved(), "");
  std::string error;
  EXPECT_TRUE(WriteSavedGame(core, (dir / "m.tvr").string(), error));
  EXPECT_FALSE(fs::exists(dir / "m.tvr"));
}

// ---- save and load ---------------------------------------------------------------

TEST_F(SavedGameTest, SolitaireComesBackWithBoardHistoryClockAndItsOwnTable) {
  PlaySolitaire();
  const auto positions = core.board.tilePos;
  const auto history = core.removalHistory;
  std::string error;
  const std::string path = (dir / "game.tvr").string();
  ASSERT_TRUE(WriteSavedGame(core, path, error)) << error;

  // A Rivers game with one pending pick is running when the load happens, so the load must replace
  // it and clear selA.
  rivers.FourRivers(RiversStart::Hard);
  core.ChoisitPai(7);  // a pick of the game before must not survive the load
  host.now = 100000;
  const LoadOutcome out = LoadSavedGameFile(core, path);
  ASSERT_TRUE(out.loaded) << out.message;
  EXPECT_EQ(core.mode, Mode::Solitaire);
  EXPECT_EQ(core.boardNumber, 2);
  EXPECT_EQ(core.layoutFile, core.LayoutsDir() + "Spread Out.lay");
  EXPECT_EQ(core.board.tilePos, positions);
  EXPECT_EQ(core.board.tilesLeft, 12);
  EXPECT_EQ(core.board.tilesInLayout, 16);
  EXPECT_EQ(core.selA, 0);
  for (int h = 0; h < 4; ++h) EXPECT_EQ(core.removalHistory[h].tile, history[h].tile);
  EXPECT_EQ(core.elapsedSeconds, 65);
  EXPECT_EQ(core.penaltySeconds, 40);
  // The clock resumes from the loaded time: 3000 ms after the load adds 3 s, giving 68.
  host.now += 3000;
  core.Temps();
  EXPECT_EQ(core.elapsedSeconds, 68);

  core.Back();
  EXPECT_EQ(core.board.tilesLeft, 14);
  // History records the pair in pick order, so tile 5's record sits at index 2 or index 3. Undoing
  // the last pair must put tile 5 back where that record says.
  const RemovedTile& five = history[2].tile == 5 ? history[2] : history[3];
  EXPECT_EQ(core.board.pos(5), (Pos{five.x, five.y, five.z}));
  core.Back();
  core.Back();
  EXPECT_EQ(core.board.tilesLeft, 16);
  for (int n = 1; n <= 16; ++n) EXPECT_TRUE(core.board.pos(n).onBoard()) << n;
}

// This runs for each level. A hinted pair is removed, the game is saved, a solitaire game is
// started with a pick, and then the save is loaded. The board number must show the level, and
// lastSolitaireLayout must keep 2.
TEST_F(SavedGameTest, RiversComesBackOnTheTableOfItsLevel) {
  for (const RiversStart level : {RiversStart::Easy, RiversStart::Hard}) {
    rivers.FourRivers(level);
    core.IsItFree();
    core.Hint();
    ASSERT_GT(core.hintA, 0);
    const int a = core.hintA, b = core.hintB;
    const Pos pa = core.board.pos(a), pb = core.board.pos(b);
    core.ChoisitPai(a);
    core.ChoisitPai(b);
    ASSERT_FALSE(core.board.pos(a).onBoard());
    const auto positions = core.board.tilePos;
    const std::string text = Saved();
    EXPECT_EQ(Lines(text)[1], "Rivers");

    core.LoadlayoutClick(2);
    core.ChoisitPai(3);
    const LoadOutcome out = Load(text);
    ASSERT_TRUE(out.loaded) << out.message;
    EXPECT_EQ(core.mode, Mode::Rivers);
    EXPECT_EQ(core.boardNumber, level == RiversStart::Easy ? 1000 : 1001);
    EXPECT_EQ(core.lastSolitaireLayout, 2);
    EXPECT_EQ(core.board.tilePos, positions);
    EXPECT_EQ(core.selA, 0);
    EXPECT_EQ(core.penaltySeconds, 40);
    core.Back();
    EXPECT_EQ(core.board.pos(a), pa);
    EXPECT_EQ(core.board.pos(b), pb);
  }
}

TEST_F(SavedGameTest, SliderComesBackWithItsLevelFromTheJokerLine) {
  // A new Hard deal with different host.time must differ from the saved board. That way a load
  // that changed nothing would fail the comparisons below.
  slider.Sliders(Slider::Sender::Easy);
  // One tile steps to an empty neighbour: three new tiles arrive.
  bool moved = false;
  for (int i = 1; i <= 9 && !moved; ++i)
    for (int j = 1; j <= 8 && !moved; ++j)
      if (slider.cell(i, j) != 0 && slider.cell(i, j + 1) == 0) {
        slider.ClickCell(i, j);
        slider.ClickCell(i, j + 1);
        moved = true;
      }
  ASSERT_TRUE(moved);
  core.elapsedSeconds = 25;
  const auto board = slider.sliderBoard;
  const auto next = slider.sliderNext;
  const std::string text = Saved();

  host.time = {11, 12, 13, 14};
  slider.Sliders(Slider::Sender::Hard);
  ASSERT_NE(slider.sliderBoard, board);
  const LoadOutcome out = Load(text);
  ASSERT_TRUE(out.loaded) << out.message;
  EXPECT_EQ(core.mode, Mode::Slider);
  // The level comes from the joker line, not from the Hard game that was running. After loading,
  // slider undo is unavailable.
  EXPECT_EQ(core.boardNumber, 1030);
  EXPECT_TRUE(core.options[Opt::JokerAllow]);
  EXPECT_EQ(slider.sliderBoard, board);
  EXPECT_EQ(slider.sliderNext, next);
  EXPECT_EQ(slider.score(), 25);
  EXPECT_EQ(core.board.tilesLeft, 8);
  EXPECT_FALSE(slider.canUndoSlider);
}

TEST_F(SavedGameTest, SliderFileWithoutTheJokerLineLoadsOnTheCurrentLevel) {
  slider.Sliders(Slider::Sender::Hard);
  const auto board = slider.sliderBoard;
  std::vector<std::string> lines = Lines(Saved());
  ASSERT_EQ(lines[2], "0");
  const std::string oldStyle = lines[0] + "\r\n" + lines[1] + "\r\n" + lines[3] + "\r\n";
  host.time = {8, 0, 0, 1};
  slider.Sliders(Slider::Sender::Hard);
  const LoadOutcome out = Load(oldStyle);
  ASSERT_TRUE(out.loaded) << out.message;
  EXPECT_EQ(slider.sliderBoard, board);
  EXPECT_EQ(core.boardNumber, 1031);
  EXPECT_FALSE(core.options[Opt::JokerAllow]);
}

TEST_F(SavedGameTest, AFullyClearedBoardWritesItsLastRecordWithinTheHistory) {
  core.mode = Mode::Rivers;
  core.board.tilesInLayout = 144;
  core.board.tilesLeft = 0;
  // All 144 tiles are recorded as removed, with x from 2 to 32 and y from 2 to 18. The parsed
  // history must then hold 145 records, ending in a zero tile.
  for (int h = 0; h < 144; ++h) core.removalHistory[h] = {static_cast<uint8_t>(h + 1), 2 + 2 * (h % 16), 2 + 2 * (h / 16), 1};
  const SavedGameParse p = ParseSavedGame(Saved());
  ASSERT_TRUE(p.ok()) << p.reason;
  SavedBoard board;
  ASSERT_EQ(CheckSavedBoard(p.part.data, board), "");
  ASSERT_EQ(board.history.size(), 145u);
  EXPECT_EQ(board.history[144].tile, 0);
  EXPECT_EQ(board.history[143].tile, 144);
}

// ---- refusals --------------------------------------------------------------------

TEST_F(SavedGameTest, DamagedOrHostileFilesLeaveTheRunningGameAsItWas) {
  PlaySolitaire();
  const std::string solitaire = Saved();
  slider.Sliders(Slider::Sender::Hard);
  const std::string slide = Saved();
  rivers.FourRivers(RiversStart::Easy);
  const std::string river = Saved();
  const Snapshot before = Take();

  // Each case below must fail to load, report a message containing the expected text, and leave
  // the Snapshot taken after the Rivers start unchanged.
  auto data = [](const std::string& text, std::function<void(std::string&)> f) { return Tamper(text, std::move(f)); };
  // A cell's offset in the data line is the 14 counter digits plus SavedBoard::CellIndex.
  auto cell = [](int x, int y, int z) { return 14 + SavedBoard::CellIndex(x, y, z); };
  // The first tile of the solitaire board and the first removed record.
  const Pos first = [&] {
    const std::string d = Scramble(Lines(solitaire).back());
    for (int z = 1; z <= 5; ++z)
      for (int x = 1; x <= 34; ++x)
        for (int y = 1; y <= 20; ++y)
          if (d[cell(x, y, z)] != '0') return Pos{x, y, z};
    return Pos{};
  }();
  // History records start at 14 + 3400 = 3414.
  const size_t history = 14 + 3400;
  struct Case {
    const char* what;
    std::string text;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"wrong tag", "Tavoru 7.0\r\nSolitaire\r\n", "This saved game is optimised for Tavoru 7.0"},
      {"empty file", "", "optimised for"},
      {"unknown kind", "Tavoru 8.0\r\nChess\r\nxyz\r\n", "damaged"},
      {"no data line", "Tavoru 8.0\r\nRivers\r\n", "damaged"},
      {"short data", data(river, [](std::string& d) { d.resize(3000); }), "too short"},
      {"letters in a count", data(river, [](std::string& d) { d[1] = 'x'; }), "digits"},
      {"more than 144 tiles", data(river, [](std::string& d) { d.replace(0, 6, "145145"); }), "144"},
      {"more left than dealt", data(solitaire, [](std::string& d) { d.replace(0, 6, "016012"); }), "damaged"},
      {"cell above 144", data(river, [&](std::string& d) { d[cell(1, 1, 1)] = static_cast<char>(48 + 145); }), "damaged"},
      {"cell below zero", data(river, [&](std::string& d) { d[cell(1, 1, 1)] = '!'; }), "damaged"},
      {"placeholder cell", data(river, [&](std::string& d) { d[cell(1, 1, 1)] = static_cast<char>(48 + 155); }), "damaged"},
      {"tile twice", data(river, [&](std::string& d) { d[cell(1, 1, 1)] = '1'; }), "damaged"},
      {"count off", data(solitaire, [](std::string& d) { d.replace(0, 3, "010"); }), "damaged"},
      {"history cut", data(solitaire, [](std::string& d) { d.resize(d.size() - 9); }), "history"},
      {"history longer", data(solitaire, [](std::string& d) { d += "000000000"; }), "longer"},
      {"tile 999 removed", data(solitaire, [&](std::string& d) { d.replace(history, 3, "999"); }), "999"},
      {"removed tile off the grid", data(solitaire, [&](std::string& d) { d.replace(history + 3, 2, "35"); }), "outside"},
      {"removed tile at row 0", data(solitaire, [&](std::string& d) { d.replace(history + 5, 2, "00"); }), "outside"},
      {"removed pair of two kinds",
       data(solitaire, [&](std::string& d) { std::swap(d[history + 2], d[history + 9 * 2 + 2]); }), "damaged"},
      {"removed tile where a tile lies",
       data(solitaire, [&](std::string& d) {
         // This writes the first tile's x and y as two digits each, and z as '0' plus its digit.
         // The first removed record then claims a cell that is still occupied.
         d.replace(history + 3, 6, std::string{char('0' + first.x / 10), char('0' + first.x % 10),
                                                 char('0' + first.y / 10), char('0' + first.y % 10), '0',
                                                 char('0' + first.z)});
       }), "damaged"},
      {"rivers of 100 tiles", data(river, [](std::string& d) { d.replace(3, 3, "100"); }), "damaged"},
      {"extra line", river + "more\r\n", "damaged"},
      {"slider short", data(slide, [](std::string& d) { d.pop_back(); }), "too short"},
      {"slider joker in hard", data(slide, [](std::string& d) { for (size_t i = 7; i < 88; ++i) if (d[i] != '0') { d[i] = '7'; break; } }), "damaged"},
      {"slider count off", data(slide, [](std::string& d) { d.replace(0, 3, "006"); }), "damaged"},
      {"slider full board", data(slide, [](std::string& d) { d.replace(0, 3, "081"); d.replace(7, 81, std::string(81, '1')); }), "damaged"},
      {"slider announced joker in hard", data(slide, [](std::string& d) { d[88] = '6'; }), "damaged"},
      {"path out of Layouts", [&] { auto l = Lines(solitaire); return l[0] + "\r\n" + l[1] + "\r\n../secret.lay\r\n" + l[3] + "\r\n"; }(),
       "isn't in your Layouts directory"},
      {"path up and out", [&] { auto l = Lines(solitaire); return l[0] + "\r\n" + l[1] + "\r\nLayouts/../../x.lay\r\n" + l[3] + "\r\n"; }(),
       "isn't in your Layouts directory"},
  };
  // A message only has to contain the expected text; the snapshot comparison confirms that nothing
  // was partly applied.
  for (const Case& c : cases) {
    const LoadOutcome out = Load(c.text);
    EXPECT_FALSE(out.loaded) << c.what;
    EXPECT_NE(out.message.find(c.expected), std::string::npos) << c.what << ": " << out.message;
    EXPECT_TRUE(Take() == before) << c.what;
  }
}

TEST_F(SavedGameTest, AMissingLayoutIsNamedWithItsFullPath) {
  PlaySolitaire();
  const std::string text = Saved();
  rivers.FourRivers(RiversStart::Easy);
  const Snapshot before = Take();
  fs::remove(dir / "Layouts" / "Spread Out.lay");
  const LoadOutcome out = Load(text);
  EXPECT_FALSE(out.loaded);
  // The message names the layout by its full path inside LayoutsDir(), and the running Rivers game
  // stays as it was.
  EXPECT_EQ(out.message, "Can't load saved game. The specified layout (" + core.LayoutsDir() +
                             "Spread Out.lay) isn't in your Layouts directory.");
  EXPECT_TRUE(Take() == before);
}

// The test alternates solitaire and slider texts over 1500 rounds. One kind in three truncates to
// a random shorter length; the others overwrite 1 to 4 random bytes. The fixed seed makes the
// rounds repeatable.
TEST_F(SavedGameTest, RandomDamageNeverLoadsHalfAGame) {
  PlaySolitaire();
  // The comma operator starts an Easy slider game before the second Saved(), so the two texts are
  // of different kinds.
  const std::string texts[] = {Saved(), (slider.Sliders(Slider::Sender::Easy), Saved())};
  std::mt19937 gen(20240611);
  int loaded = 0;
  for (int round = 0; round < 1500; ++round) {
    std::string t = texts[round % 2];
    const int kind = static_cast<int>(gen() % 3);
    if (kind == 0) {
      t.resize(gen() % t.size());
    } else {
      for (int k = 0, n = 1 + static_cast<int>(gen() % 4); k < n; ++k) t[gen() % t.size()] = static_cast<char>(gen());
    }
    const Snapshot before = Take();
    const LoadOutcome out = Load(t);
    if (!out.loaded) {
      ASSERT_TRUE(Take() == before) << "round " << round;
      continue;
    }
    ++loaded;
    // Whatever was taken is a consistent game.
    if (core.mode == Mode::Slider) {
      // A load that succeeds must be self-consistent: the slider's tile count, or the number of
      // tiles on the board, must equal tilesLeft.
      ASSERT_EQ(slider.CountTiles(), core.board.tilesLeft);
    } else {
      int onBoard = 0;
      for (int n = 1; n <= kMaxTiles; ++n) onBoard += core.board.pos(n).onBoard();
      ASSERT_EQ(onBoard, core.board.tilesLeft) << "round " << round;
    }
  }
  // At least one round must be refused, or the damage would never have been detected.
  EXPECT_LT(loaded, 1500);
}

// ---- the commands --------------------------------------------------------------------

TEST_F(SavedGameTest, SaveGameAddsTheExtensionAndAsksBeforeOverwriting) {
  SavedGames commands(core);
  PlaySolitaire();
  // "mine" gets the ".tvr" extension added, and the written path is kept in savePath.
  host.saveAnswers = {(dir / "mine").string()};
  commands.SaveGameClick(false);
  ASSERT_TRUE(fs::exists(dir / "mine.tvr"));
  EXPECT_EQ(commands.savePath, (dir / "mine.tvr").string());
  const std::string first = ReadFile(dir / "mine.tvr");

  core.ChoisitPai(3);
  core.ChoisitPai(4);
  host.saveAnswers = {(dir / "mine.tvr").string()};
  // Naming an existing file asks first. Answering No leaves the earlier contents unchanged.
  host.answers = {MsgAnswer::No};
  commands.SaveGameClick(false);
  EXPECT_EQ(host.messages.back(), "This file already exists. Do you want to erase " + (dir / "mine.tvr").string() + " ?");
  EXPECT_EQ(ReadFile(dir / "mine.tvr"), first);
  host.saveAnswers = {(dir / "mine.tvr").string()};
  commands.SaveGameClick(false);  // Yes this time
  EXPECT_NE(ReadFile(dir / "mine.tvr"), first);
}

TEST_F(SavedGameTest, QuicksaveIsWrittenForTheSavedGamesOnlyAndLoadedAtStartUp) {
  SavedGames commands(core);
  memory.Memory(MemoryStart::Easy);
  // Quicksaving a Memory game writes nothing and leaves quickSaved false.
  commands.SaveGameClick(true);
  EXPECT_FALSE(fs::exists(commands.QuicksavePath()));
  EXPECT_FALSE(core.settings.quickSaved);

  PlaySolitaire();
  const auto positions = core.board.tilePos;
  commands.SaveGameClick(true);  // creates the missing "Savegame" directory
  ASSERT_TRUE(fs::exists(commands.QuicksavePath()));
  EXPECT_TRUE(core.settings.quickSaved);

  // A ".tvr" named on the command line wins over the quicksave.
  rivers.FourRivers(RiversStart::Easy);
  const std::string riversText = Saved();
  // A file named ".TVR" in upper case is still taken as a saved game at start-up.
  WriteFile(dir / "Other.TVR", riversText);
  core.LoadlayoutClick(2);
  commands.LoadGameClick(true, (dir / "Other.TVR").string());
  EXPECT_EQ(core.mode, Mode::Rivers);

  commands.LoadGameClick(true, "");
  EXPECT_EQ(core.mode, Mode::Solitaire);
  for (int n = 1; n <= 16; ++n) EXPECT_EQ(core.board.pos(n), positions[n]) << n;

  // A missing file at start-up says nothing.
  fs::remove(commands.QuicksavePath());
  const size_t messages = host.messages.size();
  commands.LoadGameClick(true, "");
  EXPECT_EQ(host.messages.size(), messages);
}

TEST_F(SavedGameTest, LoadGameShowsWhyAFileIsRefused) {
  SavedGames commands(core);
  rivers.FourRivers(RiversStart::Easy);
  // A file with an older tag is refused with a message naming that tag, and the running Rivers
  // game stays.
  WriteFile(dir / "old.tvr", "Tavoru 5.1\r\nRivers\r\n");
  host.openAnswers = {(dir / "old.tvr").string()};
  commands.LoadGameClick(false);
  ASSERT_FALSE(host.messages.empty());
  EXPECT_EQ(host.messages.back(), "This saved game is optimised for Tavoru 5.1");
  EXPECT_EQ(core.mode, Mode::Rivers);
  // Cancelling the dialog does nothing.
  const size_t messages = host.messages.size();
  commands.LoadGameClick(false);
  EXPECT_EQ(host.messages.size(), messages);
}

// ---- a game of its own ------------------------------------------------------------------

// A game defined here only, on a mode past the named ones: it saves a
// counter and a word of its own and reads them back.
class TallyGame final : public Game {
 public:
  // The game registers itself with core on construction. Below, it lives only inside the block
  // that uses it.
  explicit TallyGame(Core& core) : core_(core) { core.AddGame(*this); }
  Mode mode() const override { return static_cast<Mode>(64); }
  std::span<const GameLevel> levels() const override { return kLevels; }
  GameTraits traits() const override { return {.canSave = true, .savedKind = "Tally"}; }
  void start(int boardCode) override {
    core_.boardNumber = boardCode;
    core_.IM(mode());
  }
  void dump(std::ostream& out) override { out << "tally " << tally << "\n"; }
  // The game's own line holds the word, and the data holds the tally as four digits via
  // SavedDigits.
  bool save(SavedGamePart& out) const override {
    out.lines = {word};
    out.data = SavedDigits(tally, 4);
    return true;
  }
  // A non-empty return is the refusal text. The game is started before its fields are set, so
  // start cannot overwrite the loaded values.
  std::string load(const SavedGamePart& in) override {
    int32_t value = 0;
    if (!ReadSavedDigits(in.data, 0, 4, value)) return "no tally";
    start(1095);
    word = in.lines.at(0);
    tally = value;
    return {};
  }
  int32_t tally = 0;
  std::string word;

 private:
  static constexpr GameLevel kLevels[] = {{1095, "TallyGame1", "Tally", "", "", ""}};
  Core& core_;
};

// This is the parser for the "Tally" kind: one line of its own before the data, which must be
// exactly four characters. A non-empty string is the problem reported.
const SavedGameKind kTallyKind{"Tally", [](const std::vector<std::string>& lines, SavedGamePart& part) {
                                 std::string problem = SplitSavedPart(lines, 1, part);
                                 if (problem.empty() && part.data.size() != 4) problem = "a tally has four digits";
                                 return problem;
                               }};

TEST_F(SavedGameTest, ASeventhGameSavesAndLoadsItsOwnPart) {
  std::string text;
  {
    TallyGame tally(core);
    tally.start(1095);
    tally.tally = 4711;
    tally.word = "plum";
    text = Saved();
    EXPECT_EQ(Lines(text), (std::vector<std::string>{"Tavoru 8.0", "Tally", "plum", Scramble("4711")}));
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");

    PlaySolitaire();
    const LoadOutcome out = Load(text);
    ASSERT_TRUE(out.loaded) << out.message;
    EXPECT_EQ(core.mode, static_cast<Mode>(64));
    EXPECT_EQ(tally.tally, 4711);
    EXPECT_EQ(tally.word, "plum");

    // Its format refuses a damaged part before the game sees it.
    const Snapshot before = Take();
    // Appending a fifth digit fails the four-digit rule, so the load is refused as damaged before
    // TallyGame::load runs.
    const LoadOutcome damaged = Load(Tamper(text, [](std::string& d) { d += "1"; }));
    EXPECT_FALSE(damaged.loaded);
    EXPECT_NE(damaged.message.find("damaged"), std::string::npos) << damaged.message;
    EXPECT_TRUE(Take() == before);
  }
  // Without the game its files are known but not taken up.
  PlaySolitaire();
  // Once TallyGame is destroyed, the kind is still recognised, but no game takes the file, so the
  // load is refused with its own message.
  const Snapshot before = Take();
  const LoadOutcome out = Load(text);
  EXPECT_FALSE(out.loaded);
  EXPECT_EQ(out.message, "This saved game cannot be loaded here.");
  EXPECT_TRUE(Take() == before);
}

}  // namespace
}  // namespace tavoru
