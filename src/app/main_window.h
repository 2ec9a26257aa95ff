// The main window: the real host of the program core.  It turns menu
// commands, mouse events and timer ticks into calls on the core and shows
// what the core and the painters produce.  No game rule lives here.
#pragma once

#include <QCursor>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/action_registry.h"
#include "app/board_view.h"
#include "app/game_box.h"
#include "app/resource_menus.h"
#include "app/state_file.h"
#include "app/tick_scheduler.h"
#include "audio/mixer.h"
#include "audio/music.h"
#include "audio/sound.h"
#include "engine/commands.h"
#include "engine/core.h"
#include "engine/solver_thread.h"
#include "games/game_set.h"
#include "graphics/tileset.h"
#include "layouts/favourites.h"
#include "layouts/layout_editor.h"
#include "persist/hall_of_fame.h"
#include "persist/profile.h"
#include "persist/saved_game.h"
#include "persist/startup.h"

class QAction;
class QDialog;
class QActionGroup;
class QLabel;
class QMenu;
class QProgressBar;
class QToolBar;
class QToolButton;

namespace tavoru {

class Board3D;
class BoardWidget;
class EditorPanel;
class HashiraView;
class SidePanel;
class SliderView;
class WelcomePanel;
class SplashPanel;

// The host's clock reading at `when`: the time of day in UTC, the calendar
// date in local time.
TimeOfDay TimeOfDayAt(const QDateTime& when);

class TTavoru : public QMainWindow, public Host {
  Q_OBJECT

 public:
  // `args`: the command line as the system gave it (bytes: a file name need
  // not be valid UTF-8).  `programDir`: where the resources and settings
  // live (with a trailing separator); empty for the directory of the
  // executable.
  explicit TTavoru(std::vector<std::string> args, const QString& programDir = {}, QWidget* parent = nullptr);
  ~TTavoru() override;

  // Host
  uint32_t tickCount() override;
  TimeOfDay timeOfDay() override;
  void playEffect(std::string_view name) override;
  MsgAnswer messageBox(const std::string& text, const std::string& caption, MsgButtons buttons, MsgIcon icon) override;
  std::optional<std::string> askSaveFile(const FileDialogRequest& req) override;
  std::optional<std::string> askOpenFile(const FileDialogRequest& req) override;
  void setStatusField(StatusField field, const std::string& text) override;
  void paintBoard(int tile, bool highlightOnly) override;
  void holdBoard(int steps) override;
  void refreshSidePanel() override;
  void startFlight(const Flight& first, const Flight& second) override;
  void finishFlight(int maxMillis) override;
  void boardFinished(const std::string& finalLine, bool enterHall, int dx) override;
  void pauseCaptions(bool paused) override;
  void modeChanged(int mode) override;

  Core& core() { return core_; }
  BoardView& boardView() { return view_; }
  QAction* action(const QString& name) const { return actions_.value(name.toLower()); }
  void runCommand(const CommandDef& def, QAction* source);
  // The handler of every command row, registered on first use.
  const ActionRegistry& commandHandlers();
  // "Create Layout" and "Edit Layout": the layout editor on an empty layout
  // or on the current one (the Layout menu and the layout chooser).
  void CreateLayout1Click();
  void Editlayout1Click();
  // "Import Layouts...": other games' layouts become ours.
  void ImportLayouts1Click();

  // Every modal window opens through here: with "Pause game when losing
  // focus" the clock stands while it is open, and the board comes back
  // after it.  `show` opens the window and returns its answer.
  template <class Show>
  auto runModal(Show&& show) -> decltype(show()) {
    finishAnimations();
    core_.CheckPause();
    // A clock tick may be what opened it and waits for it: tell the tests
    // what is on the screen now.
    stateFile_.update();
    auto answer = show();
    core_.UnCheckPause();
    return answer;
  }
  int execModal(QDialog& dialog);

  // Board area events (from BoardWidget).
  void boardResized(int w, int h);
  // Handles a resize still waiting (the board paints only after it).
  void flushResize();
  // How often the tile sheet was built and the board took a new size since
  // the window opened: a deal changes neither.
  int sheetBuilds() const { return sheetBuilds_; }
  int boardResizes() const { return boardResizes_; }
  // Start-up has ended: the window shows the welcome panel or a game.
  bool startupFinished() const { return initDone_ && !core_.startingUp && core_.mode != Mode::None; }
  void boardPressed(int x, int y, Qt::MouseButton b);
  void boardReleased(int x, int y, Qt::MouseButton b);
  void boardMoved(int x, int y);
  void boardContextMenu(const QPoint& globalPos);
  // Takes the mouse-over mark off its tile (the pointer left the board, or
  // the tile under it is no longer the one marked).
  void dropHover();

