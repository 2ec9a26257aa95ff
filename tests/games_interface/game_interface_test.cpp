// The game interface from the outside: a game defined here and nowhere else
// plays through the core's own paths, commands are enabled as the game of
// the mode says, and the tables that still live apart from the games (menu
// rows, hall-of-fame tables) agree with what each game says of itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/commands.h"
#include "games/clicks.h"
#include "games/game.h"
#include "games/game_set.h"
#include "persist/hall_of_fame.h"
#include "support/fake_hall.h"
#include "support/fake_host.h"

namespace tavoru {
namespace {

using testing::FakeHall;
using testing::FakeHost;

// A game of four tiles in a row: every click takes the last tile, Back puts
// it again, the score is the number of clicks (fewer is better).  Its mode
// is a value of its own, past every named one.
class RowGame final : public Game {
 public:
  static constexpr int kCode = 1090;
  static constexpr int kTiles = 4;
  static constexpr Mode kMode = static_cast<Mode>(64);

  explicit RowGame(Core& core) : core_(core) { core.AddGame(*this); }

  Mode mode() const override { return kMode; }
  std::span<const GameLevel> levels() const override {
    static constexpr GameLevel kLevels[] = {{kCode, "RowGame1", "Row", "", "Row", "Row"}};
    return kLevels;
  }
  GameTraits traits() const override { return rules; }
  void start(int boardCode) override {
    ++starts;
    startedWith = boardCode;
    core_.InitVar();
    core_.ChooseLevel(0, kCode, kCode);
    for (int n = 1; n <= kTiles; ++n) core_.board.put(n, Pos{2 * n + 2, 4, 1});
    core_.board.tilesInLayout = core_.board.tilesLeft = kTiles;
    taken.clear();
    clicks = 0;
    core_.AnnounceStart("New game started.", mode());
  }
  bool click(int, int) override {
    const int n = core_.board.tilesLeft;
    if (n == 0) return true;
    taken.push_back(core_.board.pos(n));
    core_.board.take(n);
    --core_.board.tilesLeft;
    ++clicks;
    core_.FullRedraw();
    return true;
  }
  void beforeClock() override { ++clockTicks; }
  bool stepBack() override {
    if (taken.empty()) return false;
    const int n = ++core_.board.tilesLeft;
    core_.board.put(n, taken.back());
    taken.pop_back();
    return true;
  }
  bool gameOver() override {
    core_.elapsedSeconds = clicks;
    core_.penaltySeconds = 0;
    core_.EndGame("Row cleared", true);
    return true;
  }
  void dump(std::ostream& out) override { out << "tiles " << core_.board.tilesLeft << " clicks " << clicks << "\n"; }

  GameTraits rules = [] {
    GameTraits t;
    t.result = GameResult::FewerIsBetter;
    t.canUndo = t.canRestart = true;
    return t;
  }();
  int starts = 0, startedWith = -1, clicks = 0, clockTicks = 0;
  std::vector<Pos> taken;

