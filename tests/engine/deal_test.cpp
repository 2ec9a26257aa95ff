/*
 * Checks the engine's dealing and shuffling against models written only from the rules of the
 * game. RandomGen is checked first, since every later comparison relies on its sequence. The deal
 * tests set core.randomSeed and core.seed, call PrepareGrid and then PlainDeal or CreateBoard, and
 * compare core.board.pos(n) with the model tile by tile. Any change in the number or order of
 * Random calls therefore fails them. The Shuffling fixture deals through BeginGame or TwoPlayers,
 * then checks occupied places, layers, penalties and status text after Shuffle1Click.
 */
#include <gtest/gtest.h>

#include <set>

#include "games/rivers.h"
#include "support/fake_host.h"

namespace tavoru {
namespace {

using testing::FakeHost;
using testing::MapFromRows;

TEST(RandomGen, FollowsTheLinearCongruentialFormula) {
  RandomGen r;
  r.state = 1;
  // state' = 1 * 134775813 + 1; result = high 32 bits of state' * n.
  EXPECT_EQ(r.Random(100), static_cast<int>((uint64_t{134775814} * 100) >> 32));
  EXPECT_EQ(r.state, 134775814u);
  // The multiply-add works modulo 2^32, so a state at the top of the range wraps around rather
  // than overflowing.
  r.state = 0xFFFFFFFFu;
  r.Random(10);
  EXPECT_EQ(r.state, static_cast<uint32_t>(0xFFFFFFFFull * 134775813ull + 1));
  // Randomize packs four values as ((a * 60 + b) * 60 + c) * 1000 + d. For {1, 2, 3, 4} that is
  // (62 * 60 + 3) * 1000 + 4 = 3723004.
  r.Randomize({1, 2, 3, 4});
  EXPECT_EQ(r.state, uint32_t(((1 * 60 + 2) * 60 + 3) * 1000 + 4));
}

// A straightforward model of the plain deal, written from the rules of the
// game: tile i goes to the first drawn (x, y, z) that is still a place.
std::vector<Pos> ModelPlainDeal(const LayoutMap& map, uint32_t seed) {
  RandomGen r;
  r.state = seed;
  // Places are gathered over the whole 34 by 20 by 5 grid, so the model works for any layout map.
  std::set<std::tuple<int, int, int>> places;
  for (int z = 1; z <= 5; ++z)
    for (int y = 1; y <= 20; ++y)
      for (int x = 1; x <= 34; ++x)
        if (map.at(x, y, z)) places.insert({x, y, z});
  // Slot 0 is a placeholder, so out[n] lines up with core.board.pos(n), whose tiles are numbered
  // from 1.
  std::vector<Pos> out(1);
  const size_t n = places.size();
  for (size_t i = 1; i <= n; ++i) {
    for (;;) {
      // Each try draws x, then y, then z. A triple that is not a remaining place is simply drawn
      // again, and those wasted draws still move the generator.
      const int x = r.Random(34) + 1, y = r.Random(20) + 1, z = r.Random(5) + 1;
      // erase returns 1 only for a place not yet given out, so no place is dealt twice.
      if (places.erase({x, y, z})) {
        out.push_back({x, y, z});
        break;
      }
    }
  }
  return out;
}

class Dealing : public ::testing::Test {
 protected:
  FakeHost host;
  Core core{host};
  LayoutMap pyramid() {
    // 3 layers: 4x3 block, 3x2 on top, 1x1 top: 12 + 6 + 2 = 20 tiles? keep even counts
    return MapFromRows({{"", "  # # # #", "", "  # # # #", "", "  # # # #"},
                        {"", "", "   # # #", "", "   # # #"}});
  }
};

TEST_F(Dealing, PlainDealFollowsTheOrderOfRandomCalls) {
  core.board.layoutMap = pyramid();
  // With randomSeed set and a nonzero seed, the deal starts from that exact state, which makes it
  // reproducible.
  core.randomSeed = true;
  core.seed = 4242;
  core.PrepareGrid();
  core.PlainDeal();
  const auto model = ModelPlainDeal(core.board.layoutMap, 4242);
  ASSERT_EQ(core.board.tilesInLayout, 18);
  for (int n = 1; n <= 18; ++n) EXPECT_EQ(core.board.pos(n), model[n]) << n;
  // Tile 19 lies beyond the layout's count, so it must stay off the board.
  EXPECT_FALSE(core.board.pos(19).onBoard());
}

TEST_F(Dealing, ASmallerLayoutLeavesNoTileOfABiggerBoardBehind) {
  // Tile 140 at (30, 18, 1) lies outside the pyramid. PrepareGrid must clear both its position and
  // the grid cell under it.
  core.board.put(140, Pos{30, 18, 1});  // left by a 144-tile game
  core.board.layoutMap = pyramid();
  core.PrepareGrid();
  EXPECT_FALSE(core.board.pos(140).onBoard());
  EXPECT_EQ(core.board.cell(30, 18, 1), 0);
}

TEST_F(Dealing, SeedZeroDealsFromTheClock) {
  core.board.layoutMap = pyramid();
  core.randomSeed = true;
  core.seed = 0;
  host.time = {10, 20, 30, 400};
  core.PrepareGrid();
  core.PlainDeal();
  // Seed 0 takes the seed from the host clock in the same packing as Randomize: ((10 * 60 + 20) *
  // 60 + 30) * 1000 + 400 = 37230400.
  const uint32_t clockSeed = ((10 * 60 + 20) * 60 + 30) * 1000 + 400;
  const auto model = ModelPlainDeal(core.board.layoutMap, clockSeed);
  for (int n = 1; n <= 18; ++n) EXPECT_EQ(core.board.pos(n), model[n]) << n;
}

// The winnable construction as the rules of the game tell it, step by step,
// on a plain 3-D array: slots are drawn in pairs from the place list until all
// are taken (starting over at a dead end), then tiles are paired backwards.
std::vector<Pos> ModelWinnableDeal(const LayoutMap& map, uint32_t seed) {
  RandomGen r;
  r.state = seed;
  // Coordinates are shifted by one and the array is padded, so neighbour checks at x - 2, x + 2, y
  // ± 1 and z + 1 stay inside it even for edge places.
  int cell[40][24][8] = {};
  std::vector<Pos> places;
  auto rebuild = [&] {
    places.clear();
    for (int z = 1; z <= 5; ++z)
      for (int y = 1; y <= 20; ++y)
        for (int x = 1; x <= 34; ++x) {
          // 155 marks a place whose slot has not been drawn yet. A drawn slot is set to 0 and from
          // then on counts as empty for its neighbours.
          cell[x + 1][y + 1][z] = map.at(x, y, z) ? 155 : 0;
          if (map.at(x, y, z)) places.push_back({x, y, z});
        }
  };
  auto empty = [&](int x, int y, int z) { return cell[x + 1][y + 1][z] == 0; };
  // A place is free when a whole side is clear: the three cells two columns to the left, or the
  // three to the right. On a layer below 5, the 3 by 3 cells above must also be empty.
  auto isFree = [&](const Pos& p) {
    bool left = true, right = true;
    for (int dy = -1; dy <= 1; ++dy) {
      left = left && empty(p.x - 2, p.y + dy, p.z);
      right = right && empty(p.x + 2, p.y + dy, p.z);
    }
    if (!left && !right) return false;
    if (p.z == 5) return true;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (!empty(p.x + dx, p.y + dy, p.z + 1)) return false;
    return true;
  };
  auto usable = [&](const Pos& p) { return cell[p.x + 1][p.y + 1][p.z] == 155 && isFree(p); };
  rebuild();
  const int n = static_cast<int>(places.size());
  std::vector<Pos> slot(n + 2);
  int k = 1;
  // Each pass fills slots k and k + 1. If fewer than two places are usable, the whole construction
  // restarts from a fresh grid at k = 1, while the generator keeps running.
  while (n >= k) {
    int freeCount = 0;
    for (const Pos& p : places) freeCount += usable(p) ? 1 : 0;
    if (freeCount < 2) {
      rebuild();
      k = 1;
      continue;
    }
    Pos p, q;
    // Each pick draws an index into the place list and repeats until the place is usable. q must
    // also differ from p.
    do p = places[r.Random(n)]; while (!usable(p));
    do q = places[r.Random(n)]; while (!usable(q) || q == p);
    slot[k] = p;
    slot[k + 1] = q;
    cell[p.x + 1][p.y + 1][p.z] = cell[q.x + 1][q.y + 1][q.z] = 0;
    k += 2;
  }
  std::vector<Pos> tile(n + 1);
  std::vector<bool> placed(n + 1, false);
  // After the loop, k is n + 1, so k - 2 is the last slot pair drawn. Tile pairs fill the slot
  // pairs from last drawn to first.
  for (k -= 2; k >= 1;) {
    const int a = r.Random(n) + 1, b = r.Random(n) + 1;
    // Both numbers must lie in the same group of four. For example, 6 and 8 give (5) / 4 = (7) / 4
    // = 1 and are accepted, while 4 and 5 give 0 and 1 and are redrawn. Rejected draws still use
    // up random numbers.
    if ((a - 1) / 4 != (b - 1) / 4 || a == b || placed[a] || placed[b]) continue;
    tile[a] = slot[k];
    tile[b] = slot[k + 1];
    placed[a] = placed[b] = true;
    k -= 2;
  }
  return tile;
}

TEST_F(Dealing, WinnableDealFollowsTheOrderOfRandomCalls) {
  // A layout whose constructions often dead-end, so restarts are exercised.
  const LayoutMap layouts[] = {pyramid(), MapFromRows({{"# # # # # #", "", "# # # # # #"}, {" # # # # #", "", " #"}})};
  for (const LayoutMap& map : layouts)
    for (uint32_t seed : {1u, 2u, 99u, 123456789u}) {
      core.board.layoutMap = map;
      core.randomSeed = true;
      core.seed = static_cast<int32_t>(seed);
      core.PrepareGrid();
      // CreateBoard returns false when no deal can be built, which would make the model comparison
      // meaningless.
      ASSERT_TRUE(core.CreateBoard());
      const auto model = ModelWinnableDeal(map, seed);
      for (int t = 1; t <= core.board.tilesInLayout; ++t) EXPECT_EQ(core.board.pos(t), model[t]) << seed << " " << t;
    }
}

// Removing the tiles pair by pair, always taking some free matching pair,
// must clear a winnable deal: search for such an order.
bool Solvable(Core& core, int depthBudget = 200000) {
  if (core.board.tilesLeft == 0) return true;
  // depthBudget is decremented once per call and passed down by value. It therefore bounds the
  // depth of one line of search, not the total number of tries.
  if (--depthBudget < 0) return false;
  std::vector<int> free;
  // Only tiles on the board that core.FreeAt accepts are candidates for the next move.
  for (int n = 1; n <= core.board.tilesInLayout; ++n)
    if (core.board.pos(n).onBoard() && core.FreeAt(core.board.pos(n).x, core.board.pos(n).y, core.board.pos(n).z))
      free.push_back(n);
  for (size_t i = 0; i < free.size(); ++i)
    for (size_t j = i + 1; j < free.size(); ++j) {
      if (!Match(free[i], free[j])) continue;
      const Pos a = core.board.pos(free[i]), b = core.board.pos(free[j]);
      // The pair is removed and the search recurses. The two tiles are then put back at their
      // saved places and tilesLeft is restored, so the board is unchanged whichever way the search
      // goes.
      core.board.take(free[i]);
      core.board.take(free[j]);
      core.board.tilesLeft -= 2;
      const bool ok = Solvable(core, depthBudget);
      core.board.put(free[i], a);
      core.board.put(free[j], b);
      core.board.tilesLeft += 2;
      if (ok) return true;
    }
  return false;
}

TEST_F(Dealing, WinnableDealIsReproducibleAndSolvable) {
  core.board.layoutMap = pyramid();
  core.randomSeed = true;
  core.seed = 77;
  core.PrepareGrid();
  ASSERT_TRUE(core.CreateBoard());
  // The whole tilePos array is copied, so the comparison covers every tile, including those off
  // the board.
  std::vector<Pos> first(core.board.tilePos.begin(), core.board.tilePos.end());
  core.PrepareGrid();
  ASSERT_TRUE(core.CreateBoard());
  std::vector<Pos> second(core.board.tilePos.begin(), core.board.tilePos.end());
  EXPECT_EQ(first, second);
  // The vertical variation does not change the deal.
  core.options.set(Opt::Vertical, true);
  core.PrepareGrid();
  ASSERT_TRUE(core.CreateBoard());
  EXPECT_EQ(first, std::vector<Pos>(core.board.tilePos.begin(), core.board.tilePos.end()));
  // Solvable counts down from tilesLeft and stops at zero, so it is reset to the full layout
  // first.
  core.board.tilesLeft = core.board.tilesInLayout;
  EXPECT_TRUE(Solvable(core));
}

TEST_F(Dealing, UnusableLayoutsAreRefusedWithAMessage) {
  struct Case {
    LayoutMap map;
    const char* why;
  };
  LayoutMap tooMany;
  // For i below 146, i * 2 never reaches 3400, so the index is just i * 2. This sets 146 distinct
  // cells, two more than 144.
  for (int i = 0; i < 146; ++i) tooMany.cells[i * 2 % 3400 + (i * 2 / 3400)] = 1;
  const Case cases[] = {
      {LayoutMap{}, "no tiles"},
      {MapFromRows({{"# # #"}}), "odd number"},
      {tooMany, "more than 144"},
      // two tiles stacked: only the upper one is free
      {MapFromRows({{"#"}, {"#"}}), "fewer than two free"},
  };
  for (const Case& c : cases) {
    host.messages.clear();
    core.board.layoutMap = c.map;
    core.mode = Mode::Welcome;
    // Each refused layout must fail BeginGame with exactly one message that contains the reason
    // text, and the mode must stay Welcome.
    EXPECT_FALSE(core.BeginGame()) << c.why;
    ASSERT_EQ(host.messages.size(), 1u) << c.why;
    EXPECT_NE(host.messages[0].find(c.why), std::string::npos) << host.messages[0];
    EXPECT_EQ(core.mode, Mode::Welcome);
  }
}

TEST_F(Dealing, ALayoutThatAlwaysDeadEndsEndsWithAMessage) {
  // Four places: a stack of three and one single.  Two are free at first,
  // but whatever is taken, the last two tiles stand on each other.
  core.board.layoutMap = MapFromRows({{"#   #"}, {"#"}, {"#"}});
  // Only the winnable construction can dead-end, so the option is turned on before starting.
  core.options.set(Opt::Winnable, true);
  core.mode = Mode::Welcome;
  EXPECT_FALSE(core.BeginGame());
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].find("could not be dealt"), std::string::npos);
}

