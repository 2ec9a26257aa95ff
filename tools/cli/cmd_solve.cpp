/*
 * Runs the solve sub-command: it deals K consecutive seeds of one layout and runs the exact solver
 * on each, with a node limit beyond which a deal counts as unknown. The layout and the first deal
 * are tried once on the main thread, so bad input fails before any worker starts. Up to J threads,
 * the main one included, then take deal indices from a shared atomic counter, each with its own
 * host, core and solver. Results go into slots by index, so the output lists seeds in order
 * whatever the thread timing, followed by a summary line of counts and mean time.
 */
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

#include "cli_host.h"
#include "command.h"
#include "engine/solver.h"

namespace tavoru::cli {

namespace {

struct SolveArgs {
  std::string layout;
  int32_t seed = 0;
  int64_t count = 1;
  bool winnable = false, vertical = false;
  int jobs = 1;
  uint64_t limit = SolveLimits::kDefaultNodes;
};

SolveArgs ParseSolveArgs(const Args& args) {
  ArgReader r(args);
  SolveArgs s;
  std::string seed;
  if (!r.option("--seed", seed)) Fail("missing --seed N");
  s.seed = static_cast<int32_t>(ParseInt(seed, "--seed", 0, 2147483647));
  s.count = r.intOption("--count", 1, 1, 100'000'000);
  // With --seed 2147483600 --count 100 the last seed would be 2147483699, past int32_t, so it is
  // refused. The sum is computed in int64_t because count is int64_t.
  if (s.seed + s.count - 1 > 2147483647LL) Fail("--count goes past the largest seed 2147483647");
  s.winnable = r.flag("--winnable");
  s.vertical = r.flag("--vertical");
  s.jobs = static_cast<int>(r.intOption("--jobs", 1, 1, 256));
  // The current default is passed as intOption's default, so an absent --limit keeps
  // kDefaultNodes. Given values must be 1 to 2^40.
  s.limit = static_cast<uint64_t>(r.intOption("--limit", static_cast<long long>(s.limit), 1, 1LL << 40));
  const auto pos = r.positional();
  if (pos.size() != 1) Fail("expected one LAYOUT_FILE");
  s.layout = pos[0];
  return s;
}

std::string Verdict(int64_t seed, const SolveResult& r) {
  std::string line = std::to_string(seed);
  switch (r.outcome) {
    case SolveOutcome::Won:
      line += " won";
      // A win appends the solver's line, each pair as its two numbers in order.
      for (auto [a, b] : r.line) line += " " + std::to_string(a) + " " + std::to_string(b);
      break;
    case SolveOutcome::Lost:
      line += " lost";
      break;
    case SolveOutcome::Unknown:
      line += " unknown";
      break;
  }
  return line;
}

int RunSolve(const Args& args) {
  const SolveArgs s = ParseSolveArgs(args);
  {
    // Bad layouts are refused here, before any worker starts.
    CliHost host;
    Core core(host);
    LoadLayoutOrFail(core, s.layout);
    DealOrFail(core, s.seed, s.winnable);
  }
  const auto start = std::chrono::steady_clock::now();
  // One slot per deal, written only by the thread that took that index, so no lock is needed and
  // the output stays in seed order.
  std::vector<SolveOutcome> outcomes(s.count);
  std::vector<std::string> lines(s.count);
  std::atomic<int64_t> next{0};
  auto work = [&] {
    CliHost host;
    Core core(host);
    LoadLayoutOrFail(core, s.layout);
    Solver solver;
    SolveLimits limits;
    limits.nodes = s.limit;
    // fetch_add hands out each index exactly once, and a thread stops as soon as it draws an index
    // at or past count.
    for (int64_t k; (k = next.fetch_add(1)) < s.count;) {
      DealOrFail(core, static_cast<int32_t>(s.seed + k), s.winnable);
      const SolveResult r = solver.Solve(core.board, s.vertical, limits);
      outcomes[k] = r.outcome;
      lines[k] = Verdict(s.seed + k, r);
    }
  };
  // Never more threads than deals. The main thread counts as one of them, so jobs - 1 are spawned.
  const int jobs = static_cast<int>(std::min<int64_t>(s.jobs, s.count));
  std::vector<std::thread> workers;
  for (int j = 1; j < jobs; ++j) workers.emplace_back(work);
  work();
  for (auto& w : workers) w.join();
  // The timing starts after the checking deal, so it covers the solving and excludes argument
  // parsing and output.
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

  int64_t won = 0, lost = 0, unknown = 0;
  for (SolveOutcome o : outcomes) (o == SolveOutcome::Won ? won : o == SolveOutcome::Lost ? lost : unknown)++;
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  char summary[160];
  // ms-per-deal is the total wall time divided by the deal count, not the summed thread time.
  std::snprintf(summary, sizeof summary, "deals %lld won %lld lost %lld unknown %lld ms-per-deal %.4f\n",
                static_cast<long long>(s.count), static_cast<long long>(won), static_cast<long long>(lost),
                static_cast<long long>(unknown), ms / static_cast<double>(s.count));
  std::cout << out << summary;
  return 0;
}

}  // namespace

TAVORU_CLI_COMMAND("solve",
                   "  solve LAYOUT_FILE --seed N [--count K] [--winnable] [--vertical] [--jobs J] [--limit NODES]\n"
                   "      Deals the games N to N+K-1 as 'deal' does and solves each exactly:\n"
                   "      'N won A B ...' (a winning line, pair by pair), 'N lost' or 'N unknown'\n"
                   "      (the search passed NODES positions), then 'deals K won W lost L unknown U\n"
                   "      ms-per-deal X' (wall time over all deals).  --vertical solves with the\n"
                   "      free rule of \"Vertical Variation\"; --jobs solves on J threads.",
                   RunSolve);

}  // namespace tavoru::cli
