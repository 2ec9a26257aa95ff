// Resident memory of the solver's work as the window does it: every shipped
// layout rated in the background (the winnable line and the chooser), on
// the window's threads.  Prints the resident size at the start, at its
// highest while the work runs, and after the work has been idle for a few
// seconds: what is still held then is held for nothing.
//
//   bench_solver_memory [--deals N] [--idle SECONDS]
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core.h"
#include "engine/winnable_rate.h"
#include "layouts/layout_file.h"

namespace {

using namespace tavoru;

long ResidentKb() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

std::atomic<long> peak{0};
void Sample() { peak = std::max(peak.load(), ResidentKb()); }

}  // namespace

int main(int argc, char** argv) {
  int deals = 200;
  double idle = 3;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--deals")) deals = std::atoi(argv[i + 1]);
    if (!std::strcmp(argv[i], "--idle")) idle = std::atof(argv[i + 1]);
  }
  // As the window sets it (app/main.cpp).
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  const long start = ResidentKb();
  std::atomic<bool> sampling{true};
  std::thread sampler([&] {
    while (sampling) {
      Sample();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });

  std::vector<LayoutMap> maps;
  for (const auto& e : std::filesystem::directory_iterator(TAVORU_PROGRAM_DIR "/Layouts")) {
    const std::string p = e.path().string();
    const LayoutRead r = p.ends_with(".lay") ? ReadLayFile(p) : ReadShpFile(p);
    if (r.ok()) maps.push_back(r.map);
  }
  std::sort(maps.begin(), maps.end(), [](const LayoutMap& a, const LayoutMap& b) { return a.cells < b.cells; });

  // The winnable line: each layout rated in turn, as the player picks them.
  {
    std::mutex m;
    std::condition_variable cv;
    bool finished = false;
    WinnableRater rater([&](const WinnableRater::Report& r) {
      if (!r.finished) return;
      std::lock_guard lock(m);
      finished = true;
      cv.notify_all();
    });
    for (const LayoutMap& map : maps) {
      {
        std::lock_guard lock(m);
        finished = false;
      }
      rater.Start(map, deals);
      std::unique_lock lock(m);
      cv.wait(lock, [&] { return finished; });
    }
    const long ratedPeak = peak;
    std::this_thread::sleep_for(std::chrono::duration<double>(idle));
    std::printf("rating %zu layouts x %d deals: start %ld KB, peak %ld KB, idle after %g s %ld KB\n", maps.size(),
                deals, start, ratedPeak, idle, ResidentKb());
  }

  sampling = false;
  sampler.join();
  std::printf("at the end: %ld KB\n", ResidentKb());
  return 0;
}
