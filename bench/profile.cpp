// Reading settings-type files: the time per key must not grow with the
// number of keys or sections (a hall of fame of many layouts, a language
// file, a hostile file of 100,000 keys).
#include <benchmark/benchmark.h>

#include <string>

#include "persist/profile.h"

namespace {

std::string ManyKeys(int keys, int sections) {
  std::string text;
  for (int s = 0; s < sections; ++s) {
    text += "[Section" + std::to_string(s) + "]\r\n";
    for (int k = 0; k < keys / sections; ++k) text += "Rank" + std::to_string(k) + "=Player1    75    0 12/11/26\r\n";
  }
  return text;
}

void ReadOneSection(benchmark::State& state) {
  const std::string text = ManyKeys(static_cast<int>(state.range(0)), 1);
  for (auto _ : state) {
    tavoru::ProfileFile p;
    p.loadText(text);
    benchmark::DoNotOptimize(p.readString("Section0", "Rank7", ""));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ReadOneSection)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void ReadManySections(benchmark::State& state) {
  const int keys = static_cast<int>(state.range(0));
  const std::string text = ManyKeys(keys, keys / 10);
  for (auto _ : state) {
    tavoru::ProfileFile p;
    p.loadText(text);
    benchmark::DoNotOptimize(p.readString("Section3", "Rank7", ""));
  }
  state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(ReadManySections)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
