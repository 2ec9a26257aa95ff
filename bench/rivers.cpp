// Rivers benchmarks: the move count that runs on every 50 ms tick, on a full
// Hard board and on thinned ones (fewer tiles: longer searches).  The
// reference is one solitaire count (IsItFree) on the same 144 tiles.
#include <benchmark/benchmark.h>

#include "null_host.h"
#include "engine/core.h"
#include "games/rivers.h"

namespace {

using namespace tavoru;

// Takes `pairs` uncovered joined pairs off the board, the first ones the
// count offers, as a player following the hints would.
void Thin(Core& core, Rivers& rivers, int pairs) {
  for (int i = 0; i < pairs; ++i) {
    rivers.CountMoves();
    if (core.movesCount == 0) core.Shuffle1Click();
    core.hintIndex = 0;
    core.Hint();
    if (core.hintA == 0) return;
    core.ChoisitPai(core.hintA);
    core.ChoisitPai(core.hintB);
  }
}

void BM_RiversCountMoves(benchmark::State& state) {
  NullHost host;
  Core core(host);
  Rivers rivers(core);
  core.options.set(Opt::AnimateTileRivers, false);
  rivers.FourRivers(RiversStart::Hard);
  Thin(core, rivers, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    rivers.CountMoves();
    benchmark::DoNotOptimize(core.movesCount);
  }
  state.counters["tiles"] = core.board.tilesLeft;
  state.counters["moves"] = core.movesCount;
}
BENCHMARK(BM_RiversCountMoves)->Arg(0)->Arg(24)->Arg(48)->Arg(66);

// The costliest single search: an open board and a walled-in target, so that
// every leg runs to the edge of the field.  216 of these bound one count.
void BM_RiversFailingSearchOpenBoard(benchmark::State& state) {
  NullHost host;
  Core core(host);
  Rivers rivers(core);
  rivers.FourRivers(RiversStart::Easy);
  core.board.clearGrid();
  core.board.clearPositions();
  core.board.put(2, Pos{16, 10, 1});
  core.board.put(1, Pos{24, 12, 1});
  int blocker = 5;
  for (const Pos& p : {Pos{22, 12, 1}, Pos{26, 12, 1}, Pos{24, 10, 1}, Pos{24, 14, 1}}) core.board.put(blocker++, p);
  for (auto _ : state) benchmark::DoNotOptimize(rivers.CanBeReached(2, 1));
}
BENCHMARK(BM_RiversFailingSearchOpenBoard);

// Reference: the solitaire count on the same full 144-tile board.
void BM_ReferenceSolitaireIsItFree(benchmark::State& state) {
  NullHost host;
  Core core(host);
  Rivers rivers(core);
  rivers.FourRivers(RiversStart::Hard);
  core.mode = Mode::Solitaire;
  for (auto _ : state) {
    core.IsItFree();
    benchmark::DoNotOptimize(core.movesCount);
  }
}
BENCHMARK(BM_ReferenceSolitaireIsItFree);

}  // namespace

BENCHMARK_MAIN();
