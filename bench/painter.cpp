// 2D board painting at 1920 x 1080: a full repaint of a 144-tile board with
// shadows, the repaint of one tile's neighbourhood and one tick of a removal
// flight, each beside a plain copy of a 1920 x 1080 frame.  The counter
// "frames" is the time of one operation in frame copies, measured in the
// same run (target for the full repaint: at most 6).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "null_host.h"
#include "engine/core.h"
#include "graphics/animations.h"
#include "graphics/background.h"
#include "graphics/board_painter.h"
#include "graphics/picture_file.h"
#include "graphics/tileset.h"

namespace {

using namespace tavoru;

constexpr int kWidth = 1920, kHeight = 1080;

// The shipped tileset when it has been built, else a picture of the same
// shape: the painter only copies cells, so their content does not matter.
Picture TilesetFile() {
  const PictureResult r = LoadPicture(std::string(TAVORU_PROGRAM_DIR) + "/Tilesets/Ivory.bmp");
  if (r.ok()) return r.picture;
  Picture p(9 * 80, 5 * 100);
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x) p.setPixel(x, y, Rgb(x * 7, y * 5, (x ^ y) & 0xFF));
  return p;
}

// 144 places on three layers: 12 x 8, 6 x 6 and 4 x 3 tiles, so that the
// upper layers cast shadows on the lower ones.
LayoutMap Pyramid() {
  LayoutMap m;
  for (int x = 6; x <= 28; x += 2)
    for (int y = 3; y <= 17; y += 2) m.set(x, y, 1, 1);
  for (int x = 12; x <= 22; x += 2)
    for (int y = 5; y <= 15; y += 2) m.set(x, y, 2, 1);
  for (int x = 14; x <= 20; x += 2)
    for (int y = 7; y <= 11; y += 2) m.set(x, y, 3, 1);
  return m;
}

struct Scene {
  NullHost host;
  Core core{host};
  BoardPainter painter;
  bool ok = false;

  Scene() {
    painter.setSize(kWidth, kHeight);
    TilesetOptions t;
    t.highQuality = false;
    if (!ChangeTexture(TilesetFile(), kWidth, kHeight, t, painter.sheets())) return;
    painter.backImage() = SolidBackground(kDefaultSolidColor, kWidth, kHeight, true);
    core.boardWidth = kWidth;
    core.boardHeight = kHeight;
    painter.sheets().applyTo(core.geo);
    core.board.layoutMap = Pyramid();
    core.randomSeed = true;
    core.seed = 1;
    core.options.set(Opt::Shadows, true);
    core.options.set(Opt::AnimateTiles, false);
    ok = core.BeginGame() && core.board.tilesInLayout == kMaxTiles;
  }
};

// CPU time of this thread: the machine is shared, and wall time counts the
// other programs too.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

double SecondsPerFrameCopy() {
  Picture a(kWidth, kHeight, Rgb(1, 2, 3)), b(kWidth, kHeight);
  Blit(b, 0, 0, a);
  std::vector<double> times;
  for (int i = 0; i < 9; ++i) {
    const double t0 = CpuSeconds();
    for (int k = 0; k < 20; ++k) {
      Blit(b, 0, 0, a);
      benchmark::DoNotOptimize(b.bits());
    }
    times.push_back((CpuSeconds() - t0) / 20);
  }
  std::nth_element(times.begin(), times.begin() + 4, times.end());
  return times[4];
}

// Reports how many frame copies one iteration costs, both in CPU time.
void ReportFrames(benchmark::State& state, double seconds) {
  const double perIteration = seconds / static_cast<double>(std::max<int64_t>(1, state.iterations()));
  state.counters["frames"] = perIteration / SecondsPerFrameCopy();
}

void BM_FrameCopy(benchmark::State& state) {
  Picture a(kWidth, kHeight, Rgb(1, 2, 3)), b(kWidth, kHeight);
  for (auto _ : state) {
    Blit(b, 0, 0, a);
    benchmark::DoNotOptimize(b.bits());
  }
}
BENCHMARK(BM_FrameCopy);

void BM_FullRedraw144WithShadows(benchmark::State& state) {
  Scene s;
  if (!s.ok) return state.SkipWithError("the board could not be dealt");
  const double t0 = CpuSeconds();
  for (auto _ : state) benchmark::DoNotOptimize(s.painter.FullRedraw(s.core));
  ReportFrames(state, CpuSeconds() - t0);
}
BENCHMARK(BM_FullRedraw144WithShadows);

void BM_HLRedrawTile(benchmark::State& state) {
  Scene s;
  if (!s.ok) return state.SkipWithError("the board could not be dealt");
  s.painter.FullRedraw(s.core);
  int n = 0;
  const double t0 = CpuSeconds();
  for (auto _ : state) {
    n = n % kMaxTiles + 1;
    s.core.hoverTile = static_cast<uint8_t>(n);
    benchmark::DoNotOptimize(s.painter.HLRedrawTile(s.core, n));
  }
  ReportFrames(state, CpuSeconds() - t0);
}
BENCHMARK(BM_HLRedrawTile);

void BM_FlightTick(benchmark::State& state) {
  Scene s;
  if (!s.ok) return state.SkipWithError("the board could not be dealt");
  s.painter.FullRedraw(s.core);
  Animations anims;
  anims.AniSpeedClick(s.core, 0);
  Host::Flight a{1, faceOfTile(1), 500, 300, -200, 300}, b{2, faceOfTile(2), 900, 600, 1920, 100};
  const Present none;
  anims.StartFlight(s.core, a, b, s.painter, none);
  const double t0 = CpuSeconds();
  for (auto _ : state) {
    if (anims.flightStep >= anims.flightSteps) anims.flightStep = 0;
    benchmark::DoNotOptimize(anims.FlightStep(s.painter, true, none));
  }
  ReportFrames(state, CpuSeconds() - t0);
}
BENCHMARK(BM_FlightTick);

}  // namespace

BENCHMARK_MAIN();
