// Saved games of every game that saves (Solitaire, Rivers, Slider): a text
// is refused with the game untouched, or loaded; a loaded game is written
// again, reads back, and can be played on and taken back.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "games/game_set.h"
#include "persist/saved_game.h"
#include "support/fake_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tavoru;
  testing::FakeHost host;
  Core core(host);
  core.programDir = TAVORU_PROGRAM_DIR "/";
  core.mode = Mode::Welcome;
  core.options.set(Opt::AnimateTiles, false);
  GameSet games(core);
  const std::string text(reinterpret_cast<const char*>(data), size);
  ParseSavedGame(text);
  const int before = core.board.tilesLeft;
  const LoadOutcome out = LoadSavedGameText(core, text);
  if (!out.loaded) {
    if (core.mode != Mode::Welcome || core.board.tilesLeft != before) std::abort();
    return 0;
  }
  const std::string again = SavedGameText(core);
  if (!again.empty() && !ParseSavedGame(again).ok()) std::abort();
  if (core.mode == Mode::Solitaire || core.mode == Mode::Rivers) {
    for (int step = 0; step < 3; ++step) {
      core.Hint();
      if (core.hintA == 0 || core.hintB == 0) break;
      const int a = core.hintA, b = core.hintB;
      core.ChoisitPai(a);
      core.ChoisitPai(b);
    }
    core.WriteScore();
    for (int k = 0; k < 5; ++k) core.Back();
  }
  return 0;
}
