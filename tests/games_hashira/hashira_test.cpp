#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "games/hashira.h"
#include "support/fake_hall.h"
#include "support/fake_host.h"

namespace tavoru {
namespace {

using testing::FakeHall;
using testing::FakeHost;
using Piece = Hashira::Piece;

constexpr TimeOfDay kStartTime{10, 20, 30, 456};
constexpr int kFirstRow = Hashira::kTopY;  // rows shown by Rows(): -96 .. 352
constexpr int kShownRows = (Hashira::kBottomY - kFirstRow) / Hashira::kCell + 1;

using Kinds = std::array<int32_t, 3>;

// The kinds as the rules draw them: three for the first "next" at the start,
// then three more each time a column enters (it takes the announced ones).
std::vector<Kinds> ModelColumns(TimeOfDay t, int columns) {
  RandomGen g;
  g.Randomize(t);
  std::vector<Kinds> out(columns + 1);
  for (auto& c : out)
    for (auto& k : c) k = g.Random(6);
  return out;
}

int Tiles(const std::vector<std::string>& rows) {
  int n = 0;
  for (const auto& r : rows)
    for (char ch : r) n += ch != '.';
  return n;
}

class HashiraTest : public ::testing::Test {
 protected:
  FakeHost host;
  Core core{host};
  Hashira game{core};
  FakeHall hall{core};
  std::vector<std::pair<int32_t, int32_t>> hallAsked;
  int wellPaints = 0, textUpdates = 0;

  void SetUp() override {
    host.time = kStartTime;
    host.now = 5000;
    core.mode = Mode::Welcome;
    core.boardNumber = 7;
    core.settings.fallSpeed = 1;
    core.settings.startLevel = 1;
    hall.qualifies = [this](int32_t total, int32_t board) {
      hallAsked.emplace_back(total, board);
      return true;
    };
    game.drawWell = [this] { ++wellPaints; };
    game.columnsTexts = [this] { ++textUpdates; };
    game.MahJonggColumnsClick();
    host.effects.clear();
  }

  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      host.now += 12;
      game.Timer1timer();
    }
  }

  // Resting tiles, rows from the top down, the last one being the bottom row
  // of the well; '.' is empty, '0'..'5' a tile of that kind.  The game waits
  // for a column to enter.
  void Load(const std::vector<std::string>& rows) {
    game.hashiraPieces.assign(1, Piece{});
    const int top = Hashira::kBottomY - Hashira::kCell * (static_cast<int>(rows.size()) - 1);
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t c = 0; c < rows[r].size(); ++c)
        if (rows[r][c] != '.')
          game.hashiraPieces.push_back({Hashira::kCell * static_cast<int>(c), top + Hashira::kCell * static_cast<double>(r),
                                        Hashira::kInPlay, rows[r][c] - '0'});
    game.hashiraPhase = Hashira::kEnter;
  }
  // A falling column in column c with its bottom tile at y.
  void Column(int c, double y, Kinds kinds) {
    for (int n = 0; n < 3; ++n)
      game.hashiraPieces.push_back({Hashira::kCell * c, y - Hashira::kCell * (2 - n), Hashira::kInPlay, kinds[n]});
    game.hashiraPhase = Hashira::kFalling;
  }
  const Piece& Bottom() const { return game.piece(game.hashiraCount()); }
  Kinds ColumnKinds() const {
    const int n = game.hashiraCount();
    return {game.piece(n - 2).kind, game.piece(n - 1).kind, game.piece(n).kind};
  }
  // The tiles at whole rows, from row -96 down to the bottom; '#' where two
  // pieces share a cell.
  std::vector<std::string> Rows(int last = kShownRows) const {
    std::vector<std::string> rows(kShownRows, std::string(Hashira::kColumns, '.'));
    for (int i = 1; i <= game.hashiraCount(); ++i) {
      const Piece& p = game.piece(i);
      if (p.y != static_cast<int>(p.y) || static_cast<int>(p.y) % Hashira::kCell != 0) continue;
      char& cell = rows[(static_cast<int>(p.y) - kFirstRow) / Hashira::kCell][p.x / Hashira::kCell];
      cell = cell == '.' ? static_cast<char>('0' + p.kind) : '#';
    }
    return {rows.end() - last, rows.end()};
  }
  std::vector<std::string> TopRows(int n) const {
    const auto rows = Rows();
    return {rows.begin(), rows.begin() + n};
  }
  int Marked() const {
    int n = 0;
    for (int i = 1; i <= game.hashiraCount(); ++i) n += game.piece(i).state == Hashira::kMarked;
    return n;
  }
  void SetScore(int32_t s) { game.hashiraScore = core.elapsedSeconds = s; }
};

