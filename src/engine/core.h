// The program core: all the state the main window owns, free of any UI.
// The Qt window holds one Core and turns its events into calls on it; tests
// drive it through a fake host.  Methods are grouped by subsystem in the
// files named after them (rules.cpp, deal.cpp, solitaire.cpp, ...).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/board.h"
#include "engine/geometry.h"
#include "engine/host.h"
#include "engine/messages.h"
#include "engine/mode.h"
#include "engine/options.h"
#include "engine/random.h"
#include "engine/settings_values.h"
#include "engine/signal.h"

namespace tavoru {

// The normal free rule on any board, for an anchor given by coordinates
// (placeholders block like tiles; 0 in any coordinate is never free).
bool FreeOnBoard(const Board& b, int x, int y, int z);
// How many tiles of a layout are free by the ordinary rule (not the
// vertical one) with every place filled.
int CountFreeTiles(const LayoutMap& map);
// The plain deal ("Solitaire (Random)"): tiles 1..tilesInLayout of a board
// prepared from its map, each dropped on a random free placeholder; `placed`
// (may be empty) hears each tile as it lands.
void PlainDealOnto(Board& board, RandomGen& rng, const std::function<void(int tile)>& placed = {});

struct RemovedTile {
  uint8_t tile = 0;
  int32_t x = 0, y = 0, z = 0;
};

class Game;
class HallKeeper;
struct GameTraits;

// What takes the clicks on the board while the layout editor runs: the
// editor is no game, but it has the board's input for that time.
class BoardInput {
 public:
  // A click of either button at a point relative to the board offset.
  virtual void Click(int px, int py, bool left) = 0;

 protected:
  ~BoardInput() = default;
};

class Core {
 public:
  explicit Core(Host& host);
  ~Core();
  Core(const Core&) = delete;
  Core& operator=(const Core&) = delete;

  Host& host;

  // ---- the games (core.cpp) -----------------------------------------------
  // The games the program registered, in that order; solitaire for one and
  // for two players are the core's own and answer for their modes after them.
  std::vector<Game*> games;
  // The game on the board: the last one whose mode was entered.  It stays
  // current while the game is paused or over.
  Game* current = nullptr;
  void AddGame(Game& g);
  void RemoveGame(Game& g);
  // The game of a mode or of a board code; null when none answers.
  Game* GameOf(Mode m) const;
  // Every game: the core's own two first, as the menus list them, then the
  // registered ones.
  std::vector<Game*> AllGames() const;
  Game* GameOfBoard(int boardCode) const;
  // The game of the mode now (null in the welcome screen, a pause, ...).
  Game* Playing() const { return GameOf(mode); }
  // Whether a game is played now and has that trait.
  bool PlayingHas(bool GameTraits::*trait) const;

  // ---- shared state -------------------------------------------------------
  Mode mode = Mode::None;
  Options options;
  RandomGen rng;
  Geometry geo;
  int32_t boardWidth = 704, boardHeight = 468;  // size of the board picture
  Board board;
  Messages messages;
  bool view3D = false;
  AnimationType animationType = AnimationType::Union;
  int32_t animationSpeed = 1;
  SettingsValues settings;

  std::string GetMessage(std::string_view english) const { return messages.get(english); }
  bool IsGameMode() const { return Playing() != nullptr; }

  // ---- move rules (rules.cpp) --------------------------------------------
  int32_t freeCount = 0;
  std::array<uint8_t, kMaxTiles + 1> freeList{};  // 1-based
  int32_t movesCount = 0;
  int32_t hintIndex = 0;
  int32_t hintA = 0, hintB = 0;
  // Mouse-over marking and the layout editor's ghost tile, read by the painter.
  uint8_t hoverTile = 0;
  int32_t hoverNow = 0, hoverBefore = 0;
  bool pathFound = false;  // Rivers: while a path is shown no tile is marked
  Pos editorCursor{-1, -1, -1};

  bool Dispo(int n) const;
  bool Dispo_Vertical(int n) const;
  // The normal rule on an anchor given by coordinates (placeholders block).
  bool FreeAt(int x, int y, int z) const;
  void IsItFree();
  int FreeTiles() const;
  void Hint();

