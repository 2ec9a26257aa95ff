// The one interface every game of the window offers: its levels, its traits
// and the calls the core and the tools make on it.  A game is registered with
// the core (Core::AddGame) and stays registered until it is destroyed; the
// core routes the clicks, the clock and the commands of its mode to it.
//
// Every call has a default that leaves the core's own solitaire behaviour in
// place, so a game answers only what it does differently.
#pragma once

#include <ostream>
#include <span>
#include <string_view>
#include <vector>

#include "engine/mode.h"

namespace tavoru {

class Core;

// One level of a game: the board code that names it everywhere (hall of
// fame, saved games, "New Game"), the command row that starts it and the
// hall-of-fame table its results go to (empty for a game without one).
struct GameLevel {
  int boardCode;
  const char* command;      // the command row's component name
  const char* caption;      // the menu caption
  const char* shortcut;     // key sequence text, "" for none
  const char* hallSection;  // section in the hall-of-fame file
  const char* hallCaption;  // caption in the hall-of-fame dialog
};

// What a game's result is.
enum class GameResult {
  Time,           // seconds played plus penalties, fewer is better
  FewerIsBetter,  // a score, fewer is better
  MoreIsBetter,   // a score, more is better
  None,           // no result kept
};

struct GameTraits {
  GameResult result = GameResult::Time;
  int tickMillis = 0;       // period of tick(), 0: the game has no timer of its own
  bool smallTiles = false;  // drawn with the small tileset rather than on the board grid
  bool timed = false;       // the status bar shows the clock
  bool showsMoves = false;  // the status bar shows the moves left
  bool canUndo = false;
  bool canHint = false;
  bool canShuffle = false;
  bool canRestart = false;
  bool canSave = false;

  // ---- window
  bool ownBoxes = false;        // shown in boxes of its own over the board area, not on the board picture
  bool no3DView = false;        // has no 3D view
  bool keepsSelection = false;  // its selected tiles are part of its state: a redraw keeps them
  bool solverFollows = false;   // the solver follows its deals (winnable line, Winning Hint, back to winnable)
  bool playerClocks = false;    // the side panel shows each player's clock
};

// "New Game": the level played now, or the game's default level.
inline constexpr int kSameLevel = 0;

class Game {
 public:
  Game() = default;
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;
  // Leaves the core it was registered with.
  virtual ~Game();

  virtual Mode mode() const = 0;
  virtual std::span<const GameLevel> levels() const = 0;
  virtual GameTraits traits() const = 0;
  bool hasLevel(int boardCode) const;

  // Starts the level of that board code, or kSameLevel.
  virtual void start(int boardCode) = 0;

  // Input.  Each returns true when the game took it; false lets the core's
  // solitaire routine handle it.
  // A left click at a board pixel (the board offset already taken off).
  virtual bool click(int /*px*/, int /*py*/) { return false; }
  // A tile chosen by a click or by its number.
  virtual bool pick(int /*tile*/) { return false; }
  // Two tiles of one kind are selected.
  virtual bool pair() { return false; }
  // A key pressed (down) or released; key is the game's own key code.
  virtual bool key(int /*key*/, bool /*down*/) { return false; }

  // The 50 ms clock: first thing on each tick, and last thing on it.
  virtual void beforeClock() {}
  virtual void afterClock() {}
  // The game's own timer, every traits().tickMillis milliseconds.
  virtual void tick() {}

  // Whether Back has a move to take back now (the traits say whether the
  // game has Back at all).
  virtual bool canUndoNow() const { return traits().canUndo; }
  // The Back command as a whole (true: nothing more to do for the core).
  virtual bool back() { return false; }
  // One move back inside the core's Back and Restart (true: taken back here).
  virtual bool stepBack() { return false; }
  virtual bool hint() { return false; }
  // Sets the core's movesCount (true) or leaves it to the solitaire count.
  virtual bool countMoves() { return false; }
  // The end of the game: true when the game ended it itself (its score and
  // the hall of fame), false for the core's timed end.
  virtual bool gameOver() { return false; }

  // The game's state as text, for the test-state file and tavoru-cli.
  virtual void dump(std::ostream& out) = 0;

  // ---- window
  // A repaint of `tile` (0: the board) while the game runs: when it is a
  // step of an animated move, the millis it stays on the screen before the
  // next step (0: the next follows at once); -1 when it is no step.
  // clicking: a click of the player is being played.
  virtual int animationStep(int /*tile*/, bool /*highlightOnly*/, bool /*clicking*/) const { return -1; }

 private:
  friend class Core;
  Core* registeredIn_ = nullptr;
};

// The level whose command row has that name, among the games given; null
// when none has it.
const GameLevel* LevelOfCommand(const std::vector<Game*>& games, std::string_view command);

// The dump of the games on the board grid: tiles left, every tile's anchor,
// the moves and the time.
void DumpBoardGame(std::ostream& out, const Core& core, int moves);

}  // namespace tavoru
