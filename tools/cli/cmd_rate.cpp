#include <chrono>
#include <cstdio>

#include "cli_host.h"
#include "command.h"
#include "engine/winnable_rate.h"

namespace tavoru::cli {

namespace {

int RunRate(const Args& args) {
  ArgReader r(args);
  const int count = static_cast<int>(r.intOption("--count", kRateDeals, 1, 10'000'000));
  const int jobs = static_cast<int>(r.intOption("--jobs", 0, 0, 256));
  const auto pos = r.positional();
  if (pos.size() != 1) Fail("expected one LAYOUT_FILE");
  CliHost host;
  Core core(host);
  LoadLayoutOrFail(core, pos[0]);
  const auto start = std::chrono::steady_clock::now();
  WinnableCounts c;
  CountWinnable(core.board.layoutMap, 1, count, jobs, nullptr, nullptr, c);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("deals %d won %d lost %d unknown %d winnable %d %% ms-per-deal %.4f\n", c.deals(), c.won, c.lost,
              c.unknown, c.Percent(), ms / c.deals());
  return 0;
}

}  // namespace

TAVORU_CLI_COMMAND("rate",
                   "  rate LAYOUT_FILE [--count K] [--jobs J]\n"
                   "      The layout's winnable rate as the layout chooser shows it: games 1 to K\n"
                   "      (1000) dealt as 'deal' deals them and solved exactly on J threads (one\n"
                   "      per core):  'deals K won W lost L unknown U winnable P % ms-per-deal X'.",
                   RunRate);

}  // namespace tavoru::cli