  // ---- dealing (deal.cpp) -------------------------------------------------
  int32_t seed = 0;
  bool randomSeed = false;  // RandomSeed1: a specific game is being played
  // "Animate Board while building it": set while a deal shows each tile as
  // soon as it is placed, so the host can let every step be seen.
  bool dealShown = false;

  int PrepareGrid();  // placeholders from the layout map; sets tilesInLayout
  void SeedForDeal();
  void PlainDeal();
  bool CreateBoard();   // false: the layout cannot be dealt (see LayoutProblem)
  // keepLayers: every tile stays on its layer.
  void PlainShuffle(bool keepLayers = false);
  bool ShuffleBoard();  // false: left the board unchanged
  void Shuffle1Click();
  // Why a layout cannot be played, or empty when it can.
  std::string LayoutProblem(const LayoutMap& map) const;

  // ---- solitaire play (solitaire.cpp) -------------------------------------
  uint8_t selA = 0, selB = 0;
  std::array<RemovedTile, kMaxTiles> removalHistory{};
  uint32_t startTick = 0;
  int32_t elapsedSeconds = 0;
  int32_t penaltySeconds = 0;
  bool gameFinished = false;
  bool gameOverShown = false;
  bool noMovesShown = false;
  int32_t noMovesDirection = 1;
  int32_t memoryWait = 0;
  uint32_t pauseTicks = 0;  // pause bookkeeping: the clock held while frozen
  int32_t clockFrozen = 0;  // nesting depth: a pause and a focus loss may overlap
  uint32_t heldTurnMillis = 0;
  int32_t boardNumber = -1;
  int32_t lastSolitaireLayout = 1;
  // Board numbers below this one are places in the layout list; from it on
  // they name the other games' boards.
  static constexpr int32_t kFirstGameBoard = 1000;
  static constexpr bool IsLayoutBoard(int32_t n) { return n >= 1 && n < kFirstGameBoard; }
  // The layout number that "New Game" and the settings go by: the board's
  // own, or the one remembered while another game is played.
  int32_t& SolitaireLayout() { return boardNumber < kFirstGameBoard ? boardNumber : lastSolitaireLayout; }
  int32_t SolitaireLayout() const { return boardNumber < kFirstGameBoard ? boardNumber : lastSolitaireLayout; }
  // Another game is about to take the board number: the layout is kept.
  void RememberSolitaireLayout() {
    if (IsLayoutBoard(boardNumber)) lastSolitaireLayout = boardNumber;
  }
  int32_t checkedLayout = 0;  // the layout menu item carrying the check mark
  Mode modeBeforePause = Mode::Welcome;
  Mode modeBeforeDeactivate = Mode::Welcome;

  // ---- pausing (pause.cpp) --------------------------------------------------
  void PauseClick();
  void FormDeactivate();
  void FormActivate();
  void CheckPause();
  void UnCheckPause();
  void FreezeClock();
  void ThawClock();

  bool BeginGame(Mode target = Mode::Solitaire);
  // The start of a game dealt on the grid at a level (0 easy, 1 hard, 2 the
  // same as now): remembers the solitaire layout, picks the board code (a
  // code of another game falls back to easy), seeds the generator from the
  // clock and empties the board.  True for the hard level.
  bool ChooseLevel(int level, int32_t easyCode, int32_t hardCode);
  // The end of such a start: the clock, the status text, the mode, a repaint.
  void AnnounceStart(const std::string& english, Mode m);
  void InitVar();
  void ButtonDown(int px, int py, bool leftButton = true);
  void ChoisitPai(int t);
  void SonOK(int n);
  void TestStile2();
  void Back();
  void GoBack();
  void BackHistory();
  void Restart();
  void Stop();
  void NewGame();
  void RandomSolitaireGame1Click();
  void VerticalClick();
  void WriteScore();
  void Temps();
  void GameOver();
  // The one end of every game: the board-finished dialog with the final
  // text, then the hall of fame for the result PlayerSeconds() unless
  // mayEnterHall is false (the game's own rule keeps it out), then the
  // welcome screen.  textOffset: where the text stands on the board picture.
  void EndGame(const std::string& finalText, bool mayEnterHall, int textOffset = 0);
  void FullRedraw();
  void RedrawTile(int n) { host.paintBoard(n, false); }
  void HLRedrawTile(int n) { host.paintBoard(n, true); }
  void IM(Mode m);
  int32_t PlayerSeconds() const { return elapsedSeconds + penaltySeconds; }
  void StartRemovalFlight(int a, int b);  // computes the targets, hands them to the host
  // The layout editor's hold on the clicks (null: no editor).
  BoardInput* editorInput = nullptr;
  // The 50 ms tick for the parts of the program beside the games (the
  // music); the games have theirs through the game interface.
  Signal<> clockTick;
  // Where the end of a game takes its result (null: no hall of fame).
  HallKeeper* hall = nullptr;