class Shuffling : public Dealing {
 protected:
  void deal(Mode m) {
    core.board.layoutMap = pyramid();
    core.options.set(Opt::Winnable, true);
    core.randomSeed = true;
    core.seed = 5;
    core.mode = Mode::Welcome;
    // TwoPlayers returns nothing, so the comma expression yields true and both branches go through
    // the same assertion.
    ASSERT_TRUE(m == Mode::TwoPlayer ? (core.TwoPlayers(), true) : core.BeginGame());
  }
  // A multiset of the places of tiles still on the board. Comparing it shows that a shuffle moved
  // tiles only among the existing places.
  std::multiset<std::tuple<int, int, int>> occupied() {
    std::multiset<std::tuple<int, int, int>> s;
    for (int n = 1; n <= core.board.tilesInLayout; ++n)
      if (core.board.pos(n).onBoard()) s.insert({core.board.pos(n).x, core.board.pos(n).y, core.board.pos(n).z});
    return s;
  }
};

TEST_F(Shuffling, WinnableShuffleKeepsTheShapeAndCharges10PerMove) {
  deal(Mode::Solitaire);
  const auto before = occupied();
  core.penaltySeconds = 0;
  core.Shuffle1Click();
  EXPECT_EQ(occupied(), before);
  core.IsItFree();
  // The penalty is expected to be ten seconds for each move counted in movesCount after IsItFree
  // runs on the shuffled board.
  EXPECT_EQ(core.penaltySeconds, 10 * core.movesCount);
  EXPECT_NE(core.lastStatus().find("Tiles shuffled."), std::string::npos);
  core.board.tilesLeft = core.board.tilesInLayout;
  EXPECT_TRUE(Solvable(core));
}

