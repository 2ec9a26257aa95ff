// tavoru-cli play hashira: --level is the start level (1 to 10, default 1).
// Script lines: key left|right|up|down (a key press), release (a key
// release), tick N (N ticks of 12 ms).  The dump lists every piece as
// "x y state kind" in list order, then the panel's score, tiles removed in
// this game and level, and the phase.
#include <stdexcept>

#include "games/hashira.h"
#include "play.h"

namespace tavoru::cli {

namespace {

class HashiraDriver : public PlayDriver {
 public:
  explicit HashiraDriver(PlayContext& ctx) : host_(ctx.host), core_(ctx.core), hashira_(ctx.core) {
    int level = 1;
    if (!ctx.level.empty()) {
      try {
        level = WordToInt({ctx.level}, 0, 1, Hashira::kMaxStartLevel);
      } catch (const std::invalid_argument&) {
        Fail("hashira: --level must be a start level from 1 to 10, not '" + ctx.level + "'");
      }
    }
    core_.settings.startLevel = level;
    hashira_.MahJonggColumnsClick();
  }
  int tickMillis() const override { return 12; }
  void tick() override {
    hashira_.Timer1timer();
    // The 50 ms timer runs beside the 12 ms one, as in the window.
    if (host_.now / 50 != (host_.now - 12) / 50) core_.Temps();
  }
  bool action(const std::string& verb, const std::vector<std::string>& w) override {
    if (verb == "release") {
      if (w.size() != 1) throw std::invalid_argument("release");
      hashira_.FormKeyUp();
      return true;
    }
    if (verb != "key") return false;
    if (w.size() != 2) throw std::invalid_argument("key NAME");
    if (w[1] == "left") hashira_.FormKeyDown(Hashira::Key::Left);
    else if (w[1] == "right") hashira_.FormKeyDown(Hashira::Key::Right);
    else if (w[1] == "up") hashira_.FormKeyDown(Hashira::Key::Up);
    else if (w[1] == "down") hashira_.FormKeyDown(Hashira::Key::Down);
    else throw std::invalid_argument("key left|right|up|down");
    return true;
  }
  void dump(std::ostream& out) override { hashira_.dump(out); }

 private:
  CliHost& host_;
  Core& core_;
  Hashira hashira_;
};

}  // namespace

TAVORU_PLAY_GAME("hashira", [](PlayContext& ctx) -> std::unique_ptr<PlayDriver> {
  return std::make_unique<HashiraDriver>(ctx);
});

}  // namespace tavoru::cli
