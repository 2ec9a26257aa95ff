// The one interface every game of the window offers: its levels, its traits
// and the calls the core and the tools make on it.  A game is registered with
// the core (Core::AddGame) and stays registered until it is destroyed; the
// core routes the clicks, the clock and the commands of its mode to it.
//
// Every call has a default that leaves the core's own solitaire behaviour in
// place, so a game answers only what it does differently.
#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/mode.h"

namespace tavoru {

class Core;
struct SavedGamePart;  // persist/saved_game.h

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
  // Its button on the welcome panel, under the game's picture (1..6 in the
  // panel's order; 0 and nulls: no button of its own).
  int welcomePicture = 0;
  const char* welcomeButton = nullptr;   // the button's component name
  const char* welcomeCaption = nullptr;  // the button's caption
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

  // ---- saved games and the hall of fame ----
  // The hall of fame keeps the result in units of this many points (a score
  // that only grows by hundreds keeps 100) and shows it multiplied back.
  int hallUnit = 1;
  // The second column of the hall of fame holds the level reached
  // (Game::levelReached) rather than the penalty seconds.
  bool hallKeepsLevel = false;
  // The side panel shows the tile just picked when the option asks for it,
  // or the two players' scores: the hall of fame below makes room for them.
  bool panelShowsCurrentTile = false;
  bool panelShowsPlayers = false;
  // The kind line of the game's saved games; null for a game not saved.
  const char* savedKind = nullptr;
  // ---- rules: how the core's own routines treat the game ------------------
  // The seconds played are the clock's (and a game stops after 100 minutes).
  bool clockCountsSeconds = true;
  // The status bar shows its tiles left (and moves and time as above).
  bool statusFields = true;
  // Clicks on the board picture are its input (false: a view or keys of its own).
  bool clicksOnBoard = true;
  // Over as soon as the board is empty.
  bool endsWhenBoardEmpty = true;
  // Its moves are pairs taken off a layout: the status line says when none
  // is left, and Back puts pairs back from the core's removal history.
  bool pairMoves = false;
  // Any tile may be picked, whatever lies around it.
  bool everyTileFree = false;
  // The side panel shows running clocks: it is redrawn on every tick.
  bool panelClocks = false;
  // The solver can play its deals: the winning hint, back to winnable.
  bool solverPlays = false;
  // ---- drawing ----
  // Its tiles lie on the board grid: the painter and the 3D scene draw them
  // (marks, shadows and all); a game off the grid draws itself (draw2D, draw3D).
  bool boardGrid = false;
  // The tiles show their backs until picked: a pick is neither darkened nor
  // brightened, a hover may mark any tile ("Only Possible Moves" cannot judge
  // a back), and the 3D view puts no shade on a pick or a hint.
  bool faceDown = false;
  // The board picture shows nothing of it (the game has a box of its own):
  // repaints leave the picture alone.
  bool boardPictureUnused = false;
  // The 3D view can show it.
  bool shownIn3D = false;
  // The pointer over the board: hover marks (and the hand cursor) at all, and
  // whether they need a highlight other than "None".
  bool followsPointer = false;
  bool pointerNeedsHighlight = false;
  // A removed pair flies off the 2D board ("Animate Tiles").
  bool flights = false;
  // "Contemplation" turns its 3D board.
  bool contemplation = false;
  // ---- window ----
  bool ownBoxes = false;        // shown in boxes of its own over the board area, not on the board picture
  bool keepsSelection = false;  // its selected tiles are part of its state: a redraw keeps them
};

// What a game off the board grid draws its 2D board with: a small tile at
// a board-picture pixel, kind0 counted from 0.
class Canvas2D {
 public:
  virtual void smallTile(int x, int y, int kind0) = 0;

 protected:
  ~Canvas2D() = default;
};

// What a game off the board grid draws its 3D board with, in the scene's
// grid units.  A small tile the player may click names its cell of the
// game's own grid (columns and rows 1..19; 0, 0: not clickable), which
// click3D gets back.
class Canvas3D {
 public:
  virtual void smallTile(int kind, float gx, float gy, int column, int row) = 0;
  // A marble wall from the floor to the height of a small tile.
  virtual void wall(float x0, float x1, float y0, float y1) = 0;
  // One of the game's caption pictures, flat on the floor.
  virtual void label(int index, float x0, float x1, float y0, float y1) = 0;
  // A number in the digit pictures, left-aligned at x = 7, its top at y.
  virtual void number(int32_t value, float y) = 0;

