// A layout's winnable rate: how many of its plain deals (games 1 to 1,000,
// dealt as "Solitaire (Random)" deals them) the exact solver clears with the
// normal free rule.  Solved on several threads, one solver each; the counts
// do not depend on how the deals were shared out.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/board.h"
#include "engine/solver.h"

namespace tavoru {

// The deals a rate is taken over: games 1 .. kRateDeals.
inline constexpr int kRateDeals = 1000;

struct WinnableCounts {
  int won = 0, lost = 0, unknown = 0;
  int deals() const { return won + lost + unknown; }
  // The share of won deals in whole percent, rounded to the nearest, but
  // never 100 while a deal is not won nor 0 while one is.  Undecided deals
  // count as not won: the figure is a proven lower bound.
  int Percent() const;
  // The 95 % confidence interval of the winnable share, in percent (Wilson's
  // score interval, which stays inside 0 to 100 near either end).
  struct Interval {
    double low = 0, high = 0;
    double halfWidth() const { return (high - low) / 2; }
  };
  Interval Interval95() const;
  bool operator==(const WinnableCounts&) const = default;
};

// The tiles of the plain deal of game `seed` on this layout, exactly as the
// game deals it.  The layout must be playable (Core::LayoutProblem empty).
std::vector<SolverTile> PlainDealTiles(const LayoutMap& map, int32_t seed);

// Solves games firstSeed .. firstSeed + count - 1 on `threads` threads (0:
// one per core) and counts them.  `progress` (may be empty) hears the number
// of deals solved so far, from any of the threads, never twice with the same
// number.  Returns false, with partial counts, when `cancel` was set first.
bool CountWinnable(const LayoutMap& map, int32_t firstSeed, int count, int threads, const std::atomic<bool>* cancel,
                   const std::function<void(int done)>& progress, WinnableCounts& out,
                   uint64_t nodeLimit = SolveLimits::kDefaultNodes, bool vertical = false);

// The same in the background: worker threads that wait for a layout, each
// keeping its solver between runs.  A new layout cancels the run in hand at
// once; its reports stop.  The owner's thread never waits for a solve.
class WinnableRater {
 public:
  struct Report {
    uint64_t ticket = 0;  // the run's, as Start returned it
    int done = 0, total = kRateDeals;
    bool finished = false;  // `counts` holds the result
    WinnableCounts counts;
  };
  // `report` runs on a worker thread (within Start for a run of no deals):
  // progress now and then (at most about one report per percent, not
  // always in order), then once the finished counts.  It must not call
  // Start or Cancel.
  explicit WinnableRater(std::function<void(const Report&)> report, int threads = 0);
  ~WinnableRater();
  WinnableRater(const WinnableRater&) = delete;
  WinnableRater& operator=(const WinnableRater&) = delete;

  // Starts rating a playable layout; returns the ticket of its reports.
  uint64_t Start(const LayoutMap& map, int deals = kRateDeals);
  // Stops the run in hand; no more reports come for it.
  void Cancel();

 private:
  struct Run;
  void Work();

  std::function<void(const Report&)> report_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::shared_ptr<Run> run_;  // the newest run, null when cancelled
  uint64_t ticket_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

// The worker count of "one per core": at least one.
int RateThreads();

}  // namespace tavoru