TEST_F(HashiraTest, StartSetsTheBoardTheLevelAndTheNextColumn) {
  struct Case {
    int setting, level, removed;
    double rate;
  };
  // The settings file may hold any number; the button offers 1 to 10.
  const std::vector<Case> cases = {{1, 1, 0, 0.4},  {5, 5, 120, 0.8}, {10, 10, 270, 1.3},
                                   {0, 1, 0, 0.4},  {-4, 1, 0, 0.4},  {11, 10, 270, 1.3}};
  for (const Case& t : cases) {
    SCOPED_TRACE(t.setting);
    core.settings.startLevel = t.setting;
    core.boardNumber = 7;
    core.penaltySeconds = 40;
    SetScore(900);
    core.mode = Mode::Welcome;
    host.time = {8, 9, 10, 11};
    const int paintsBefore = wellPaints;
    game.MahJonggColumnsClick();
    EXPECT_EQ(core.mode, Mode::Hashira);
    EXPECT_EQ(core.boardNumber, 1040);
    EXPECT_EQ(core.lastSolitaireLayout, 7);
    EXPECT_EQ(core.lastStatus(), "Mahjongg Hashira started.");
    EXPECT_EQ(game.hashiraCount(), 0);
    EXPECT_EQ(game.piece(0).kind, -1);
    EXPECT_EQ(game.hashiraPhase, Hashira::kEnter);
    EXPECT_EQ(game.hashiraNext, ModelColumns({8, 9, 10, 11}, 0)[0]);
    EXPECT_EQ(game.level(), t.level);
    EXPECT_EQ(game.hashiraRemoved, t.removed);
    EXPECT_EQ(game.removedThisGame(), 0);
    EXPECT_DOUBLE_EQ(game.FallRate(), t.rate);
    EXPECT_EQ(game.score(), 0);
    EXPECT_EQ(core.elapsedSeconds, 0);
    EXPECT_EQ(core.penaltySeconds, 0);
    EXPECT_GT(wellPaints, paintsBefore);
  }
  // "New Game" starts Hashira again from the board number.
  core.mode = Mode::Welcome;
  host.time = kStartTime;
  core.NewGame();
  EXPECT_EQ(core.mode, Mode::Hashira);
  EXPECT_EQ(game.hashiraNext, ModelColumns(kStartTime, 0)[0]);
}

TEST_F(HashiraTest, ColumnsTakeTheAnnouncedKindsAndDrawTheNextInOrder) {
  // Literal values for the fixed start time guard the model itself.
  EXPECT_EQ(game.hashiraNext, (Kinds{2, 3, 2}));
  for (TimeOfDay t : {kStartTime, TimeOfDay{0, 0, 0, 0}, TimeOfDay{23, 59, 59, 999}}) {
    SCOPED_TRACE(t.hour);
    host.time = t;
    game.MahJonggColumnsClick();
    const auto model = ModelColumns(t, 5);
    for (int c = 0; c < 5; ++c) {
      Tick();
      ASSERT_EQ(game.hashiraCount(), 3);
      EXPECT_EQ(ColumnKinds(), model[c]);
      EXPECT_EQ(game.hashiraNext, model[c + 1]);
      EXPECT_EQ(Bottom().x, Hashira::kEntryX);
      Load({});  // make room without drawing anything
    }
  }
}

