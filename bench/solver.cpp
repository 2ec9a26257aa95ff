// The exact solver on plain deals of "Traditional" (the deal of "Solitaire
// (Random)", not the winnable one): mean and worst time per deal on one
// thread (CPU time of the solving thread, and wall time), the share of deals
// found unwinnable with its 95 % margin, the deals left "unknown", the
// speed-up on several threads, and the time the status line waits for its
// first answer after a move on a full board (CPU time of the process from
// handing the position over to the answer, and wall time; min and median).
//
//   bench_solver [--deals N] [--first-seed S] [--limit NODES] [--jobs J] [--latency-deals M]
//
// Defaults: 2000 deals, 2 threads, 200 moves, so that `make bench` stays
// short; the full measurement is --deals 200000.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <time.h>

#include "engine/core.h"
#include "engine/solver.h"
#include "engine/solver_thread.h"
#include "layouts/layout_file.h"
#include "null_host.h"

namespace {

using namespace tavoru;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// CPU time of this thread or of the whole process, in milliseconds.
double CpuMs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

struct Dealer {
  NullHost host;
  Core core{host};
  explicit Dealer(const LayoutMap& map) {
    core.board.layoutMap = map;
    core.options.set(Opt::AnimateTiles, false);
    core.options.set(Opt::Winnable, false);
    core.randomSeed = true;
  }
  const Board& deal(int32_t seed) {
    core.seed = seed;
    core.BeginGame();
    return core.board;
  }
};

struct Tally {
  long won = 0, lost = 0, unknown = 0;
  void add(SolveOutcome o) { (o == SolveOutcome::Won ? won : o == SolveOutcome::Lost ? lost : unknown)++; }
};

// Wall time of solving seeds 1..deals on `jobs` threads (dealing included).
double RunParallel(const LayoutMap& map, int deals, int jobs) {
  std::atomic<int> next{1};
  const auto start = Clock::now();
  std::vector<std::thread> threads;
  for (int j = 0; j < jobs; ++j)
    threads.emplace_back([&] {
      Dealer dealer(map);
      Solver solver;
      for (int seed; (seed = next.fetch_add(1)) <= deals;) solver.Solve(dealer.deal(seed), false);
    });
  for (auto& t : threads) t.join();
  return Ms(Clock::now() - start);
}

double DealOnly(const LayoutMap& map, int deals) {
  Dealer dealer(map);
  const auto start = Clock::now();
  for (int seed = 1; seed <= deals; ++seed) dealer.deal(seed);
  return Ms(Clock::now() - start);
}

}  // namespace

