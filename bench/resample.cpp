// Resampling benchmarks: the stretched background cases, Lanczos3 on tile
// faces and the whole tile sheet at 1920 x 1080, each set beside a plain
// 1920 x 1080 frame copy measured in the same run.  The table at the end gives
// every benchmark's time as a multiple of that copy.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "graphics/picture_file.h"
#include "graphics/resample.h"
#include "graphics/tileset.h"

namespace {

using namespace tavoru;

Picture Pattern(int width, int height) {
  Picture pic(width, height);
  uint32_t state = 12345;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      state = state * 134775813u + 1u;
      const int grain = static_cast<int>(state >> 28);
      pic.setPixel(x, y, Rgb((x * 7 + grain) & 255, (y * 5 + grain) & 255, ((x ^ y) + grain) & 255));
    }
  return pic;
}

// The default tileset when the content has been built, else a pattern of the
// same shape (9 x 5 cells of 64 x 80).
const Picture& Tileset() {
  static const Picture file = [] {
    const std::string path = std::string(TAVORU_PROGRAM_DIR) + "/Tilesets/Ivory.bmp";
    if (std::filesystem::exists(path))
      if (PictureResult r = LoadPicture(path); r.ok()) return r.picture;
    return Pattern(9 * 64, 5 * 80);
  }();
  return file;
}

void BM_FrameCopy_1920x1080(benchmark::State& state) {
  const Picture src = Pattern(1920, 1080);
  Picture dst(1920, 1080);
  for (auto _ : state) {
    Blit(dst, 0, 0, src);
    benchmark::DoNotOptimize(dst.bits());
  }
}
BENCHMARK(BM_FrameCopy_1920x1080)->Unit(benchmark::kMillisecond);

void RunStretch(benchmark::State& state, int sw, int sh, int tw, int th, FilterIndex f, ResamplePath path) {
  const Picture src = Pattern(sw, sh);
  const ResampleFilter& filter = Filter(f);
  Picture dst(tw, th);
  for (auto _ : state) {
    // Contributor lists included, as a background rebuild pays for them.
    const Resampler r(sw, sh, tw, th, filter.weight, filter.support);
    benchmark::DoNotOptimize(r.apply(src, dst, path));
  }
}

void BM_Stretch_Triangle_1024x768_to_1920x1080(benchmark::State& state) {
  RunStretch(state, 1024, 768, 1920, 1080, FilterIndex::Triangle, ResamplePath::Fastest);
}
BENCHMARK(BM_Stretch_Triangle_1024x768_to_1920x1080)->Unit(benchmark::kMillisecond);

void BM_Stretch_Mitchell_2560x1920_to_1280x960(benchmark::State& state) {
  RunStretch(state, 2560, 1920, 1280, 960, FilterIndex::Mitchell, ResamplePath::Fastest);
}
BENCHMARK(BM_Stretch_Mitchell_2560x1920_to_1280x960)->Unit(benchmark::kMillisecond);

void BM_Stretch_Mitchell_2560x1920_to_1280x960_Portable(benchmark::State& state) {
  RunStretch(state, 2560, 1920, 1280, 960, FilterIndex::Mitchell, ResamplePath::Portable);
}
BENCHMARK(BM_Stretch_Mitchell_2560x1920_to_1280x960_Portable)->Unit(benchmark::kMillisecond);

void BM_Stretch_Lanczos3_1024x768_to_1920x1080(benchmark::State& state) {
  RunStretch(state, 1024, 768, 1920, 1080, FilterIndex::Lanczos3, ResamplePath::Fastest);
}
BENCHMARK(BM_Stretch_Lanczos3_1024x768_to_1920x1080)->Unit(benchmark::kMillisecond);

// The 43 faces of a 64 x 80 tileset scaled to the tiles of a 1920 x 1080
// board (86 x 108), one Stretch call each as a caller without a shared
// Resampler would make them.
void BM_Stretch_Lanczos3_43TileFaces(benchmark::State& state) {
  const TileSize size = ComputeTileSize(Tileset().width(), Tileset().height(), 1920, 1080, TilesetOptions{});
  std::vector<Picture> faces;
  for (int p = 1; p <= kTileBack; ++p) faces.push_back(SourcePicture(Tileset(), p, size));
  Picture out(size.tileWidth, size.tileHeight);
  for (auto _ : state)
    for (const Picture& face : faces) benchmark::DoNotOptimize(Stretch(face, out, Filter(FilterIndex::Lanczos3)));
}
BENCHMARK(BM_Stretch_Lanczos3_43TileFaces)->Unit(benchmark::kMillisecond);

void BM_ChangeTexture_1920x1080_HighQuality(benchmark::State& state) {
  TilesetOptions options;  // high quality, labels, cool borders: the defaults
  TilesetSheets sheets;
  for (auto _ : state) benchmark::DoNotOptimize(ChangeTexture(Tileset(), 1920, 1080, options, sheets));
}
BENCHMARK(BM_ChangeTexture_1920x1080_HighQuality)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's CPU time for the ratio table: on a shared machine
// it says more than the wall clock, and everything here is single-threaded.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && !r.error_occurred) times_[r.benchmark_name()] = r.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintRatios() const {
    const auto reference = times_.find("BM_FrameCopy_1920x1080");
    if (reference == times_.end() || reference->second <= 0) return;
    std::printf("\nCPU time as a multiple of one 1920 x 1080 frame copy (%.3f ms):\n", reference->second);
    for (const auto& [name, time] : times_)
      if (name != reference->first) std::printf("  %-55s %8.1f x\n", name.c_str(), time / reference->second);
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  EnsureTextRendering();  // the tile labels
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