  // The two clocks.  The 12 ms tick runs only while something on the board
  // moves (fastTickNeeded); the 50 ms tick runs while a text scrolls, a
  // Memory pair waits or shortly after the player acted, and otherwise
  // once a second, when the game clock's second turns.  Whatever may start
  // a movement without the player's hand calls wakeTicks.
  bool fastTickNeeded() const;
  bool fastTickActive() const { return ticks_.fastActive(); }
  int classicTickInterval() const { return ticks_.clockInterval(); }
  void wakeTicks();

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  // the 3D view (main_window_3d.cpp)
  void Set3DClick();
  void EnableGLClick(bool askedFor3D);
  void FastestClick();
  void NicestClick();
  void SelectBackground3D();
  void show3DState();
  void show3DChecks();
  // construction
  void buildMenus();
  void buildToolbar();
  void buildStatusBar();
  void buildCentre();
  QAction* makeAction(const CommandDef& def, QMenu* menu);
  void syncChecks();
  void applyViewOptions();
  void applyEnabling();
  void SwapMenus(bool intoPopup);
  // start-up stages
  void Init();
  bool LoadFiles();
  void FinishInit();
  void EndStartup();
  void resizeBoard(int w, int h);
  void rebuildSheet();
  void Splashing(const QString& text, int progress = 0);
  void endStartupEarly();
  // commands
  void startGame(Act act);
  void registerCommands();
  // A language was checked in the resource menus: its texts everywhere.
  void languageChosen();
  void specificGameDialog();
  // The whole window in the chosen language, or only the widgets `only`
  // (and their children), made after it was translated.
  void translateWindow(const QList<QWidget*>& only = {});
  // The texts around the board: the window font ("Set Main Font") and the
  // colour and style of each caption.
  void SetTextStyle();
  void reserveStatusHeight();
  void UpdateScreenText();
  void SetMainFontClick();
  // "Cool Window Background": the welcome panel papered with the logo.
  void applyWindowBackground();
  // the hall of fame and the saved games (main_window_hall.cpp)
  void setUpHall();
  std::optional<int> runHallWindow();
  void ShowScores();
  void LoadGameClick();
  void hallModeChanged(Mode mode);
  void checkLayoutItem(int board);
  QRect boardArea() const;
  // the layout chooser and the favourites (main_window_layouts.cpp)
  void loadFavourites();
  void addLayoutItems();
  void SelectLayout1Click();
  // `current`: the layout item to check, else the layout in play.
  void ShowLayouts(int current = 0);
  void dispatch(Act act);
  // the help viewer and the about box (main_window_help.cpp)
  void CallHelp(Act sender);
  void About1Click();
  QImage tileSheet() const;
  // timers
  void onClassicTick();
  void onColumnsTick();
  void setUpTicks();
  int clockWait() const;
  bool statusMoving() const;
  void setUpStateFile();
  QString stateText() const;
  QString menuStateLines() const;
  // the games with boards of their own (main_window_games.cpp)
  void setUpGameViews();
  void placeGameViews();
  // The Slider and Hashira views, made on first use.
  void addGameBox(const Game& game, std::function<std::unique_ptr<GameBox>()> make);
  // The game's boxes, made now if they were not; null for a game without.
  GameBox* gameBox(const Game* game);
  // The game's boxes if they were made.
  GameBox* madeGameBox(const Game* game) const;
  SliderView& sliderView();
  HashiraView& hashiraView();
  void drawHashiraWell();
  bool pacedPaint(int tile, bool highlightOnly);
  // Input in the middle of an animated move sees the move's end at once.
  void finishAnimations();
  void stepsSeen();
  QString gameStateLines() const;
  QString welcomeStateLines() const;
  // whether the solitaire game can still be won (main_window_solver.cpp)
  void setUpSolver();
  bool solverFollowsGame() const;
  void checkSolverPosition();
  void solverAnswered(const SolveAnswer& answer);
  void showSolverStatus();
  void winningHint();
  void applyWinningHint();
  bool canBackToWinnable() const;
  void backToWinnable();
  QString solverStateLine() const;
  // the layout editor (main_window_editor.cpp)
  void setUpEditor(QWidget* panelParent);
  void showEditorCounts();
  void appendLayoutItems();
  void editorCommand(Act act);
  void applyEditorMenu();
  QString editorStateLines() const;

