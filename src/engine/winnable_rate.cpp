/*
 * Counts won, lost and undecided plain deals of a layout on several threads and turns the counts
 * into a percent and an interval. DealShare hands out game numbers through an atomic counter, so
 * each deal is solved once by whichever thread draws it. CountWinnable runs it on helper threads
 * plus the caller's. WinnableRater keeps workers waiting for a shared Run. Start replaces that Run
 * and Cancel drops it, and reports go out only while their run is still current.
 */
#include "engine/winnable_rate.h"

#include <algorithm>
#include <cmath>

#include "engine/core.h"

namespace tavoru {

int WinnableCounts::Percent() const {
  const int n = deals();
  if (n <= 0) return 0;
  // Integer rounding: won 1 of 200 gives (200 + 200) / 400 = 1, and won 199 of 200 gives 100,
  // which the next line turns into 99.
  int p = static_cast<int>((200LL * won + n) / (2LL * n));  // rounded half up
  if (p == 100 && won < n) p = 99;
  if (p == 0 && won > 0) p = 1;
  return p;
}

WinnableCounts::Interval WinnableCounts::Interval95() const {
  const double n = deals();
  if (n <= 0) return {0, 100};
  constexpr double z = 1.959963984540054;
  const double p = won / n, z2n = z * z / n;
  // Wilson's score interval with z for 95 %. For 0 won of 10, z2n is 0.384, the centre is 0.139
  // and the half is 0.139, so the interval runs from 0 to about 27.8.
  const double centre = (p + z2n / 2) / (1 + z2n);
  const double half = z / (1 + z2n) * std::sqrt(p * (1 - p) / n + z2n / (4 * n));
  return {std::max(0.0, centre - half) * 100, std::min(1.0, centre + half) * 100};
}

std::vector<SolverTile> PlainDealTiles(const LayoutMap& map, int32_t seed) {
  Board board;
  board.layoutMap = map;
  // The deal is cut to at most kMaxTiles tiles.
  board.tilesInLayout = std::min(board.prepareFromMap(map), kMaxTiles);
  RandomGen rng;
  // The seed is the whole RNG state, so a game number deals the same tiles every time.
  rng.state = static_cast<uint32_t>(seed);
  PlainDealOnto(board, rng);
  return TilesOnBoard(board);
}

// hardware_concurrency may return 0; the clamp gives 1 to 64.
int RateThreads() { return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 64u)); }

namespace {

// The deals of one count, shared out one at a time to whichever thread asks.
struct DealShare {
  LayoutMap map;
  int32_t firstSeed = 1;
  int count = 0;
  uint64_t nodes = SolveLimits::kDefaultNodes;
  bool vertical = false;
  const std::atomic<bool>* cancel = nullptr;
  std::atomic<int> next{0}, done{0}, won{0}, lost{0}, unknown{0};

  bool cancelled() const { return cancel && cancel->load(std::memory_order_relaxed); }
  WinnableCounts counts() const { return {won.load(), lost.load(), unknown.load()}; }

  // Solves deals until none is left or the count is cancelled; `solved`
  // hears the number of deals solved so far after each one.
  void Work(Solver& solver, const std::function<void(int)>& solved) {
    SolveLimits limits;
    limits.nodes = nodes;
    limits.cancel = cancel;
    // fetch_add gives each index to exactly one thread; a thread drawing an index at or past count
    // stops.
    for (int k; !cancelled() && (k = next.fetch_add(1)) < count;) {
      const SolveOutcome o = solver.Solve(PlainDealTiles(map, firstSeed + k), vertical, limits).outcome;
      if (cancelled()) return;  // the answer may be the cancel's "unknown"
      (o == SolveOutcome::Won ? won : o == SolveOutcome::Lost ? lost : unknown).fetch_add(1);
      // Each call gets its own number, so progress never hears the same count twice.
      const int d = done.fetch_add(1) + 1;
      if (solved) solved(d);
    }
  }
};

}  // namespace