TEST_F(HashiraTest, ColumnsFallAtTheBaseSpeedTimesTheLevelFactor) {
  struct Case {
    double setting;
    int startLevel;
    double perTick;
  };
  const std::vector<Case> cases = {
      {0.5, 1, 0.2}, {1, 1, 0.4},  {2, 1, 0.8},   {3, 1, 1.2}, {1, 5, 0.8},   {0.5, 5, 0.4},
      {3, 10, 3.9},  {0.5, 10, 0.65}, {0, 1, 0.2}, {-2, 1, 0.2},  // a damaged setting falls slowly
      {100, 1, 31.95},                                           // never a whole cell per tick
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << t.setting << " at level " << t.startLevel);
    core.settings.fallSpeed = t.setting;
    core.settings.startLevel = t.startLevel;
    game.MahJonggColumnsClick();
    Tick();  // the column enters and makes its first step on the same tick
    EXPECT_NEAR(Bottom().y, -32 + t.perTick, 1e-9);
    EXPECT_NEAR(game.hashiraSpeed, t.perTick, 1e-9);
  }
}

TEST_F(HashiraTest, AColumnLandsOnTheFloorOnTheExactTick) {
  Tick();
  game.hashiraPieces[1].kind = 0;  // no line of three in the column itself
  // 0.4 pixels per tick from -32: the bottom tile reaches 352 after 960 ticks
  // and stands there one tick, as the floor is only passed beyond 352.
  Tick(959);
  EXPECT_EQ(Bottom().y, 352);
  EXPECT_EQ(game.hashiraPhase, Hashira::kFalling);
  EXPECT_TRUE(host.effects.empty());
  Tick();
  EXPECT_EQ(game.hashiraPhase, Hashira::kEnter);
  EXPECT_EQ(host.effects, std::vector<std::string>{"select"});
  EXPECT_EQ(Rows(3), (std::vector<std::string>{"..0...", "..3...", "..2..."}));
  Tick();  // the next column enters
  EXPECT_EQ(game.hashiraCount(), 6);
  EXPECT_DOUBLE_EQ(Bottom().y, -31.6);

  // On a stack the column stops as soon as its bottom tile reaches the row
  // above the top tile, even between rows.
  Load({"1.....", "2....."});
  Column(0, 287.4, {3, 4, 5});
  Tick();
  EXPECT_EQ(game.hashiraPhase, Hashira::kFalling);
  Tick();
  EXPECT_EQ(Rows(5), (std::vector<std::string>{"3.....", "4.....", "5.....", "1.....", "2....."}));
}

TEST_F(HashiraTest, KeysMoveRotateAndDropTheColumn) {
  Tick();
  for (int n = 0; n < 4; ++n) {
    game.FormKeyDown(Hashira::Key::Left);
    Tick();
  }
  EXPECT_EQ(Bottom().x, 0);  // pressed against the wall
  // A second press before the tick finds the flag set and holds it: neither
  // acts.  A release before the tick clears the press.
  game.FormKeyDown(Hashira::Key::Right);
  game.FormKeyDown(Hashira::Key::Right);
  Tick();
  EXPECT_EQ(Bottom().x, 0);
  game.FormKeyDown(Hashira::Key::Right);
  game.FormKeyUp();
  Tick();
  EXPECT_EQ(Bottom().x, 0);
  for (int n = 0; n < 7; ++n) {
    game.FormKeyDown(Hashira::Key::Right);
    Tick();
  }
  EXPECT_EQ(Bottom().x, 160);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(game.piece(n).x, 160);

  // Up moves the kinds down one place, the bottom one to the top.
  const Kinds before = ColumnKinds();
  game.FormKeyDown(Hashira::Key::Up);
  Tick();
  EXPECT_EQ(ColumnKinds(), (Kinds{before[2], before[0], before[1]}));
  Tick();  // a press acts once
  EXPECT_EQ(ColumnKinds(), (Kinds{before[2], before[0], before[1]}));
  game.FormKeyDown(Hashira::Key::Up);
  game.FormKeyDown(Hashira::Key::Up);  // held: neither press turns the column
  Tick();
  EXPECT_EQ(ColumnKinds(), (Kinds{before[2], before[0], before[1]}));

  // Down: 8 pixels per tick until any key is released or another is pressed.
  double y = Bottom().y;
  game.FormKeyDown(Hashira::Key::Down);
  Tick(3);
  EXPECT_NEAR(Bottom().y, y + 24, 1e-9);
  game.FormKeyUp();
  Tick();
  EXPECT_NEAR(Bottom().y, y + 24.4, 1e-9);
  game.FormKeyDown(Hashira::Key::Down);
  Tick();
  game.FormKeyDown(Hashira::Key::Left);
  Tick();
  EXPECT_NEAR(Bottom().y, y + 32.8, 1e-9);
  EXPECT_EQ(Bottom().x, 128);
  game.FormKeyDown(Hashira::Key::Other);
  Tick();
  EXPECT_EQ(Bottom().x, 128);
}

