/*
 * Drives the Memory game from play scripts. --level picks an easy (default) or hard start, each
 * tick runs the core's Temps, and 'pick N' chooses tile N through the core.
 */
#include <stdexcept>

#include "games/memory.h"
#include "play.h"

namespace tavoru::cli {

namespace {

class MemoryDriver : public PlayDriver {
 public:
  explicit MemoryDriver(PlayContext& ctx) : core_(ctx.core), memory_(ctx.core) {
    MemoryStart start = MemoryStart::Easy;
    if (ctx.level == "hard")
      start = MemoryStart::Hard;
    else if (!ctx.level.empty() && ctx.level != "easy")
      Fail("memory: --level is easy or hard");
    memory_.Memory(start);
  }
  void tick() override { core_.Temps(); }  // the reveal countdown runs inside
  bool action(const std::string& verb, const std::vector<std::string>& w) override {
    if (verb != "pick") return false;
    if (w.size() != 2) throw std::invalid_argument("pick N");
    const int n = WordToInt(w, 1, 1, kMaxTiles);
    // A pick outside Memory mode is parsed and range-checked but ignored, and the verb still
    // counts as handled.
    if (core_.mode == Mode::Memory) core_.ChoisitPai(n);
    return true;
  }
  void dump(std::ostream& out) override { memory_.dump(out); }

 private:
  Core& core_;
  MemoryGame memory_;
};

}  // namespace

TAVORU_PLAY_GAME("memory", [](PlayContext& ctx) -> std::unique_ptr<PlayDriver> {
  return std::make_unique<MemoryDriver>(ctx);
});

}  // namespace tavoru::cli
