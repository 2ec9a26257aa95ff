/*
 * Checks that the game clock leaves out paused time. start() deals a four-tile row at host time
 * 1000 ms, and at() moves the host clock and calls Temps, which recomputes elapsedSeconds.
 * PauseClick toggles between the game mode and Paused. CheckPause and UnCheckPause act only when
 * Opt::GoCheckPause is on, and nest inside a manual pause.
 */
#include <gtest/gtest.h>

#include "support/fake_host.h"

namespace tavoru {
namespace {

using testing::FakeHost;
using testing::MapFromRows;

class Pausing : public ::testing::Test {
 protected:
  FakeHost host;
  Core core{host};
  void start(bool twoPlayer = false) {
    core.board.layoutMap = MapFromRows({{"#   #   #   #"}});
    core.mode = Mode::Welcome;
    host.now = 1000;
    if (twoPlayer)
      core.TwoPlayers();
    else
      core.BeginGame();
  }
  void at(uint32_t ms) {
    host.now = ms;
    core.Temps();
  }
};

TEST_F(Pausing, ThePausedSpanDoesNotCount) {
  start();
  // 11000 - 1000 ms is 10 s of play.
  at(11000);
  EXPECT_EQ(core.elapsedSeconds, 10);
  core.PauseClick();
  EXPECT_EQ(core.mode, Mode::Paused);
  at(500000);
  core.PauseClick();
  EXPECT_EQ(core.mode, Mode::Solitaire);
  at(503000);
  // The span from 11000 to 500000 is left out, so 503000 adds only 3 s: 10 + 3 = 13.
  EXPECT_EQ(core.elapsedSeconds, 13);
  // Pausing and going on at once leaves the clock where it was.
  core.PauseClick();
  core.PauseClick();
  at(503000);
  EXPECT_EQ(core.elapsedSeconds, 13);
}

TEST_F(Pausing, FocusLossInsideAPauseKeepsTheClockStill) {
  start();
  core.options.set(Opt::GoCheckPause, true);
  at(6000);
  core.PauseClick();
  core.CheckPause();  // a dialog opens while paused
  // Focus loss during a pause switches to FocusLost, and UnCheckPause returns to Paused, not to
  // the game.
  EXPECT_EQ(core.mode, Mode::FocusLost);
  host.now = 60000;
  core.UnCheckPause();
  EXPECT_EQ(core.mode, Mode::Paused);
  host.now = 90000;
  core.PauseClick();
  at(92000);
  // 5 s before the pause plus 2 s after it, 92000 - 90000, gives 7.
  EXPECT_EQ(core.elapsedSeconds, 7);
}

TEST_F(Pausing, DialogsPauseOnlyWithTheOption) {
  start();
  core.options.set(Opt::GoCheckPause, false);
  core.CheckPause();
  EXPECT_EQ(core.mode, Mode::Solitaire);
  core.options.set(Opt::GoCheckPause, true);
  at(3000);
  core.CheckPause();
  host.now = 10000;
  core.UnCheckPause();
  at(10000);
  // Only 1000 to 3000 ms counts. The dialog span up to 10000 is left out.
  EXPECT_EQ(core.elapsedSeconds, 2);
}

TEST_F(Pausing, BothTwoPlayerClocksStandAndTheTurnSurvives) {
  start(true);
  host.now = 3000;
  core.PauseClick();
  host.now = 100000;
  core.PauseClick();
  EXPECT_EQ(core.playerTurn, 0);
  host.now = 101000;
  // Player 0 played 2000 ms before the pause and 1000 ms after it. Player 1 never had the turn.
  EXPECT_EQ(core.PlayerMillis(0), 3000);
  EXPECT_EQ(core.PlayerMillis(1), 0);
}

TEST_F(Pausing, OnlyGamesPauseAndStopEndsAPause) {
  core.mode = Mode::Welcome;
  core.PauseClick();
  EXPECT_EQ(core.mode, Mode::Welcome);
  start();
  core.PauseClick();
  // Stop works from Paused as well and returns to Welcome.
  core.Stop();
  EXPECT_EQ(core.mode, Mode::Welcome);
}

}  // namespace
}  // namespace tavoru