TEST_F(HashiraTest, ASideStepIntoATileIsRefused) {
  struct Case {
    const char* name;
    double bottomY;
    int stack;  // tiles in column 0
    bool moves;
  };
  const std::vector<Case> cases = {
      {"stack reaches the row below", 100, 8, false},
      {"stack one row lower", 100, 7, true},
      {"whole row, stack right below", 96, 8, false},
      {"whole row, stack lower", 96, 7, true},
      // Standing exactly on the floor there is no row below to look at.
      {"on the floor beside a tile", 352, 1, false},
      {"on the floor, empty neighbour", 352, 0, true},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    std::vector<std::string> rows;
    for (int n = 0; n < t.stack; ++n) rows.push_back(n % 2 ? "1....." : "2.....");
    Load(rows);
    Column(1, t.bottomY, {3, 4, 5});
    game.FormKeyDown(Hashira::Key::Left);
    Tick();
    EXPECT_EQ(Bottom().x, t.moves ? 0 : 32);
    Tick(700);  // let it land
    EXPECT_EQ(game.hashiraCount(), t.stack + 6);
    for (const std::string& row : Rows()) EXPECT_EQ(row.find('#'), std::string::npos);
  }
}

TEST_F(HashiraTest, LinesOfThreeInEveryDirectionAreRemoved) {
  struct LineCase {
    const char* name;
    std::vector<std::string> well;
    int column;
    double bottomY;
    Kinds kinds;
    std::vector<std::string> after;  // the bottom rows once the line is gone
  };
  const std::vector<LineCase> cases = {
      {"upright", {"......"}, 0, 352, {3, 3, 3}, {"......"}},
      {"across three columns", {"44...."}, 2, 352, {0, 1, 4}, {"..0...", "..1..."}},
      {"down to the right", {"05....", "125..."}, 0, 288, {2, 3, 5}, {"2.....", "3.....", "0.....", "12...."}},
      {"down to the left", {"....50", "...521"}, 5, 288, {2, 3, 5}, {".....2", ".....3", ".....0", "....21"}},
  };
  for (const LineCase& t : cases) {
    SCOPED_TRACE(t.name);
    game.MahJonggColumnsClick();
    Load(t.well);
    Column(t.column, t.bottomY, t.kinds);
    host.effects.clear();
    Tick();
    EXPECT_EQ(host.effects, (std::vector<std::string>{"select", "done"}));
    EXPECT_EQ(Marked(), 3);
    EXPECT_EQ(game.hashiraPhase, Hashira::kFlashing);
    EXPECT_EQ(game.score(), 500);
    EXPECT_EQ(core.elapsedSeconds, 500);
    EXPECT_EQ(game.removedThisGame(), 3);
    EXPECT_EQ(game.hashiraPoints, 500);
    Tick(60);
    const auto rows = Rows(static_cast<int>(t.after.size()));
    EXPECT_EQ(rows, t.after);
    EXPECT_EQ(game.hashiraCount(), 3 + Tiles(t.after));  // and a new column
    EXPECT_EQ(game.hashiraPhase, Hashira::kFalling);  // a new column came in
  }
}