  // ---- status line --------------------------------------------------------
  void ShowStatus(const std::string& text);
  const std::string& lastStatus() const { return lastStatus_; }
  int statusPosition() const { return statusPos_; }
  void StatusTick();
  static const char* kNoMoreMoves;  // "SORRY, NO MORE MOVES !!"

  // ---- two-player solitaire (two_player.cpp) ------------------------------
  int32_t playerTurn = 0;
  int32_t player1Millis = 0, player2Millis = 0;
  uint32_t player1TurnStart = 0, player2TurnStart = 0;
  void TwoPlayers();
  void PassTurn();
  int32_t PlayerMillis(int player) const;  // including a running turn
  std::string WinnerText() const;

  // ---- layouts (layouts/layout_core.cpp) ----------------------------------
  std::string programDir;   // with a trailing separator
  // Where the player's own files go (settings and scores in configDir,
  // saved games and layouts in dataDir), each with a trailing separator;
  // empty: the program directory itself, the portable default.
  std::string configDir, dataDir;
  std::string ConfigDir() const { return configDir.empty() ? programDir : configDir; }
  std::string DataDir() const { return dataDir.empty() ? programDir : dataDir; }
  std::string layoutName;
  std::string layoutFile;   // path, "Temporary", "Cancelled" or empty
  std::vector<std::string> layoutNames{""};  // 1-based: [0] unused
  static constexpr int kMaxLayoutList = 999;  // board numbers of layouts end there
  bool startingUp = false;
  int layoutCount() const { return static_cast<int>(layoutNames.size()) - 1; }
  // Where layouts are written: the player's own directory.
  std::string LayoutsDir() const { return DataDir() + "Layouts/"; }
  // The layout file of that name: the player's own, else the installed one.
  std::string LayoutPath(const std::string& fileName) const;
  // The file a list entry is read from: "<name>.lay"; for a ".shp" entry
  // the ".lay" copy that the editor saves beside it when there is one, else
  // the ".shp" itself.
  std::string ListedLayoutPath(const std::string& listName) const;
  // The file name of a list entry as the settings remember it.
  static std::string ListedFileName(const std::string& listName);
  bool RunLayout(const std::string& path);
  bool RunShpLayout(const std::string& path);
  void LoadlayoutClick(int number);
  // False when nothing was written: cancelled (layoutFile is then
  // "Cancelled"), refused or failed, each reported to the player.
  bool SaveLayout();
  // Adds a layout file of the Layouts folder to the list (the Layout menu,
  // the chooser, a hall-of-fame table), unless it is listed already.
  // Returns its number, 0 when the list is full.
  int ListLayout(const std::string& listName, bool makeCurrent);
  // Layouts are numbered 1 to 999: the numbers from 1000 up name the other
  // games' boards.
  static constexpr int kMaxLayouts = kMaxLayoutList;
  static const char* kLayoutListFull;  // the message when one more cannot be listed
  // Whether a layout of this list name can be listed: it is listed already
  // or the list has room.
  bool CanAddLayout(const std::string& listName) const;
  // The window rebuilds its layout menu; the hall of fame adds a table.
  Signal<> layoutListChanged;
  Signal<const std::string& /*listName*/> newLayoutRegistered;
  // A layout was read: the hall of fame forgets its newest entry.
  Signal<> layoutLoaded;

 private:
  std::unique_ptr<Game> solitaire_, twoPlayer_;

  bool DealCurrentLayout();
  bool EndDetected();
  void PickPair(int n, const std::vector<Pos>& places, std::vector<Pos>& slots, int k);
  bool FinishLayoutLoad(const LayoutMap& map, const std::string& name);
  bool LoadLay(const std::string& path, bool allowFallback);

  std::u32string statusText_;
  int statusPos_ = 0;
  std::string lastStatus_;
};

}  // namespace tavoru
