/*
 * Drives the Slider puzzle from play scripts. --level chooses easy (default) or hard, and each
 * tick runs the core's Temps. 'click C R' passes a pixel point computed from the cell to SliderUp.
 */
#include <stdexcept>

#include "games/slider.h"
#include "play.h"

namespace tavoru::cli {

namespace {

class SliderDriver : public PlayDriver {
 public:
  explicit SliderDriver(PlayContext& ctx) : core_(ctx.core), slider_(ctx.core) {
    const std::string& level = ctx.level.empty() ? std::string("easy") : ctx.level;
    // Any other level stops with Fail before a game is started.
    if (level != "easy" && level != "hard") Fail("slider: --level must be easy or hard, not '" + level + "'");
    slider_.Sliders(level == "easy" ? Slider::Sender::Easy : Slider::Sender::Hard);
  }
  void tick() override { core_.Temps(); }
  bool action(const std::string& verb, const std::vector<std::string>& w) override {
    if (verb != "click") return false;
    if (w.size() != 3) throw std::invalid_argument("click C R");
    const int i = WordToInt(w, 1, 1, Slider::kSize);
    const int j = WordToInt(w, 2, 1, Slider::kSize);
    // Through the pixel path, at the middle of the cell.
    slider_.SliderUp(32 * i, 32 * j - 3, true);
    return true;
  }
  void dump(std::ostream& out) override { slider_.dump(out); }

 private:
  Core& core_;
  Slider slider_;
};

}  // namespace

TAVORU_PLAY_GAME("slider", [](PlayContext& ctx) -> std::unique_ptr<PlayDriver> {
  return std::make_unique<SliderDriver>(ctx);
});

}  // namespace tavoru::cli
