#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <unordered_set>

#include "engine/solver.h"
#include "engine/solver_thread.h"
#include "layouts/layout_file.h"
#include "support/fake_host.h"

namespace tavoru {
namespace {

using testing::FakeHost;
using testing::MapFromRows;

struct Placed {
  int n, x, y, z;
};

void SetUpPosition(Core& core, const std::vector<Placed>& tiles) {
  core.board.clearGrid();
  core.board.clearPositions();
  int highest = 0;
  for (const Placed& t : tiles) {
    core.board.put(t.n, Pos{t.x, t.y, t.z});
    highest = std::max(highest, t.n);
  }
  core.board.tilesInLayout = highest;
  core.board.tilesLeft = static_cast<int>(tiles.size());
  core.mode = Mode::Solitaire;
}

// Plays a line through the game's own click logic and says why it failed,
// or returns "" when it cleared the board.
std::string Replay(Core& core, const std::vector<std::pair<int, int>>& line) {
  core.options.set(Opt::AnimateTiles, false);
  for (auto [a, b] : line) {
    const int before = core.board.tilesLeft;
    core.ChoisitPai(a);
    core.ChoisitPai(b);
    if (core.board.tilesLeft != before - 2) return "pair " + std::to_string(a) + " " + std::to_string(b) + " refused";
  }
  return core.board.tilesLeft == 0 ? "" : std::to_string(core.board.tilesLeft) + " tiles left";
}

TEST(Solver, HandMadePositions) {
  struct Case {
    const char* what;
    std::vector<Placed> tiles;
    bool vertical;
    SolveOutcome expected;
  } cases[] = {
      {"nothing left", {}, false, SolveOutcome::Won},
      {"a pair stacked on itself", {{1, 1, 1, 1}, {2, 1, 1, 2}}, false, SolveOutcome::Lost},
      {"a pair side by side", {{1, 1, 1, 1}, {2, 3, 1, 1}}, false, SolveOutcome::Won},
      {"three of a kind in one stack",
       {{1, 1, 1, 1}, {2, 1, 1, 2}, {3, 1, 1, 3}, {4, 9, 1, 1}},
       false,
       SolveOutcome::Lost},
      {"two of a kind stacked, two apart", {{1, 1, 1, 1}, {2, 1, 1, 2}, {3, 5, 1, 1}, {4, 9, 1, 1}}, false, SolveOutcome::Won},
      {"a tile under a quarter of its twin", {{1, 1, 1, 1}, {2, 2, 2, 2}}, false, SolveOutcome::Lost},
      // Three free of a kind over the fourth: the free pair that leaves the
      // top tile on its twin loses, the two others win.
      {"one choice of three loses",
       {{1, 1, 1, 1}, {2, 5, 1, 1}, {3, 9, 1, 2}, {4, 9, 1, 1}},
       false,
       SolveOutcome::Won},
      // Two kinds cross-blocked under three layers of free pairs: every
      // line clears the top and then finds the two kinds waiting on each other.
      {"lost three moves ahead",
       {{5, 1, 1, 1}, {1, 1, 1, 2}, {9, 1, 1, 3}, {13, 1, 1, 4}, {17, 1, 1, 5},
        {2, 5, 1, 1}, {6, 5, 1, 2}, {10, 5, 1, 3}, {14, 5, 1, 4}, {18, 5, 1, 5}},
       false,
       SolveOutcome::Lost},
      // A row A B A B: only the ends are free, and they differ.
      {"row A B A B", {{1, 1, 1, 1}, {5, 3, 1, 1}, {2, 5, 1, 1}, {6, 7, 1, 1}}, false, SolveOutcome::Lost},
      {"row A B A B, vertical rule", {{1, 1, 1, 1}, {5, 3, 1, 1}, {2, 5, 1, 1}, {6, 7, 1, 1}}, true, SolveOutcome::Won},
      {"column A B A B", {{1, 1, 1, 1}, {5, 1, 3, 1}, {2, 1, 5, 1}, {6, 1, 7, 1}}, false, SolveOutcome::Won},
      {"column A B A B, vertical rule", {{1, 1, 1, 1}, {5, 1, 3, 1}, {2, 1, 5, 1}, {6, 1, 7, 1}}, true, SolveOutcome::Lost},
      // Half a row off: the side cells y-1 and y+1 count as neighbours.
      {"staggered row A B A B", {{1, 1, 1, 1}, {5, 3, 2, 1}, {2, 5, 3, 1}, {6, 7, 4, 1}}, false, SolveOutcome::Lost},
      {"an odd tile of a kind", {{1, 1, 1, 1}, {2, 5, 1, 1}, {3, 9, 1, 1}, {5, 13, 1, 1}}, false, SolveOutcome::Lost},
      {"Flowers of four faces match", {{109, 1, 1, 1}, {110, 5, 1, 1}, {111, 9, 1, 1}, {112, 9, 1, 2}}, false,
       SolveOutcome::Won},
  };
  Solver solver;
  for (const Case& c : cases) {
    FakeHost host;
    Core core(host);
    SetUpPosition(core, c.tiles);
    const SolveResult r = solver.Solve(core.board, c.vertical);
    EXPECT_EQ(r.outcome, c.expected) << c.what;
    if (r.outcome == SolveOutcome::Won) {
      core.options.set(Opt::Vertical, c.vertical);
      EXPECT_EQ(Replay(core, r.line), "") << c.what;
    }
  }
}

TEST(Solver, NodeLimitAndCancelGiveUnknown) {
  FakeHost host;
  Core core(host);
  SetUpPosition(core, {{1, 1, 1, 1}, {2, 5, 1, 1}, {3, 9, 1, 2}, {4, 9, 1, 1}, {5, 13, 1, 1}, {6, 17, 1, 1}});
  Solver solver;
  SolveLimits one;
  one.nodes = 1;
  EXPECT_EQ(solver.Solve(core.board, false, one).outcome, SolveOutcome::Unknown);
  std::atomic<bool> cancel{true};
  SolveLimits cancelled;
  cancelled.cancel = &cancel;
  EXPECT_EQ(solver.Solve(core.board, false, cancelled).outcome, SolveOutcome::Unknown);
  // The same solver answers fully afterwards: nothing of the cut search stays.
  EXPECT_EQ(solver.Solve(core.board, false).outcome, SolveOutcome::Won);
}

// Exhaustive search straight on the game's board with its own free rule, for
// boards of up to 64 tiles, remembering the removed sets found lost.
bool BruteForce(Core& core, int tiles, uint64_t removed, std::unordered_set<uint64_t>& lost) {
  if (removed == (tiles == 64 ? ~uint64_t{0} : (uint64_t{1} << tiles) - 1)) return true;
  if (lost.count(removed)) return false;
  for (int a = 1; a <= tiles; ++a) {
    if ((removed >> (a - 1) & 1) || !core.Dispo(a)) continue;
    for (int b = a + 1; b <= tiles; ++b) {
      if ((removed >> (b - 1) & 1) || !Match(a, b) || !core.Dispo(b)) continue;
      const Pos pa = core.board.pos(a), pb = core.board.pos(b);
      core.board.take(a);
      core.board.take(b);
      const bool won = BruteForce(core, tiles, removed | uint64_t{1} << (a - 1) | uint64_t{1} << (b - 1), lost);
      core.board.put(a, pa);
      core.board.put(b, pb);
      if (won) return true;
    }
  }
  lost.insert(removed);
  return false;
}

struct Agreement {
  int won = 0, lost = 0, searched = 0;
};

// Every plain deal of seeds 1..seeds of each layout, under both free rules,
// solved as the game solves it, starting over after every conflict (so that
// the clauses learnt before a restart do the work, and half of them are
// dropped each time) and never starting over; each answer must be the exhaustive search's and each winning line must
// replay through the game's own clicks.
Agreement CheckAgainstExhaustiveSearch(const std::vector<std::pair<const char*, LayoutMap>>& layouts, int seeds) {
  Solver solver;
  std::unordered_set<uint64_t> lostStates;
  Agreement count;
  for (const auto& [name, map] : layouts) {
    for (bool vertical : {false, true}) {
      for (int32_t seed = 1; seed <= seeds; ++seed) {
        FakeHost host;
        Core core(host);
        core.board.layoutMap = map;
        core.options.set(Opt::AnimateTiles, false);
        core.randomSeed = true;
        core.seed = seed;
        EXPECT_TRUE(core.BeginGame()) << name;
        core.options.set(Opt::Vertical, vertical);
        const int tiles = core.board.tilesInLayout;
        EXPECT_LE(tiles, 64) << name;
        if (::testing::Test::HasFailure()) return count;
        lostStates.clear();
        const bool expected = BruteForce(core, tiles, 0, lostStates);
        for (const uint64_t restart : {SolveLimits{}.restartConflicts, uint64_t{1}, uint64_t{0}}) {
          SolveLimits limits;
          limits.restartConflicts = restart;
          if (restart == 1) limits.learntClauses = 0;
          const SolveResult r = solver.Solve(core.board, vertical, limits);
          EXPECT_EQ(r.outcome, expected ? SolveOutcome::Won : SolveOutcome::Lost)
              << name << " seed " << seed << (vertical ? " vertical" : "") << " restarts after " << restart;
          if (r.nodes > 1) ++count.searched;
          if (expected) {
            EXPECT_EQ(Replay(core, r.line), "") << name << " seed " << seed;
            ++count.won;
          } else {
            ++count.lost;
          }
          if (::testing::Test::HasFailure()) return count;
        }
      }
    }
  }
  return count;
}

TEST(Solver, AgreesWithExhaustiveSearchOnSmallLayouts) {
  const Agreement count = CheckAgainstExhaustiveSearch(
      {
          // Three layers, each over the cracks of the one below.
          {"pyramid", MapFromRows({{"# # # #", "", "# # # #", "", "# # # #"}, {"", " # # #", "", " # # #"}, {"", "", "  # #"}})},
          // Two long rows with four tiles straddling them.
          {"rows", MapFromRows({{"# # # # # # # #", "", "# # # # # # # #"}, {"", "  #   #   #   #"}})},
          // Columns, for the vertical rule above all.
          {"columns", MapFromRows({{"#   #   #", "", "#   #   #", "", "#   #   #", "", "#   #   #", "", "#   #   #"},
                                   {"         #", "", "", " #", "", "     #"}})},
      },
      200);
  // Both answers must have been put to the test.
  EXPECT_GT(count.won, 300);
  EXPECT_GT(count.lost, 300);
}

// Towers, long rows and terraces of up to 40 tiles, where the order of play
// matters far more than on the small boards.
TEST(Solver, AgreesWithExhaustiveSearchOnTowers) {
  const Agreement count = CheckAgainstExhaustiveSearch(
      {
          {"towers", MapFromRows({{"# # # #", "", "# # # #"},
                                  {"# # # #", "", "# # # #"},
                                  {"# # # #", "", "# # # #"},
                                  {"# # # #"}})},
          {"bridge", MapFromRows({{"# # # # # # # #", "", "# # # # # # # #"}, {"", " # # # # # #"}, {"", "    # #"}})},
          {"terrace", MapFromRows({{"# # # # # # # # # #", "", "# # # # # # # # # #"},
                                   {"    # # # # # #", "", "    # # # # # #"},
                                   {"      # #", "", "      # #"}})},
      },
      150);
  EXPECT_GT(count.won, 300);
  EXPECT_GT(count.lost, 300);
  EXPECT_GT(count.searched, 300);
}

TEST(Solver, TraditionalDeals) {
  const LayoutRead layout = ReadLayFile(std::string(TAVORU_PROGRAM_DIR) + "/Layouts/Traditional.lay");
  ASSERT_TRUE(layout.ok());
  Solver solver;
  SolveLimits limits;
  limits.nodes = 20000;
  int won = 0;
  for (bool winnable : {false, true}) {
    for (int32_t seed = 1; seed <= 8; ++seed) {
      FakeHost host;
      Core core(host);
      core.board.layoutMap = layout.map;
      core.options.set(Opt::AnimateTiles, false);
      core.options.set(Opt::Winnable, winnable);
      core.randomSeed = true;
      core.seed = seed;
      ASSERT_TRUE(core.BeginGame());
      const SolveResult r = solver.Solve(core.board, false, limits);
      // A deal built by reverse play can always be cleared.
      if (winnable) {
        ASSERT_NE(r.outcome, SolveOutcome::Lost) << seed;
      }
      if (r.outcome == SolveOutcome::Won) {
        ASSERT_EQ(Replay(core, r.line), "") << seed;
        ++won;
      }
    }
  }
  EXPECT_GT(won, 12);
}

// A Flower on its twin and two Flowers beside: taking the two beside first
// strands the stacked pair.
TEST(SolverThread, FindsTheWayBackToAWinnablePosition) {
  FakeHost host;
  Core core(host);
  SetUpPosition(core, {{109, 1, 1, 1}, {110, 1, 1, 2}, {111, 5, 1, 1}, {112, 9, 1, 1}});
  core.options.set(Opt::AnimateTiles, false);
  Solver solver;
  SolveAnswer start = SolverThread::Answer(solver, JobFromCore(core), nullptr);
  EXPECT_EQ(start.outcome, SolveOutcome::Won);
  EXPECT_TRUE(start.winningPair.first == 110 || start.winningPair.second == 110);
  core.ChoisitPai(111);
  core.ChoisitPai(112);
  ASSERT_EQ(core.board.tilesLeft, 2);
  SolveAnswer lost = SolverThread::Answer(solver, JobFromCore(core), nullptr);
  EXPECT_EQ(lost.outcome, SolveOutcome::Lost);
  EXPECT_EQ(lost.pairsBack, 1);
  EXPECT_EQ(lost.winningPair, std::make_pair(0, 0));

  // The same answer through the thread, carrying the ticket of its position.
  std::mutex m;
  std::condition_variable cv;
  std::optional<SolveAnswer> got;
  SolverThread thread([&](const SolveAnswer& a) {
    std::lock_guard lock(m);
    got = a;
    cv.notify_one();
  });
  const uint64_t ticket = thread.Submit(JobFromCore(core));
  std::unique_lock lock(m);
  ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(30), [&] { return got.has_value(); }));
  EXPECT_EQ(got->ticket, ticket);
  EXPECT_EQ(got->outcome, SolveOutcome::Lost);
  EXPECT_EQ(got->pairsBack, 1);
}

