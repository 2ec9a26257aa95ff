/*
 * Tests the counting of winnable deals. PlainDealTiles must rebuild the game's own plain deal, and
 * CountWinnable must total the solver's verdicts over a run of seeds whatever the thread count.
 * Percent must round without claiming all or none falsely. WinnableRater must run the count in the
 * background, tagging each report with the ticket of the Start that made it. DealtByTheGame makes
 * the reference deal through Core::BeginGame, and the solver's verdicts on those deals are the
 * expected counts. Cancellation is checked before a count and from inside its progress callback.
 */
#include "engine/winnable_rate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "layouts/layout_file.h"
#include "support/fake_host.h"

namespace tavoru {
namespace {

using testing::FakeHost;
using testing::MapFromRows;

// Two long rows with four tiles straddling them: some deals are won, some lost.
LayoutMap Rows() { return MapFromRows({{"# # # # # # # #", "", "# # # # # # # #"}, {"", "  #   #   #   #"}}); }
// A second small layout; in the count test, both it and Rows must yield some won and some lost
// deals.
LayoutMap Pyramid() {
  return MapFromRows({{"# # # #", "", "# # # #", "", "# # # #"}, {"", " # # #", "", " # # #"}, {"", "", "  # #"}});
}

// The deal the game itself makes for this seed ("Solitaire (Random)").
Core& DealtByTheGame(FakeHost& host, Core& core, const LayoutMap& map, int32_t seed) {
  core.board.layoutMap = map;
  core.options.set(Opt::AnimateTiles, false);
  // Winnable off gives the plain seeded deal rather than one built to be winnable, which is the
  // deal PlainDealTiles and CountWinnable are compared with.
  core.options.set(Opt::Winnable, false);
  core.randomSeed = true;
  core.seed = seed;
  EXPECT_TRUE(core.BeginGame());
  EXPECT_TRUE(host.messages.empty());
  return core;
}

TEST(WinnableRate, DealsExactlyAsTheGame) {
  const LayoutRead traditional = ReadLayFile(std::string(TAVORU_PROGRAM_DIR) + "/Layouts/Traditional.lay");
  ASSERT_TRUE(traditional.ok());
  for (const LayoutMap& map : {Rows(), traditional.map}) {
    // Small seeds and the largest int32 value.
    for (int32_t seed : {1, 2, 77, 1000, 2147483647}) {
      FakeHost host;
      Core core(host);
      DealtByTheGame(host, core, map, seed);
      const std::vector<SolverTile> tiles = PlainDealTiles(map, seed);
      ASSERT_EQ(tiles.size(), static_cast<size_t>(core.board.tilesInLayout));
      for (const SolverTile& t : tiles) ASSERT_EQ(t.pos, core.board.pos(t.number)) << "seed " << seed << " tile " << t.number;
    }
  }
}

// The counts are those of the solver on each deal the game makes, whatever
// the number of threads, run after run.
TEST(WinnableRate, CountsWhatTheSolverFindsOnEachDeal) {
  for (const LayoutMap& map : {Rows(), Pyramid()}) {
    WinnableCounts direct;
    Solver solver;
    // Seeds 5 to 304: the same run CountWinnable is given below, as first seed 5 and 300 deals.
    for (int32_t seed = 5; seed < 5 + 300; ++seed) {
      FakeHost host;
      Core core(host);
      const SolveOutcome o = solver.Solve(DealtByTheGame(host, core, map, seed).board, false).outcome;
      (o == SolveOutcome::Won ? direct.won : o == SolveOutcome::Lost ? direct.lost : direct.unknown)++;
    }
    ASSERT_GT(direct.won, 0);
    ASSERT_GT(direct.lost, 0);
    // Two threads come twice, so the counts must also repeat from run to run.
    for (int threads : {1, 2, 3, 2}) {
      WinnableCounts counted;
      int last = 0, reports = 0;
      std::mutex m;
      // The lock covers calls of the callback from several threads; it must come once per deal,
      // and the highest done reported must be 300.
      const bool complete = CountWinnable(map, 5, 300, threads, nullptr, [&](int done) {
        std::lock_guard lock(m);
        last = std::max(last, done);
        ++reports;
      }, counted);
      EXPECT_TRUE(complete);
      EXPECT_EQ(counted, direct) << threads << " threads";
      EXPECT_EQ(last, 300);
      EXPECT_EQ(reports, 300);
    }
  }
}

TEST(WinnableRate, PercentIsRoundedButNeverClaimsAllOrNothingFalsely) {
  struct Case {
    WinnableCounts c;
    int percent;
  } cases[] = {
      {{970, 28, 2}, 97},   {{965, 35, 0}, 97},  {{964, 36, 0}, 96}, {{1000, 0, 0}, 100},
      {{999, 1, 0}, 99},    {{996, 0, 4}, 99},   {{0, 1000, 0}, 0},  {{1, 999, 0}, 1},
      {{4, 996, 0}, 1},     {{5, 995, 0}, 1},    {{6, 994, 0}, 1},   {{0, 0, 0}, 0},
      {{3, 1, 0}, 75},
  };
  // Rounding is to the nearest over all deals, unknowns included, so 965 of 1000 gives 97. But 996
  // won with 4 unknown stays at 99, and 4 won of 1000 rises to 1, so 100 and 0 mean all and none.
  for (const Case& k : cases)
    EXPECT_EQ(k.c.Percent(), k.percent) << k.c.won << " " << k.c.lost << " " << k.c.unknown;
}

TEST(WinnableRate, ACancelStopsTheCountAtOnce) {
  const LayoutRead traditional = ReadLayFile(std::string(TAVORU_PROGRAM_DIR) + "/Layouts/Traditional.lay");
  ASSERT_TRUE(traditional.ok());
  std::atomic<bool> cancel{true};
  WinnableCounts c;
  // Cancelled before the start: the call returns false and counts no deal.
  EXPECT_FALSE(CountWinnable(traditional.map, 1, 1000, 2, &cancel, nullptr, c));
  EXPECT_EQ(c.deals(), 0);

  // Cancelled from within, after a few deals: the deals in hand are dropped.
  cancel = false;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(CountWinnable(Rows(), 1, 100000, 2, &cancel, [&](int done) {
    if (done >= 20) cancel = true;
  }, c));
  EXPECT_GE(c.deals(), 20);
  EXPECT_LT(c.deals(), 100000);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}

// Reports of the background count, gathered for the test's thread.
struct Reports {
  std::mutex m;
  std::condition_variable cv;
  std::vector<WinnableRater::Report> seen;
  void add(const WinnableRater::Report& r) {
    std::lock_guard lock(m);
    seen.push_back(r);
    cv.notify_all();
  }
  // Waits up to 60 seconds for a finished report of the ticket and copies its counts out; returns
  // false on timeout.
  bool waitFinished(uint64_t ticket, WinnableCounts& out) {
    std::unique_lock lock(m);
    return cv.wait_for(lock, std::chrono::seconds(60), [&] {
      for (const auto& r : seen)
        if (r.ticket == ticket && r.finished) {
          out = r.counts;
          return true;
        }
      return false;
    });
  }
  // Progress and finished reports alike.
  int count(uint64_t ticket) {
    std::lock_guard lock(m);
    int n = 0;
    for (const auto& r : seen) n += r.ticket == ticket;
    return n;
  }
};

TEST(WinnableRater, ANewLayoutReplacesTheCountInHand) {
  const LayoutRead traditional = ReadLayFile(std::string(TAVORU_PROGRAM_DIR) + "/Layouts/Traditional.lay");
  ASSERT_TRUE(traditional.ok());
  WinnableCounts rows, pyramid;
  ASSERT_TRUE(CountWinnable(Rows(), 1, kRateDeals, 2, nullptr, nullptr, rows));
  ASSERT_TRUE(CountWinnable(Pyramid(), 1, kRateDeals, 2, nullptr, nullptr, pyramid));
  Reports reports;
  WinnableRater rater([&](const WinnableRater::Report& r) { reports.add(r); }, 2);
  // The next Start replaces the slow Traditional count before it can finish; each Start gets its
  // own ticket.
  const uint64_t slow = rater.Start(traditional.map);
  const uint64_t first = rater.Start(Rows());
  EXPECT_NE(first, slow);
  WinnableCounts got;
  ASSERT_TRUE(reports.waitFinished(first, got));
  EXPECT_EQ(got, rows);
  // Whatever the replaced count reported came before Start returned.
  const int fromSlow = reports.count(slow);

  // The same rater again, on another layout, and progress on the way.
  const uint64_t second = rater.Start(Pyramid());
  ASSERT_TRUE(reports.waitFinished(second, got));
  EXPECT_EQ(got, pyramid);
  // Progress arrives in bounded steps: from 11 to 101 reports for the ticket, the finished one
  // included.
  EXPECT_GT(reports.count(second), 10);
  EXPECT_LE(reports.count(second), 101);
  EXPECT_EQ(reports.count(slow), fromSlow);
  {
    std::lock_guard lock(reports.m);
    for (const auto& r : reports.seen) EXPECT_FALSE(r.ticket == slow && r.finished);
  }
}

TEST(WinnableRater, NoReportAfterCancelAndAQuickEnd) {
  const LayoutRead traditional = ReadLayFile(std::string(TAVORU_PROGRAM_DIR) + "/Layouts/Traditional.lay");
  ASSERT_TRUE(traditional.ok());
  Reports reports;
  uint64_t ticket;
  {
    WinnableRater rater([&](const WinnableRater::Report& r) { reports.add(r); }, 2);
    ticket = rater.Start(traditional.map);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    rater.Cancel();
    // Taken right after Cancel; no report of that ticket may follow in the next 200 ms.
    const int before = reports.count(ticket);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(reports.count(ticket), before);
    rater.Start(traditional.map);
    // Destroyed while counting: the workers stop at once.
  }
}

}  // namespace
}  // namespace tavoru
