/*
 * Drives a solitaire deal from play scripts. The constructor requires --layout and --seed, takes
 * --winnable and --vertical, loads the layout, seeds the core and deals. 'pick N' passes tile N
 * straight to the core.
 */
#include <stdexcept>

#include "games/solitaire_game.h"
#include "play.h"

namespace tavoru::cli {

namespace {

class SolitaireDriver : public PlayDriver {
 public:
  explicit SolitaireDriver(PlayContext& ctx) : core_(ctx.core), game_(ctx.core, Mode::Solitaire) {
    std::string layout, seed;
    if (!ctx.args.option("--layout", layout)) Fail("solitaire needs --layout FILE");
    if (!ctx.args.option("--seed", seed)) Fail("solitaire needs --seed N");
    const bool winnable = ctx.args.flag("--winnable");
    core_.options.set(Opt::Vertical, ctx.args.flag("--vertical"));
    if (!ctx.level.empty()) Fail("solitaire has no levels");
    LoadLayoutOrFail(core_, layout);
    core_.options.set(Opt::Winnable, winnable);
    core_.randomSeed = true;
    // The range check keeps the seed within int32_t; randomSeed is set just before the seed
    // itself.
    core_.seed = static_cast<int32_t>(ParseInt(seed, "--seed", 0, 2147483647));
    // A layout that loads but cannot be dealt stops the tool here.
    if (!core_.BeginGame()) Fail("the layout could not be dealt");
  }
  void tick() override { core_.Temps(); }
  bool action(const std::string& verb, const std::vector<std::string>& w) override {
    if (verb != "pick") return false;
    if (w.size() != 2) throw std::invalid_argument("pick N");
    // No mode or board check is made before ChoisitPai, unlike the rivers and memory drivers.
    core_.ChoisitPai(WordToInt(w, 1, 1, kMaxTiles));
    return true;
  }
  void dump(std::ostream& out) override { game_.dump(out); }

 private:
  Core& core_;
  SolitaireGame game_;
};

}  // namespace

TAVORU_PLAY_GAME("solitaire", [](PlayContext& ctx) -> std::unique_ptr<PlayDriver> {
  return std::make_unique<SolitaireDriver>(ctx);
});

}  // namespace tavoru::cli
