/*
 * Tests the two-player mode of Core on a board of eight spaced tiles, with FakeHost's clock
 * (host.now, in milliseconds) standing for the passing time. The fixture enters two-player mode
 * from the welcome panel at 10000. removePairAt then sets the clock and, through the game's own
 * ChoisitPai, clicks the first matching pair still on the board, which ends the running turn. The
 * tests cover turn timing, the controls this mode refuses, the winner texts and the end of the
 * game.
 */
#include <gtest/gtest.h>

#include "support/fake_hall.h"
#include "support/fake_host.h"

namespace tavoru {
namespace {

using testing::FakeHall;
using testing::FakeHost;
using testing::MapFromRows;

class TwoPlayer : public ::testing::Test {
 protected:
  FakeHost host;
  Core core{host};
  void SetUp() override {
    core.board.layoutMap = MapFromRows({{"#   #   #   #", "", "", "", "#   #   #   #"}});
    core.mode = Mode::Welcome;
    core.options.set(Opt::AnimateTiles, false);
    host.now = 10000;
    core.TwoPlayers();
    ASSERT_EQ(core.mode, Mode::TwoPlayer);
  }
  // Takes the lowest a, then the lowest b, that are both on the board and match; returns {0, 0}
  // when none is left, so callers need a pair in place.
  std::pair<int, int> somePair() {
    for (int a = 1; a <= 8; ++a)
      for (int b = a + 1; b <= 8; ++b)
        if (core.board.pos(a).onBoard() && core.board.pos(b).onBoard() && Match(a, b)) return {a, b};
    return {0, 0};
  }
  void removePairAt(uint32_t when) {
    host.now = when;
    auto [a, b] = somePair();
    core.ChoisitPai(a);
    core.ChoisitPai(b);
  }
};

TEST_F(TwoPlayer, StartsWithPlayerOneAndItsOwnStatus) {
  EXPECT_EQ(core.playerTurn, 0);
  EXPECT_EQ(core.player1TurnStart, 10000u);
  EXPECT_EQ(core.lastStatus(), "Two-Player Solitaire started.");
}

TEST_F(TwoPlayer, TurnsPassOnlyWithARemovedPair) {
  host.now = 12000;
  core.ChoisitPai(1);
  core.ChoisitPai(5);  // no match: the turn stays
  EXPECT_EQ(core.playerTurn, 0);
  // The running turn counts too: 12000 - 10000 = 2000 while player one still plays.
  EXPECT_EQ(core.PlayerMillis(0), 2000);
  removePairAt(13000);
  EXPECT_EQ(core.playerTurn, 1);
  // The pair taken at 13000 closes player one's turn at 13000 - 10000 = 3000.
  EXPECT_EQ(core.player1Millis, 3000);
  EXPECT_EQ(core.PlayerMillis(1), 0);
  removePairAt(13500);
  EXPECT_EQ(core.player2Millis, 500);
  EXPECT_EQ(core.playerTurn, 0);
}

TEST_F(TwoPlayer, NoHintNoUndoNoRestartAndFreeShuffles) {
  removePairAt(11000);
  const auto pos = core.board.tilePos;
  core.Hint();
  EXPECT_EQ(core.hintA, 0);
  core.Back();
  core.Restart();
  // Back and Restart leave the positions and the tile count as they were.
  EXPECT_EQ(core.board.tilePos, pos);
  EXPECT_EQ(core.board.tilesLeft, 6);
  core.Shuffle1Click();
  EXPECT_EQ(core.penaltySeconds, 0);
  core.Temps();
  EXPECT_EQ(host.fields[StatusField::Time], "");
  EXPECT_EQ(host.fields[StatusField::Tiles], "6");
}

TEST_F(TwoPlayer, WinnerTexts) {
  struct Case {
    int p1, p2;
    const char* text;
  } cases[] = {{5000, 4000, "And the winner is... PLAYER 2 !"},
               {4000, 4000, "Same score for both players !"},
               {3999, 4000, "And the winner is... PLAYER 1 !"}};
  for (const auto& c : cases) {
    core.player1Millis = c.p1;
    core.player2Millis = c.p2;
    EXPECT_EQ(core.WinnerText(), c.text);
  }
}

TEST_F(TwoPlayer, TheEndShowsTheWinnerAndNoHallOfFame) {
  bool asked = false;
  FakeHall hall(core);
  hall.qualifies = [&](int32_t, int32_t) { return asked = true; };
  // A pair every 3000 ms alternates the turns, giving each player two turns and 6000 ms in all,
  // hence the tie.
  uint32_t t = 10000;
  while (core.board.tilesLeft > 0) removePairAt(t += 3000);
  host.now = t + 50;
  core.Temps();
  ASSERT_EQ(host.finished.size(), 1u);
  EXPECT_EQ(host.finished[0].dx, -24);
  EXPECT_EQ(host.finished[0].line, "Same score for both players !");  // 6 s each
  EXPECT_FALSE(asked);
  EXPECT_EQ(core.mode, Mode::Welcome);
  // New Game in Welcome after a two-player game is a one-player game.
  core.NewGame();
  EXPECT_EQ(core.mode, Mode::Solitaire);
}

TEST_F(TwoPlayer, NewGameDuringTheGameDealsTwoPlayerAgain) {
  core.NewGame();
  EXPECT_EQ(core.mode, Mode::TwoPlayer);
  EXPECT_EQ(core.board.tilesLeft, 8);
}

}  // namespace
}  // namespace tavoru