TEST_F(HashiraTest, AChainMultipliesThePointsOfEachStage) {
  struct Case {
    bool animate;
    int flash, drop;  // ticks of each flash, and of the longest drop
  };
  for (const Case& t : {Case{true, 31, 9}, Case{false, 11, 5}}) {
    SCOPED_TRACE(t.animate);
    core.options.set(Opt::AnimateChain, t.animate);
    game.MahJonggColumnsClick();
    // The landing makes a line of four; after the drop the middle tile of the
    // column and the tile beside it make a line of three with column 4.
    Load({"..2...", "111.2."});
    Column(3, 352, {0, 2, 1});
    Tick();
    EXPECT_EQ(Marked(), 4);
    EXPECT_EQ(game.score(), 700);
    Tick(t.flash - 1);
    EXPECT_EQ(game.hashiraPhase, Hashira::kFlashing);
    Tick();  // removed, and the tiles above take their first step down
    EXPECT_EQ(game.hashiraPhase, Hashira::kSettling);
    EXPECT_EQ(game.hashiraCount(), 4);
    // The column's top tile waits one tick for the one below it to land.
    Tick(t.drop);
    EXPECT_EQ(game.hashiraPhase, Hashira::kSettling);
    Tick();
    EXPECT_EQ(game.hashiraChain, 2);
    EXPECT_EQ(game.hashiraPhase, Hashira::kFlashing);
    EXPECT_EQ(Rows(2), (std::vector<std::string>{"...0..", "..222."}));
    EXPECT_EQ(game.hashiraPoints, 1000);
    EXPECT_EQ(game.score(), 1700);
    EXPECT_EQ(game.removedThisGame(), 7);
    Tick(t.flash + t.drop - 1);
    EXPECT_EQ(game.hashiraPhase, Hashira::kSettling);
    Tick();  // settled, no line: the next column enters at once
    EXPECT_EQ(game.hashiraPhase, Hashira::kFalling);
    EXPECT_EQ(game.hashiraChain, 0);
    EXPECT_EQ(game.hashiraCount(), 4);
    EXPECT_EQ(Rows(1), (std::vector<std::string>{"...0.."}));
    EXPECT_EQ(game.score(), 1700);
  }
}

TEST_F(HashiraTest, PointsGrowWithTheNumberOfTilesInOneStage) {
  struct Case {
    std::vector<std::string> well;
    int column;
    Kinds kinds;
    int marked;
    int32_t points;
  };
  const std::vector<Case> cases = {
      {{"1111.."}, 4, {0, 2, 1}, 5, 1000},                      // a row of five
      {{"11.1.."}, 2, {1, 1, 1}, 6, 1500},                      // a row of four and an upright
      {{"11.11."}, 2, {1, 1, 1}, 7, 2500},
      {{"11.111"}, 2, {1, 1, 1}, 8, 4000},
      {{"1.1...", "2.2...", "1.1..."}, 1, {1, 2, 1}, 9, 6000},  // three rows
      {{"11.11.", "22.22.", "11.11."}, 2, {1, 2, 1}, 15, 10000},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.points);
    game.MahJonggColumnsClick();
    Load(t.well);
    Column(t.column, 352, t.kinds);
    Tick();
    EXPECT_EQ(Marked(), t.marked);
    EXPECT_EQ(game.score(), t.points);
  }
}