  std::vector<std::string> args_;
  std::string commandLineArg() const { return args_.empty() ? std::string() : args_.front(); }
  Core core_;
  std::unique_ptr<GameSet> games_;
  // Sound: one mixer shared by the effects and the music; without a sound
  // device both simply do nothing.  The timer lets the output rest after
  // the last sound (it outlives the mixer's users, which may ask for it).
  QTimer mixerRest_;
  Mixer mixer_;
  SoundEffects effects_{core_.options, mixer_};
  Music music_{core_, mixer_};
  QElapsedTimer clock_;
  ProfileFile settingsFile_;
  ResourceLists lists_;
  StartupChoices choices_;
  bool initDone_ = false;
  bool startupEnded_ = false;  // the scans ended start-up early
  bool hallRead_ = false;
  bool resizeHooked_ = false;  // the board's resize handler runs from the end of Init on
  bool resizing_ = false, resizeAgain_ = false, resizePending_ = false;
  int sheetBuilds_ = 0, boardResizes_ = 0;
  // What the tile sheet was built from: a new tileset file, tile size or
  // tile option builds it again.
  struct SheetKey {
    int generation = -1, tileWidth = 0, tileHeight = 0, edgeSize = 0;
    std::tuple<bool, bool, bool, bool, bool, bool, bool, Color, Color> options;
    friend bool operator==(const SheetKey&, const SheetKey&) = default;
  };
  SheetKey sheetKey_;
  std::unique_ptr<HallOfFame> hall_;
  std::unique_ptr<SavedGames> saved_;
  Mode hallMode_ = Mode::None;  // the mode before the last switch, for the newest entry's mark

  BoardView view_;

  QHash<QString, QAction*> actions_;  // by lower-cased component name
  QHash<QString, QActionGroup*> radioGroups_;
  QHash<QString, QMenu*> menus_;      // by component name
  QList<QAction*> layoutItems_;
  // Tilesets, backgrounds, small tilesets, languages and music: the menus
  // and the pictures read for them.
  ResourceMenus resources_;
  // The small tileset of the menus, which the game views draw from.
  Picture& smallTileset_ = resources_.smallTileset();
  QMenu* popup_ = nullptr;
  QToolBar* tools_ = nullptr;
  QHash<QString, QToolButton*> toolButtons_;
  QLabel* fields_[4] = {};
  int timeFieldChars_ = -1;  // the length of time text the time field is sized for
  QLabel* captions_[4] = {};
  QList<QAction*> menuShortcuts_;  // menu items with a shortcut
  BoardWidget* game2_ = nullptr;
  SidePanel* hofBox_ = nullptr;
  WelcomePanel* welcome_ = nullptr;
  SplashPanel* splash_ = nullptr;
  TickScheduler ticks_;
  BoardCursor cursor_ = BoardCursor::Normal;
  QCursor handCursor_;
  QCursor handPressedCursor_;  // while a button is held, with "Animate Cool Cursor when clicking"
  FavouritesFile favourites_;
  // For automated tests: TAVORU_STATE_FILE names a file that receives the
  // game state (mode, tiles, hint positions) whenever it changes.
  StateFile stateFile_;
  // Starts the game of a board code (Rivers, Memory, Clicks, Slider, Hashira).
  std::function<void(int code)> gameStarter_;
  ActionRegistry handlers_;
  // The boxes of the games shown over the board area, in the order they
  // were registered; a game's boxes are made the first time it needs them.
  struct GameBoxSlot {
    const Game* game;
    std::function<std::unique_ptr<GameBox>()> make;
    std::unique_ptr<GameBox> box;
  };
  std::vector<GameBoxSlot> gameBoxes_;
  bool captionsPaused_ = false;  // the pause captions read "Continue" / "Play"
  bool clicking_ = false;   // a click on the board is being played
  std::unique_ptr<Board3D> board3D_;
  std::unique_ptr<LayoutEditor> editor_;
  EditorPanel* editorPanel_ = nullptr;
  bool editorAttached_ = false;  // the editor is open: its bar and menu are the ones shown
  // The solver's view of the solitaire position: the position handed over
  // last (a hash, 0 for none), its ticket, and its answer once it came.
  QLabel* winnableField_ = nullptr;
  uint64_t solverPosition_ = 0, solverTicket_ = 0;
  std::optional<SolveAnswer> solverAnswer_;
  bool winningHintWanted_ = false;
  // Last, so that its thread stops before anything else of the window goes.
  std::unique_ptr<SolverThread> solver_;
};

}  // namespace tavoru
