/*
 * Lets the command-line play tool drive the Clicks game. The constructor maps --level to a Clicks
 * level and starts a game, and each tick runs the core's Temps. A 'click C R' script line becomes
 * a button press at the pixel centre of that cell. The driver is registered under the name
 * "clicks".
 */
#include <stdexcept>

#include "games/clicks.h"
#include "play.h"

namespace tavoru::cli {

namespace {

class ClicksDriver : public PlayDriver {
 public:
  explicit ClicksDriver(PlayContext& ctx) : core_(ctx.core), clicks_(ctx.core) {
    // An empty --level means normal; any word other than easy, normal or hard stops with Fail.
    const std::string& level = ctx.level.empty() ? std::string("normal") : ctx.level;
    Clicks::Level l;
    if (level == "easy") l = Clicks::Level::Easy;
    else if (level == "normal") l = Clicks::Level::Normal;
    else if (level == "hard") l = Clicks::Level::Hard;
    else Fail("clicks: --level must be easy, normal or hard, not '" + level + "'");
    clicks_.MahJonggClicks(l);
  }
  void tick() override { core_.Temps(); }
  bool action(const std::string& verb, const std::vector<std::string>& w) override {
    if (verb != "click") return false;
    if (w.size() != 3) throw std::invalid_argument("click C R");
    const int c = WordToInt(w, 1, Clicks::kFirstCol, Clicks::kLastCol);
    const int r = WordToInt(w, 2, Clicks::kFirstRow, Clicks::kLastRow);
    // Through the pixel path, at the middle of the cell.
    const int px = clicks_.OriginX() + Clicks::kCell * (c - 1) + Clicks::kCell / 2;
    const int py = clicks_.OriginY() + Clicks::kCell * (r - 1) + Clicks::kCell / 2;
    // ButtonDown gets the point offset by the board's left and top in core_.geo.
    core_.ButtonDown(px + core_.geo.boardLeft, py + core_.geo.boardTop);
    return true;
  }
  void dump(std::ostream& out) override { clicks_.dump(out); }

 private:
  Core& core_;
  Clicks clicks_;
};

}  // namespace

TAVORU_PLAY_GAME("clicks", [](PlayContext& ctx) -> std::unique_ptr<PlayDriver> {
  return std::make_unique<ClicksDriver>(ctx);
});

}  // namespace tavoru::cli
