/*
 * Tests the Rivers game against models written apart from it: the deal generator, a breadth-first
 * search for paths of at most three segments through empty cells of one layer, and the count of
 * open moves built from that search. The fixture starts games through FourRivers, empties the
 * board for hand-made positions, and drives the game with ButtonDown, ChoisitPai and Temps on the
 * host clock. The tests go from dealing and path search through the slide a taken tile makes,
 * selection, hints, shuffles and covered tiles, to whole games that end with the time and the hall
 * of fame, restart and the clock's limit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <deque>
#include <map>

#include "games/rivers.h"
#include "support/fake_hall.h"
#include "support/fake_host.h"

namespace tavoru {
namespace {

using testing::FakeHall;
using testing::FakeHost;

// ---- independent models ------------------------------------------------------

// The generator as the deals use it, written out again.
struct ModelRandom {
  // The seed is the milliseconds since midnight from the host time, as in the Memory deal.
  uint32_t state;
  explicit ModelRandom(const TimeOfDay& t)
      : state(static_cast<uint32_t>(((t.hour * 60 + t.minute) * 60 + t.second) * 1000 + t.millisecond)) {}
  // The state wraps modulo 2^32, and the high half of state*n keeps each draw inside 0..n-1.
  int next(int n) {
    state = state * 134775813u + 1u;
    return static_cast<int>((static_cast<uint64_t>(state) * static_cast<uint32_t>(n)) >> 32);
  }
};

// Easy fills 12x7 = 84 cells of layer 1, and hard fills 12x6 = 72 cells on each of two layers,
// with tiles 1-72 below and 73-144 above.
std::map<int, Pos> ModelDeal(const TimeOfDay& t, bool hard) {
  ModelRandom r(t);
  std::map<int, Pos> pos;
  std::map<std::array<int, 3>, bool> taken;
  auto place = [&](int n, int rows, int top, int layer) {
    for (;;) {
      // The column is drawn before the row, and a taken cell redraws both, so the model must keep
      // that order to stay in step.
      const int c = r.next(12), d = r.next(rows);
      // Column c and row d map to x = 2c+6 and y = 2d+top; easy column 0, row 0 is (6, 4).
      const std::array<int, 3> cell{2 * c + 6, 2 * d + top, layer};
      if (taken[cell]) continue;
      taken[cell] = true;
      pos[n] = Pos{cell[0], cell[1], cell[2]};
      return;
    }
  };
  // Easy places tile n in order, and hard fills layer 1 completely before layer 2.
  if (!hard)
    for (int n = 1; n <= 84; ++n) place(n, 7, 4, 1);
  else
    for (int layer = 1; layer <= 2; ++layer)
      for (int j = 1; j <= 72; ++j) place((layer - 1) * 72 + j, 6, 5, layer);
  return pos;
}

// "Joined by at most three straight segments through empty cells of the
// layer", searched breadth first over (cell, heading, turns) inside the field.
bool ModelJoined(const Board& b, const Pos& s, const Pos& t, bool hard) {
  // Tiles on different layers, or a tile off the board, never join.
  if (!s.onBoard() || !t.onBoard() || s.z != t.z) return false;
  // The field runs x 0..34 and y 0..20 (easy) or 1..19 (hard), so a path may leave the tiles by
  // three cells at each side and two above and below.
  const int yLow = hard ? 1 : 0, yHigh = hard ? 19 : 20;
  static constexpr int kDx[4] = {2, -2, 0, 0}, kDy[4] = {0, 0, 2, -2};
  struct State {
    int x, y, dir, turns;
  };
  std::deque<State> queue;
  std::map<std::array<int, 4>, bool> seen;
  // All four first headings start with zero turns, because choosing the first segment's direction
  // is not a turn.
  for (int d = 0; d < 4; ++d) queue.push_back({s.x, s.y, d, 0});
  while (!queue.empty()) {
    const State st = queue.front();
    queue.pop_front();
    // One step moves one cell; the target counts as reached even though it is occupied, and every
    // other cell passed must be empty on the start's layer.
    const int x = st.x + kDx[st.dir], y = st.y + kDy[st.dir];
    if (x < 0 || x > 34 || y < yLow || y > yHigh) continue;
    if (x == t.x && y == t.y) return true;
    if (!b.empty(x, y, s.z)) continue;
    for (int d = 0; d < 4; ++d) {
      // A change of heading is a turn, and two turns are the most that three segments allow.
      const int turns = st.turns + (d == st.dir ? 0 : 1);
      if (turns > 2) continue;
      // The key holds the turns too, so a first visit to a cell with more turns cannot hide a
      // later visit with fewer.
      if (seen[{x, y, d, turns}]) continue;
      seen[{x, y, d, turns}] = true;
      queue.push_back({x, y, d, turns});
    }
  }
  return false;
}

// A tile is uncovered when it is on the board and nothing lies at the same x, y one layer up.
bool ModelUncovered(const Board& b, int n) {
  const Pos& p = b.pos(n);
  return p.onBoard() && b.empty(p.x, p.y, p.z + 1);
}

// The model treats each run of four numbers from 1, 5, 9 on as one kind and lists joinable pairs
// group by group, in the order of kPairs; the hint test relies on this order.
std::vector<std::pair<int, int>> ModelMoves(const Board& b, bool hard) {
  std::vector<std::pair<int, int>> moves;
  static constexpr int kPairs[6][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
  for (int n = 1; n < b.tilesInLayout; n += 4)
    for (const auto& p : kPairs) {
      const int a = n + p[0], c = n + p[1];
      if (ModelUncovered(b, a) && ModelUncovered(b, c) && ModelJoined(b, b.pos(a), b.pos(c), hard))
        moves.emplace_back(a, c);
    }
  return moves;
}

// ---- fixture -----------------------------------------------------------------

class RiversTest : public ::testing::Test {
 protected:
  FakeHost host;
  Core core{host};
  Rivers rivers{core};
  bool hard = false;

  void SetUp() override {
    core.mode = Mode::Welcome;
    host.now = 1000;
  }
  void start(RiversStart s) {
    rivers.FourRivers(s);
    // The level is read back from the board number, so put and the models use the same rows and
    // margins as the game.
    hard = Rivers::IsHard(core.boardNumber);
    host.effects.clear();
  }
  // A started game whose board is then emptied, for hand-made positions.
  void emptyBoard(bool hardLevel) {
    // Grid and positions are both cleared, but tilesInLayout and tilesLeft keep the deal's values,
    // so tests that need a count set it themselves.
    start(hardLevel ? RiversStart::Hard : RiversStart::Easy);
    core.board.clearGrid();
    core.board.clearPositions();
  }
  // Tile n on tile column c (0..11), tile row r, layer z.
  void put(int n, int c, int r, int z = 1) { core.board.put(n, Pos{2 * c + 6, 2 * r + (hard ? 5 : 4), z}); }
  // tick(0) runs the core's timer without letting time pass.
  void tick(uint32_t ms = 50) {
    host.now += ms;
    core.Temps();
  }
  std::vector<std::pair<int, int>> modelMoves() { return ModelMoves(core.board, hard); }
  // Clicks the middle of tile n's face through the pixel path.
  void click(int n) {
    const Pos p = core.board.pos(n);
    ASSERT_TRUE(p.onBoard()) << n;
    core.ButtonDown(core.geo.CoordX(p.x - 1, p.z - 1) + core.geo.tileWidth / 2,
                    core.geo.CoordY(p.y - 1, p.z - 1) + core.geo.tileHeight / 2);
  }
};

// ---- start and deal ------------------------------------------------------------

TEST_F(RiversTest, DealsFollowTheGeneratorInTheirFixedOrder) {
  const struct {
    TimeOfDay time;
    RiversStart level;
  } cases[] = {{{12, 0, 0, 0}, RiversStart::Easy},
               {{12, 0, 0, 0}, RiversStart::Hard},
               {{23, 59, 59, 999}, RiversStart::Easy},
               {{0, 0, 0, 1}, RiversStart::Hard}};
  // Each case checks every position against the model, that slots past the count stay off the
  // board, that each cell names its tile, and in hard games the layer split.
  for (const auto& c : cases) {
    host.time = c.time;
    start(c.level);
    const auto want = ModelDeal(c.time, hard);
    const int count = hard ? 144 : 84;
    EXPECT_EQ(core.board.tilesInLayout, count);
    EXPECT_EQ(core.board.tilesLeft, count);
    for (int n = 1; n <= kMaxTiles; ++n) {
      const Pos p = core.board.pos(n);
      if (n > count) {
        EXPECT_FALSE(p.onBoard()) << n;
        continue;
      }
      ASSERT_EQ(p, want.at(n)) << "tile " << n << (hard ? " hard" : " easy");
      EXPECT_EQ(core.board.cell(p.x, p.y, p.z), n);
      if (hard) {
        EXPECT_EQ(p.z, n <= 72 ? 1 : 2);
      }
    }
  }
  // One literal anchor, so that model and game cannot drift together.
  host.time = {12, 0, 0, 0};
  start(RiversStart::Easy);
  EXPECT_EQ(core.board.pos(1), (Pos{14, 8, 1}));
  EXPECT_EQ(core.board.pos(84), (Pos{20, 16, 1}));
}

TEST_F(RiversTest, StartSetsModeBoardNumberClockAndStatus) {
  // Board 7 stands for a solitaire layout, which the Rivers start must keep as the last one
  // played.
  core.boardNumber = 7;  // a solitaire layout was last played
  host.now = 4321;
  start(RiversStart::Hard);
  EXPECT_EQ(core.mode, Mode::Rivers);
  EXPECT_EQ(core.boardNumber, 1001);
  EXPECT_EQ(core.lastSolitaireLayout, 7);
  EXPECT_EQ(core.startTick, 4321u);
  EXPECT_EQ(core.lastStatus(), "Mahjongg Rivers started.");
  EXPECT_GT(host.fullPaints, 0);

  // "New Game" deals again at the same level; the solitaire layout is kept.
  const auto before = core.board.tilePos;
  // New Game while Rivers is playing deals again at hard, and the new host time gives a different
  // deal.
  host.time = {9, 30, 0, 0};
  core.NewGame();
  EXPECT_EQ(core.boardNumber, 1001);
  EXPECT_EQ(core.lastSolitaireLayout, 7);
  EXPECT_EQ(core.board.tilesInLayout, 144);
  EXPECT_NE(core.board.tilePos, before);
  // After an Easy start, New Game from the welcome screen lands on board 1000 with 84 tiles.
  start(RiversStart::Easy);
  core.mode = Mode::Welcome;
  core.NewGame();
  EXPECT_EQ(core.mode, Mode::Rivers);
  EXPECT_EQ(core.boardNumber, 1000);
  EXPECT_EQ(core.board.tilesInLayout, 84);
}

TEST_F(RiversTest, ANewGameForgetsTheTilesOfAFormerLayout) {
  // Tile 120 on layer 4 lies beyond both Rivers deals and must be gone after the start.
  core.board.put(120, Pos{3, 3, 4});
  start(RiversStart::Easy);
  EXPECT_FALSE(core.board.pos(120).onBoard());
  EXPECT_EQ(core.board.cell(3, 3, 4), 0);
}

// ---- path search -----------------------------------------------------------------

struct Placed {
  int n, c, r, z;
};

TEST_F(RiversTest, PathsOfUpToThreeSegmentsAreFoundAndNoOthers) {
  const struct {
    const char* name;
    bool hardLevel;
    std::vector<Placed> tiles;  // tile 1 is the target, tile 2 the start
    bool joined;
  } cases[] = {
      {"side by side", false, {{1, 0, 0, 1}, {2, 1, 0, 1}}, true},
      {"straight over a gap", false, {{1, 2, 3, 1}, {2, 9, 3, 1}}, true},
      {"straight but blocked, L around", false, {{1, 2, 3, 1}, {5, 5, 3, 1}, {2, 9, 3, 1}}, true},
      {"L", false, {{1, 2, 1, 1}, {2, 8, 5, 1}}, true},
      {"Z when both corners are taken",
       false,
       {{1, 1, 1, 1}, {2, 6, 5, 1}, {5, 6, 1, 1}, {6, 1, 5, 1}},
       true},
      {"U over the top", false, {{1, 3, 0, 1}, {5, 5, 0, 1}, {2, 8, 0, 1}, {6, 3, 1, 1}, {7, 8, 1, 1}}, true},
      {"around the leftmost column",
       false,
       {{1, 0, 1, 1}, {5, 0, 2, 1}, {6, 0, 3, 1}, {2, 0, 4, 1}, {9, 1, 1, 1}, {10, 1, 2, 1}, {11, 1, 3, 1},
        {12, 1, 4, 1}},
       true},
      {"three turns needed",
       false,
       {{1, 5, 1, 1}, {5, 6, 1, 1}, {6, 5, 0, 1}, {7, 5, 2, 1}, {2, 6, 5, 1}, {9, 5, 5, 1}, {10, 6, 4, 1},
        {11, 6, 6, 1}},
       false},
      {"walled in", false, {{1, 5, 3, 1}, {5, 4, 3, 1}, {6, 6, 3, 1}, {7, 5, 2, 1}, {9, 5, 4, 1}, {2, 0, 0, 1}}, false},
      {"the wall is the partner", false, {{1, 5, 3, 1}, {5, 4, 3, 1}, {2, 6, 3, 1}, {7, 5, 2, 1}, {9, 5, 4, 1}}, true},
      {"other layer does not block", true, {{1, 0, 2, 1}, {73, 2, 2, 2}, {2, 4, 2, 1}}, true},
      {"other layer does not carry",
       true,
       {{1, 5, 3, 1}, {5, 4, 3, 1}, {6, 6, 3, 1}, {7, 5, 2, 1}, {9, 5, 4, 1}, {2, 0, 0, 1}},
       false},
      {"different layers side by side", true, {{1, 0, 2, 1}, {2, 1, 2, 2}}, false},
      {"bottom margin in hard", true, {{1, 2, 5, 1}, {5, 3, 5, 1}, {2, 4, 5, 1}, {6, 2, 4, 1}, {7, 4, 4, 1}}, true},
  };
  // Each case is checked in the model, then in the game in both directions; a search outside a
  // live move must make no sound and move no tile.
  for (const auto& c : cases) {
    emptyBoard(c.hardLevel);
    for (const auto& t : c.tiles) put(t.n, t.c, t.r, t.z);
    const Pos s = core.board.pos(2), t = core.board.pos(1);
    EXPECT_EQ(ModelJoined(core.board, s, t, hard), c.joined) << "model: " << c.name;
    EXPECT_EQ(rivers.CanBeReached(2, 1), c.joined) << c.name;
    EXPECT_EQ(rivers.CanBeReached(1, 2), c.joined) << c.name << " (reversed)";
    EXPECT_TRUE(host.effects.empty()) << c.name;  // no sound outside a live move
    EXPECT_EQ(core.board.pos(1), t) << c.name;    // and nothing slides
  }
}

TEST_F(RiversTest, MoveCountMatchesAnIndependentSearchOnManyBoards) {
  // A generator of the test's own, apart from the game's, picks which tiles to take.
  uint32_t lcg = 12345;
  auto draw = [&](int n) {
    lcg = lcg * 1103515245u + 12345u;
    return static_cast<int>((lcg >> 16) % static_cast<uint32_t>(n));
  };
  for (int game = 0; game < 16; ++game) {
    // Sixteen games alternate easy and hard, each dealt from a different time.
    host.time = {10, game, game * 3 % 60, game * 37};
    start(game % 2 ? RiversStart::Hard : RiversStart::Easy);
    const int tiles = core.board.tilesInLayout;
    // Thin the board out in stages, comparing the counts at every stage.
    for (int stage = 0; stage < 4; ++stage) {
      // At each stage the game's count and free list must match the model's moves and the
      // ascending list of tiles that appear in any of them.
      rivers.CountMoves();
      const auto moves = modelMoves();
      ASSERT_EQ(core.movesCount, static_cast<int>(moves.size())) << "game " << game << " stage " << stage;
      // The free list is read from index 1 for freeCount entries.
      std::vector<int> freeList(core.freeList.begin() + 1, core.freeList.begin() + 1 + core.freeCount);
      std::vector<int> marked;
      for (int n = 1; n <= tiles; ++n)
        for (const auto& m : moves)
          if (m.first == n || m.second == n) {
            marked.push_back(n);
            break;
          }
      EXPECT_EQ(freeList, marked);
      // Takes about a fifth of the tiles, a draw of a kind and then one of its four; a tile may be
      // drawn twice.
      for (int k = 0; k < tiles / 5; ++k) {
        const int kind = draw(tiles / 4);
        const int a = 4 * kind + 1 + draw(4);
        core.board.take(a);
      }
    }
  }
}

// ---- the click path and the slide ------------------------------------------------

TEST_F(RiversTest, TheFirstPathFoundIsTheOneTheTileSlidesAlong) {
  emptyBoard(false);
  put(1, 0, 0);  // (6, 4): clicked first, it slides
  put(2, 3, 2);  // (12, 8): clicked last, the search starts here
  // The counts are set by hand because emptyBoard keeps the deal's, and a zero count could end the
  // game.
  core.board.tilesInLayout = core.board.tilesLeft = 84;
  core.ChoisitPai(1);
  core.ChoisitPai(2);
  // Right one cell, up to row 4, left to the target; then back again.
  const std::vector<Pos> want = {{6, 4, 1},  {8, 4, 1},  {10, 4, 1}, {12, 4, 1},
                                 {14, 4, 1}, {14, 6, 1}, {14, 8, 1}};
  // The tile slides from its own cell along the path toward tile 2 and stops on the cell beside
  // it, (14, 8).
  EXPECT_EQ(rivers.slideSteps, want);
  EXPECT_EQ(host.effects, (std::vector<std::string>{"select", "done"}));
  EXPECT_EQ(core.board.tilesLeft, 82);
  EXPECT_FALSE(core.board.pos(1).onBoard());
  EXPECT_FALSE(core.board.pos(2).onBoard());
  // The slid tile is taken from where it stopped, so its end cell is empty too.
  EXPECT_EQ(core.board.cell(14, 8, 1), 0);  // where the slide ended
  EXPECT_EQ(core.board.cell(6, 4, 1), 0);
  EXPECT_EQ(core.selA, 0);
  EXPECT_EQ(core.selB, 0);
  EXPECT_FALSE(core.pathFound);
  // History: the first tile where it stood before the slide, then the second.
  EXPECT_EQ(core.removalHistory[0].tile, 1);
  // The history has the tile's cell before the slide, so Back puts it back where it was dealt.
  EXPECT_EQ((Pos{core.removalHistory[0].x, core.removalHistory[0].y, core.removalHistory[0].z}), (Pos{6, 4, 1}));
  EXPECT_EQ(core.removalHistory[1].tile, 2);
  EXPECT_EQ((Pos{core.removalHistory[1].x, core.removalHistory[1].y, core.removalHistory[1].z}), (Pos{12, 8, 1}));
  // Back restores both tiles and the count, and leaves the cell where the slide ended empty.
  core.Back();
  EXPECT_EQ(core.board.pos(1), (Pos{6, 4, 1}));
  EXPECT_EQ(core.board.pos(2), (Pos{12, 8, 1}));
  EXPECT_EQ(core.board.cell(14, 8, 1), 0);
  EXPECT_EQ(core.board.tilesLeft, 84);
}

// Where several paths exist the first leg tries right, left, down, up, and
// every leg the nearest cells first.  Cells are grid cells here.
TEST_F(RiversTest, TheSearchOrderDecidesWhichPathIsSlid) {
  const struct {
    const char* name;
    std::vector<Pos> blockers;
    Pos target;
    std::vector<Pos> slide;
  } cases[] = {
      {"right before straight down",
       {},
       {12, 16, 1},
       {{12, 16, 1}, {14, 16, 1}, {14, 14, 1}, {14, 12, 1}, {14, 10, 1}, {14, 8, 1}}},
      {"left before straight down",
       {{14, 8, 1}},
       {12, 16, 1},
       {{12, 16, 1}, {10, 16, 1}, {10, 14, 1}, {10, 12, 1}, {10, 10, 1}, {10, 8, 1}}},
      {"down before up",
       {{14, 8, 1}, {10, 8, 1}},
       {16, 4, 1},
       {{16, 4, 1}, {16, 6, 1}, {16, 8, 1}, {16, 10, 1}, {14, 10, 1}, {12, 10, 1}}},
      {"straight up when nothing else goes", {{14, 8, 1}, {10, 8, 1}, {12, 10, 1}}, {12, 4, 1}, {{12, 4, 1}, {12, 6, 1}}},
  };
  // Tile 2 stays at (12, 8) in every case, and the blockers change which path the search finds
  // first.
  for (const auto& c : cases) {
    emptyBoard(false);
    core.board.tilesInLayout = core.board.tilesLeft = 84;
    // Blockers are numbered from 5, outside the kind of tiles 1 and 2.
    int blocker = 5;
    for (const Pos& p : c.blockers) core.board.put(blocker++, p);
    core.board.put(1, c.target);
    core.board.put(2, Pos{12, 8, 1});
    core.ChoisitPai(1);
    core.ChoisitPai(2);
    EXPECT_EQ(rivers.slideSteps, c.slide) << c.name;
    EXPECT_EQ(core.board.tilesLeft, 82) << c.name;
  }
}

TEST_F(RiversTest, NeighboursSlideOntoTheirOwnCellAndTheOptionOffMovesNothing) {
  emptyBoard(false);
  put(1, 1, 0);  // (8, 4)
  put(2, 0, 0);  // (6, 4)
  put(3, 5, 5);
  put(4, 9, 5);
  core.board.tilesInLayout = core.board.tilesLeft = 84;
  core.ChoisitPai(1);
  core.ChoisitPai(2);
  // Side by side, the path is just tile 1's own cell, so the slide moves it nowhere.
  EXPECT_EQ(rivers.slideSteps, (std::vector<Pos>{{8, 4, 1}}));
  EXPECT_EQ(core.board.tilesLeft, 82);

  // With the option off only the pair's own two cells change.
  core.options.set(Opt::AnimateTileRivers, false);
  put(9, 5, 0);
  const Board before = core.board;
  core.ChoisitPai(3);
  core.ChoisitPai(4);
  EXPECT_TRUE(rivers.slideSteps.empty());
  EXPECT_EQ(core.board.tilesLeft, 80);
  int changed = 0;
  for (int x = 1; x <= kColumns; ++x)
    for (int y = 1; y <= kRows; ++y) changed += core.board.cell(x, y, 1) != before.cell(x, y, 1);
  // Only the two cells of tiles 3 and 4 differ on layer 1.
  EXPECT_EQ(changed, 2);
  EXPECT_EQ(core.board.pos(9), before.pos(9));
}

TEST_F(RiversTest, SelectingDeselectingAndPairsWithoutAPath) {
  emptyBoard(false);
  // Tile 1 walled in by 5, 6, 7, 9; its partner 2 outside.
  for (const Placed& t : std::vector<Placed>{{1, 5, 3, 1}, {5, 4, 3, 1}, {6, 6, 3, 1}, {7, 5, 2, 1}, {9, 5, 4, 1},
                                             {2, 0, 0, 1}, {10, 11, 6, 1}, {11, 11, 0, 1}})
    put(t.n, t.c, t.r, t.z);
  core.board.tilesInLayout = core.board.tilesLeft = 84;
  click(1);
  EXPECT_EQ(core.selA, 1);
  EXPECT_EQ(host.lastEffect(), "select");
  click(1);  // the same tile again clears the selection
  EXPECT_EQ(core.selA, 0);
  EXPECT_EQ(host.lastEffect(), "select");
  click(1);
  click(5);  // another kind: the last one clicked is the selection
  EXPECT_EQ(core.selA, 5);
  EXPECT_EQ(core.selB, 0);
  click(1);
  click(2);  // one kind, no path: the same
  EXPECT_EQ(core.selA, 2);
  EXPECT_EQ(core.selB, 0);
  EXPECT_EQ(host.lastEffect(), "select");
  EXPECT_EQ(core.board.tilesLeft, 84);
  // A pair of one kind with no path makes no sound of refusal; it only moves the selection.
  EXPECT_EQ(std::count(host.effects.begin(), host.effects.end(), "noway"), 0);
  // A click beside every tile keeps the current selection.
  core.ButtonDown(-400, -400);  // beside the tiles
  EXPECT_EQ(core.selA, 2);
  click(10);
  click(11);  // same kind, joined down column 11
  EXPECT_EQ(host.lastEffect(), "done");
  EXPECT_EQ(core.board.tilesLeft, 82);
}

TEST_F(RiversTest, HardTilesUnderAnotherNeitherCountNorGo) {
  emptyBoard(true);
  put(1, 0, 0, 1);
  put(73, 0, 0, 2);  // lies on tile 1
  put(2, 5, 3, 1);
  put(74, 5, 3, 2);  // lies on tile 2
  // The tiles below 73 and 74 are covered, so they count for no move and are not free.
  core.board.tilesInLayout = core.board.tilesLeft = 144;
  rivers.CountMoves();
  EXPECT_EQ(core.movesCount, 1);  // 73 with 74 only
  EXPECT_EQ(core.freeCount, 2);
  // A pick by number of a covered tile (a click cannot reach it) takes nothing.
  core.ChoisitPai(1);
  core.ChoisitPai(2);
  EXPECT_EQ(core.board.tilesLeft, 144);
  EXPECT_EQ(core.selA, 2);
  // Clicking where the stacks are takes the upper tiles.
  core.selA = 0;
  click(73);
  EXPECT_EQ(core.selA, 73);
  click(74);
  EXPECT_EQ(core.board.tilesLeft, 142);
  // Once the upper tiles are gone, tiles 1 and 2 are uncovered and make the one move.
  rivers.CountMoves();
  EXPECT_EQ(core.movesCount, 1);  // now 1 with 2
}

// ---- moves counter, hint, shuffle, no more moves --------------------------------

TEST_F(RiversTest, HintsCycleThroughTheMovesInCountOrderAndCostFortySeconds) {
  emptyBoard(false);
  // Tiles 1-4 are one kind and every two of them are joined, which gives six moves; tile 5 has no
  // partner.
  put(1, 0, 0);
  put(2, 4, 0);
  put(3, 8, 3);
  put(4, 2, 6);
  put(5, 11, 6);
  core.board.tilesInLayout = core.board.tilesLeft = 84;
  tick();
  ASSERT_EQ(core.movesCount, 6);
  // The seventh hint wraps to the first move, and every hint adds 40 seconds.
  const std::pair<int, int> want[] = {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}, {1, 2}};
  for (int i = 0; i < 7; ++i) {
    core.Hint();
    EXPECT_EQ(std::make_pair(core.hintA, core.hintB), want[i]) << i;
    EXPECT_EQ(core.penaltySeconds, 40 * (i + 1));
  }
  EXPECT_FALSE(core.pathFound);
}

TEST_F(RiversTest, WithoutMovesHintDoesNothingAndTheStatusSaysSo) {
  emptyBoard(false);
  put(1, 0, 0);
  put(5, 3, 3);
  // tilesLeft 2 keeps the game from ending, so the status reports the lack of moves.
  core.board.tilesInLayout = 84;
  core.board.tilesLeft = 2;
  tick();
  EXPECT_EQ(core.movesCount, 0);
  EXPECT_EQ(core.lastStatus(), "      SORRY, NO MORE MOVES !!");
  core.Hint();
  EXPECT_EQ(core.penaltySeconds, 0);
  EXPECT_EQ(core.hintA, 0);
}

TEST_F(RiversTest, ShuffleKeepsEveryTileInItsLayerAndCostsFortySeconds) {
  host.time = {8, 15, 0, 0};
  start(RiversStart::Hard);
  // A selection and a hint are set so the test can see that the shuffle clears them.
  core.selA = 3;
  core.hintA = 4;
  core.hintB = 5;
  std::map<int, std::vector<std::array<int, 2>>> cellsBefore;  // layer -> occupied cells
  for (int n = 1; n <= 144; ++n) cellsBefore[core.board.pos(n).z].push_back({core.board.pos(n).x, core.board.pos(n).y});
  const auto before = core.board.tilePos;
  core.Shuffle1Click();
  EXPECT_NE(core.board.tilePos, before);
  for (int n = 1; n <= 144; ++n) EXPECT_EQ(core.board.pos(n).z, n <= 72 ? 1 : 2) << n;
  std::map<int, std::vector<std::array<int, 2>>> cellsAfter;
  for (int n = 1; n <= 144; ++n) cellsAfter[core.board.pos(n).z].push_back({core.board.pos(n).x, core.board.pos(n).y});
  // Each layer keeps the same set of occupied cells; only which tile stands where changes.
  for (auto& [z, cells] : cellsBefore) {
    std::sort(cells.begin(), cells.end());
    std::sort(cellsAfter[z].begin(), cellsAfter[z].end());
    EXPECT_EQ(cells, cellsAfter[z]);
  }
  EXPECT_EQ(core.penaltySeconds, 40);
  EXPECT_EQ(core.lastStatus(), "Tiles shuffled. 40 seconds penalty.");
  EXPECT_EQ(core.selA, 0);
  EXPECT_EQ(core.hintA, 0);
  EXPECT_EQ(core.hintB, 0);
  EXPECT_GT(core.movesCount, 0);
}

// ---- whole games, the clock and the end ------------------------------------------------

TEST_F(RiversTest, WholeGamesEndWithTheTimeAndTheHallOfFame) {
  for (const RiversStart level : {RiversStart::Easy, RiversStart::Hard}) {
    std::vector<std::pair<int32_t, int32_t>> asked;
    // A new hall each level counts only that level's question; qualifies says yes and enter
    // declines.
    FakeHall hall(core);
    hall.qualifies = [&](int32_t total, int32_t board) {
      asked.emplace_back(total, board);
      return true;
    };
    hall.enter = [](int32_t, int32_t) { return false; };
    host.time = {14, 7, 30, 250};
    host.finished.clear();
    host.now = 1000;
    start(level);
    int pairs = 0, shuffles = 0;
    // Plays the model's first move each time and shuffles when none is left, with at most 40
    // shuffles.
    while (core.board.tilesLeft > 0 && shuffles < 40) {
      const auto moves = modelMoves();
      if (moves.empty()) {
        core.Shuffle1Click();
        ++shuffles;
        continue;
      }
      const int left = core.board.tilesLeft;
      core.ChoisitPai(moves.front().first);
      core.ChoisitPai(moves.front().second);
      ASSERT_EQ(core.board.tilesLeft, left - 2) << "pair " << moves.front().first << "," << moves.front().second;
      ++pairs;
      tick(0);  // the clock stays under one second: no end yet
    }
    ASSERT_EQ(core.board.tilesLeft, 0);
    // Every tile goes in pairs: 42 pairs easy, 72 hard, with one done sound each.
    EXPECT_EQ(pairs, hard ? 72 : 42);
    EXPECT_EQ(std::count(host.effects.begin(), host.effects.end(), "done"), pairs);
    EXPECT_EQ(core.penaltySeconds, 40 * shuffles);
    EXPECT_TRUE(host.finished.empty());
    // 12:34 on the clock: the final time adds the penalties.
    host.now = core.startTick + (12 * 60 + 34) * 1000;
    tick(0);
    ASSERT_EQ(host.finished.size(), 1u);
    // The total asked of the hall is the clock's 754 s plus 40 s for each shuffle.
    const int total = 12 * 60 + 34 + 40 * shuffles;
    char line[64];
    std::snprintf(line, sizeof line, "Your final time is %02d:%02d", total / 60, total % 60);
    EXPECT_EQ(host.finished[0].line, line);
    EXPECT_TRUE(host.finished[0].hall);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], std::make_pair(total, hard ? 1001 : 1000));
    EXPECT_EQ(core.mode, Mode::Welcome);
    host.effects.clear();
  }
}

TEST_F(RiversTest, RestartPutsBackEveryPairAndResetsTheClock) {
  host.time = {16, 0, 0, 0};
  start(RiversStart::Easy);
  const auto deal = core.board.tilePos;
  for (int i = 0; i < 5; ++i) {
    const auto moves = modelMoves();
    ASSERT_FALSE(moves.empty());
    core.ChoisitPai(moves.front().first);
    core.ChoisitPai(moves.front().second);
  }
  EXPECT_EQ(core.board.tilesLeft, 74);
  core.penaltySeconds = 80;
  // After 30 s, Restart must put the deal back, clear the penalty and start the clock again from
  // now.
  host.now += 30000;
  core.Restart();
  EXPECT_EQ(core.board.tilePos, deal);
  EXPECT_EQ(core.board.tilesLeft, 84);
  EXPECT_EQ(core.penaltySeconds, 0);
  EXPECT_EQ(core.startTick, host.now);
  EXPECT_EQ(core.lastStatus(), "Game restarted.");
}

TEST_F(RiversTest, TheClockShowsPenaltiesAndStopsAtOneHundredMinutes) {
  start(RiversStart::Easy);
  core.penaltySeconds = 40;
  // 65 s on the clock plus the 40 s penalty shows 01:45.
  host.now = core.startTick + 65000;
  core.Temps();
  EXPECT_EQ(host.fields[StatusField::Time], "01:45");
  EXPECT_EQ(host.fields[StatusField::Moves], std::to_string(core.movesCount));
  // With the 40 s penalty, 5960 s on the clock makes 6000 s, one hundred minutes, and the game
  // ends back on the welcome screen.
  host.now = core.startTick + (6000 - 40) * 1000;
  core.Temps();
  EXPECT_EQ(core.mode, Mode::Welcome);
}

}  // namespace
}  // namespace tavoru