TEST_F(HashiraTest, TheLevelRisesEveryThirtyTilesAndTheSpeedKeepsGrowing) {
  struct Case {
    int startLevel, removedBefore, level;
    double rate;
  };
  // Removed counts include the start level's thirties.
  const std::vector<Case> cases = {{1, 26, 1, 0.4}, {1, 27, 2, 0.5}, {10, 297, 11, 1.4}, {10, 597, 21, 2.4}};
  for (const Case& t : cases) {
    SCOPED_TRACE(t.removedBefore);
    core.settings.startLevel = t.startLevel;
    game.MahJonggColumnsClick();
    game.hashiraRemoved = t.removedBefore;
    Load({});
    Column(0, 352, {3, 3, 3});
    Tick();
    EXPECT_EQ(game.level(), t.level);
    EXPECT_EQ(game.removedThisGame(), t.removedBefore + 3 - (t.startLevel - 1) * 30);
    Tick(31);  // removed, nothing to drop: the next column enters at once
    EXPECT_DOUBLE_EQ(game.hashiraSpeed, t.rate);
    EXPECT_DOUBLE_EQ(Bottom().y, -32 + t.rate);
  }
}

TEST_F(HashiraTest, TheGameEndsWhenTheEntryCellIsTaken) {
  struct Case {
    int32_t score;
    bool hallOn;
    int32_t handedOver;
    bool asked;
  };
  const std::vector<Case> cases = {
      {12345, true, 123, true}, {100, true, 1, true}, {99, true, 0, false}, {0, true, 0, false}, {5000, false, 50, false}};
  for (const Case& t : cases) {
    SCOPED_TRACE(t.score);
    core.options.set(Opt::EnableHall, t.hallOn);
    hallAsked.clear();
    host.finished.clear();
    game.MahJonggColumnsClick();
    core.penaltySeconds = 40;
    SetScore(t.score);
    std::vector<std::string> full(12, "..0...");
    for (int r = 1; r < 12; r += 2) full[r] = "..1...";
    Load(full);
    Tick();
    EXPECT_EQ(core.lastStatus(), "GAME OVER -- Final Score : " + std::to_string(t.score));
    EXPECT_TRUE(core.gameFinished);
    ASSERT_EQ(host.finished.size(), 1u);
    EXPECT_EQ(host.finished[0].line, "Your final score is " + std::to_string(t.score));
    EXPECT_EQ(host.finished[0].hall, t.asked);
    EXPECT_EQ(core.elapsedSeconds, t.handedOver);
    EXPECT_EQ(core.penaltySeconds, 0);
    if (t.asked)
      EXPECT_EQ(hallAsked, (std::vector<std::pair<int32_t, int32_t>>{{t.handedOver, 1040}}));
    else
      EXPECT_TRUE(hallAsked.empty());
    EXPECT_EQ(core.mode, Mode::Welcome);
    EXPECT_EQ(game.hashiraCount(), 12);  // nothing entered
    const int paints = wellPaints;
    Tick(5);
    EXPECT_EQ(wellPaints, paints);
  }
}

TEST_F(HashiraTest, TilesAboveTheWellAwayFromTheEntryDoNotEndTheGame) {
  // Column 1 is full to the top; a column slid onto it as it enters rests
  // above the well, up to the highest row.
  std::vector<std::string> full(12, ".0....");
  for (int r = 1; r < 12; r += 2) full[r] = ".1....";
  Load(full);
  game.FormKeyDown(Hashira::Key::Left);
  Tick();
  EXPECT_EQ(TopRows(4), (std::vector<std::string>{".2....", ".3....", ".2....", ".0...."}));
  EXPECT_EQ(game.hashiraPhase, Hashira::kEnter);
  Tick();
  EXPECT_EQ(core.mode, Mode::Hashira);
  EXPECT_EQ(game.hashiraCount(), 18);
  EXPECT_FALSE(core.gameFinished);
}

TEST_F(HashiraTest, ALineAboveTheWellLetsTheTilesOverItDrop) {
  // Columns 4 and 5 stand one row above the well; column 3 reaches row 0.
  // The column slid onto column 3 as it enters completes a row at -32.
  Load({"....44", "...011", "...100", "...011", "...100", "...011", "...100", "...011", "...100", "...011",
        "...100", "...011", "...100"});
  game.hashiraNext = {2, 3, 4};
  game.FormKeyDown(Hashira::Key::Right);
  Tick();
  EXPECT_EQ(Marked(), 3);
  Tick(60);
  EXPECT_EQ(TopRows(4), (std::vector<std::string>{"......", "...2..", "...3..", "...011"}));
  for (const std::string& row : Rows()) EXPECT_EQ(row.find('#'), std::string::npos);
}

