/*
 * Tests the Memory game against a deal model written out again from the generator's formula,
 * seeded from the host's time of day. A fixture drives the game only through the core: ButtonDown
 * at a tile's centre or ChoisitPai by number, and Temps after 50 ms steps of the host clock. The
 * tests cover the fixed deal order, the level kept by New Game, the ten-tick countdown that shows
 * a chosen pair before it is turned back or taken, the two-second penalty, and the end on the tick
 * that takes the last pair.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "games/memory.h"
#include "support/fake_hall.h"
#include "support/fake_host.h"

namespace tavoru {
namespace {

using testing::FakeHall;
using testing::FakeHost;

// The deal written out again from the generator's formula.
std::map<int, Pos> ModelDeal(const TimeOfDay& t, bool hard) {
  // The seed is the milliseconds since midnight; 12:00:00.000 gives ((12*60+0)*60+0)*1000 =
  // 43,200,000.
  uint32_t state = static_cast<uint32_t>(((t.hour * 60 + t.minute) * 60 + t.second) * 1000 + t.millisecond);
  auto random = [&](int n) {
    // The state wraps modulo 2^32, and the high 32 bits of state*n give a draw that is always in
    // 0..n-1.
    state = state * 134775813u + 1u;
    return static_cast<int>((static_cast<uint64_t>(state) * static_cast<uint32_t>(n)) >> 32);
  };
  // Easy deals 32 tiles on 8x4 cells and hard 60 on 10x6, so every cell of the grid gets a tile.
  const int tiles = hard ? 60 : 32, columns = hard ? 10 : 8, rows = hard ? 6 : 4;
  // Cells lie two grid units apart from these offsets; easy column 0, row 0 is (10, 7).
  const int left = hard ? 8 : 10, top = hard ? 5 : 7;
  std::map<int, Pos> pos;
  std::set<std::pair<int, int>> taken;
  for (int n = 1; n <= tiles; ++n)
    for (;;) {
      const int c = random(columns), d = random(rows);
      // A taken cell draws both coordinates again, using up two draws, and the model must do the
      // same or every later tile drifts.
      if (!taken.insert({2 * c + left, 2 * d + top}).second) continue;
      pos[n] = Pos{2 * c + left, 2 * d + top, 1};
      break;
    }
  return pos;
}

class MemoryTest : public ::testing::Test {
 protected:
  FakeHost host;
  Core core{host};
  MemoryGame memory{core};

  void SetUp() override {
    core.mode = Mode::Welcome;
    host.now = 1000;
  }
  void start(MemoryStart s) {
    // Starting sounds are cleared so that each test sees only the effects of its own moves.
    memory.Memory(s);
    host.effects.clear();
  }
  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      // One tick is 50 ms, so the ten-tick countdown lasts half a second.
      host.now += 50;
      core.Temps();
    }
  }
  void click(int n) {
    const Pos p = core.board.pos(n);
    ASSERT_TRUE(p.onBoard()) << n;
    // Clicks the centre of the tile's face, so the pick goes through the core's pixel hit test and
    // not by tile number.
    core.ButtonDown(core.geo.CoordX(p.x - 1, p.z - 1) + core.geo.tileWidth / 2,
                    core.geo.CoordY(p.y - 1, p.z - 1) + core.geo.tileHeight / 2);
  }
  // Two tiles on the board of different kinds, and two of one kind.
  std::pair<int, int> mismatch() {
    // Returns the lowest-numbered pair, or {0, 0} when there is none, and a later click on tile 0
    // then fails its ASSERT.
    for (int a = 1; a <= core.board.tilesInLayout; ++a)
      for (int b = a + 1; b <= core.board.tilesInLayout; ++b)
        if (core.board.pos(a).onBoard() && core.board.pos(b).onBoard() && !Match(a, b)) return {a, b};
    return {0, 0};
  }
  std::pair<int, int> match() {
    for (int a = 1; a <= core.board.tilesInLayout; ++a)
      for (int b = a + 1; b <= core.board.tilesInLayout; ++b)
        if (core.board.pos(a).onBoard() && core.board.pos(b).onBoard() && Match(a, b)) return {a, b};
    return {0, 0};
  }
};

TEST_F(MemoryTest, DealsFollowTheGeneratorInTheirFixedOrder) {
  const struct {
    TimeOfDay time;
    MemoryStart level;
    int tiles;
  } cases[] = {{{12, 0, 0, 0}, MemoryStart::Easy, 32},
               {{12, 0, 0, 0}, MemoryStart::Hard, 60},
               {{7, 41, 3, 512}, MemoryStart::Easy, 32},
               {{23, 59, 59, 999}, MemoryStart::Hard, 60}};
  // For each time and level the whole deal must match the model, slots past the tile count stay
  // off the board, and each tile's grid cell names it back.
  for (const auto& c : cases) {
    host.time = c.time;
    start(c.level);
    const auto want = ModelDeal(c.time, c.tiles == 60);
    EXPECT_EQ(core.board.tilesInLayout, c.tiles);
    EXPECT_EQ(core.board.tilesLeft, c.tiles);
    for (int n = 1; n <= kMaxTiles; ++n) {
      if (n > c.tiles) {
        EXPECT_FALSE(core.board.pos(n).onBoard()) << n;
        continue;
      }
      ASSERT_EQ(core.board.pos(n), want.at(n)) << n;
      const Pos p = core.board.pos(n);
      EXPECT_EQ(core.board.cell(p.x, p.y, 1), n);
    }
  }
  // Literal positions, so that model and game cannot drift together.
  host.time = {12, 0, 0, 0};
  start(MemoryStart::Hard);
  EXPECT_EQ(core.board.pos(1), (Pos{14, 9, 1}));
  EXPECT_EQ(core.board.pos(2), (Pos{22, 7, 1}));
}

TEST_F(MemoryTest, StartAndNewGameKeepTheLevel) {
  // Board 12 is a solitaire layout, so the test can check that the Memory start keeps it as the
  // last one played.
  core.boardNumber = 12;
  host.now = 2500;
  start(MemoryStart::Hard);
  EXPECT_EQ(core.mode, Mode::Memory);
  EXPECT_EQ(core.boardNumber, 1011);
  EXPECT_EQ(core.lastSolitaireLayout, 12);
  EXPECT_EQ(core.startTick, 2500u);
  EXPECT_EQ(core.lastStatus(), "Mahjongg Memory started.");
  host.time = {1, 2, 3, 4};
  core.mode = Mode::Welcome;
  // From the welcome screen New Game replays the Hard level, dealt from the new host time.
  core.NewGame();
  EXPECT_EQ(core.mode, Mode::Memory);
  EXPECT_EQ(core.boardNumber, 1011);
  EXPECT_EQ(core.board.tilesInLayout, 60);
  EXPECT_EQ(core.board.pos(1), ModelDeal({1, 2, 3, 4}, true).at(1));
  // "New Game" when the board number is not a Memory one still lands on one.
  core.boardNumber = 1001;
  memory.Memory(MemoryStart::Same);
  EXPECT_EQ(core.boardNumber, 1010);
  EXPECT_EQ(core.board.tilesInLayout, 32);
}

TEST_F(MemoryTest, AMismatchTurnsBackAfterTenTicksAndCostsTwoSeconds) {
  start(MemoryStart::Easy);
  const auto [a, b] = mismatch();
  const auto [c, d] = match();
  click(a);
  EXPECT_EQ(core.selA, a);
  EXPECT_EQ(host.lastEffect(), "select");
  // The second click on a tile already face up starts no countdown and makes no sound.
  click(a);  // the face-up tile again: nothing happens, no countdown
  EXPECT_EQ(core.selA, a);
  EXPECT_EQ(memory.revealTicks(), 0);
  EXPECT_EQ(host.effects.size(), 1u);
  click(b);
  EXPECT_EQ(core.selB, b);
  EXPECT_EQ(host.effects, (std::vector<std::string>{"select", "select"}));
  EXPECT_EQ(memory.revealTicks(), 10);
  // After nine ticks the mismatched pair is still shown, and clicks by pixel or by number are
  // dropped.
  tick(9);
  click(c);  // ignored while the pair is shown, through either entry
  core.ChoisitPai(d);
  EXPECT_EQ(core.selA, a);
  EXPECT_EQ(core.selB, b);
  EXPECT_EQ(core.penaltySeconds, 0);
  const int paints = host.fullPaints;
  // The tenth tick turns the pair back, adds two seconds and repaints the board, with no tile
  // taken.
  tick();
  EXPECT_EQ(core.selA, 0);
  EXPECT_EQ(core.selB, 0);
  EXPECT_EQ(core.penaltySeconds, 2);
  EXPECT_GT(host.fullPaints, paints);
  EXPECT_EQ(host.effects.size(), 2u);  // no sound for a mismatch
  EXPECT_EQ(core.board.tilesLeft, 32);
  tick(20);
  EXPECT_EQ(core.selA, 0);  // the ignored clicks were not queued
  // 30 ticks of 50 ms is 1.5 s, and the display truncates 3.5 s to 00:03; Memory leaves the Moves
  // field blank.
  EXPECT_EQ(host.fields[StatusField::Time], "00:03");  // 1.5 s elapsed + 2
  EXPECT_EQ(host.fields[StatusField::Moves], "");
}

TEST_F(MemoryTest, APairOfOneKindGoesAfterTenTicks) {
  start(MemoryStart::Hard);
  const auto [a, b] = match();
  const Pos pa = core.board.pos(a), pb = core.board.pos(b);
  core.ChoisitPai(a);
  core.ChoisitPai(b);
  tick(9);
  EXPECT_TRUE(core.board.pos(a).onBoard());
  tick();
  EXPECT_FALSE(core.board.pos(a).onBoard());
  EXPECT_FALSE(core.board.pos(b).onBoard());
  // Both grid cells are cleared, and the history keeps each tile with the position it was taken
  // from, in click order.
  EXPECT_EQ(core.board.cell(pa.x, pa.y, 1), 0);
  EXPECT_EQ(core.board.cell(pb.x, pb.y, 1), 0);
  EXPECT_EQ(core.board.tilesLeft, 58);
  EXPECT_EQ(host.lastEffect(), "done");
  EXPECT_EQ(core.penaltySeconds, 0);
  EXPECT_EQ(core.removalHistory[0].tile, a);
  EXPECT_EQ(core.removalHistory[0].x, pa.x);
  EXPECT_EQ(core.removalHistory[1].tile, b);
  EXPECT_EQ(core.removalHistory[1].y, pb.y);
  // A removed tile or empty space cannot be turned.
  core.ChoisitPai(a);
  // The pixel lies off every tile, so nothing gets selected.
  core.ButtonDown(-300, -300);
  EXPECT_EQ(core.selA, 0);
}

// The countdown keeps running while paused: seven ticks in the pause finish it, and 32 tiles drop
// to 30.
TEST_F(MemoryTest, APairShownWhenAPauseBeginsIsJudgedDuringThePause) {
  start(MemoryStart::Easy);
  const auto [a, b] = match();
  core.ChoisitPai(a);
  core.ChoisitPai(b);
  tick(3);
  core.PauseClick();
  ASSERT_EQ(core.mode, Mode::Paused);
  tick(7);
  EXPECT_EQ(core.board.tilesLeft, 30);
  EXPECT_EQ(host.lastEffect(), "done");
  core.PauseClick();
  EXPECT_EQ(core.mode, Mode::Memory);
}

TEST_F(MemoryTest, TheLastPairEndsTheGameOnTheTickThatTakesIt) {
  int32_t askedTotal = -1, askedBoard = -1;
  FakeHall hall(core);
  hall.qualifies = [&](int32_t total, int32_t board) {
    askedTotal = total;
    askedBoard = board;
    return false;
  };
  start(MemoryStart::Easy);
  // Each mismatch costs two seconds once its ten ticks run out.
  for (int i = 0; i < 3; ++i) {  // three mismatches first: 6 seconds
    const auto [a, b] = mismatch();
    core.ChoisitPai(a);
    core.ChoisitPai(b);
    tick(10);
  }
  while (core.board.tilesLeft > 2) {
    const auto [a, b] = match();
    core.ChoisitPai(a);
    core.ChoisitPai(b);
    tick(10);
  }
  // Set so that the last pair's tenth tick lands on exactly 61 s: 61 + 6 of penalty = 67 s, shown
  // as 01:07.
  host.now = core.startTick + 61000 - 10 * 50;
  const auto [a, b] = match();
  core.ChoisitPai(a);
  core.ChoisitPai(b);
  tick(9);
  EXPECT_TRUE(host.finished.empty());
  // The hall is asked with 67 and board 1010, and because qualifies says no the finished line has
  // no hall entry.
  tick();
  ASSERT_EQ(host.finished.size(), 1u);
  EXPECT_EQ(host.finished[0].line, "Your final time is 01:07");
  EXPECT_FALSE(host.finished[0].hall);
  EXPECT_EQ(askedTotal, 67);
  EXPECT_EQ(askedBoard, 1010);
  EXPECT_EQ(core.mode, Mode::Welcome);
}

// Memory gives these commands no effect: the board, the penalty and the status from the start all
// stay as they were.
TEST_F(MemoryTest, BackHintShuffleAndRestartDoNothing) {
  start(MemoryStart::Easy);
  const auto [a, b] = match();
  core.ChoisitPai(a);
  core.ChoisitPai(b);
  tick(10);
  const auto board = core.board.tilePos;
  core.Back();
  core.Hint();
  core.Shuffle1Click();
  core.Restart();
  EXPECT_EQ(core.board.tilePos, board);
  EXPECT_EQ(core.board.tilesLeft, 30);
  EXPECT_EQ(core.penaltySeconds, 0);
  EXPECT_EQ(core.lastStatus(), "Mahjongg Memory started.");
}

}  // namespace
}  // namespace tavoru