 protected:
  ~Canvas3D() = default;
};

// Where a game writes its lines of the window's test-state file, which the
// automated tests read to find what to click and to wait for a state.
class StateSink {
 public:
  struct Point {
    int x, y;
  };
  // One line, without its newline.
  virtual void line(const std::string& text) = 0;
  // The screen point under a board-picture pixel: where a test clicks it.
  virtual Point screenPoint(int px, int py) const = 0;

 protected:
  ~StateSink() = default;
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

  // ---- saved games and the hall of fame ----
  // The level reached, for the hall of fame when traits().hallKeepsLevel.
  virtual int32_t levelReached() const { return 0; }
  // The picture of the side panel's girl while this game is played: one of
  // the alternate set's or one of the first set's.
  virtual int girlPicture(bool alternateSet) const { return alternateSet ? 12 : 1; }
  // Writes the game in progress as the lines after the kind line of a saved
  // game (false: nothing to save now).
  virtual bool save(SavedGamePart& /*out*/) const { return false; }
  // Takes up a part that the format of traits().savedKind (registered with
  // SavedGameKind) has checked whole: the message for the player when it
  // cannot be taken up, nothing changed then; else "", the game replaced by
  // the saved one.  A game with a saved kind answers this.
  virtual std::string load(const SavedGamePart& /*in*/) { return "This saved game cannot be loaded here."; }
  // ---- rules ----------------------------------------------------------------
  // A pair was taken off the board by the core's pair routine.
  virtual void pairTaken() {}
  // The Shuffle command (true: shuffled and announced here; false: the
  // core's shuffle of the layout).
  virtual bool shuffle() { return false; }
  // ---- drawing ----
  // The game's own board, for a game off the board grid.
  virtual void draw2D(Canvas2D& /*canvas*/) const {}
  virtual void draw3D(Canvas3D& /*canvas*/) const {}
  // The view switched between 2D and 3D: a game that shows its board in a
  // view of its own draws all of it anew there.
  virtual void redrawOwnView() {}
  // Whether a tile of its own lies under a board pixel (the hand cursor).
  virtual bool tileAt2D(int /*px*/, int /*py*/) const { return false; }
  // A left click on the 3D view that picked the small tile of that cell
  // (see Canvas3D).  A game on the board grid gets its tiles' clicks through
  // the core's ChoisitPai instead, as from the 2D board.
  virtual void click3D(int /*column*/, int /*row*/) {}
  // ---- window
  // A repaint of `tile` (0: the board) while the game runs: when it is a
  // step of an animated move, the millis it stays on the screen before the
  // next step (0: the next follows at once); -1 when it is no step.
  // clicking: a click of the player is being played.
  virtual int animationStep(int /*tile*/, bool /*highlightOnly*/, bool /*clicking*/) const { return -1; }
  // ---- window state
  // Its lines of the test-state file: the places of its tiles and what a
  // test waits for.  A game shown in boxes of its own leaves them to its boxes.
  virtual void stateLines(StateSink& /*sink*/) const {}

 private:
  friend class Core;
  Core* registeredIn_ = nullptr;
};

// The level whose command row has that name, among the games given; null
// when none has it.
const GameLevel* LevelOfCommand(const std::vector<Game*>& games, std::string_view command);

// Moves left per tile left, and the board's size in tiles (1 for none): the
// side panel's girl cheers a board rich in moves and worries on a poor one.
struct MoveRichness {
  double perTile = 0, boardTiles = 1;
};
MoveRichness MovesPerTile(const Core& core);

// The dump of the games on the board grid: tiles left, every tile's anchor,
// the moves and the time.
void DumpBoardGame(std::ostream& out, const Core& core, int moves);

// The test-state lines of the games on the board grid: every tile's screen
// centre and level, the two tiles face up, the reveal wait and the moves.
void BoardGameStateLines(StateSink& sink, const Core& core);
// The count of moves, which Hint acts on: made on the clock tick after a
// deal, so tests wait for it before they ask for a hint.
void MovesStateLine(StateSink& sink, const Core& core);

}  // namespace tavoru