TEST_F(HashiraTest, TheListHoldsMoreThanEightyPieces) {
  // Every column full from row -96 down, without a line anywhere, except the
  // entry column, which stops at row 32.
  std::vector<std::string> rows(kShownRows, std::string(6, '.'));
  for (int r = kShownRows - 1; r >= 0; --r)
    for (int c = 0; c < 6; ++c) {
      if (c == 2 && r < 5) continue;
      for (int k = 0; k < 6; ++k) {
        auto kindAt = [&](int cc, int rr) {
          return cc >= 0 && cc < 6 && rr >= 0 && rr < kShownRows ? rows[rr][cc] : '.';
        };
        const char ch = static_cast<char>('0' + k);
        const bool line = (kindAt(c, r + 1) == ch && kindAt(c, r + 2) == ch) ||
                          (kindAt(c - 1, r) == ch && kindAt(c - 2, r) == ch) ||
                          (kindAt(c - 1, r + 1) == ch && kindAt(c - 2, r + 2) == ch) ||
                          (kindAt(c + 1, r + 1) == ch && kindAt(c + 2, r + 2) == ch) ||
                          (kindAt(c - 1, r - 1) == ch && kindAt(c - 2, r - 2) == ch);
        if (!line) {
          rows[r][c] = ch;
          break;
        }
      }
    }
  Load(rows);
  ASSERT_EQ(game.hashiraCount(), 85);
  game.hashiraNext = {5, 5, 4};
  Tick();
  EXPECT_EQ(game.hashiraCount(), 88);
  EXPECT_EQ(game.hashiraPhase, Hashira::kFalling);
}

TEST_F(HashiraTest, NothingMovesOutsideTheGameMode) {
  Tick();
  const double y = Bottom().y;
  for (Mode m : {Mode::Paused, Mode::FocusLost, Mode::Welcome}) {
    core.mode = m;
    Tick(10);
    EXPECT_DOUBLE_EQ(Bottom().y, y);
  }
  core.mode = Mode::Hashira;
  Tick();
  EXPECT_DOUBLE_EQ(Bottom().y, y + 0.4);
}

TEST_F(HashiraTest, AGameWithoutKeysEndsTheSameWayEveryTime) {
  // Four columns pile up in the entry column: 961 ticks to the floor, then
  // 720, 480 and 240 ticks to the stack; the fifth finds the entry taken.
  int ticks = 0;
  while (core.mode == Mode::Hashira && ticks < 5000) {
    Tick();
    ++ticks;
  }
  EXPECT_EQ(ticks, 961 + 720 + 480 + 240 + 1);
  EXPECT_EQ(Rows(12), (std::vector<std::string>{"..0...", "..3...", "..1...", "..5...", "..0...", "..0...", "..4...",
                                                "..1...", "..4...", "..2...", "..3...", "..2..."}));
  EXPECT_EQ(core.lastStatus(), "GAME OVER -- Final Score : 0");
  ASSERT_EQ(host.finished.size(), 1u);
  EXPECT_EQ(host.finished[0].line, "Your final score is 0");
  EXPECT_FALSE(host.finished[0].hall);
  EXPECT_TRUE(hallAsked.empty());
  EXPECT_EQ(core.mode, Mode::Welcome);
}

