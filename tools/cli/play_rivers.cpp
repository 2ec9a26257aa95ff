/*
 * Drives the Four Rivers game from play scripts. --level gives an easy (default) or hard start,
 * and --no-slide turns the tile animation option off. Each tick runs Temps, and 'pick N' chooses
 * tile N the way a click would.
 */
#include <stdexcept>

#include "games/rivers.h"
#include "play.h"

namespace tavoru::cli {

namespace {

class RiversDriver : public PlayDriver {
 public:
  explicit RiversDriver(PlayContext& ctx) : core_(ctx.core), rivers_(ctx.core) {
    RiversStart start = RiversStart::Easy;
    if (ctx.level == "hard")
      start = RiversStart::Hard;
    else if (!ctx.level.empty() && ctx.level != "easy")
      Fail("rivers: --level is easy or hard");
    // The animation option is on unless --no-slide is given.
    core_.options.set(Opt::AnimateTileRivers, !ctx.args.flag("--no-slide"));
    rivers_.FourRivers(start);
  }
  void tick() override { core_.Temps(); }
  bool action(const std::string& verb, const std::vector<std::string>& w) override {
    if (verb != "pick") return false;
    if (w.size() != 2) throw std::invalid_argument("pick N");
    const int n = WordToInt(w, 1, 1, kMaxTiles);
    // Like a click: only while the game takes clicks, and only on a tile
    // that is there.
    if (core_.mode == Mode::Rivers && core_.board.pos(n).onBoard()) core_.ChoisitPai(n);
    // Returns true even when the pick was ignored, since the verb itself was recognised.
    return true;
  }
  void dump(std::ostream& out) override { rivers_.dump(out); }

 private:
  Core& core_;
  Rivers rivers_;
};

}  // namespace

TAVORU_PLAY_GAME("rivers", [](PlayContext& ctx) -> std::unique_ptr<PlayDriver> {
  return std::make_unique<RiversDriver>(ctx);
});

}  // namespace tavoru::cli