// Back helps only when a winnable position lies behind; on a deal that was
// never winnable the status field points to Shuffle and a new deal instead.
TEST(SolverThread, SaysBackOnlyWhenAWinnablePositionLiesBehind) {
  const SolverTile stackedLow{109, {1, 1, 1}}, stackedHigh{110, {1, 1, 2}};
  const SolverTile besideA{111, {5, 1, 1}}, besideB{112, {9, 1, 1}};
  // Two tiles of different kinds: nothing can clear them.
  const SolverTile oddA{1, {13, 1, 1}}, oddB{5, {17, 1, 1}};
  struct Case {
    const char* what;
    SolveJob job;
    int pairsBack;
    const char* status;
  } cases[] = {
      {"lost at the deal", {{stackedLow, stackedHigh, besideA, besideB, oddA, oddB}, {}}, -1,
       "This deal cannot be won: Shuffle or start a new one"},
      {"lost at the deal, a free pair taken since",
       {{stackedLow, stackedHigh, oddA, oddB}, {{besideA, besideB}}},
       -1,
       "This deal cannot be won: Shuffle or start a new one"},
      {"lost by the last move", {{stackedLow, stackedHigh}, {{besideA, besideB}}}, 1,
       "Cannot be won any more: use Back"},
      {"lost two moves ago", {{stackedLow, stackedHigh}, {{besideA, besideB}, {{2, {1, 5, 1}}, {3, {5, 5, 1}}}}}, 2,
       "Cannot be won any more: use Back"},
  };
  Solver solver;
  for (const Case& c : cases) {
    const SolveAnswer answer = SolverThread::Answer(solver, c.job, nullptr);
    EXPECT_EQ(answer.outcome, SolveOutcome::Lost) << c.what;
    EXPECT_EQ(answer.pairsBack, c.pairsBack) << c.what;
    EXPECT_STREQ(LostStatusKey(answer), c.status) << c.what;
  }
}

}  // namespace
}  // namespace tavoru