TEST_F(Shuffling, TwoPlayerShufflesAreFree) {
  deal(Mode::TwoPlayer);
  core.Shuffle1Click();
  EXPECT_EQ(core.penaltySeconds, 0);
}

TEST_F(Shuffling, PlainShuffleInRiversKeepsLayersAndCosts40) {
  deal(Mode::Solitaire);
  // Creating Rivers on the core and switching to Mode::Rivers selects the plain shuffle, which
  // must keep each layer's tile count.
  Rivers rivers(core);
  core.mode = Mode::Rivers;
  std::map<int, int> layerOf;
  std::multiset<int> layersBefore;
  for (int n = 1; n <= core.board.tilesInLayout; ++n) layersBefore.insert(core.board.pos(n).z);
  core.Shuffle1Click();
  std::multiset<int> layersAfter;
  for (int n = 1; n <= core.board.tilesInLayout; ++n) layersAfter.insert(core.board.pos(n).z);
  EXPECT_EQ(layersBefore, layersAfter);
  EXPECT_EQ(core.penaltySeconds, 40);
  EXPECT_EQ(core.lastStatus(), "Tiles shuffled. 40 seconds penalty.");
}

TEST_F(Shuffling, NothingHappensOnceTheGameIsOver) {
  deal(Mode::Solitaire);
  // Both a finished game and the Welcome mode must leave tilePos untouched.
  core.gameFinished = true;
  const auto before = core.board.tilePos;
  core.Shuffle1Click();
  EXPECT_EQ(core.board.tilePos, before);
  core.gameFinished = false;
  core.mode = Mode::Welcome;
  core.Shuffle1Click();
  EXPECT_EQ(core.board.tilePos, before);
}

