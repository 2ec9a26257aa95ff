/*
 * Rates layouts by how many of their numbered deals can be won. Without --all, RunRate rates one
 * file with RunOne, which prints one summary line timed by wall clock. With --all, RunAll rates
 * the given files, or every listed layout, times each one by process CPU time, sorts them by
 * winnable share and prints a table or CSV. Each layout is counted by CountWinnable over games 1
 * to count, with the default node limit.
 */
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "cli_host.h"
#include "command.h"
#include "engine/winnable_rate.h"
#include "layouts/layout_chooser.h"
#include "layouts/layout_file.h"
#include "persist/startup.h"

namespace tavoru::cli {

namespace {

namespace fs = std::filesystem;

int RunOne(const std::string& path, int count, int jobs, bool vertical) {
  CliHost host;
  Core core(host);
  LoadLayoutOrFail(core, path);
  const auto start = std::chrono::steady_clock::now();
  WinnableCounts c;
  CountWinnable(core.board.layoutMap, 1, count, jobs, nullptr, nullptr, c, SolveLimits::kDefaultNodes, vertical);
  // This is wall-clock time, so with several jobs, ms-per-deal is the elapsed time divided by the
  // deals, not the CPU time spent.
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("deals %d won %d lost %d unknown %d winnable %d %% ms-per-deal %.4f\n", c.deals(), c.won, c.lost,
              c.unknown, c.Percent(), ms / c.deals());
  return 0;
}

struct RatedLayout {
  std::string name;
  int tiles = 0;
  WinnableCounts counts;
  double cpuMsPerDeal = 0;
  // An empty count gives 0 rather than dividing by zero. Only won deals count toward the share.
  double percent() const { return counts.deals() ? 100.0 * counts.won / counts.deals() : 0; }
};

// This is the CPU time of the whole process, all threads together, in milliseconds; with several
// jobs it can exceed the elapsed time.
double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Every layout of the Layouts folders, as the Layout menu lists them:
// {list name, file}.
std::vector<std::pair<std::string, std::string>> ListedLayouts() {
  const ProgramDirs dirs = FindProgramDirs(ExecutableDir());
  const ResourceLists lists = ScanAll(dirs.program, false, dirs.data);
  CliHost host;
  Core core(host);
  core.programDir = dirs.program;
  core.dataDir = dirs.data;
  std::vector<std::pair<std::string, std::string>> out;
  // LayoutFileOf needs programDir and dataDir on a core to map a list name to its file, which is
  // why a throwaway host and core are built here.
  for (const std::string& name : lists.layouts) out.emplace_back(name, LayoutFileOf(core, name));
  return out;
}

std::string CsvField(const std::string& s) {
  // A field holding a comma, a quote or a line break is quoted, with inner quotes doubled: a"b,c
  // becomes "a""b,c".
  if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
  std::string q = "\"";
  for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

void PrintTable(const std::vector<RatedLayout>& rated, bool csv) {
  if (csv) {
    std::printf("name,tiles,winnable_percent,ci95_low,ci95_high,won,lost,unknown,deals,cpu_ms_per_deal\n");
    for (const RatedLayout& r : rated) {
      const auto ci = r.counts.Interval95();
      std::printf("%s,%d,%.3f,%.3f,%.3f,%d,%d,%d,%d,%.4f\n", CsvField(r.name).c_str(), r.tiles, r.percent(), ci.low,
                  ci.high, r.counts.won, r.counts.lost, r.counts.unknown, r.counts.deals(), r.cpuMsPerDeal);
    }
    return;
  }
  // The name column is as wide as the longest name, and at least the 6 characters of 'Layout'.
  size_t width = 6;
  for (const RatedLayout& r : rated) width = std::max(width, r.name.size());
  std::printf("%-*s  Tiles  Winnable   95 %% interval      Deals   ms/deal\n", static_cast<int>(width), "Layout");
  for (const RatedLayout& r : rated) {
    const auto ci = r.counts.Interval95();
    std::printf("%-*s  %5d  %6.2f %%   %6.2f - %6.2f %%  %7d  %8.3f\n", static_cast<int>(width), r.name.c_str(), r.tiles,
                r.percent(), ci.low, ci.high, r.counts.deals(), r.cpuMsPerDeal);
  }
}

int RunAll(const std::vector<std::string>& files, int count, int jobs, bool vertical, bool csv) {
  std::vector<std::pair<std::string, std::string>> layouts;
  if (files.empty()) {
    layouts = ListedLayouts();
  } else {
    for (const std::string& f : files) {
      std::string name = fs::path(f).filename().string();
      // 'Easy.lay' is listed as 'Easy', while a name that IsShpName accepts keeps its full file
      // name.
      if (!IsShpName(name) && name.size() > 4 && name.compare(name.size() - 4, 4, ".lay") == 0) name.resize(name.size() - 4);
      layouts.emplace_back(name, f);
    }
  }
  std::vector<RatedLayout> rated;
  for (const auto& [name, path] : layouts) {
    const LayoutRead read = IsShpName(path) ? ReadShpFile(path) : ReadLayFile(path);
    if (!read.ok()) {
      const std::string why =
          read.status == LayoutRead::Status::UnknownHeader ? path + ": not a layout file" : read.error;
      // A file named on the command line must be there; a folder may hold
      // a stray file.
      if (!files.empty()) Fail(why);
      std::fprintf(stderr, "tavoru-cli: %s\n", why.c_str());
      continue;
    }
    CliHost host;
    Core core(host);
    // A layout the core would refuse is reported and skipped, even when it was named on the
    // command line.
    if (const std::string problem = core.LayoutProblem(read.map); !problem.empty()) {
      std::fprintf(stderr, "tavoru-cli: %s: %s\n", path.c_str(), problem.c_str());
      continue;
    }
    RatedLayout r;
    r.name = name;
    r.tiles = read.map.count();
    const double cpu = ProcessCpuMs();
    CountWinnable(read.map, 1, count, jobs, nullptr, nullptr, r.counts, SolveLimits::kDefaultNodes, vertical);
    // The divisor is at least 1, so a run with no deals cannot divide by zero.
    r.cpuMsPerDeal = (ProcessCpuMs() - cpu) / std::max(1, r.counts.deals());
    rated.push_back(std::move(r));
  }
  // Layouts are sorted by highest share first; equal shares are ordered by LayoutNameLess on the
  // name.
  std::stable_sort(rated.begin(), rated.end(), [](const RatedLayout& a, const RatedLayout& b) {
    if (a.percent() != b.percent()) return a.percent() > b.percent();
    return LayoutNameLess(a.name, b.name);
  });
  PrintTable(rated, csv);
  return 0;
}

int RunRate(const Args& args) {
  ArgReader r(args);
  const bool all = r.flag("--all");
  const bool vertical = r.flag("--vertical");
  const bool csv = r.flag("--csv");
  // count defaults to kRateDeals and may range from 1 to 10,000,000. jobs ranges from 0 to 256 and
  // defaults to 0, which the usage text describes as one thread per core.
  const int count = static_cast<int>(r.intOption("--count", kRateDeals, 1, 10'000'000));
  const int jobs = static_cast<int>(r.intOption("--jobs", 0, 0, 256));
  const auto pos = r.positional();
  if (all) return RunAll(pos, count, jobs, vertical, csv);
  // --csv is accepted only together with --all.
  if (csv) Fail("--csv goes with --all");
  if (pos.size() != 1) Fail("expected one LAYOUT_FILE (or --all)");
  return RunOne(pos[0], count, jobs, vertical);
}

}  // namespace

TAVORU_CLI_COMMAND("rate",
                   "  rate LAYOUT_FILE [--count K] [--jobs J] [--vertical]\n"
                   "      The layout's winnable rate as the layout chooser shows it: games 1 to K\n"
                   "      (1000) dealt as 'deal' deals them and solved exactly on J threads (one\n"
                   "      per core):  'deals K won W lost L unknown U winnable P % ms-per-deal X'.\n"
                   "      --vertical solves them under the Vertical Variation.\n"
                   "  rate --all [LAYOUT_FILE...] [--count K] [--jobs J] [--vertical] [--csv]\n"
                   "      The same for every layout of the Layouts folders (or the files given),\n"
                   "      as a table sorted by rate, highest first: name, tiles, winnable share,\n"
                   "      its 95 % confidence interval (undecided deals count as not won), deals,\n"
                   "      and the mean solve time in CPU milliseconds per deal.  --csv: the same\n"
                   "      as comma-separated values with a header line.",
                   RunRate);

}  // namespace tavoru::cli