 private:
  Core& core_;
};

struct HallCall {
  int32_t total, board;
  bool operator==(const HallCall&) const = default;
};

TEST(SeventhGame, PlaysThroughTheCorePathsAndReachesTheHallOfFame) {
  FakeHost host;
  Core core(host);
  core.mode = Mode::Welcome;
  core.options.set(Opt::EnableHall, true);
  std::vector<HallCall> asked, entered;
  FakeHall hall(core);
  hall.qualifies = [&](int32_t total, int32_t board) {
    asked.push_back({total, board});
    return true;
  };
  hall.enter = [&](int32_t total, int32_t board) {
    entered.push_back({total, board});
    return false;
  };
  RowGame row(core);
  ASSERT_EQ(core.GameOfBoard(RowGame::kCode), &row);

  // "New Game" on the welcome screen starts the board played last.
  core.boardNumber = RowGame::kCode;
  core.NewGame();
  EXPECT_EQ(row.starts, 1);
  EXPECT_EQ(row.startedWith, kSameLevel);
  EXPECT_EQ(core.mode, RowGame::kMode);
  EXPECT_EQ(core.current, &row);
  EXPECT_EQ(core.board.tilesLeft, RowGame::kTiles);
  EXPECT_TRUE(core.IsGameMode());

  host.now += 1000;
  core.Temps();
  EXPECT_EQ(row.clockTicks, 1);
  EXPECT_EQ(core.elapsedSeconds, 1);  // the core's clock counts its seconds

  // A pause freezes that clock and gives the board back to the game.
  core.PauseClick();
  EXPECT_EQ(core.mode, Mode::Paused);
  host.now += 5000;
  core.PauseClick();
  EXPECT_EQ(core.mode, RowGame::kMode);
  core.Temps();
  EXPECT_EQ(core.elapsedSeconds, 1);

  const int x = core.geo.boardLeft + 10, y = core.geo.boardTop + 10;
  core.ButtonDown(x, y);
  EXPECT_EQ(core.board.tilesLeft, RowGame::kTiles - 1);
  EXPECT_FALSE(core.board.pos(RowGame::kTiles).onBoard());
  core.ButtonDown(x, y, false);  // the right button is not a move
  EXPECT_EQ(row.clicks, 1);

  core.Back();
  EXPECT_EQ(core.board.tilesLeft, RowGame::kTiles);
  EXPECT_TRUE(core.board.pos(RowGame::kTiles).onBoard());

  std::ostringstream dump;
  row.dump(dump);
  EXPECT_EQ(dump.str(), "tiles 4 clicks 1\n");

  for (int i = 0; i < RowGame::kTiles; ++i) core.ButtonDown(x, y);
  EXPECT_EQ(core.board.tilesLeft, 0);
  const std::vector<HallCall> expected{{RowGame::kTiles + 1, RowGame::kCode}};
  EXPECT_EQ(asked, expected);
  EXPECT_EQ(entered, expected);
  ASSERT_EQ(host.finished.size(), 1u);
  EXPECT_EQ(host.finished[0].line, "Row cleared");
  EXPECT_TRUE(host.finished[0].hall);
  EXPECT_EQ(core.mode, Mode::Welcome);
  // The game stays the one on the board after its end.
  EXPECT_EQ(core.current, &row);
}

TEST(SeventhGame, LeavesTheCoreWhenDestroyed) {
  FakeHost host;
  Core core(host);
  {
    RowGame row(core);
    row.start(RowGame::kCode);
    EXPECT_EQ(core.current, &row);
  }
  EXPECT_EQ(core.GameOfBoard(RowGame::kCode), nullptr);
  EXPECT_EQ(core.current, nullptr);
  EXPECT_TRUE(core.games.empty());
  host.now += 1000;
  core.Temps();  // nothing left to call
}

// The core's own routines treat a game as its rule traits say, whatever its
// mode: each trait turned off in turn on the seventh game.
TEST(SeventhGame, TheCoreFollowsItsRuleTraits) {
  struct Case {
    const char* name;
    bool GameTraits::*trait;
  };
  const Case cases[] = {
      {"all on", nullptr},
      {"clock", &GameTraits::clockCountsSeconds},
      {"status fields", &GameTraits::statusFields},
      {"board clicks", &GameTraits::clicksOnBoard},
      {"end when empty", &GameTraits::endsWhenBoardEmpty},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeHost host;
    Core core(host);
    core.mode = Mode::Welcome;
    RowGame row(core);
    if (c.trait) row.rules.*c.trait = false;
    row.start(RowGame::kCode);
    host.now += 2000;
    core.Temps();
    EXPECT_EQ(core.elapsedSeconds, c.trait == &GameTraits::clockCountsSeconds ? 0 : 2);
    EXPECT_EQ(host.fields[StatusField::Tiles], c.trait == &GameTraits::statusFields ? "" : "4");
    core.elapsedSeconds = 1;  // a clock of its own when the core's counts none
    for (int i = 0; i < RowGame::kTiles; ++i) core.ButtonDown(core.geo.boardLeft + 10, core.geo.boardTop + 10);
    const bool clicked = c.trait != &GameTraits::clicksOnBoard;
    EXPECT_EQ(row.clicks, clicked ? RowGame::kTiles : 0);
    const bool ended = clicked && c.trait != &GameTraits::endsWhenBoardEmpty;
    EXPECT_EQ(host.finished.size(), ended ? 1u : 0u);
    EXPECT_EQ(core.mode, ended ? Mode::Welcome : RowGame::kMode);
  }
}

// Two players pass the turn with each pair, and their end names a winner
// rather than a time for the hall of fame.
TEST(SolitaireGames, TwoPlayersPassTheTurnAndEndWithAWinner) {
  FakeHost host;
  Core core(host);
  core.options.set(Opt::EnableHall, true);
  bool asked = false;
  FakeHall hall(core);
  hall.qualifies = [&](int32_t, int32_t) { return asked = true; };
  Game* two = core.GameOf(Mode::TwoPlayer);
  ASSERT_NE(two, nullptr);
  core.mode = Mode::TwoPlayer;
  core.playerTurn = 0;
  two->pairTaken();
  EXPECT_EQ(core.playerTurn, 1);
  core.player1Millis = 5000;
  core.player2Millis = 3000;
  EXPECT_TRUE(two->gameOver());
  ASSERT_EQ(host.finished.size(), 1u);
  EXPECT_EQ(host.finished[0].line, core.WinnerText());
  EXPECT_FALSE(host.finished[0].hall);
  EXPECT_EQ(host.finished[0].dx, -24);  // the winner's line stands higher
  EXPECT_FALSE(asked);
  EXPECT_EQ(core.mode, Mode::Welcome);
  // One player's end is the core's timed end.
  EXPECT_FALSE(core.GameOf(Mode::Solitaire)->gameOver());
}

// The game commands as players know them, mode by mode: '1' where the
// command is enabled in Solitaire, Two-player, Rivers, Memory, Clicks,
// Slider, Hashira (in that order), and whether a paused game keeps it.
struct Enabling {
  Act act;
  const char* inGames;
  bool whilePaused;
};
constexpr Enabling kGameCommands[] = {
    {Act::Back, "1010110", false},  // Slider's only right after a move
    {Act::Hint, "1010000", false},
    {Act::WinningHint, "1000000", false},
    {Act::BackToWinnable, "1000000", false},
    {Act::Pause, "1111111", true},
    {Act::Stop, "1111111", true},
    {Act::Shuffle, "1110000", false},
    {Act::Restart, "1010100", false},
    {Act::SaveGame, "1010010", false},
};
constexpr Mode kGameModes[] = {Mode::Solitaire, Mode::TwoPlayer, Mode::Rivers, Mode::Memory,
                               Mode::Clicks,    Mode::Slider,    Mode::Hashira};

bool Expected(Act act, Mode mode, bool sliderMoved) {
  const bool editorCommand = act >= Act::EditorSave && act <= Act::MoveBottom;
  if (editorCommand || mode == Mode::Editor) return editorCommand && mode == Mode::Editor;
  for (const Enabling& e : kGameCommands) {
    if (e.act != act) continue;
    if (mode == Mode::Paused) return e.whilePaused;
    for (size_t k = 0; k < std::size(kGameModes); ++k)
      if (kGameModes[k] == mode) return e.inGames[k] == '1' && (mode != Mode::Slider || act != Act::Back || sliderMoved);
    return false;
  }
  return true;
}

TEST(CommandEnabling, EveryCommandInEveryModeAsTheGameOfThatModeSays) {
  FakeHost host;
  Core core(host);
  GameSet set(core);
  for (bool sliderMoved : {false, true}) {
    set.slider.canUndoSlider = sliderMoved;
    for (int m = 0; m <= static_cast<int>(Mode::Closing); ++m) {
      const Mode mode = static_cast<Mode>(m);
      for (const auto* table : {&CommandTable(), &PopupTable(), &EditorMenuTable()})
        for (const CommandDef& row : *table)
          EXPECT_EQ(CommandEnabled(row.act, mode, core.GameOf(mode)), Expected(row.act, mode, sliderMoved))
              << row.name << " in mode " << m << (sliderMoved ? " after a Slider move" : "");
    }
  }
}

TEST(CommandEnabling, ASeventhGameGetsTheCommandsItsTraitsName) {
  FakeHost host;
  Core core(host);
  RowGame row(core);
  EXPECT_TRUE(CommandEnabled(Act::Back, row.mode(), &row));
  EXPECT_TRUE(CommandEnabled(Act::Restart, row.mode(), &row));
  EXPECT_TRUE(CommandEnabled(Act::Pause, row.mode(), &row));
  EXPECT_FALSE(CommandEnabled(Act::Hint, row.mode(), &row));
  EXPECT_FALSE(CommandEnabled(Act::Shuffle, row.mode(), &row));
  EXPECT_FALSE(CommandEnabled(Act::SaveGame, row.mode(), &row));
}

TEST(LevelTables, AgreeWithTheCommandRowsAndTheHallOfFameTables) {
  FakeHost host;
  Core core(host);
  GameSet set(core);
  std::vector<const Game*> all(core.games.begin(), core.games.end());
  all.push_back(core.GameOf(Mode::Solitaire));
  all.push_back(core.GameOf(Mode::TwoPlayer));
  size_t tables = 0;
  for (const Game* g : all) {
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(core.GameOf(g->mode()), g);
    for (const GameLevel& level : g->levels()) {
      const CommandDef* row = nullptr;
      for (const CommandDef& r : CommandTable())
        if (r.name == level.command) row = &r;
      ASSERT_NE(row, nullptr) << level.command;
      EXPECT_EQ(row->caption, level.caption) << level.command;
      EXPECT_EQ(row->shortcut, level.shortcut) << level.command;
      EXPECT_TRUE(CommandEnabled(row->act, Mode::Welcome, nullptr)) << level.command;
      if (level.boardCode == kSameLevel) {  // solitaire: one table a layout, its own commands
        EXPECT_EQ(LevelOfCommand(core.games, level.command), nullptr) << level.command;
        continue;
      }
      EXPECT_EQ(core.GameOfBoard(level.boardCode), g) << level.command;
      EXPECT_EQ(LevelOfCommand(core.games, level.command), &level) << level.command;
      ++tables;
      bool found = false;
      for (const FixedBoard& b : kFixedBoards)
        if (b.number == level.boardCode) {
          found = true;
          EXPECT_STREQ(b.section, level.hallSection);
          EXPECT_STREQ(b.caption, level.hallCaption);
          EXPECT_EQ(HigherIsBetter(b.number), g->traits().result == GameResult::MoreIsBetter) << b.caption;
          EXPECT_EQ(IsScoreBoard(b.number), g->traits().result != GameResult::Time) << b.caption;
        }
      EXPECT_TRUE(found) << level.command;
    }
  }
  EXPECT_EQ(tables, kFixedBoards.size());
}

// The test-state lines a game writes, its board pixels moved by the sink as
// the window moves them to the screen.
class LinesSink final : public StateSink {
 public:
  void line(const std::string& text) override { lines.push_back(text); }
  Point screenPoint(int px, int py) const override { return {px + 1000, py + 2000}; }
  std::vector<std::string> lines;
};

TEST(StateLines, EachGameWritesItsOwnThroughTheSink) {
  FakeHost host;
  Core core(host);
  GameSet set(core);

  set.clicks.start(board_code::kClicksEasy);
  LinesSink clicks;
  set.clicks.stateLines(clicks);
  ASSERT_EQ(clicks.lines.size(), 1u + (Clicks::kLastRow - Clicks::kFirstRow + 1) + 1u);
  const int cx = set.clicks.OriginX() + Clicks::kCell * (Clicks::kFirstCol - 1) + Clicks::kCell / 2 + 1000;
  const int cy = set.clicks.OriginY() + Clicks::kCell * (Clicks::kFirstRow - 1) + Clicks::kCell / 2 + 2000;
  EXPECT_EQ(clicks.lines.front(), "clicks " + std::to_string(cx) + " " + std::to_string(cy));
  EXPECT_EQ(clicks.lines[1].rfind("crow 2 ", 0), 0u);
  EXPECT_EQ(clicks.lines[1].size(), std::string("crow 2 ").size() + Clicks::kCols);
  EXPECT_EQ(clicks.lines.back(), "moves " + std::to_string(core.movesCount));

  set.memory.start(board_code::kMemoryEasy);
  LinesSink memory;
  set.memory.stateLines(memory);
  ASSERT_EQ(memory.lines.size(), static_cast<size_t>(core.board.tilesLeft) + 3);
  for (int i = 0; i < core.board.tilesLeft; ++i) EXPECT_EQ(memory.lines[i].rfind("tile ", 0), 0u) << memory.lines[i];
  EXPECT_EQ(memory.lines[core.board.tilesLeft], "faceup 0 0");
  EXPECT_EQ(memory.lines.back(), "moves " + std::to_string(core.movesCount));

  // Solitaire writes the count of moves that Hint acts on; a game in boxes
  // of its own leaves its lines to its boxes.
  LinesSink solitaire, slider;
  core.GameOf(Mode::Solitaire)->stateLines(solitaire);
  EXPECT_EQ(solitaire.lines, std::vector<std::string>{"moves " + std::to_string(core.movesCount)});
  set.slider.stateLines(slider);
  EXPECT_TRUE(slider.lines.empty());
}

// Every game has a button on the welcome panel, each under one of the six
// pictures and named once.
TEST(LevelTables, GiveEachGameItsWelcomeButtons) {
  FakeHost host;
  Core core(host);
  GameSet set(core);
  std::vector<const Game*> all{core.GameOf(Mode::Solitaire), core.GameOf(Mode::TwoPlayer)};
  all.insert(all.end(), core.games.begin(), core.games.end());
  std::vector<std::string> names;
  for (const Game* g : all) {
    int buttons = 0;
    for (const GameLevel& level : g->levels()) {
      if (!level.welcomeButton) continue;
      ++buttons;
      EXPECT_GE(level.welcomePicture, 1) << level.command;
      EXPECT_LE(level.welcomePicture, 6) << level.command;
      ASSERT_NE(level.welcomeCaption, nullptr) << level.command;
      names.emplace_back(level.welcomeButton);
    }
    EXPECT_GT(buttons, 0) << g->levels().front().command;
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

}  // namespace
}  // namespace tavoru