TEST_F(HashiraTest, ASteeredGameEndsTheSameWayEveryTime) {
  // Each column is steered to the next column of a fixed round and dropped.
  int ticks = 0, columns = 0, target = 0;
  bool falling = false;
  while (core.mode == Mode::Hashira && ticks < 100000) {
    if (game.hashiraPhase == Hashira::kFalling && !falling)
      target = Hashira::kCell * (columns++ * 5 % Hashira::kColumns);
    falling = game.hashiraPhase == Hashira::kFalling;
    if (falling) {
      if (Bottom().x < target)
        game.FormKeyDown(Hashira::Key::Right);
      else if (Bottom().x > target)
        game.FormKeyDown(Hashira::Key::Left);
      else if (!game.keyDown)
        game.FormKeyDown(Hashira::Key::Down);
    }
    Tick();
    ++ticks;
  }
  EXPECT_EQ(ticks, 2021);
  EXPECT_EQ(columns, 38);
  EXPECT_EQ(game.hashiraRemoved, 34);
  EXPECT_EQ(game.level(), 2);
  EXPECT_EQ(core.lastStatus(), "GAME OVER -- Final Score : 15500");
  EXPECT_EQ(hallAsked, (std::vector<std::pair<int32_t, int32_t>>{{155, 1040}}));
  // 38 columns less 34 removed tiles, without a line left or a tile hanging.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"......", ".2.21.", "22.354", "353014", "311351", "113510", "003243",
                                              "340402", "252305", "315245", "513242", "144515", "340344", "112101",
                                              "341004"}));
}

TEST_F(HashiraTest, ThePainterGetsPiecesInOrderAndThePointsAsDigits) {
  Load({"1.2...", "3.45.."});
  Column(0, 200.5, {0, 1, 2});
  std::vector<std::pair<int, double>> order;
  game.RedrawHashira([&](const Piece& p) { order.emplace_back(p.x, p.y); });
  EXPECT_EQ(order, (std::vector<std::pair<int, double>>{
                       {96, 352}, {64, 320}, {64, 352}, {0, 136.5}, {0, 168.5}, {0, 200.5}, {0, 320}, {0, 352}}));

  // Marked tiles are left out on odd blink ticks.
  game.hashiraPieces[1].state = Hashira::kMarked;
  game.hashiraBlink = 3;
  order.clear();
  game.RedrawHashira([&](const Piece& p) { order.emplace_back(p.x, p.y); });
  EXPECT_EQ(order.size(), 7u);

  struct Case {
    int32_t points;
    std::vector<int> digits, xs;
  };
  const std::vector<Case> cases = {{500, {5, 0, 0}, {72, 91, 110}},
                                   {1000, {1, 0, 0, 0}, {72, 91, 110, 129}},
                                   {10000, {1, 0, 0, 0, 0}, {53, 72, 91, 110, 129}},
                                   {120000, {1, 2, 0, 0, 0}, {53, 72, 91, 110, 129}}};
  game.hashiraPhase = Hashira::kFlashing;
  game.hashiraTick = 0;
  game.hashiraBlink = 2;
  for (const Case& t : cases) {
    game.hashiraPoints = t.points;
    std::vector<int> digits, xs;
    for (const auto& g : game.PointsGlyphs()) {
      digits.push_back(g.digit);
      xs.push_back(g.x);
    }
    EXPECT_EQ(digits, t.digits);
    EXPECT_EQ(xs, t.xs);
  }
  // y = 62 + 4 * blink + whole part of 25 cos(0.25 tick + 0.5 i)
  game.hashiraPoints = 500;
  EXPECT_EQ(game.PointsGlyphs()[0].y, 62 + 8 + 13);  // i = 2: 25 cos 1 = 13.5
  core.options.set(Opt::AnimateChain, false);
  EXPECT_TRUE(game.PointsGlyphs().empty());
  core.options.set(Opt::AnimateChain, true);
  game.hashiraPhase = Hashira::kFalling;
  EXPECT_TRUE(game.PointsGlyphs().empty());

  game.hashiraTick = 803;
  EXPECT_EQ(game.BackgroundScroll(201), 200);
  game.hashiraTick = 804;
  EXPECT_EQ(game.BackgroundScroll(201), 0);
  EXPECT_EQ(game.hashiraTick, 0);
}

}  // namespace
}  // namespace tavoru
