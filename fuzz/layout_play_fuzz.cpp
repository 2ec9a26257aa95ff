// Deal and play from any layout file: a layout the program accepts is dealt
// (plain and vertical rule), played pair by pair from the hints, taken back,
// shuffled and restarted; every tile stays on the board or in the history.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "layouts/layout_file.h"
#include "support/fake_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tavoru;
  const std::string text(reinterpret_cast<const char*>(data), size);
  LayoutRead lay = ParseLay(text);
  if (!lay.ok()) lay = ParseShp(text);
  if (!lay.ok()) return 0;
  testing::FakeHost host;
  Core core(host);
  core.programDir = TAVORU_PROGRAM_DIR "/";
  core.mode = Mode::Welcome;
  if (!core.LayoutProblem(lay.map).empty()) return 0;
  core.options.set(Opt::AnimateTiles, false);
  core.options.set(Opt::Vertical, size % 2 == 1);
  core.randomSeed = true;
  core.seed = static_cast<int32_t>(size);
  core.startingUp = false;
  core.board.layoutMap = lay.map;
  core.layoutName = lay.name;
  if (!core.BeginGame()) return 0;
  const int dealt = core.board.tilesLeft;
  if (dealt != lay.map.count()) std::abort();
  for (int step = 0; step < 80 && core.mode == Mode::Solitaire; ++step) {
    core.Hint();
    if (core.hintA == 0 || core.hintB == 0) {
      core.Shuffle1Click();
      continue;
    }
    const int a = core.hintA, b = core.hintB;
    core.ChoisitPai(a);
    core.ChoisitPai(b);
    core.WriteScore();
    if (step % 7 == 3) core.Back();
  }
  if (core.mode == Mode::Solitaire) {
    for (int k = 0; k < 5; ++k) core.Back();
    core.Restart();
    if (core.board.tilesLeft != dealt) std::abort();
  }
  return 0;
}
