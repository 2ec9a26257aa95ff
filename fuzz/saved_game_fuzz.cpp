// Saved games: a text is refused with the game untouched, or loaded.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "games/slider.h"
#include "persist/saved_game.h"
#include "support/fake_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tavoru;
  testing::FakeHost host;
  Core core(host);
  core.programDir = TAVORU_PROGRAM_DIR "/";
  core.mode = Mode::Welcome;
  Slider slider(core);
  const std::string text(reinterpret_cast<const char*>(data), size);
  ParseSavedGame(text);
  const int before = core.board.tilesLeft;
  const LoadOutcome out = LoadSavedGameText(core, SaveTargets{&slider}, text);
  if (!out.loaded && (core.mode != Mode::Welcome || core.board.tilesLeft != before)) std::abort();
  return 0;
}