bool CountWinnable(const LayoutMap& map, int32_t firstSeed, int count, int threads, const std::atomic<bool>* cancel,
                   const std::function<void(int done)>& progress, WinnableCounts& out, uint64_t nodeLimit,
                   bool vertical) {
  DealShare share;
  share.map = map;
  share.firstSeed = firstSeed;
  share.count = std::max(count, 0);
  share.nodes = nodeLimit;
  share.vertical = vertical;
  share.cancel = cancel;
  if (threads <= 0) threads = RateThreads();
  // At least one thread and no more than there are deals.
  threads = std::clamp(threads, 1, std::max(share.count, 1));
  auto work = [&] {
    Solver solver;
    share.Work(solver, progress);
  };
  std::vector<std::thread> helpers;
  for (int t = 1; t < threads; ++t) helpers.emplace_back(work);
  // The caller's thread works too, which is why only threads - 1 helpers are started.
  work();
  for (std::thread& t : helpers) t.join();
  out = share.counts();
  // False when cancelled, or when some deal went uncounted.
  return !share.cancelled() && out.deals() == share.count;
}

// ---- in the background ----------------------------------------------------------------

struct WinnableRater::Run {
  uint64_t ticket = 0;
  std::atomic<bool> cancel{false};
  DealShare share;
};

WinnableRater::WinnableRater(std::function<void(const Report&)> report, int threads) : report_(std::move(report)) {
  if (threads <= 0) threads = RateThreads();
  for (int t = 0; t < threads; ++t) threads_.emplace_back([this] { Work(); });
}

WinnableRater::~WinnableRater() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    if (run_) run_->cancel = true;
    run_.reset();
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

uint64_t WinnableRater::Start(const LayoutMap& map, int deals) {
  auto run = std::make_shared<Run>();
  run->share.map = map;
  run->share.count = std::max(deals, 0);
  run->share.cancel = &run->cancel;
  uint64_t ticket;
  {
    std::lock_guard lock(mutex_);
    // The old run's workers see its cancel flag, then the changed ticket draws them to the new
    // run.
    if (run_) run_->cancel = true;
    ticket = run->ticket = ++ticket_;
    run_ = run;
  }
  wake_.notify_all();
  // With no deals, no worker ever calls solved, so the final report has to be sent here.
  if (run->share.count == 0) {
    // Nothing to solve: the answer is there at once.
    std::lock_guard lock(mutex_);
    if (run_ == run) {
      report_(Report{ticket, 0, 0, true, {}});
      run_.reset();
    }
  }
  return ticket;
}

void WinnableRater::Cancel() {
  std::lock_guard lock(mutex_);
  if (run_) run_->cancel = true;
  run_.reset();
}

void WinnableRater::Work() {
  Solver solver;
  uint64_t last = 0;  // the newest run this thread has worked on
  for (;;) {
    std::shared_ptr<Run> run;
    {
      std::unique_lock lock(mutex_);
      // A worker waits for a ticket it has not worked on, so a run whose deals are all handed out
      // is not taken again.
      wake_.wait(lock, [&] { return stopping_ || (run_ && run_->ticket != last); });
      if (stopping_) return;
      run = run_;
      last = run->ticket;
    }
    DealShare& share = run->share;
    const int total = share.count;
    share.Work(solver, [&](int done) {
      const bool finished = done == total;
      // About one report per percent, and the last one.
      if (!finished && done * 100LL / total == (done - 1) * 100LL / total) return;
      std::lock_guard lock(mutex_);
      // Reports stop the moment the run is replaced or cancelled.
      if (run_ != run) return;
      report_(Report{run->ticket, done, total, finished, finished ? share.counts() : WinnableCounts{}});
      // Clearing run_ makes the finished report the last one for this run.
      if (finished) run_.reset();
    });
  }
}

}  // namespace tavoru
