// The pictures of the small-tile games, each beside the budget it has to
// fit in.  Hashira composes its well on every 12 ms tick: the counter
// "tick_share" is the part of that tick one well takes (CPU time).  The
// Slider board is composed once per repaint of a move step and the Clicks
// field once per full repaint; their counter "well_copies" relates them to a
// plain copy of the Hashira well measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "null_host.h"
#include "engine/core.h"
#include "games/clicks.h"
#include "games/hashira.h"
#include "games/slider.h"
#include "graphics/picture_file.h"
#include "graphics/small_boards.h"
#include "graphics/tileset.h"

namespace {

using namespace tavoru;

constexpr double kTickSeconds = 0.012;

// The shipped small tileset when it has been built, else one of its shape.
Picture SmallTileset() {
  const PictureResult r = LoadPicture(std::string(TAVORU_PROGRAM_DIR) + "/Small/Kanji.bmp");
  if (r.ok()) return r.picture;
  Picture p(8 * kSmallCell, kSmallCell, Rgb(200, 40, 40));
  p.fillRect(Rect::XYWH(7 * kSmallCell, 0, kSmallCell, kSmallCell), kBlack);
  return p;
}

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

double PerIteration(const benchmark::State& state, double seconds) {
  return seconds / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}

double SecondsPerWellCopy() {
  Picture a(Hashira::kWellWidth, Hashira::kWellHeight, Rgb(1, 2, 3)), b(Hashira::kWellWidth, Hashira::kWellHeight);
  std::vector<double> times;
  for (int i = 0; i < 9; ++i) {
    const double t0 = CpuSeconds();
    for (int k = 0; k < 2000; ++k) {
      Blit(b, 0, 0, a);
      benchmark::DoNotOptimize(b.bits());
    }
    times.push_back((CpuSeconds() - t0) / 2000);
  }
  std::nth_element(times.begin(), times.begin() + 4, times.end());
  return times[4];
}

// A well with 66 resting pieces (11 full rows), a falling column, a
// flashing removal with its points, and a board-sized background.
void BM_HashiraWellTick(benchmark::State& state) {
  NullHost host;
  Core core{host};
  core.mode = Mode::Hashira;
  Hashira game{core};
  for (int r = 1; r < Hashira::kRows; ++r)
    for (int c = 0; c < Hashira::kColumns; ++c)
      game.hashiraPieces.push_back({Hashira::kCell * c, Hashira::kCell * r * 1.0, Hashira::kInPlay, (r + c) % 6});
  for (int n = 0; n < 3; ++n) game.hashiraPieces.push_back({64, 10.5 + 32 * n, Hashira::kInPlay, n});
  game.hashiraPhase = Hashira::kFlashing;
  game.hashiraPoints = 1500;
  const Picture small = SmallTileset();
  Picture background(1920, 1080);
  for (int y = 0; y < background.height(); ++y)
    for (int x = 0; x < background.width(); ++x) background.setPixel(x, y, Rgb(x, y, x ^ y));
  const Picture digits(10 * kDigitWidth, 2 * kDigitHeight, Rgb(90, 90, 200));
  Picture well;
  const double t0 = CpuSeconds();
  for (auto _ : state) {
    ++game.hashiraTick;
    ComposeHashiraWell(well, game, background, small, digits, true, true);
    benchmark::DoNotOptimize(well.bits());
  }
  state.counters["tick_share"] = PerIteration(state, CpuSeconds() - t0) / kTickSeconds;
}
BENCHMARK(BM_HashiraWellTick);

void BM_SliderBoardFull(benchmark::State& state) {
  NullHost host;
  Core core{host};
  Slider game{core};
  for (int i = 1; i <= Slider::kSize; ++i)
    for (int j = 1; j <= Slider::kSize; ++j) game.setCell(i, j, static_cast<uint8_t>((i * 3 + j) % 7 + 1));
  game.sliderSelected = {4, 4};
  game.sliderHover = {5, 5};
  core.options.set(Opt::HighlightSlider, true);
  const Picture small = SmallTileset();
  const Picture grid(kSliderBoardSize, kSliderBoardSize, Rgb(20, 70, 80));
  Picture out;
  const double t0 = CpuSeconds();
  for (auto _ : state) {
    ComposeSliderBoard(out, grid, game, small, core.options, Rgb(255, 255, 0));
    benchmark::DoNotOptimize(out.bits());
  }
  state.counters["well_copies"] = PerIteration(state, CpuSeconds() - t0) / SecondsPerWellCopy();
}
BENCHMARK(BM_SliderBoardFull);

void BM_ClicksFieldFull(benchmark::State& state) {
  NullHost host;
  Core core{host};
  core.boardWidth = 1920;
  core.boardHeight = 1080;
  Clicks game{core};
  for (int c = Clicks::kFirstCol; c <= Clicks::kLastCol; ++c)
    for (int r = Clicks::kFirstRow; r <= Clicks::kLastRow; ++r) game.setCell(c, r, static_cast<uint8_t>((c + r) % 6 + 1));
  const Picture small = SmallTileset();
  Picture canvas(1920, 1080);
  const double t0 = CpuSeconds();
  for (auto _ : state) {
    DrawClicksField(canvas, 0, 0, game, small, true);
    benchmark::DoNotOptimize(canvas.bits());
  }
  state.counters["well_copies"] = PerIteration(state, CpuSeconds() - t0) / SecondsPerWellCopy();
}
BENCHMARK(BM_ClicksFieldFull);

}  // namespace

BENCHMARK_MAIN();