int main(int argc, char** argv) {
  int deals = 2000, jobs = 2, latencyDeals = 200;
  int32_t firstSeed = 1;
  SolveLimits limits;
  for (int i = 1; i + 1 < argc; ++i) {
    if (!std::strcmp(argv[i], "--first-seed")) firstSeed = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--limit")) limits.nodes = std::max<long long>(1, std::atoll(argv[++i]));
    else
    if (!std::strcmp(argv[i], "--deals")) deals = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--jobs")) jobs = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--latency-deals")) latencyDeals = std::max(1, std::atoi(argv[++i]));
  }
  const LayoutRead layout = ReadLayFile(std::string(TAVORU_PROGRAM_DIR) + "/Layouts/Traditional.lay");
  if (!layout.ok()) {
    std::fprintf(stderr, "Traditional.lay not built\n");
    return 1;
  }

  // One thread, each deal timed alone.
  Dealer dealer(layout.map);
  Solver solver;
  Tally tally;
  double total = 0, worst = 0, cpuTotal = 0, cpuWorst = 0;
  int32_t worstSeed = 0;
  uint64_t nodes = 0, worstNodes = 0;
  std::vector<double> times;
  times.reserve(deals);
  std::vector<int32_t> unknownSeeds;
  const int32_t lastSeed = firstSeed + deals - 1;
  for (int32_t seed = firstSeed; seed <= lastSeed; ++seed) {
    const Board& board = dealer.deal(seed);
    const auto start = Clock::now();
    const double cpuStart = CpuMs(CLOCK_THREAD_CPUTIME_ID);
    const SolveResult r = solver.Solve(board, false, limits);
    if (r.outcome == SolveOutcome::Unknown) unknownSeeds.push_back(seed);
    if ((seed - firstSeed + 1) % 10000 == 0) std::fprintf(stderr, "%d deals solved\n", seed - firstSeed + 1);
    const double cpu = CpuMs(CLOCK_THREAD_CPUTIME_ID) - cpuStart;
    const double ms = Ms(Clock::now() - start);
    cpuTotal += cpu;
    cpuWorst = std::max(cpuWorst, cpu);
    times.push_back(ms);
    total += ms;
    nodes += r.nodes;
    worstNodes = std::max(worstNodes, r.nodes);
    if (ms > worst) worst = ms, worstSeed = seed;
    tally.add(r.outcome);
  }
  std::sort(times.begin(), times.end());
  const double p = static_cast<double>(tally.lost) / (tally.won + tally.lost);
  const double margin = 1.96 * std::sqrt(p * (1 - p) / (tally.won + tally.lost));
  std::printf("solver, one thread, %d plain Traditional deals (seeds %d..%d), node limit %llu\n", deals, firstSeed,
              lastSeed, static_cast<unsigned long long>(limits.nodes));
  std::printf("  CPU time: mean %.4f ms/deal, worst %.2f ms\n", cpuTotal / deals, cpuWorst);
  std::printf("  wall time: mean %.4f ms/deal, median %.4f, 99.9th %.3f, worst %.2f ms (seed %d)\n", total / deals,
              times[times.size() / 2], times[std::min(times.size() - 1, times.size() * 999 / 1000)], worst, worstSeed);
  std::printf("  mean %.0f nodes/deal, worst %llu\n", static_cast<double>(nodes) / deals,
              static_cast<unsigned long long>(worstNodes));
  std::printf("  won %ld lost %ld unknown %ld\n", tally.won, tally.lost, tally.unknown);
  if (!unknownSeeds.empty()) {
    std::printf("  unknown seeds:");
    for (int32_t seed : unknownSeeds) std::printf(" %d", seed);
    std::printf("\n");
  }
  std::printf("  unwinnable %.3f %% +- %.3f %% (95 %%; published reference 2.95 %%)\n", 100 * p, 100 * margin);

  // Several threads against one, on the same deals with dealing included.
  const int share = std::clamp(deals / 4, 1, 2000);
  const double dealMs = DealOnly(layout.map, share);
  const double one = RunParallel(layout.map, share, 1);
  const double many = RunParallel(layout.map, share, jobs);
  std::printf("threads, %d deals (dealing %.4f ms/deal of it): 1 thread %.4f ms/deal, %d threads %.4f ms/deal, speed-up %.2f\n",
              share, dealMs / share, one / share, jobs, many / share, one / many);

  // The status line: from handing a position over to the answer arriving,
  // right after the first move of a full board.
  std::mutex m;
  std::condition_variable cv;
  uint64_t answered = 0;
  SolverThread thread([&](const SolveAnswer& a) {
    std::lock_guard lock(m);
    answered = a.ticket;
    cv.notify_one();
  });
  std::vector<double> latencyWall, latencyCpu;
  for (int32_t seed = 1; seed <= latencyDeals; ++seed) {
    Core& core = dealer.core;
    dealer.deal(seed);
    core.mode = Mode::Solitaire;
    core.IsItFree();
    if (core.movesCount == 0) continue;
    core.Hint();
    core.ChoisitPai(core.hintA);
    core.ChoisitPai(core.hintB);
    const auto start = Clock::now();
    const double cpuStart = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
    const uint64_t ticket = thread.Submit(JobFromCore(core));
    std::unique_lock lock(m);
    cv.wait(lock, [&] { return answered == ticket; });
    latencyCpu.push_back(CpuMs(CLOCK_PROCESS_CPUTIME_ID) - cpuStart);
    latencyWall.push_back(Ms(Clock::now() - start));
  }
  std::fflush(stdout);
  if (latencyCpu.empty()) return 0;
  std::printf("status line: first answer after a move on a full board, %zu deals\n", latencyCpu.size());
  std::printf("  CPU time: min %.3f ms, median %.3f ms, worst %.2f ms\n",
              *std::min_element(latencyCpu.begin(), latencyCpu.end()), Median(latencyCpu),
              *std::max_element(latencyCpu.begin(), latencyCpu.end()));
  std::printf("  wall time: min %.3f ms, median %.3f ms, worst %.2f ms\n",
              *std::min_element(latencyWall.begin(), latencyWall.end()), Median(latencyWall),
              *std::max_element(latencyWall.begin(), latencyWall.end()));
  return 0;
}
