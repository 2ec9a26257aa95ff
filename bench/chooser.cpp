// Opening the layout chooser's thumbnail view: every layout file read, its
// free tiles counted and its miniature drawn, for the shipped layouts (46)
// topped up to 50, over plain purple and over a shrunk board background.
// The window draws only the thumbnails in sight; this is the worst case of
// drawing them all.  CPU time per opening, with the minimum and median of
// the repetitions.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core.h"
#include "graphics/layout_preview.h"
#include "graphics/picture_file.h"
#include "layouts/layout_chooser.h"
#include "null_host.h"

namespace {

using namespace tavoru;
namespace fs = std::filesystem;

struct Shipped {
  NullHost host;
  Core core{host};
  MiniTiles tiles;
  Shipped() {
    core.programDir = std::string(TAVORU_PROGRAM_DIR) + "/";
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(core.programDir + "Layouts", ec))
      if (e.path().extension() == ".lay") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    // Fifty entries: the shipped ones, then the first ones again.
    for (size_t i = 0; !names.empty() && core.layoutNames.size() <= 50; ++i)
      core.layoutNames.push_back(names[i % names.size()]);
    const std::string dir = std::string(TAVORU_PROGRAM_DIR) + "/../resources/pictures/";
    const PictureResult a = LoadPicture(dir + "minitile1.bmp"), b = LoadPicture(dir + "minitile2.bmp");
    if (a.ok() && b.ok()) tiles = MiniTiles::From(a.picture, b.picture);
  }
};

Shipped& Data() {
  static Shipped s;
  return s;
}

void OpenThumbnails(benchmark::State& state) {
  Shipped& s = Data();
  if (s.core.layoutCount() < 1 || !s.tiles.ok()) {
    state.SkipWithError("build the program directory first (make run)");
    return;
  }
  const bool withBackground = state.range(0) != 0;
  const Picture board(960, 640, Rgb(30, 90, 40));
  for (auto _ : state) {
    const Picture background = PreviewBackground(withBackground ? board : Picture());
    Picture out;
    for (int k = 1; k <= s.core.layoutCount(); ++k) {
      const LayoutPreviewInfo info = ReadLayoutPreview(s.core, s.core.layoutNames[k]);
      DrawLayoutPreview(out, background, info.map, s.tiles);
      benchmark::DoNotOptimize(out.bits());
    }
  }
  state.counters["layouts"] = s.core.layoutCount();
}

double Min(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

BENCHMARK(OpenThumbnails)
    ->ArgName("background")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Repetitions(9)
    ->ComputeStatistics("min", Min)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
