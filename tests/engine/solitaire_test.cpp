/*
 * Plays solitaire through Core with FakeHost recording sound effects, status fields, tile flights
 * and finished-game reports. The fixture deals OpenField at host time 1000 ms with animation off
 * and clears the effects from the deal. Tiles are picked either through click(), which turns a
 * tile into pixel coordinates so that ButtonDown's hit-testing is exercised, or through ChoisitPai
 * directly. Time moves only when tests advance host.now and call Temps, which is where the clock,
 * the status fields and the end of a board are handled.
 */
#include <gtest/gtest.h>

#include "support/fake_hall.h"
#include "support/fake_host.h"

namespace tavoru {
namespace {

using testing::FakeHall;
using testing::FakeHost;
using testing::MapFromRows;

// Twelve tiles spread so that every one is always free: any order of
// matching pairs clears the board.
LayoutMap OpenField() {
  // Three rows, at y 1, 5 and 9, each with four tiles four columns apart. No tile has a neighbour
  // two columns to its side, and nothing lies above.
  return MapFromRows({{"#   #   #   #", "", "", "", "#   #   #   #", "", "", "", "#   #   #   #"}});
}

class Solitaire : public ::testing::Test {
 protected:
  FakeHost host;
  Core core{host};
  void SetUp() override {
    core.board.layoutMap = OpenField();
    core.mode = Mode::Welcome;
    core.options.set(Opt::AnimateTiles, false);
    host.now = 1000;
    ASSERT_TRUE(core.BeginGame());
    host.effects.clear();
  }
  // Clicks the middle of tile n's face, through the pixel path.
  void click(int n) {
    const Pos p = core.board.pos(n);
    ASSERT_TRUE(p.onBoard()) << n;
    // Grid coordinates are 1-based and CoordX and CoordY take 0-based ones. Half a tile is added
    // to land in the middle of the face.
    const int x = core.geo.CoordX(p.x - 1, p.z - 1) + core.geo.tileWidth / 2;
    const int y = core.geo.CoordY(p.y - 1, p.z - 1) + core.geo.tileHeight / 2;
    core.ButtonDown(x, y);
  }
  void tick(uint32_t ms = 50) {
    host.now += ms;
    core.Temps();
  }
  // Returns the first matching pair of on-board tiles in number order, or {0, 0} when there is
  // none.
  std::pair<int, int> somePair() {
    for (int a = 1; a <= 12; ++a)
      for (int b = a + 1; b <= 12; ++b)
        if (core.board.pos(a).onBoard() && core.board.pos(b).onBoard() && Match(a, b)) return {a, b};
    return {0, 0};
  }
};

TEST_F(Solitaire, StartsInSolitaireWithAFullBoard) {
  EXPECT_EQ(core.mode, Mode::Solitaire);
  EXPECT_EQ(core.board.tilesInLayout, 12);
  EXPECT_EQ(core.board.tilesLeft, 12);
  EXPECT_EQ(core.lastStatus(), "New game started.");
  EXPECT_EQ(core.startTick, 1000u);
  for (int n = 1; n <= 12; ++n) EXPECT_TRUE(core.board.pos(n).onBoard());
}

TEST_F(Solitaire, SelectDeselectMismatchAndRemove) {
  click(1);
  EXPECT_EQ(core.selA, 1);
  EXPECT_EQ(host.lastEffect(), "select");
  click(1);  // the same tile again deselects it
  EXPECT_EQ(core.selA, 0);
  EXPECT_EQ(host.lastEffect(), "select");
  click(1);
  // Tiles 1 and 5 differ in kind, so picking 5 replaces 1. Tiles 5 and 6 match, so they are
  // removed.
  click(5);  // another kind: the second becomes the only pick
  EXPECT_EQ(core.selA, 5);
  EXPECT_EQ(core.selB, 0);
  click(6);
  EXPECT_EQ(host.lastEffect(), "done");
  EXPECT_EQ(core.board.tilesLeft, 10);
  EXPECT_FALSE(core.board.pos(5).onBoard());
  EXPECT_FALSE(core.board.pos(6).onBoard());
  EXPECT_EQ(core.removalHistory[0].tile, 5);  // first pick first
  EXPECT_EQ(core.removalHistory[1].tile, 6);
  EXPECT_EQ(core.selA, 0);
}

TEST_F(Solitaire, ABlockedTileSaysNoway) {
  // Cover tile 1 with a tile on the layer above.
  const Pos p = core.board.pos(1);
  // Tile 12 is stacked directly on tile 1, and the click hits the upper tile.
  core.board.put(12, Pos{p.x, p.y, 2});
  click(12);  // picks the top tile
  EXPECT_EQ(core.selA, 12);
  core.board.take(12);
  core.selA = 0;
  // Shifted by one column, tile 12 still covers tile 1 from above, because the freedom check spans
  // x - 1 to x + 1.
  core.board.put(12, Pos{p.x + 1, p.y, 2});
  core.ChoisitPai(1);
  EXPECT_EQ(host.lastEffect(), "noway");
  EXPECT_EQ(core.selA, 0);
  core.ChoisitPai(5);
  core.ChoisitPai(1);  // refused second pick keeps the first
  EXPECT_EQ(host.lastEffect(), "noway");
  EXPECT_EQ(core.selA, 5);
  EXPECT_EQ(core.selB, 0);
}

TEST_F(Solitaire, ClickingBesideTheTilesChangesNothing) {
  core.ButtonDown(-500, -500);
  // Neither a click outside the board nor this call should select anything or play any effect.
  core.ButtonDown(5, 5, false);
  EXPECT_EQ(core.selA, 0);
  EXPECT_TRUE(host.effects.empty());
}

TEST_F(Solitaire, BackAndRestartRestoreTheDeal) {
  const auto start = core.board.tilePos;
  core.Back();  // nothing removed yet
  EXPECT_EQ(core.board.tilePos, start);
  for (int i = 0; i < 3; ++i) {
    auto [a, b] = somePair();
    core.ChoisitPai(a);
    core.ChoisitPai(b);
  }
  EXPECT_EQ(core.board.tilesLeft, 6);
  core.Back();
  EXPECT_EQ(core.board.tilesLeft, 8);
  core.Back();
  core.Back();
  // Three Back calls undo the three removed pairs, in reverse, back to the deal.
  EXPECT_EQ(core.board.tilePos, start);
  auto [a, b] = somePair();
  core.ChoisitPai(a);
  core.ChoisitPai(b);
  core.penaltySeconds = 80;
  host.now += 5000;
  // Restart restores the deal, zeroes the penalty, and restarts the clock at the current host
  // time.
  core.Restart();
  EXPECT_EQ(core.board.tilePos, start);
  EXPECT_EQ(core.penaltySeconds, 0);
  EXPECT_EQ(core.startTick, host.now);
  EXPECT_EQ(core.lastStatus(), "Game restarted.");
}

TEST_F(Solitaire, WholeGamePlayedToTheEndThroughClicks) {
  while (core.board.tilesLeft > 0) {
    auto [a, b] = somePair();
    ASSERT_NE(a, 0);
    click(a);
    click(b);
    tick();
  }
  EXPECT_EQ(core.mode, Mode::Solitaire);  // the clock has not reached 1 s yet
  // 754000 ms of play plus the 40 s penalty make 794 s, which is 13:14.
  host.now = 1000 + 12 * 60 * 1000 + 34 * 1000;
  core.penaltySeconds = 40;
  tick(0);
  ASSERT_EQ(host.finished.size(), 1u);
  EXPECT_EQ(host.finished[0].line, "Your final time is 13:14");
  EXPECT_FALSE(host.finished[0].hall);
  EXPECT_EQ(core.mode, Mode::Welcome);
  tick();
  // A later tick does not report the finished game again.
  EXPECT_EQ(host.finished.size(), 1u);
}

// The end of a board is processed once: repaints after it (and during its
// dialog) draw the board again instead of ending the game a second time.
TEST(GameEnd, IsDetectedOnceAndLaterRepaintsDraw) {
  struct Case {
    const char* name;
    bool twoPlayer;
    Mode before;  // the mode the repaint finds after the end
  };
  const std::vector<Case> cases = {
      {"solitaire, welcome panel", false, Mode::Welcome},
      {"two players, welcome panel", true, Mode::Welcome},
      {"solitaire, then the layout editor", false, Mode::Editor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeHost host;
    Core core{host};
    core.board.layoutMap = OpenField();
    core.mode = Mode::Welcome;
    core.options.set(Opt::AnimateTiles, false);
    host.now = 1000;
    if (c.twoPlayer)
      core.TwoPlayers();
    else
      ASSERT_TRUE(core.BeginGame());
    int paintsInDialog = -1;
    // onBoardFinished runs while the end-of-game dialog is up. A repaint there must draw exactly
    // once.
    host.onBoardFinished = [&] {
      const int before = host.fullPaints;
      core.FullRedraw();
      paintsInDialog = host.fullPaints - before;
    };
    // Every tile in OpenField is free, so taking matching pairs in number order clears the board.
    for (int a = 1; a <= 12; ++a)
      for (int b = a + 1; b <= 12; ++b)
        if (core.board.pos(a).onBoard() && core.board.pos(b).onBoard() && Match(a, b)) {
          core.ChoisitPai(a);
          core.ChoisitPai(b);
        }
    ASSERT_EQ(core.board.tilesLeft, 0);
    host.now += 5000;
    core.Temps();
    ASSERT_EQ(host.finished.size(), 1u);
    EXPECT_EQ(paintsInDialog, 1);
    EXPECT_EQ(core.mode, Mode::Welcome);
    // The mode a repaint finds after the end is forced. Three repaint and tick rounds must each
    // paint once and report no second end.
    core.mode = c.before;
    for (int n = 1; n <= 3; ++n) {
      const int before = host.fullPaints;
      core.FullRedraw();
      EXPECT_EQ(host.fullPaints, before + 1) << "repaint " << n;
      core.Temps();
    }
    EXPECT_EQ(core.mode, c.before);
    EXPECT_EQ(host.finished.size(), 1u);
  }
}

TEST_F(Solitaire, HallOfFameIsAskedWhenTheOptionIsOn) {
  int entered = -1;
  FakeHall hall(core);
  // A total under 100 qualifies, and enter records the total it receives.
  hall.qualifies = [](int32_t total, int32_t) { return total < 100; };
  hall.enter = [&](int32_t total, int32_t) {
    entered = total;
    return false;
  };
  while (core.board.tilesLeft > 0) {
    auto [a, b] = somePair();
    core.ChoisitPai(a);
    core.ChoisitPai(b);
  }
  host.now += 5000;
  tick(0);
  ASSERT_EQ(host.finished.size(), 1u);
  EXPECT_TRUE(host.finished[0].hall);
  // 5000 ms of play with no penalty gives a total of 5.
  EXPECT_EQ(entered, 5);
}

TEST_F(Solitaire, TheHundredMinuteLimitStopsTheGame) {
  // At 5999 s the game continues, and one more second reaches 100 minutes and ends it.
  host.now = 1000 + 5999 * 1000;
  tick(0);
  EXPECT_EQ(core.mode, Mode::Solitaire);
  tick(1000);
  EXPECT_EQ(core.mode, Mode::Welcome);
}

TEST_F(Solitaire, StatusFieldsAndTheRevealOfMessages) {
  core.penaltySeconds = 40;
  host.now += 65000;
  core.Temps();
  EXPECT_EQ(host.fields[StatusField::Tiles], "12");
  EXPECT_EQ(host.fields[StatusField::Moves], "9");  // three kinds of four free tiles
  // 65 s plus the 40 s penalty is 105 s, shown as 01:45.
  EXPECT_EQ(host.fields[StatusField::Time], "01:45");
  // A message is revealed from its last character backwards, one a tick.
  core.ShowStatus("Hello");
  // "Hello" is revealed in four ticks: two characters on the first tick, then one more on each.
  core.StatusTick();
  EXPECT_EQ(host.fields[StatusField::Message], "lo");
  core.StatusTick();
  core.StatusTick();
  EXPECT_EQ(host.fields[StatusField::Message], "ello");
  core.StatusTick();
  EXPECT_EQ(host.fields[StatusField::Message], "Hello");
  host.fields[StatusField::Message] = "kept";
  core.StatusTick();
  EXPECT_EQ(host.fields[StatusField::Message], "kept");  // nothing more is shown
  // With Opt::CoolStatus off, the message appears whole on the first tick.
  core.options.set(Opt::CoolStatus, false);
  core.ShowStatus("Layout \u201CArena\u201D selected.");
  core.StatusTick();
  EXPECT_EQ(host.fields[StatusField::Message], "Layout \u201CArena\u201D selected.");
}

TEST_F(Solitaire, NoMoreMovesSwingsAndBackClearsIt) {
  // Leave two tiles of different kinds.
  for (int n = 1; n <= 12; ++n)
    if (n != 1 && n != 5) core.board.take(n);
  // Tiles 1 and 5 differ in kind, so no move remains, and the next Temps must show the no-moves
  // message.
  core.board.tilesLeft = 2;
  core.Temps();
  EXPECT_TRUE(core.noMovesShown);
  EXPECT_EQ(core.lastStatus(), "      SORRY, NO MORE MOVES !!");
  const int p0 = core.statusPosition();
  core.StatusTick();
  core.StatusTick();
  // While the no-moves message is shown, StatusTick moves the status position.
  EXPECT_NE(core.statusPosition(), p0);
  core.Back();
  EXPECT_FALSE(core.noMovesShown);
  EXPECT_EQ(core.lastStatus(), "   ");
}

TEST_F(Solitaire, VerticalVariationAsksFirst) {
  host.answers.push_back(MsgAnswer::Cancel);
  const auto deal = core.board.tilePos;
  // The queued Cancel keeps the variation off and leaves the deal unchanged. The next call, with
  // no answer queued, counts as OK.
  core.VerticalClick();
  EXPECT_FALSE(core.options[Opt::Vertical]);
  EXPECT_EQ(core.board.tilePos, deal);
  core.VerticalClick();  // OK
  EXPECT_TRUE(core.options[Opt::Vertical]);
  core.mode = Mode::Welcome;
  // Outside a game the option toggles without asking, so only the two in-game calls produced
  // messages.
  core.VerticalClick();
  EXPECT_FALSE(core.options[Opt::Vertical]);
  EXPECT_EQ(host.messages.size(), 2u);
}

TEST_F(Solitaire, FlightTargetsOfTheFourTypes) {
  core.options.set(Opt::AnimateTiles, true);
  core.boardWidth = 800;
  core.boardHeight = 600;
  auto remove = [&](AnimationType t) {
    core.animationType = t;
    auto [a, b] = somePair();
    core.ChoisitPai(a);
    core.ChoisitPai(b);
    return host.flights.back();
  };
  const int w = core.geo.tileWidth, h = core.geo.tileHeight, d = core.geo.edgeSize;
  auto [c1, c2] = remove(AnimationType::Classic);
  for (const auto& f : {c1, c2}) {
    EXPECT_EQ(f.targetY, f.startY);
    // Classic keeps the row and sends each tile off the nearer side: -w - d for tiles left of (800
    // - w - d) / 2, and 800 otherwise.
    EXPECT_EQ(f.targetX, f.startX < (800 - w - d) / 2 ? -w - d : 800);
  }
  auto [n1, n2] = remove(AnimationType::Nucleus);
  EXPECT_EQ(n1.targetY, (600 - h - d) / 2);
  EXPECT_EQ(n2.targetY, (600 - h - d) / 2);
  // Nucleus sends both tiles to mid-height, one off each side.
  EXPECT_EQ(std::min(n1.targetX, n2.targetX), -w - d);
  EXPECT_EQ(std::max(n1.targetX, n2.targetX), 800);
  auto [u1, u2] = remove(AnimationType::Union);
  EXPECT_EQ(u1.targetX, u2.targetX);
  EXPECT_EQ(u1.targetY, u2.targetY);
  // Union sends both tiles to one shared point on an edge.
  const bool onEdge = u1.targetX == -w - d || u1.targetX == 800 || u1.targetY == -h - d || u1.targetY == 600;
  EXPECT_TRUE(onEdge);
  // Fuzzy draws Random(4) then one coordinate for each tile, first tile first.
  const uint32_t before = core.rng.state;
  auto [f1, f2] = remove(AnimationType::Fuzzy);
  RandomGen model;
  model.state = before;
  auto edge = [&](Host::Flight& t) {
    switch (model.Random(4)) {
      // The side coordinate spans from -h - d to 599, so a tile can leave anywhere along that
      // edge, including just past a corner.
      case 0: t.targetX = -w - d; t.targetY = model.Random(600 + h + d) - h - d; break;
      case 1: t.targetX = 800; t.targetY = model.Random(600 + h + d) - h - d; break;
      case 2: t.targetX = model.Random(800 + w + d) - w - d; t.targetY = -h - d; break;
      default: t.targetX = model.Random(800 + w + d) - w - d; t.targetY = 600; break;
    }
  };
  Host::Flight m1, m2;
  edge(m1);
  edge(m2);
  EXPECT_EQ(std::make_pair(f1.targetX, f1.targetY), std::make_pair(m1.targetX, m1.targetY));
  EXPECT_EQ(std::make_pair(f2.targetX, f2.targetY), std::make_pair(m2.targetX, m2.targetY));
}

}  // namespace
}  // namespace tavoru
