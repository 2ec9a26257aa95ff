// Engine benchmarks: winnable deals of "Traditional" and a move count on a
// full board.  The reference is a plain copy of the board grid.
#include <benchmark/benchmark.h>

#include <cstring>

#include "null_host.h"
#include "engine/core.h"
#include "layouts/layout_file.h"

namespace {

using namespace tavoru;

bool LoadTraditional(Core& core, benchmark::State& state) {
  const LayoutRead r = ReadLayFile(std::string(TAVORU_PROGRAM_DIR) + "/Layouts/Traditional.lay");
  if (!r.ok()) {
    state.SkipWithError("Traditional.lay not built");
    return false;
  }
  core.board.layoutMap = r.map;
  return true;
}

void BM_WinnableDealTraditional(benchmark::State& state) {
  NullHost host;
  Core core(host);
  if (!LoadTraditional(core, state)) return;
  core.randomSeed = true;
  int32_t seed = 1;
  for (auto _ : state) {
    core.seed = seed++;
    core.PrepareGrid();
    benchmark::DoNotOptimize(core.CreateBoard());
  }
  state.counters["deals/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WinnableDealTraditional);

void BM_IsItFreeFullBoard(benchmark::State& state) {
  NullHost host;
  Core core(host);
  if (!LoadTraditional(core, state)) return;
  core.randomSeed = true;
  core.seed = 1;
  core.PrepareGrid();
  core.CreateBoard();
  core.mode = Mode::Solitaire;
  for (auto _ : state) {
    core.IsItFree();
    benchmark::DoNotOptimize(core.movesCount);
  }
}
BENCHMARK(BM_IsItFreeFullBoard);

// Reference: copying the whole board grid once.
void BM_ReferenceGridCopy(benchmark::State& state) {
  NullHost host;
  Core core(host);
  Board copy;
  for (auto _ : state) {
    copy = core.board;
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_ReferenceGridCopy);

}  // namespace

BENCHMARK_MAIN();
