/*
 * Tests the Mahjongg Clicks game, whose field holds tile kinds by column and row. A click on a
 * group of two or more like tiles joined side to side removes it, the tiles above fall straight
 * down, and emptied columns close up to the left. The fixture starts a Normal game from the
 * welcome panel at a fixed time of day. Load then writes a picture of the bottom rows and sets
 * tilesLeft and elapsedSeconds to the tile count, and Bottom reads the field back in the same
 * notation. Core::Temps, run through tick, finds the end of a game and asks the faked message box
 * and hall of fame.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "games/clicks.h"
#include "support/fake_hall.h"
#include "support/fake_host.h"

namespace tavoru {
namespace {

using testing::FakeHall;
using testing::FakeHost;

// The deal is drawn from a RandomGen randomized with this time of day, so the first test can
// redraw it.
constexpr TimeOfDay kStartTime{9, 8, 7, 654};

class ClicksTest : public ::testing::Test {
 protected:
  FakeHost host;
  Core core{host};
  Clicks clicks{core};
  FakeHall hall{core};
  // Arguments (total, board) of each hall-of-fame query and entry, in order.
  std::vector<std::pair<int32_t, int32_t>> hallAsked, hallEntered;

  void SetUp() override {
    host.time = kStartTime;
    host.now = 5000;
    core.mode = Mode::Welcome;
    // Starting Clicks must keep this in lastSolitaireLayout, as the first test checks.
    core.boardNumber = 7;  // a solitaire layout was played last
    hall.qualifies = [this](int32_t total, int32_t board) {
      hallAsked.emplace_back(total, board);
      return true;
    };
    // Returning false means no game was launched from the dialog, so the end goes back to the
    // welcome panel.
    hall.enter = [this](int32_t total, int32_t board) {
      hallEntered.emplace_back(total, board);
      return false;
    };
    clicks.MahJonggClicks(Clicks::Level::Normal);
    // Forgets the effects of the deal so each test sees only those of its own clicks.
    host.effects.clear();
  }

  // Bottom rows of the field, columns 2 on: the last string is row 13; '.' is
  // empty.  Everything else is cleared.
  void Load(const std::vector<std::string>& rows) {
    // Frame cells are cleared too, before the picture is written.
    for (auto& column : clicks.clicksField) column.fill(0);
    // Anchors the picture at the bottom: with two strings, top is kLastRow - 1.
    const int top = Clicks::kLastRow - static_cast<int>(rows.size()) + 1;
    for (size_t k = 0; k < rows.size(); ++k)
      for (size_t x = 0; x < rows[k].size(); ++x)
        if (rows[k][x] != '.')
          clicks.setCell(Clicks::kFirstCol + static_cast<int>(x), top + static_cast<int>(k), rows[k][x] - '0');
    // The tile count also goes to elapsedSeconds, which holds the score in this game.
    core.board.tilesLeft = clicks.CountTiles();
    core.elapsedSeconds = core.board.tilesLeft;
  }
  // The bottom n rows, the first w columns, in Load's notation.
  std::vector<std::string> Bottom(int n, int w = Clicks::kCols) const {
    std::vector<std::string> out;
    for (int r = Clicks::kLastRow - n + 1; r <= Clicks::kLastRow; ++r) {
      std::string row;
      for (int c = Clicks::kFirstCol; c < Clicks::kFirstCol + w; ++c) {
        const int v = clicks.cell(c, r);
        row += v == 0 ? '.' : static_cast<char>('0' + v);
      }
      out.push_back(row);
    }
    return out;
  }
  void tick() {
    host.now += 50;
    core.Temps();
  }
  // The first cell, column by column, that a click would remove.
  std::pair<int, int> SomeGroup() const {
    // Frame cells around the field are empty, so edge tiles compare against 0; returns {0, 0} when
    // no group is left.
    for (int c = Clicks::kFirstCol; c <= Clicks::kLastCol; ++c)
      for (int r = Clicks::kFirstRow; r <= Clicks::kLastRow; ++r) {
        const int v = clicks.cell(c, r);
        if (v != 0 && (clicks.cell(c + 1, r) == v || clicks.cell(c, r + 1) == v || clicks.cell(c - 1, r) == v ||
                       clicks.cell(c, r - 1) == v))
          return {c, r};
      }
    return {0, 0};
  }
};

TEST_F(ClicksTest, EachLevelFillsColumnByColumnFromTheTimeOfDay) {
  struct Case {
    Clicks::Level level;
    int code, kinds;
  };
  for (const Case& t : {Case{Clicks::Level::Easy, 1020, 4}, Case{Clicks::Level::Normal, 1022, 5},
                        Case{Clicks::Level::Hard, 1021, 6}}) {
    SCOPED_TRACE(t.code);
    // A solitaire tile left on the board, which starting Clicks must clear.
    core.board.setCell(5, 5, 1, 155);  // leftovers of a solitaire board
    host.now = 9000;
    clicks.MahJonggClicks(t.level);
    EXPECT_EQ(core.boardNumber, t.code);
    RandomGen model;
    model.Randomize(kStartTime);
    std::vector<bool> seen(8, false);
    // Redraws the deal column by column, rows 2 to 13 in each, with one Random(kinds) per cell: 18
    // columns of 12 rows, hence the 216 tiles checked below.
    for (int c = 2; c <= 19; ++c)
      for (int r = 2; r <= 13; ++r) {
        const int v = clicks.cell(c, r);
        ASSERT_EQ(v, model.Random(t.kinds) + 1) << c << "," << r;
        seen[v] = true;
      }
    // Every kind up to the level's count appears, and none above it.
    for (int v = 1; v <= 7; ++v) EXPECT_EQ(seen[v], v <= t.kinds) << v;
    // Frame columns and rows stay empty.
    for (int c : {0, 1, 20}) EXPECT_EQ(clicks.cell(c, 7), 0);
    for (int r : {0, 1, 14, 15}) EXPECT_EQ(clicks.cell(7, r), 0);
    EXPECT_EQ(core.mode, Mode::Clicks);
    EXPECT_EQ(core.board.tilesLeft, 216);
    EXPECT_EQ(core.board.tilesInLayout, 216);
    EXPECT_EQ(core.elapsedSeconds, 216);
    EXPECT_EQ(core.startTick, 9000u);
    EXPECT_EQ(clicks.clicksUndoDepth, 0);
    EXPECT_EQ(core.board.cell(5, 5, 1), 0);
    EXPECT_EQ(core.lastStatus(), "Mahjongg Clicks started.");
  }
  EXPECT_EQ(core.lastSolitaireLayout, 7);
}

TEST_F(ClicksTest, NewGameKeepsTheLevel) {
  clicks.MahJonggClicks(Clicks::Level::Easy);
  const auto dealt = clicks.clicksField;
  core.NewGame();
  EXPECT_EQ(core.boardNumber, 1020);
  EXPECT_EQ(clicks.clicksField, dealt);  // same time of day, same field
  core.mode = Mode::Welcome;
  core.NewGame();  // from the welcome panel, by the board number
  EXPECT_EQ(core.mode, Mode::Clicks);
  EXPECT_EQ(core.boardNumber, 1020);
}

TEST_F(ClicksTest, PixelsMapToCellsAndOutsideClicksAreIgnored) {
  Load({"1.", "12"});
  const int ox = clicks.OriginX(), oy = clicks.OriginY();
  ASSERT_EQ(ox, (core.boardWidth - 640) / 2);
  ASSERT_EQ(oy, (core.boardHeight - 448) / 2);
  core.ButtonDown(ox + 32 * 2 + 31, oy + 32 * 12 + 31, false);  // right button
  EXPECT_TRUE(host.effects.empty());
  core.ButtonDown(ox - 10, oy + 100);  // truncates into the empty frame column 1
  EXPECT_EQ(host.lastEffect(), "noway");
  host.effects.clear();
  core.ButtonDown(ox + 32 * 20 + 5, oy + 100);  // column 21
  core.ButtonDown(ox + 100, oy + 32 * 15 + 5);  // row 16
  core.ButtonDown(ox - 40, oy + 100);           // column 0
  EXPECT_TRUE(host.effects.empty());
  // Cells map as (x - ox) / 32 + 1 with C++ truncation toward zero: ox - 10 gives column 1, ox -
  // 40 gives column 0, and ox + 33 gives column 2.
  core.ButtonDown(ox + 32 * 1 + 1, oy + 32 * 12 + 1);  // top-left pixel of cell (2, 13)
  EXPECT_EQ(host.lastEffect(), "done");
  // Both 1s of column 2 go, the column empties and the 2 slides left into it.
  EXPECT_EQ(Bottom(2, 3), (std::vector<std::string>{"...", "2.."}));
}

TEST_F(ClicksTest, RefusedClicksChangeNothing) {
  Load({"3...", "1132"});
  // A lone 2, a 3 with unlike neighbours, and two empty cells.
  for (auto [c, r] : {std::pair{5, 13}, std::pair{4, 13}, std::pair{6, 13}, std::pair{2, 11}}) {
    host.effects.clear();
    clicks.ClickCell(c, r);
    EXPECT_EQ(host.effects, std::vector<std::string>{"noway"}) << c << "," << r;
  }
  EXPECT_EQ(Bottom(2, 4), (std::vector<std::string>{"3...", "1132"}));
  EXPECT_EQ(clicks.clicksUndoDepth, 0);
  EXPECT_EQ(core.board.tilesLeft, 5);
}

TEST_F(ClicksTest, AGroupGoesWholeAroundCornersAndTheTilesAboveFallStraight) {
  Load({"5....", "32...", "122..", "1134."});
  // The three 1s go, joined around the corner at (2, 12); column 2 drops its 5 and 3 two rows, and
  // column 3 drops its 2s one row.
  clicks.ClickCell(2, 13);
  EXPECT_EQ(host.effects, std::vector<std::string>{"done"});
  EXPECT_EQ(Bottom(4, 5), (std::vector<std::string>{".....", ".....", "522..", "3234."}));
  EXPECT_EQ(core.board.tilesLeft, 7);
  EXPECT_EQ(core.elapsedSeconds, 7);
  EXPECT_EQ(clicks.clicksUndoDepth, 1);
  // The 2s of columns 3 and 4 went together; column 3 empties and closes up.
  clicks.ClickCell(3, 12);
  EXPECT_EQ(Bottom(2, 5), (std::vector<std::string>{"5....", "334.."}));
}

TEST_F(ClicksTest, EmptiedColumnsCloseUpToTheLeft) {
  struct Case {
    const char* name;
    std::vector<std::string> before;
    std::pair<int, int> click;
    std::vector<std::string> after;
  };
  const std::vector<Case> cases = {
      {"middle column", {"...3..............", "121312121212121212"}, {5, 13},
       {"..................", "12112121212121212."}},
      {"rightmost column", {".................3", "121212121212121213"}, {19, 13},
       {"..................", "12121212121212121."}},
      {"two columns, two passes", {"1223"}, {3, 13}, {"13................"}},
      {"nothing right of it", {"123.", "1233"}, {4, 13}, {"12..", "12.."}},
  };
  // The case "two columns, two passes" empties two neighbouring columns with one click, and both
  // close up.
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    Load(t.before);
    clicks.ClickCell(t.click.first, t.click.second);
    EXPECT_EQ(Bottom(static_cast<int>(t.after.size()), static_cast<int>(t.after[0].size())), t.after);
  }
}

TEST_F(ClicksTest, MovesCountGroupsNotTiles) {
  struct Case {
    std::vector<std::string> field;
    int groups;
  };
  const std::vector<Case> cases = {
      {{"1212"}, 0},
      {{"21", "12"}, 0},  // diagonals do not join
      {{"1122"}, 2},
      {{"1.", "11"}, 1},
      {{"1111", "2222", "1111"}, 3},
      {{"33", "13", "11"}, 2},
  };
  for (const Case& t : cases) {
    Load(t.field);
    // Groups of any size count once: three rows of four give 3.
    clicks.CountMoves();
    EXPECT_EQ(core.movesCount, t.groups) << t.field.back();
  }
  Load({"1122"});
  // After a tick the status bar shows moves and tiles and leaves Time blank.
  tick();
  EXPECT_EQ(host.fields[StatusField::Moves], "2");
  EXPECT_EQ(host.fields[StatusField::Tiles], "4");
  EXPECT_EQ(host.fields[StatusField::Time], "");
}

TEST_F(ClicksTest, BackRestoresOneMoveAtATimeAndRestartTheDeal) {
  // The deal as SetUp made it, before any click.
  const auto dealt = clicks.clicksField;
  std::vector<decltype(clicks.clicksField)> before;
  for (int move = 0; move < 3; ++move) {
    before.push_back(clicks.clicksField);
    auto [c, r] = SomeGroup();
    ASSERT_NE(c, 0);
    clicks.ClickCell(c, r);
    ASSERT_NE(clicks.clicksField, before.back());
  }
  EXPECT_EQ(clicks.clicksUndoDepth, 3);
  // Each Back undoes one move, latest first, and tilesLeft follows the field.
  for (int move = 2; move >= 0; --move) {
    core.Back();
    EXPECT_EQ(clicks.clicksField, before[move]) << move;
    EXPECT_EQ(clicks.clicksUndoDepth, move);
    EXPECT_EQ(core.board.tilesLeft, clicks.CountTiles());
  }
  EXPECT_EQ(core.board.tilesLeft, 216);
  core.Back();  // nothing left to undo
  EXPECT_EQ(clicks.clicksField, dealt);
  EXPECT_EQ(clicks.clicksUndoDepth, 0);

  for (int move = 0; move < 2; ++move) {
    auto [c, r] = SomeGroup();
    clicks.ClickCell(c, r);
  }
  // Four seconds on, so Restart must set startTick to the new time.
  host.now += 4000;
  core.Restart();
  EXPECT_EQ(clicks.clicksField, dealt);
  EXPECT_EQ(clicks.clicksUndoDepth, 0);
  EXPECT_EQ(core.lastStatus(), "Game restarted.");
  EXPECT_EQ(core.startTick, host.now);
  tick();
  EXPECT_EQ(core.elapsedSeconds, 216);  // the score, not a time
}

TEST_F(ClicksTest, NoMoveLeftAsksAndYesEndsWithTheTilesLeft) {
  Load({"3..", "112"});
  // Leaves a 3 and a 2 side by side: two tiles, no group.
  clicks.ClickCell(2, 13);
  // The click alone does not end the game; the next tick does.
  EXPECT_EQ(core.mode, Mode::Clicks);
  EXPECT_TRUE(host.messages.empty());
  tick();
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0],
            "No more moves. Do you want to give up ? (If you reply Yes and made a good score, you'll enter the hall "
            "of fame. If you reply No, the game will go back one move)");
  ASSERT_EQ(host.finished.size(), 1u);
  EXPECT_EQ(host.finished[0].line, "Your final score is 2");
  EXPECT_TRUE(host.finished[0].hall);
  // The hall is asked once, with the score 2 and the Normal board code 1022, and enter answers
  // that no game was launched.
  EXPECT_EQ(hallAsked, (std::vector<std::pair<int32_t, int32_t>>{{2, 1022}}));
  EXPECT_EQ(hallEntered, hallAsked);
  EXPECT_EQ(core.mode, Mode::Welcome);
  EXPECT_TRUE(core.gameFinished);
  // A further tick asks nothing more.
  tick();
  EXPECT_EQ(host.messages.size(), 1u);
}

TEST_F(ClicksTest, AClearedFieldEndsThroughTheQuestionWithScoreZero) {
  Load({"1", "1"});
  clicks.ClickCell(2, 13);
  EXPECT_EQ(core.board.tilesLeft, 0);
  EXPECT_EQ(core.mode, Mode::Clicks);  // not ended by the repaint of the click
  EXPECT_TRUE(host.finished.empty());
  tick();
  ASSERT_EQ(host.finished.size(), 1u);
  EXPECT_EQ(host.finished[0].line, "You reached the top ! Great !");
  EXPECT_EQ(hallAsked, (std::vector<std::pair<int32_t, int32_t>>{{0, 1022}}));
  // The score left is zero.
  EXPECT_EQ(core.elapsedSeconds, 0);
}

TEST_F(ClicksTest, NoUndoesTheLastMoveAndPlayGoesOn) {
  Load({"3..", "112"});
  clicks.ClickCell(2, 13);
  // Answering No to the question undoes the last move.
  host.answers.push_back(MsgAnswer::No);
  tick();
  EXPECT_EQ(host.messages.size(), 1u);
  EXPECT_TRUE(host.finished.empty());
  EXPECT_EQ(core.mode, Mode::Clicks);
  EXPECT_EQ(Bottom(2, 3), (std::vector<std::string>{"3..", "112"}));
  EXPECT_EQ(core.board.tilesLeft, 4);
  tick();
  EXPECT_EQ(host.messages.size(), 1u);  // a group again: no question
}

TEST_F(ClicksTest, TicksBehindTheOpenQuestionDoNotAskAgain) {
  struct NestingHost : FakeHost {
    Core* core = nullptr;
    // Runs three ticks inside the open box; the end must still be handled once, with one question
    // and one finished line.
    MsgAnswer messageBox(const std::string& text, const std::string& caption, MsgButtons b, MsgIcon i) override {
      for (int n = 0; n < 3; ++n) {  // the clock keeps running behind a modal box
        now += 50;
        core->Temps();
      }
      return FakeHost::messageBox(text, caption, b, i);
    }
  } nesting;
  nesting.time = kStartTime;
  Core c2(nesting);
  nesting.core = &c2;
  Clicks game(c2);
  game.MahJonggClicks(Clicks::Level::Hard);
  for (auto& column : game.clicksField) column.fill(0);
  // Two unlike tiles and no group, so the next tick ends the game.
  game.setCell(2, 13, 1);
  game.setCell(3, 13, 2);
  c2.board.tilesLeft = 2;
  nesting.now += 50;
  c2.Temps();
  EXPECT_EQ(nesting.messages.size(), 1u);
  EXPECT_EQ(nesting.finished.size(), 1u);
  EXPECT_EQ(nesting.finished[0].line, "Your final score is 2");
}

TEST_F(ClicksTest, HallOfFameOffOrLeftThroughLaunch) {
  Load({"12"});
  // With the hall off, the end calls neither hall function and still goes to the welcome panel.
  core.options.set(Opt::EnableHall, false);
  tick();
  ASSERT_EQ(host.finished.size(), 1u);
  EXPECT_FALSE(host.finished[0].hall);
  EXPECT_TRUE(hallAsked.empty());
  EXPECT_EQ(core.mode, Mode::Welcome);

  // "Launch" in the hall-of-fame dialog starts the chosen game at once; the
  // end of this one must not send it back to the welcome panel.
  core.options.set(Opt::EnableHall, true);
  clicks.MahJonggClicks(Clicks::Level::Easy);
  Load({"12"});
  // Launch starts board 1021 from the dialog and returns true, so the end of the Easy game leaves
  // the new deal running.
  hall.enter = [this](int32_t, int32_t) {
    core.boardNumber = 1021;
    core.NewGame();
    return true;
  };
  tick();
  EXPECT_EQ(core.mode, Mode::Clicks);
  EXPECT_EQ(core.boardNumber, 1021);
  EXPECT_FALSE(core.gameFinished);
  EXPECT_EQ(core.board.tilesLeft, 216);
}

TEST_F(ClicksTest, TheClockHoldsTheScoreAndHasNoLimit) {
  Load({"1122"});
  host.now += 7'000'000;  // far past the 100 minutes of the timed games
  core.Temps();
  EXPECT_EQ(core.mode, Mode::Clicks);
  // The score stays at the tile count of 4 however long the clock ran.
  EXPECT_EQ(core.elapsedSeconds, 4);
}

TEST_F(ClicksTest, FallingRepaintsOnlyWhenAnimated) {
  Load({"2", "3", "11"});
  host.fullPaints = 0;
  // Without AnimateClicks the fall is drawn with one full repaint.
  clicks.ClickCell(2, 13);
  const int still = host.fullPaints;
  Load({"2", "3", "11"});
  core.options.set(Opt::AnimateClicks, true);
  host.fullPaints = 0;
  clicks.ClickCell(2, 13);
  EXPECT_EQ(still, 1);
  EXPECT_EQ(host.fullPaints, 4);  // two passes that moved, one that found nothing, the last repaint
}

TEST_F(ClicksTest, DrawsRightToLeftAtTheFieldGeometry) {
  Load({"1.", "23"});
  std::vector<std::tuple<int, int, int>> drawn;
  // The callback gets the pixel corner and the kind less one. Columns go right to left, each top
  // to bottom, skipping empty cells, at x = ox - 6 + 32 * (c - 1) and y = oy + 32 * (r - 1).
  clicks.RedrawClicks([&](int x, int y, int kind0) { drawn.emplace_back(x, y, kind0); });
  const int ox = clicks.OriginX(), oy = clicks.OriginY();
  EXPECT_EQ(drawn, (std::vector<std::tuple<int, int, int>>{
                       {ox - 6 + 64, oy + 32 * 12, 2}, {ox - 6 + 32, oy + 32 * 11, 0}, {ox - 6 + 32, oy + 32 * 12, 1}}));
}

}  // namespace
}  // namespace tavoru