TEST_F(Shuffling, MessagesForOneAndNoMoves) {
  // Two free tiles of one kind left, far apart: any shuffle finds one move.
  core.mode = Mode::Solitaire;
  // A hand-built board with tiles 1 and 2 of one kind, far apart. With Opt::Shuffable off, the
  // shuffle is expected to report one move and charge 10 seconds.
  core.board.tilesInLayout = 4;
  core.board.tilesLeft = 2;
  core.board.put(1, Pos{2, 2, 1});
  core.board.put(2, Pos{10, 2, 1});
  core.options.set(Opt::Shuffable, false);
  core.Shuffle1Click();
  EXPECT_EQ(core.lastStatus(), "Tiles shuffled. 1 new move found.");
  EXPECT_EQ(core.penaltySeconds, 10);
  // Two tiles of different kinds: no shuffle can help.
  core.board.take(2);
  // Tile 5 replaces tile 2. The penalty stays 10, so a shuffle that finds no move charges nothing.
  core.board.put(5, Pos{10, 2, 1});
  core.board.tilesInLayout = 8;
  core.Shuffle1Click();
  EXPECT_EQ(core.lastStatus(), "No moves found. Try to press Back a few times.");
  EXPECT_EQ(core.penaltySeconds, 10);
}

}  // namespace
}  // namespace tavoru
