/*
 * These tests drive the Slider game through a fake host and a fake hall that share one Core. They
 * cover dealing a game from the time of day, selecting and moving tiles by clicks or pixels,
 * removing lines with jokers, placing the announced tiles, ending a full board, undoing with Back,
 * and drawing. The fixture members are built in declaration order: the host comes first, then the
 * Core that uses it, then the Slider and FakeHall that use the Core. SetUp fixes the clock and
 * starts an easy game, so every test begins inside a running slider game. Helpers repeat the
 * random draws the game is expected to make, so tests can predict deals and placements from a
 * generator state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "games/slider.h"
#include "support/fake_hall.h"
#include "support/fake_host.h"

namespace tavoru {
namespace {

using testing::FakeHall;
using testing::FakeHost;
using Cell = Slider::Cell;

// Every start in SetUp uses this time of day, which is why ModelDeal(kStartTime, ...) predicts its
// deal; the fourth field is the millisecond that later tests vary.
constexpr TimeOfDay kStartTime{10, 20, 30, 456};

// A host that lets a test look at the board at every repaint.
struct WatchingHost : FakeHost {
  std::function<void()> onPaint;
  // The base is called first, so the fake's own paint bookkeeping is done before the callback
  // inspects the board.
  void paintBoard(int tile, bool highlightOnly) override {
    FakeHost::paintBoard(tile, highlightOnly);
    if (onPaint) onPaint();
  }
};

// The opening deal as the rules give it: five tiles on free cells drawn as
// (column, row) and then the kind, then the three announced kinds.
struct Deal {
  Slider::Grid board{};
  Slider::Next next{};
  bool redrew = false;  // some draw hit an occupied cell and was repeated
};
// Seeds a RandomGen from the time and, for each of five tiles, draws a column and then a row,
// redrawing both while the cell is taken, then a kind value from 1 to kinds. The three announced
// kinds come afterwards and are zero-based, one below the board values. With jokers there are 7
// kinds, and value 7 on the board, or 6 in the announced list, is the joker.
Deal ModelDeal(TimeOfDay t, bool jokers) {
  Deal d;
  RandomGen g;
  g.Randomize(t);
  const int kinds = jokers ? 7 : 6;
  for (int n = 0; n < 5; ++n) {
    // Random(9) + 1 maps each draw onto the 1-based columns and rows that the board uses.
    int i = g.Random(9) + 1, j = g.Random(9) + 1;
    while (d.board[i][j] != 0) {
      d.redrew = true;
      i = g.Random(9) + 1;
      j = g.Random(9) + 1;
    }
    d.board[i][j] = static_cast<uint8_t>(g.Random(kinds) + 1);
  }
  for (auto& k : d.next) k = static_cast<uint8_t>(g.Random(kinds));
  return d;
}

// A generator state whose first draw of a free cell lands on (ti, tj).
uint32_t StateLandingOn(const Slider::Grid& b, int ti, int tj) {
  // Tries seeds 1, 2, 3 and so on, repeating the game's free-cell draw until the first hit is (ti,
  // tj). The target must be free in b, otherwise the loop never ends.
  for (uint32_t s = 1;; ++s) {
    RandomGen g;
    g.state = s;
    int c, r;
    do {
      c = g.Random(9) + 1;
      r = g.Random(9) + 1;
    } while (b[c][r] != 0);
    if (c == ti && r == tj) return s;
  }
}

class SliderTest : public ::testing::Test {
 protected:
  WatchingHost host;
  Core core{host};
  Slider slider{core};
  FakeHall hall{core};
  // Each (total, board) pair the hall's qualifies callback receives, in order.
  std::vector<std::pair<int32_t, int32_t>> hallAsked;

  void SetUp() override {
    host.time = kStartTime;
    host.now = 2000;
    core.mode = Mode::Welcome;
    core.boardNumber = 3;
    // This always answers yes, so whether the hall is offered depends only on the game.
    hall.qualifies = [this](int32_t total, int32_t board) {
      hallAsked.emplace_back(total, board);
      return true;
    };
    // Clearing the effects afterwards keeps the start's own effects out of every test's
    // expectations.
    slider.Sliders(Slider::Sender::Easy);
    host.effects.clear();
  }

  // Nine rows top to bottom, one character per column; '.' is empty.
  void Load(const std::vector<std::string>& rows) {
    // String j becomes row j + 1 and character i becomes column i + 1, with the digit as the kind
    // value. Short or missing rows stay empty. The count is redone so the core agrees with the
    // loaded board.
    for (auto& column : slider.sliderBoard) column.fill(0);
    for (size_t j = 0; j < rows.size(); ++j)
      for (size_t i = 0; i < rows[j].size(); ++i)
        if (rows[j][i] != '.') slider.setCell(static_cast<int>(i) + 1, static_cast<int>(j) + 1, rows[j][i] - '0');
    core.board.tilesLeft = slider.CountTiles();
  }
  std::vector<std::string> Rows() const {
    std::vector<std::string> out;
    for (int j = 1; j <= 9; ++j) {
      std::string row;
      for (int i = 1; i <= 9; ++i) row += slider.cell(i, j) == 0 ? '.' : static_cast<char>('0' + slider.cell(i, j));
      out.push_back(row);
    }
    return out;
  }
  // The first click selects the tile and the second click names the target cell.
  void Move(Cell from, Cell to) {
    slider.ClickCell(from.i, from.j);
    slider.ClickCell(to.i, to.j);
  }
};

// Code 1030 means jokers on and 1031 means jokers off. Easy forces jokers on, Hard forces them
// off, and Picture keeps the option. The cases share state in order: Other follows the 1031 that
// the case before it left, even though the option was set on.
TEST_F(SliderTest, EachStartDealsFromTheTimeOfDayInTheFixedOrder) {
  struct Case {
    const char* name;
    Slider::Sender sender;
    bool jokerOptionBefore;
    int code;
  };
  const std::vector<Case> cases = {
      {"easy", Slider::Sender::Easy, false, 1030},       {"hard", Slider::Sender::Hard, true, 1031},
      {"picture, jokers on", Slider::Sender::Picture, true, 1030},
      {"picture, jokers off", Slider::Sender::Picture, false, 1031},
      {"new game keeps hard", Slider::Sender::Other, true, 1031},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    core.options.set(Opt::JokerAllow, t.jokerOptionBefore);
    host.now = 7000;
    slider.Sliders(t.sender);
    const bool jokers = t.code == 1030;
    EXPECT_EQ(core.boardNumber, t.code);
    EXPECT_EQ(core.options[Opt::JokerAllow], jokers);
    const Deal d = ModelDeal(kStartTime, jokers);
    EXPECT_EQ(slider.sliderBoard, d.board);
    EXPECT_EQ(slider.sliderNext, d.next);
    EXPECT_EQ(core.mode, Mode::Slider);
    EXPECT_EQ(core.board.tilesLeft, 5);
    EXPECT_EQ(core.board.tilesInLayout, 216);
    EXPECT_EQ(slider.score(), 0);
    EXPECT_FALSE(slider.canUndoSlider);
    EXPECT_TRUE(slider.sliderSelected.none());
    EXPECT_EQ(core.startTick, 7000u);
    EXPECT_EQ(core.lastStatus(), "Mahjongg Slider started.");
  }
  // 3 is the board number SetUp set before its first start; none of the slider starts overwrite
  // it.
  EXPECT_EQ(core.lastSolitaireLayout, 3);

  // A start whose cell draws collide, so the repeat is exercised too.
  TimeOfDay t{10, 0, 0, 0};
  // Scans the milliseconds of 10:00:00 for a deal that needed a redraw. The assert guards that one
  // exists within the first second.
  for (; t.millisecond < 1000 && !ModelDeal(t, true).redrew; ++t.millisecond) {
  }
  ASSERT_LT(t.millisecond, 1000);
  host.time = t;
  slider.Sliders(Slider::Sender::Easy);
  EXPECT_EQ(slider.sliderBoard, ModelDeal(t, true).board);
  EXPECT_EQ(slider.CountTiles(), 5);
}

// After 300 starts at different milliseconds, Hard has never shown a board value above 6 or an
// announced kind above 5, while at least one Easy deal held a joker, either on the board or
// announced.
TEST_F(SliderTest, HardNeverDealsAJokerAndEasyDoes) {
  bool easyJoker = false;
  for (int ms = 0; ms < 300; ++ms) {
    host.time = {13, 0, 0, ms};
    slider.Sliders(Slider::Sender::Hard);
    for (int i = 1; i <= 9; ++i)
      for (int j = 1; j <= 9; ++j) ASSERT_LE(slider.cell(i, j), 6);
    for (uint8_t k : slider.sliderNext) ASSERT_LE(k, 5);
    slider.Sliders(Slider::Sender::Easy);
    for (int i = 1; i <= 9; ++i)
      for (int j = 1; j <= 9; ++j) easyJoker = easyJoker || slider.cell(i, j) == Slider::kJoker;
    for (uint8_t k : slider.sliderNext) easyJoker = easyJoker || k == Slider::kJoker - 1;
  }
  EXPECT_TRUE(easyJoker);
}

// A click on an empty cell with nothing selected is refused. A click on another tile moves the
// selection instead of trying a move, and the tile count stays the same.
TEST_F(SliderTest, SelectingAndReselecting) {
  Load({"12"});
  slider.ClickCell(5, 5);
  EXPECT_EQ(host.effects, std::vector<std::string>{"noway"});
  EXPECT_TRUE(slider.sliderSelected.none());
  slider.ClickCell(1, 1);
  EXPECT_EQ(slider.sliderSelected, (Cell{1, 1}));
  slider.ClickCell(2, 1);
  EXPECT_EQ(slider.sliderSelected, (Cell{2, 1}));
  EXPECT_EQ(host.effects, (std::vector<std::string>{"noway", "select", "select"}));
  EXPECT_EQ(core.board.tilesLeft, 2);
}

// The drawing test places column 1 at 16 and column 9 at 272, which makes the cells 32 pixels
// apart. SliderUp at x = 320 gives 304 / 32 = 9, so column 10, which is ignored. A release with
// the other button is ignored too.
TEST_F(SliderTest, PixelsMapToCells) {
  Load({"1", "", "", "", "", "", "", "", "........2"});
  slider.SliderUp(0, 0, true);  // truncation toward zero: still the first cell
  EXPECT_EQ(slider.sliderSelected, (Cell{1, 1}));
  slider.SliderUp(300, 300, true);
  EXPECT_EQ(slider.sliderSelected, (Cell{9, 9}));
  slider.SliderUp(320, 100, true);  // column 10
  slider.SliderUp(32, 29, false);   // another button
  EXPECT_EQ(slider.sliderSelected, (Cell{9, 9}));
  EXPECT_EQ(host.effects, (std::vector<std::string>{"select", "select"}));

  slider.SliderMove(100, 100);
  EXPECT_EQ(slider.sliderHover, (Cell{3, 3}));
  slider.SliderMove(304, 301);  // the far edge still belongs to the last cell
  EXPECT_EQ(slider.sliderHover, (Cell{9, 9}));
  const int paints = host.fullPaints;
  // x = 10 lies left of the first cell, so the hover clears and exactly one full repaint follows.
  slider.SliderMove(10, 100);
  EXPECT_TRUE(slider.sliderHover.none());
  EXPECT_EQ(host.fullPaints, paints + 1);
}

// The 1 at (5, 5) has tiles of kinds 2, 2, 4 and 5 on all four sides. The refused move keeps the
// selection and leaves the board, the generator and the undo state untouched, so Back has nothing
// to restore.
TEST_F(SliderTest, AWalledInTileCannotMoveAndNothingChanges) {
  Load({"", "", "", "....4", "...212", "....5"});
  const auto before = slider.sliderBoard;
  const uint32_t state = core.rng.state;
  Move({5, 5}, {1, 1});
  EXPECT_EQ(host.effects, (std::vector<std::string>{"select", "noway"}));
  EXPECT_EQ(slider.sliderSelected, (Cell{5, 5}));
  EXPECT_EQ(slider.sliderBoard, before);
  EXPECT_EQ(core.rng.state, state);
  EXPECT_FALSE(slider.canUndoSlider);
  core.Back();
  EXPECT_EQ(slider.sliderBoard, before);
}

// Moving (9, 5) onto (5, 5) completes the 1s from (1, 1). The five tiles are removed and score 5.
// No tiles are placed and no draws are made, and the game stays in Slider mode even with an empty
// board.
TEST_F(SliderTest, FiveInADiagonalVanishAndNoTilesComeIn) {
  Load({"1", ".1", "..1", "...1", "........1"});
  const auto next = slider.sliderNext;
  const uint32_t state = core.rng.state;
  Move({9, 5}, {5, 5});
  EXPECT_EQ(host.effects, (std::vector<std::string>{"select", "done"}));
  EXPECT_EQ(slider.CountTiles(), 0);
  EXPECT_EQ(slider.score(), 5);
  EXPECT_EQ(slider.sliderNext, next);
  EXPECT_EQ(core.rng.state, state);
  EXPECT_EQ(core.board.tilesLeft, 0);
  EXPECT_EQ(core.mode, Mode::Slider);
  EXPECT_TRUE(slider.canUndoSlider);
}

// The model repeats the placement. Announced kinds {1, 2, 3} land as values 2, 3 and 4 through the
// same redraw loop as the deal, then three new announced kinds are drawn from 0 to 6, because
// SetUp's easy start turned jokers on. The matching generator state shows that nothing else was
// drawn.
TEST_F(SliderTest, AMoveWithoutALinePlacesTheThreeAnnouncedTiles) {
  Load({"1"});
  slider.sliderNext = {1, 2, 3};
  core.rng.state = 12345;
  Move({1, 1}, {9, 9});

  Slider::Grid model{};
  model[9][9] = 1;
  RandomGen g;
  g.state = 12345;
  for (int k = 0; k < 3; ++k) {
    int c, r;
    do {
      c = g.Random(9) + 1;
      r = g.Random(9) + 1;
    } while (model[c][r] != 0);
    model[c][r] = static_cast<uint8_t>(k + 2);
  }
  Slider::Next next{};
  for (auto& n : next) n = static_cast<uint8_t>(g.Random(7));
  EXPECT_EQ(slider.sliderBoard, model);
  EXPECT_EQ(slider.sliderNext, next);
  EXPECT_EQ(core.rng.state, g.state);
  EXPECT_EQ(host.effects, (std::vector<std::string>{"select", "select"}));
  EXPECT_EQ(core.board.tilesLeft, 4);
  EXPECT_EQ(slider.score(), 0);
  EXPECT_TRUE(slider.sliderSelected.none());
}

// The seed makes the first placed tile, value 3 from announced kind 2, land on (5, 9) beside the
// four 3s. That line scores at once, without another move.
TEST_F(SliderTest, APlacedTileThatCompletesALineScoresAtOnce) {
  Load({"........2", "", "", "", "", "", "", "", "3333"});
  slider.sliderNext = {2, 0, 0};
  Slider::Grid after = slider.sliderBoard;
  after[9][1] = 0;
  after[9][2] = 2;
  core.rng.state = StateLandingOn(after, 5, 9);
  Move({9, 1}, {9, 2});
  EXPECT_EQ(slider.score(), 5);
  EXPECT_EQ(slider.CountTiles(), 3);  // the moved tile and the two other placed ones
  EXPECT_EQ(slider.cell(9, 2), 2);
  EXPECT_EQ(host.effects, (std::vector<std::string>{"select", "select", "done"}));
}

// Kinds that differ between any two neighbours in every direction, so no
// line can form on it however two cells change.
std::vector<std::string> FullPattern() {
  std::vector<std::string> rows;
  for (int j = 1; j <= 9; ++j) {
    std::string row;
    for (int i = 1; i <= 9; ++i) row += static_cast<char>('0' + (i + 2 * j) % 6 + 1);
    rows.push_back(row);
  }
  return rows;
}

// The slider keeps its score in core.elapsedSeconds, as the undo test also shows. The hall is
// asked only for a positive score, together with board 1030.
TEST_F(SliderTest, TheGameEndsAsSoonAsTheBoardIsFull) {
  struct Case {
    const char* name;
    bool secondHole;
    int32_t score;
  };
  for (const Case& t : {Case{"full with the first tile", false, 0}, Case{"full with the second", true, 0},
                        Case{"with a score", false, 12}}) {
    SCOPED_TRACE(t.name);
    // A fresh start per case leaves the Welcome mode that the previous case's finish set.
    slider.Sliders(Slider::Sender::Easy);
    host.finished.clear();
    hallAsked.clear();
    auto rows = FullPattern();
    rows[4][4] = '.';  // (5, 5), the target
    if (t.secondHole) rows[0][0] = '.';
    Load(rows);
    core.elapsedSeconds = t.score;
    slider.sliderNext = {0, 1, 2};
    // The move empties (5, 4), so the first placed tile fills it and, without a second hole, the
    // board is full at once. With a second hole, values 1 and 2 land in either order, hence the
    // set comparison.
    Move({5, 4}, {5, 5});
    EXPECT_EQ(slider.CountTiles(), 81);
    if (t.secondHole)
      EXPECT_EQ((std::set<int>{slider.cell(5, 4), slider.cell(1, 1)}), (std::set<int>{1, 2}));
    else
      EXPECT_EQ(slider.cell(5, 4), 1);
    EXPECT_EQ(slider.sliderNext, (Slider::Next{0, 1, 2}));  // never drawn again
    EXPECT_TRUE(core.gameFinished);
    EXPECT_EQ(core.mode, Mode::Welcome);
    ASSERT_EQ(host.finished.size(), 1u);
    EXPECT_EQ(host.finished[0].line, "Your final score is " + std::to_string(t.score));
    EXPECT_EQ(host.finished[0].hall, t.score > 0);
    if (t.score > 0)
      EXPECT_EQ(hallAsked, (std::vector<std::pair<int32_t, int32_t>>{{t.score, 1030}}));
    else
      EXPECT_TRUE(hallAsked.empty());
  }
}

// Row 5 holds four 1s and column 5 holds four 1s below the target. Moving the tile to (5, 5) joins
// both lines: 4 + 4 + 1 = 9 removed, not 10.
TEST_F(SliderTest, CrossingLinesScoreTheSharedCellOnce) {
  Load({"........1", "", "", "", "1111", "....1", "....1", "....1", "....1"});
  Move({9, 1}, {5, 5});
  EXPECT_EQ(slider.score(), 9);
  EXPECT_EQ(slider.CountTiles(), 0);
}

// In "111172222" the joker completes both runs of four, removing 9. In "2277711" the runs 22777
// and 77711 overlap on the jokers, removing 7. In "72221" the run that starts on the joker takes
// kind 2 and reaches only 4.
TEST_F(SliderTest, JokersStandForAnyKind) {
  struct Case {
    const char* row;
    const char* left;
    int removed;
  };
  const std::vector<Case> cases = {
      {"11711", ".........", 5},
      {"77777", ".........", 5},
      {"111172222", ".........", 9},  // the joker joins both runs
      {"2277711", ".........", 7},
      {"171117", ".........", 6},
      {"11112", "11112....", 0},
      {"1111.1", "1111.1...", 0},
      {"7.7777", "7.7777...", 0},
      {"72221", "72221....", 0},  // a run that starts on a joker keeps the first kind it meets
  };
  for (const Case& t : cases) {
    Load({"", "", "", "", t.row});
    // LookForLines adds to the score, so each case starts from 0.
    core.elapsedSeconds = 0;
    EXPECT_EQ(slider.LookForLines(), t.removed > 0) << t.row;
    EXPECT_EQ(Rows()[4], t.left) << t.row;
    EXPECT_EQ(slider.score(), t.removed) << t.row;
  }
  // The diagonal runs (5, 1), (4, 2), (3, 3), (2, 4) and (1, 5), with the joker at (2, 4).
  Load({"....4", "...4", "..4", ".7", "4"});  // the other diagonal, through a joker
  EXPECT_TRUE(slider.LookForLines());
  EXPECT_EQ(slider.CountTiles(), 0);
}

TEST_F(SliderTest, BackUndoesTheLastSuccessfulMoveOnce) {
  core.Back();  // nothing to undo yet
  EXPECT_EQ(slider.CountTiles(), 5);
  EXPECT_FALSE(slider.canUndoSlider);

  // Ten tiles in all: the diagonal 1s with the mover at (9, 5), and a 2 at (8, 8) walled in by 3,
  // 4, 5 and 6.
  const std::vector<std::string> start = {"1", ".1", "..1", "...1", "........1", "", ".......3", "......425", ".......6"};
  Load(start);
  const auto startBoard = slider.sliderBoard;
  core.elapsedSeconds = 3;
  slider.sliderNext = {0, 1, 2};
  Move({9, 5}, {5, 5});
  ASSERT_EQ(slider.score(), 8);
  // A refused move neither uses up nor replaces the saved undo step.
  Move({8, 8}, {1, 9});  // walled in: refused
  ASSERT_EQ(host.lastEffect(), "noway");
  core.Back();
  EXPECT_EQ(slider.sliderBoard, startBoard);
  EXPECT_EQ(slider.score(), 3);
  EXPECT_EQ(slider.sliderNext, (Slider::Next{0, 1, 2}));
  EXPECT_FALSE(slider.canUndoSlider);
  EXPECT_EQ(core.board.tilesLeft, 10);
  const auto undone = slider.sliderBoard;
  core.Back();  // only one step
  EXPECT_EQ(slider.sliderBoard, undone);
  EXPECT_EQ(slider.score(), 3);

  // The announced tiles come back too.
  Load({"1"});
  slider.sliderNext = {3, 4, 5};
  Move({1, 1}, {9, 9});
  ASSERT_NE(slider.sliderNext, (Slider::Next{3, 4, 5}));
  core.Back();
  EXPECT_EQ(slider.sliderNext, (Slider::Next{3, 4, 5}));
  EXPECT_EQ(Rows()[0], "1........");
  EXPECT_EQ(slider.CountTiles(), 1);
}

// Back takes away the placed tile under the selection, so the selection clears, and the next click
// on an empty cell is refused rather than taken as a move target.
TEST_F(SliderTest, BackDropsASelectionThatNoLongerHoldsATile) {
  Load({"1"});
  slider.sliderNext = {1, 1, 1};
  Move({1, 1}, {9, 9});
  slider.ClickCell(9, 9);
  ASSERT_EQ(slider.sliderSelected, (Cell{9, 9}));
  core.Back();
  EXPECT_TRUE(slider.sliderSelected.none());
  host.effects.clear();
  slider.ClickCell(5, 5);
  EXPECT_EQ(host.effects, std::vector<std::string>{"noway"});
  EXPECT_EQ(slider.CountTiles(), 1);
}

// Announced kind 1 is placed as value 2 and the blockers are 2s, so the lone 1 on the board is the
// sliding tile. In the second case the tile is blocked above and goes left, up and back right. In
// the third case it goes down, runs left under the blockers and comes up to (1, 5).
TEST_F(SliderTest, TheSlideFollowsTheSearchOrder) {
  struct Case {
    const char* name;
    std::vector<std::string> board;  // the moving tile is the only 1, at (5, 5)
    Cell target;
    std::vector<Cell> shown;
  };
  const std::vector<Case> cases = {
      {"straight", {"", "", "", "", "....1"}, {1, 5}, {{5, 5}, {4, 5}, {3, 5}, {2, 5}, {1, 5}}},
      {"left before right", {"", "", "", "....2", "....1"}, {5, 3}, {{5, 5}, {4, 5}, {4, 4}, {4, 3}, {5, 3}}},
      {"down and round",
       {"", "", "", ".2", "..2.1"},
       {1, 5},
       {{5, 5}, {5, 6}, {4, 6}, {3, 6}, {2, 6}, {2, 5}, {1, 5}}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    Load(t.board);
    slider.sliderNext = {1, 1, 1};
    slider.ClickCell(5, 5);
    std::vector<Cell> shown;
    host.onPaint = [&] {
      std::vector<Cell> ones;
      for (int i = 1; i <= 9; ++i)
        for (int j = 1; j <= 9; ++j)
          if (slider.cell(i, j) == 1) ones.push_back({i, j});
      // Only a change of position is recorded, so repaints that leave the tile in place do not
      // repeat entries.
      if (ones.size() == 1 && (shown.empty() || !(shown.back() == ones[0]))) shown.push_back(ones[0]);
    };
    slider.ClickCell(t.target.i, t.target.j);
    host.onPaint = nullptr;
    EXPECT_EQ(shown, t.shown);
  }
}

// Even after 7,000,000 more ticks, the clock tick leaves the mode and the score alone. It recounts
// the tiles, including the one setCell added after Load, and it leaves the Moves and Time fields
// empty.
TEST_F(SliderTest, TheClockOnlyRecountsTiles) {
  Load({"123"});
  slider.setCell(9, 9, 4);
  host.now += 7'000'000;
  core.Temps();
  EXPECT_EQ(core.mode, Mode::Slider);
  EXPECT_EQ(core.board.tilesLeft, 4);
  core.Temps();
  EXPECT_EQ(host.fields[StatusField::Tiles], "4");
  EXPECT_EQ(host.fields[StatusField::Moves], "");
  EXPECT_EQ(host.fields[StatusField::Time], "");
  EXPECT_EQ(slider.score(), 0);
}

// The tile in column 9 is drawn before the one in column 1. Each tile is passed with its kind
// value minus one and a selected flag. Row 3 sits at y = 16 + 2 × 32 = 80, and Small3D moves every
// tile up by 6. The announced tiles are drawn at x = 16, 32 pixels apart, and nothing is drawn
// when ShowNext is off.
TEST_F(SliderTest, DrawsColumnNineFirstAndTheAnnouncedTiles) {
  Load({"1", "", "........2"});
  slider.ClickCell(1, 1);
  std::vector<std::tuple<int, int, int, bool>> drawn;
  auto record = [&](int x, int y, int k, bool sel) { drawn.emplace_back(x, y, k, sel); };
  core.options.set(Opt::Small3D, false);
  slider.RedrawSlider(record);
  core.options.set(Opt::Small3D, true);
  slider.RedrawSlider(record);
  EXPECT_EQ(drawn, (std::vector<std::tuple<int, int, int, bool>>{{272, 80, 1, false},
                                                                  {16, 16, 0, true},
                                                                  {272, 74, 1, false},
                                                                  {16, 10, 0, true}}));
  slider.sliderNext = {4, 5, 6};
  std::vector<std::tuple<int, int, int>> next;
  slider.RedrawSliderNext([&](int x, int y, int k) { next.emplace_back(x, y, k); });
  EXPECT_EQ(next, (std::vector<std::tuple<int, int, int>>{{16, 26, 4}, {16, 58, 5}, {16, 90, 6}}));
  core.options.set(Opt::ShowNext, false);
  next.clear();
  slider.RedrawSliderNext([&](int x, int y, int k) { next.emplace_back(x, y, k); });
  EXPECT_TRUE(next.empty());
}

}  // namespace
}  // namespace tavoru
