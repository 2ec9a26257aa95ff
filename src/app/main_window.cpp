/*
 * TTavoru is the main window and the host Core calls back into. It provides the clock, time of
 * day, sounds, message boxes, file dialogs, status fields, board painting and tile flights, and
 * turns mode changes into panels, enabling and 3D state. The constructor builds menus, toolbar,
 * status bar, solver, the board widget and the game views in order, then shows only a splash
 * panel; Init runs on the first clock tick. The clock tick runs Core's timing, the solver check
 * and the state file, and the fast tick drives timed games and animations. Menus, popup and
 * toolbar come from command tables and run through runCommand.
 */
#include "app/main_window.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/board_3d.h"
#include "app/board_widget.h"
#include "app/editor_panel.h"
#include "app/file_filter.h"
#include "app/panels.h"
#include "base/file_io.h"
#include "graphics/picture_file.h"
#include "layouts/layout_file.h"
#include "persist/startup.h"
#include "persist/settings.h"

namespace tavoru {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Matches the action's object name against every name in EditorMenuTable.
bool EditorAction(const QAction* a) {
  for (const CommandDef& def : EditorMenuTable())
    if (a->objectName() == Q(std::string(def.name))) return true;
  return false;
}

// Milliseconds before the first tick, which runs Init.
constexpr int kFirstTickMillis = 10;

// The games drawn with the small tileset: the board picture keeps no top
// margin for them.
bool OnSmallTiles(const Core& core) {
  // With nothing playing, large tiles are assumed and the top margin is kept.
  const Game* g = core.Playing();
  return g && g->traits().smallTiles;
}

// The layout editor and the games without a 3D view are always shown in 2D.
bool CanShow3D(const Core& core, Mode mode) {
  if (mode == Mode::Editor) return false;
  // A mode that GameOf maps to no game can show 3D; a game needs its shownIn3D trait.
  const Game* g = core.GameOf(mode);
  return !g || g->traits().shownIn3D;
}

}  // namespace

// The lambdas handed to resources_ look up menus_ and actions, so they find them only once
// buildMenus below has run.
TTavoru::TTavoru(std::vector<std::string> args, const QString& programDir, QWidget* parent)
    : QMainWindow(parent),
      args_(std::move(args)),
      core_(*this),
      resources_(ResourceMenusWindow{
          .core = core_,
          .host = *this,
          .view = view_,
          .window = *this,
          .lists = lists_,
          .choices = choices_,
          .menu = [this](const QString& name) { return menus_.value(name); },
          .action = [this](const QString& name) { return action(name); },
          .radioGroups = radioGroups_,
          .rebuildSheet = [this] { rebuildSheet(); },
          .dropHover = [this] { dropHover(); },
          .chooseMusic = [this](int piece) { music_.LoadMidiClick(piece); },
          .languageChosen = [this] { languageChosen(); },
      }) {
  setObjectName("Tavoru");
  setWindowTitle(QString(kAppTitle) + " ");
  resize(832, 630);
  // clock_ is the base of tickCount and of the second boundaries clockWait aims for.
  clock_.start();
  // A directory given by the caller (the widget tests) is used as it is.
  const ProgramDirs dirs = programDir.isEmpty()
                               ? FindProgramDirs(QCoreApplication::applicationDirPath().toStdString())
                               : ProgramDirs{programDir.toStdString(), programDir.toStdString(), programDir.toStdString()};
  core_.programDir = dirs.program;
  core_.configDir = dirs.config;
  core_.dataDir = dirs.data;
  // While startingUp is set, the welcome panel stays hidden and the fast tick never runs.
  core_.startingUp = true;
  games_ = std::make_unique<GameSet>(core_);
  // Both cursors share one hotspot, so the pointer does not jump when the pressed picture replaces
  // the plain one.
  handCursor_ = QCursor(QPixmap(":/pictures/HAND.png"), 9, 2);
  handPressedCursor_ = QCursor(QPixmap(":/pictures/HAND2.png"), 9, 2);
  // now asks for an immediate repaint, except while the board is already painting, where a nested
  // repaint is turned into a queued update.
  view_.changed = [this](const Rect& r, bool now) {
    if (now && !game2_->painting())
      game2_->repaint(r.left, r.top, r.width(), r.height());
    else
      game2_->update(r.left, r.top, r.width(), r.height());
  };
  gameStarter_ = [this](int code) { games_->Start(code); };
  // A wave that fails to open is simply not registered.
  for (const char* name : {"SELECT", "DONE", "NOWAY"}) {
    QFile wave(QString(":/sounds/%1.wav").arg(name));
    if (wave.open(QIODevice::ReadOnly)) {
      const QByteArray bytes = wave.readAll();
      effects_.SetWave(name, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    }
  }
  // Each rest request restarts the single-shot timer, so only the last request of a burst makes
  // the mixer rest.
  mixerRest_.setSingleShot(true);
  connect(&mixerRest_, &QTimer::timeout, this, [this] { mixer_.Rest(); });
  mixer_.restLater = [this](int millis) { mixerRest_.start(millis); };
  music_.pieceChecked = [this](int piece) { resources_.checkMusic(piece); };
  music_.musicButtonEnabled = [this](bool on) {
    if (QToolButton* b = toolButtons_.value("SetMusic")) b->setEnabled(on);
  };
  music_.optionsChanged = [this] { syncChecks(); };
  // buildCentre creates game2_, which Board3D below is given, so the order of these calls matters.
  buildMenus();
  buildToolbar();
  buildStatusBar();
  setUpSolver();
  buildCentre();
  setUpGameViews();
  board3D_ = std::make_unique<Board3D>(
      core_,
      Board3DWindow{
          .tileset = [this]() -> const Picture& { return resources_.tilesetFile(); },
          .background = view_.backImage(),
          .smallTiles = smallTileset_,
          .pictureChoices = [this] { return resources_.pictureChoices(); },
          .pressed = [this](int x, int y, Qt::MouseButton b) { boardPressed(x, y, b); },
          .released = [this](int x, int y, Qt::MouseButton b) { boardReleased(x, y, b); },
          .contextMenu = [this](const QPoint& at) { boardContextMenu(at); },
          .wakeTicks = [this] { wakeTicks(); },
          .syncChecks = [this] { syncChecks(); },
          // The welcome panel stays above the view.
          .raisePanels =
              [this] {
                if (welcome_ && welcome_->isVisible()) welcome_->raise();
              },
      },
      game2_);
  // The settings are read at the first clock tick, after the window shows;
  // whether the 3D view will start is needed before.
  if (const ProfileFile early(core_.ConfigDir() + kSettingsFile);
      early.readBool(kSettingsSection, "EnableOpenGL", false) && early.readBool(kSettingsSection, "Go3D", false))
    board3D_->PreparePanel();
  // Menus are enabled for the starting mode before any tick comes.
  applyEnabling();

  // Stage 1: only the splash panel shows until the first clock tick.
  splash_ = new SplashPanel(this);
  // Centred on the window size set above.
  splash_->move((width() - splash_->width()) / 2, (height() - splash_->height()) / 2);
  splash_->show();
  splash_->raise();
  setUpHall();

  setUpStateFile();
  qApp->installEventFilter(this);  // the player's acts wake the clocks
  // Last, so that the first tick finds every part above in place.
  setUpTicks();
}

TTavoru::~TTavoru() = default;

// ---- host ---------------------------------------------------------------------

uint32_t TTavoru::tickCount() { return static_cast<uint32_t>(clock_.elapsed()); }

// Example: at 23:30 local time in UTC+2, the hour, minute and second fields read 21:30 while the
// date is the local one.
TimeOfDay TimeOfDayAt(const QDateTime& when) {
  const QTime t = when.toUTC().time();
  // The date is the player's own: the one on the wall, not Greenwich's.
  const QDate d = when.toLocalTime().date();
  TimeOfDay r{t.hour(), t.minute(), t.second(), t.msec()};
  r.year = d.year();
  r.month = d.month();
  r.day = d.day();
  return r;
}

TimeOfDay TTavoru::timeOfDay() { return TimeOfDayAt(QDateTime::currentDateTimeUtc()); }

void TTavoru::playEffect(std::string_view name) { effects_.PlayWave(name); }

MsgAnswer TTavoru::messageBox(const std::string& text, const std::string& caption, MsgButtons buttons, MsgIcon icon) {
  QMessageBox box(this);
  box.setTextFormat(Qt::PlainText);
  box.setWindowTitle(Q(caption));
  box.setText(Q(text));
  // Any other icon value shows no icon.
  box.setIcon(icon == MsgIcon::Information ? QMessageBox::Information
              : icon == MsgIcon::Question  ? QMessageBox::Question
              : icon == MsgIcon::Warning   ? QMessageBox::Warning
              : icon == MsgIcon::Error     ? QMessageBox::Critical
                                           : QMessageBox::NoIcon);
  // Only SaveDiscardCancel sets a default button, so Enter means Save there.
  switch (buttons) {
    case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::SaveDiscardCancel:
      box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
      box.setDefaultButton(QMessageBox::Save);
      // Our own captions, so that they follow the game's language.
      box.button(QMessageBox::Save)->setText(Q(core_.GetMessage("Save")));
      box.button(QMessageBox::Discard)->setText(Q(core_.GetMessage("Discard")));
      box.button(QMessageBox::Cancel)->setText(Q(core_.GetMessage("Cancel")));
      break;
  }
  // Runs through runModal, like the file dialogs below.
  const int r = execModal(box);
  // Yes and Save both answer Yes, No and Discard both answer No, and Ok or any other code answers
  // Ok.
  switch (r) {
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    case QMessageBox::Yes:
    case QMessageBox::Save: return MsgAnswer::Yes;
    case QMessageBox::No:
    case QMessageBox::Discard: return MsgAnswer::No;
    default: return MsgAnswer::Ok;
  }
}

int TTavoru::execModal(QDialog& dialog) {
  return runModal([&] { return dialog.exec(); });
}

std::optional<std::string> TTavoru::askSaveFile(const FileDialogRequest& req) {
  // Qt does not ask before overwriting, so an existing file name comes back like any other.
  const QString f = runModal([&] {
    return QFileDialog::getSaveFileName(this, Q(req.title), Q(req.startDir), QtFileFilter(req.filter), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
  });
  // A cancelled dialog returns an empty name, which becomes no file.
  if (f.isEmpty()) return std::nullopt;
  return f.toStdString();
}

std::optional<std::string> TTavoru::askOpenFile(const FileDialogRequest& req) {
  const QString f =
      runModal([&] { return QFileDialog::getOpenFileName(this, Q(req.title), Q(req.startDir), QtFileFilter(req.filter)); });
  if (f.isEmpty()) return std::nullopt;
  return f.toStdString();
}

void TTavoru::setStatusField(StatusField field, const std::string& text) {
  // The StatusField value is the index into fields_, in the order buildStatusBar built them.
  QLabel* l = fields_[static_cast<int>(field)];
  // Unchanged text returns at once and costs no repaint.
  if (!l || l->text() == Q(text)) return;
  if (field == StatusField::Time && static_cast<int>(text.size()) != timeFieldChars_) {
    // The clock's field is sized for its number of digits and keeps that
    // width: each new second then repaints the field alone, without laying
    // out the status line again.
    timeFieldChars_ = static_cast<int>(text.size());
    // The limits are opened first so that sizeHint follows the new text, then the width is fixed
    // at 44 or more. Example: going from "59" to "1:00" changes the length from 2 to 4 and refits
    // once; later seconds of that length only change the text.
    l->setMinimumWidth(44);
    l->setMaximumWidth(QWIDGETSIZE_MAX);
    l->setText(Q(text));
    l->setFixedWidth(std::max(44, l->sizeHint().width()));
    return;
  }
  l->setText(Q(text));
}

void TTavoru::paintBoard(int tile, bool highlightOnly) {
  // A board of zero width has not been sized yet, so nothing is painted.
  if (view_.width() == 0) return;
  if (board3D_ && board3D_->shown()) {
    board3D_->render();
    return;
  }
  if (pacedPaint(tile, highlightOnly)) return;
  view_.paint(core_, tile, highlightOnly);
}

void TTavoru::startFlight(const Flight& first, const Flight& second) {
  // In 3D the pair vanishes in the 3D view, and no 2D flight starts.
  if (core_.view3D) {
    if (board3D_) board3D_->startVanish(first.tile, second.tile);
    return;
  }
  view_.animations().StartFlight(core_, first, second, view_.painter(), view_.presenter());
  // Without "Animate Tiles" nothing would fly: the flight ends here.
  if (!core_.options[Opt::AnimateTiles]) finishFlight(0);
  // Wakes the fast tick so the flight is animated.
  wakeTicks();
}

void TTavoru::finishFlight(int) {
  view_.animations().FinishFlight(view_.painter(), core_.options[Opt::AnimateTiles], view_.presenter());
}

void TTavoru::pauseCaptions(bool paused) {
  // Captions that never showed the paused state keep their own (translated,
  // with its access key).
  if (!paused && !captionsPaused_) return;
  captionsPaused_ = paused;
  const QString menu = Q(core_.GetMessage(paused ? "Continue" : "Pause"));
  if (QAction* a = action("Pause1")) a->setText(menu);
  if (QAction* a = action("Pause2")) a->setText(menu);
  if (QToolButton* b = toolButtons_.value("PauseButton")) b->setText(Q(core_.GetMessage(paused ? "Play" : "Pause")));
}

void TTavoru::modeChanged(int m) {
  const Mode mode = static_cast<Mode>(m);
  hallModeChanged(mode);
  const Game* game = core_.GameOf(mode);
  // Core's 3D flag is turned off for modes that cannot show it, before show3DState applies the
  // flag.
  if (!CanShow3D(core_, mode)) core_.view3D = false;
  // Once any game has been played, the welcome panel is told so.
  if (core_.IsGameMode()) welcome_->setPlayedOnce(true);
  // During start-up the welcome panel stays hidden, even in Welcome mode.
  const bool showWelcome = mode == Mode::Welcome && !core_.startingUp;
  welcome_->setVisible(showWelcome);
  if (showWelcome) {
    welcome_->adjustSize();
    welcome_->move(game2_->x() + (game2_->width() - welcome_->width()) / 2,
                   game2_->y() + (game2_->height() - welcome_->height()) / 2);
    welcome_->raise();
  }
  if (mode == Mode::Welcome || mode == Mode::Paused || mode == Mode::GameOver || (game && game->traits().ownBoxes))
    view_.showBackground();
  show3DState();
  if (mode == Mode::Welcome) welcome_->setStartLevel(core_.settings.startLevel, Q(core_.GetMessage("Level")));
  applyEnabling();
  // A game may end inside a clock tick whose dialog then holds the tick.
  stateFile_.update();
  game2_->update();
  wakeTicks();
}

// ---- construction --------------------------------------------------------------

QAction* TTavoru::makeAction(const CommandDef& def, QMenu* menu) {
  // A "-" caption makes a separator, which gets its object name and nothing else.
  QAction* a = def.caption == "-" ? menu->addSeparator() : menu->addAction(Q(std::string(def.caption)));
  a->setObjectName(Q(std::string(def.name)));
  if (def.caption == "-") return a;
  if (!def.shortcut.empty()) {
    a->setShortcut(QKeySequence(Q(std::string(def.shortcut))));
    a->setShortcutContext(Qt::WindowShortcut);
    // Qt drops the shortcuts of a hidden menu bar's items: while the main
    // menu is hidden the window holds them (see SwapMenus).
    if (menu != popup_ && !menuShortcuts_.contains(a)) menuShortcuts_ << a;
  }
  // Opt::Count means no option; an action is checkable when it has an option or a radio group.
  if (def.option != Opt::Count || !def.radio.empty()) a->setCheckable(true);
  if (!def.radio.empty()) {
    const QString g = Q(std::string(def.radio));
    if (!radioGroups_.contains(g)) {
      // Groups are made on first use and parented to the window; a QActionGroup is exclusive by
      // default, so checking one action unchecks the rest of its group.
      radioGroups_[g] = new QActionGroup(this);
    }
    radioGroups_[g]->addAction(a);
  }
  a->setVisible(!def.hidden);
  // The lambda keeps a pointer to the table entry, not a copy of it.
  const CommandDef* d = &def;
  connect(a, &QAction::triggered, this, [this, d, a] { runCommand(*d, a); });
  // Keys are lower case; menu titles and submenus are stored the same way in buildMenus.
  actions_[a->objectName().toLower()] = a;
  return a;
}

void TTavoru::buildMenus() {
  menus_.clear();
  // Rows with no parent are menu-bar titles; a row whose parent menu is not built yet is dropped,
  // so each parent must come before its items in the table.
  for (const CommandDef& def : CommandTable()) {
    const QString name = Q(std::string(def.name));
    if (def.menu.empty()) {
      QMenu* m = menuBar()->addMenu(Q(std::string(def.caption)));
      m->setObjectName(name);
      m->menuAction()->setObjectName(name);
      actions_[name.toLower()] = m->menuAction();
      menus_[name] = m;
      continue;
    }
    QMenu* parentMenu = menus_.value(Q(std::string(def.menu)));
    if (!parentMenu) continue;
    // A row with no action and a real caption is a submenu.
    if (def.act == Act::None && def.caption != "-") {
      QMenu* sub = parentMenu->addMenu(Q(std::string(def.caption)));
      sub->setObjectName(name);
      sub->menuAction()->setObjectName(name);
      actions_[name.toLower()] = sub->menuAction();
      menus_[name] = sub;
      continue;
    }
    makeAction(def, parentMenu);
  }
  // "Go 3D !!" is no option of its own, but shows whether the view is on.
  if (QAction* a = action("N3D")) a->setCheckable(true);
  // The popup is built from its own table, and the hidden separator added last sits at index
  // PopupTable().size(), where SwapMenus looks for it.
  popup_ = new QMenu(this);
  popup_->setObjectName("PopupMenu1");
  for (const CommandDef& def : PopupTable()) makeAction(def, popup_);
  popup_->addSeparator()->setVisible(false);
}

void TTavoru::buildToolbar() {
  tools_ = addToolBar("Tools");
  tools_->setObjectName("Tools");
  tools_->setMovable(false);
  tools_->setIconSize(QSize(16, 16));
  struct B {
    const char* name;
    const char* caption;
    const char* hint;
    Act act;
  } buttons[] = {
      {"ExplorerButton1", "New", "New game", Act::NewGame},
      {"ExplorerButton2", "Back", "Undo move", Act::Back},
      {"ExplorerButton3", "Hint", "Show possible moves", Act::Hint},
      {"ShuffleButton", "Shuffle", "Shuffle tiles", Act::Shuffle},
      {"PauseButton", "Pause", "Pause game", Act::Pause},
      {"SetMusic", "Music", "Pause music", Act::Music},
      {"LayoutButton", "Layout", "Choose new layout", Act::SelectLayout},
      {"HelpButton", "Help", "Help :)", Act::HelpContents},
      {"AboutButton", "About", "About Tavoru", Act::About},
      {"HallFameButton", "Hall", "Best of the best :)", Act::HallOfFame},
      {"ExitButton", "Exit", "Don't leave me !! :(", Act::Exit},
      {"GLButton", "3D", "", Act::Go3D},
  };
  // Static because each button's lambda keeps a pointer into it; the vector is filled completely
  // before any pointer is taken.
  static std::vector<CommandDef> defs;
  defs.clear();
  for (const B& b : buttons) {
    CommandDef def;
    def.name = b.name;
    def.caption = b.caption;
    def.act = b.act;
    defs.push_back(def);
  }
  for (size_t i = 0; i < defs.size(); ++i) {
    auto* btn = new QToolButton(tools_);
    btn->setObjectName(buttons[i].name);
    btn->setText(buttons[i].caption);
    btn->setToolTip(buttons[i].hint);
    btn->setAutoRaise(true);
    btn->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tools_->addWidget(btn);
    toolButtons_[buttons[i].name] = btn;
    const CommandDef* d = &defs[i];
    connect(btn, &QToolButton::clicked, this, [this, d] { runCommand(*d, nullptr); });
  }
  // The music button starts disabled until music_.musicButtonEnabled turns it on.
  toolButtons_["SetMusic"]->setEnabled(false);
}

void TTavoru::buildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName("LigneStatus");
  bar->setSizeGripEnabled(false);
  // Indices 0 to 3 are tiles, moves left, time and status, the order setStatusField, eventFilter
  // and stateText rely on.
  const char* names[4] = {"TilesLeftPanel", "MovesLeftPanel", "TimePanel", "StatusPanel"};
  const char* labels[4] = {"Tiles", "Moves left", "Time", "Status"};
  for (int i = 0; i < 4; ++i) {
    auto* caption = new QLabel(labels[i], bar);
    caption->setObjectName(names[i]);
    captions_[i] = caption;
    fields_[i] = new QLabel(bar);
    fields_[i]->setTextFormat(Qt::PlainText);
    // The status text takes the room left over, and gives it up first on a
    // narrow window: a field that cannot shrink would be drawn over the next.
    fields_[i]->setMinimumWidth(i == 3 ? 40 : 44);
    fields_[i]->setFrameShape(QFrame::Panel);
    fields_[i]->setFrameShadow(QFrame::Sunken);
    bar->addWidget(caption);
    // Only the status field gets a stretch factor.
    bar->addWidget(fields_[i], i == 3 ? 1 : 0);
  }
  // A click on "Moves left" or "Time" (caption or value) shows or hides it.
  for (int i : {1, 2}) {
    fields_[i]->installEventFilter(this);
    captions_[i]->installEventFilter(this);
    fields_[i]->setCursor(Qt::PointingHandCursor);
    captions_[i]->setCursor(Qt::PointingHandCursor);
  }
}

bool TTavoru::eventFilter(QObject* o, QEvent* e) {
  // The player's acts wake the clocks (the filter watches the whole application).
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel:
      wakeTicks();
      break;
    // The window placed anew: the places written for the tests follow.
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::WindowStateChange:
      // Only the window's own moves, shows and state changes wake the ticks, not those of every
      // widget the filter sees.
      if (o == this) wakeTicks();
      break;
    default:
      break;
  }
  // A left release on the caption or field of moves or time triggers the matching menu action and
  // is consumed; other objects have no name and pass through.
  if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    const char* name = o == fields_[1] || o == captions_[1]   ? "Moves"
                       : o == fields_[2] || o == captions_[2] ? "ShowTime"
                                                              : nullptr;
    if (QAction* a = name ? action(name) : nullptr) {
      a->trigger();
      return true;
    }
  }
  return QMainWindow::eventFilter(o, e);
}

void TTavoru::buildCentre() {
  auto* centre = new QWidget(this);
  centre->setObjectName("Centre");
  // The layout editor's bar spans the window above the board and the side panel.
  auto* column = new QVBoxLayout(centre);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // setUpEditor creates editorPanel_, which is added to the column right after.
  setUpEditor(centre);
  column->addWidget(editorPanel_);
  auto* lay = new QHBoxLayout;
  column->addLayout(lay, 1);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  game2_ = new BoardWidget(this);
  hofBox_ = new SidePanel(core_, centre);
  lay->addWidget(game2_, 1);
  lay->addWidget(hofBox_);
  setCentralWidget(centre);
  const std::vector<Game*> all = core_.AllGames();
  const std::vector<const Game*> welcomeGames(all.begin(), all.end());
  // A level's button runs the level's command row.
  QHash<QString, Act> acts = {{"SameGameButton", Act::NewGame}};
  for (const Game* g : welcomeGames)
    for (const GameLevel& level : g->levels())
      for (const CommandDef& def : CommandTable())
        if (level.welcomeButton && def.name == level.command) acts.insert(level.welcomeButton, def.act);
  welcome_ = new WelcomePanel(game2_, welcomeGames, [this, acts](const QString& c) {
    // The level follows the 12-character prefix: StartatLevel3 sets the start level to 3 and
    // starts no game.
    if (c.startsWith("StartatLevel")) {
      core_.settings.startLevel = c.mid(12).toInt();
      welcome_->setStartLevel(core_.settings.startLevel, Q(core_.GetMessage("Level")));
      return;
    }
    if (c == "SliderPicture") {
      // The slider picture starts the easy slider when JokerAllow is on and the hard one
      // otherwise.
      startGame(core_.options[Opt::JokerAllow] ? Act::SliderEasy : Act::SliderHard);
      return;
    }
    // An unknown button gives Act::None.
    startGame(acts.value(c, Act::None));
  });
  welcome_->hide();
}

// ---- enabling and checks -----------------------------------------------------------

void TTavoru::applyEnabling() {
  const Game* game = core_.Playing();
  for (const CommandDef& def : CommandTable()) {
    // Menu titles and submenus (Act::None) are left alone; every other command asks CommandEnabled
    // with the mode and the game being played.
    if (QAction* a = action(Q(std::string(def.name))); a && def.act != Act::None)
      a->setEnabled(CommandEnabled(def.act, core_.mode, game));
  }
  for (const CommandDef& def : PopupTable())
    if (QAction* a = action(Q(std::string(def.name)))) a->setEnabled(CommandEnabled(def.act, core_.mode, game));
  static const std::pair<const char*, Act> buttons[] = {{"ExplorerButton2", Act::Back}, {"ExplorerButton3", Act::Hint},
                                                        {"ShuffleButton", Act::Shuffle}, {"PauseButton", Act::Pause}};
  for (const auto& [name, act] : buttons)
    if (QToolButton* b = toolButtons_.value(name)) b->setEnabled(CommandEnabled(act, core_.mode, game));
  // Total hides these bars and panels (see applyViewOptions), so their toggles are disabled while
  // it is on.
  const bool total = core_.options[Opt::Total];
  for (const char* n : {"ShowHallFame", "ShowTitle", "ShowGirls", "Toolbar1", "ShowMenu"})
    if (QAction* a = action(n)) a->setEnabled(!total);
  const bool highlight = core_.settings.highlightMode != 0;
  if (QAction* a = action("ShowCurrentTile")) a->setEnabled(highlight);
  if (QAction* a = action("OnlyPossibleMoves")) a->setEnabled(highlight);
  if (QAction* a = action("KeepRatio")) a->setEnabled(core_.options[Opt::StretchTileset]);
  const bool can3D = core_.mode != Mode::None && CanShow3D(core_, core_.mode);
  if (QAction* a = action("N3D")) a->setEnabled(can3D);
  if (QToolButton* b = toolButtons_.value("GLButton")) b->setEnabled(can3D);
  // BackToWinnable keeps the state the loops above gave it and also needs canBackToWinnable, so
  // this line must come after them.
  if (QAction* a = action("BackToWinnable")) a->setEnabled(a->isEnabled() && canBackToWinnable());
  applyEditorMenu();
}

void TTavoru::syncChecks() {
  for (const CommandDef& def : CommandTable()) {
    QAction* a = action(Q(std::string(def.name)));
    if (!a) continue;
    // Opt::Count marks a row with no option.
    if (def.option != Opt::Count) a->setChecked(core_.options[def.option]);
    if (def.radio == "Highlight") a->setChecked(def.value == core_.settings.highlightMode);
    if (def.radio == "Speed") a->setChecked(def.value == core_.animationSpeed);
    if (def.radio == "Type") a->setChecked(def.value == static_cast<int>(core_.animationType));
    if (def.radio == "Fall") {
      // Each Fall value indexes a speed: value 0 is checked when fallSpeed is 0.5, value 3 when it
      // is 3.
      static const double speeds[4] = {0.5, 1, 2, 3};
      a->setChecked(core_.settings.fallSpeed == speeds[def.value]);
    }
    // ViewAllLayouts shows the inverse of ShowFave.
    if (def.name == "ViewAllLayouts") a->setChecked(!core_.options[Opt::ShowFave]);
  }
}

void TTavoru::applyViewOptions() {
  const bool total = core_.options[Opt::Total];
  // Total hides every bar; the toolbar also hides while the editor is attached.
  tools_->setVisible(core_.options[Opt::Toolbar1] && !total && !editorAttached_);
  statusBar()->setVisible(core_.options[Opt::ShowTitle] && !total);
  hofBox_->setVisible(core_.options[Opt::ShowHallFame] && !total);
  // The editor's menu is attached whatever "Show Menu" says.
  const bool menuShown = (core_.options[Opt::ShowMenu] && !total) || editorAttached_;
  menuBar()->setVisible(menuShown);
  // The popup takes over the menu while the bar is hidden.
  SwapMenus(!menuShown);
  if (core_.options[Opt::CoolToolbar]) {
    // The toolbar bitmap is tiled over the whole bar.
    tools_->setStyleSheet("QToolBar#Tools { border-image: url(:/pictures/toolbar.bmp) 0 0 0 0 repeat repeat; }");
  } else {
    tools_->setStyleSheet("");
  }
  for (QToolButton* b : toolButtons_) b->setAutoRaise(core_.options[Opt::FlatButtons]);
  applyWindowBackground();
  applyEnabling();
}

// With the menu bar hidden, the right-click menu offers the whole menu
// behind its own items and the separator after "Stop".
void TTavoru::SwapMenus(bool intoPopup) {
  const QList<QAction*> popupActions = popup_->actions();
  // value() gives null when the separator is missing, which the check below allows for.
  QAction* separator = popupActions.value(PopupTable().size());
  // The menu-bar actions are removed first in either direction, so repeated calls never add them
  // twice.
  for (QAction* a : menuBar()->actions()) popup_->removeAction(a);
  if (separator) separator->setVisible(intoPopup);
  if (intoPopup) popup_->addActions(menuBar()->actions());
  // The shortcuts of the main menu work without its bar; never beside the
  // editor's menu, whose keys would then be taken twice.
  for (QAction* a : menuShortcuts_) {
    const bool main = !EditorAction(a);
    if (intoPopup && main && !editorAttached_)
      addAction(a);
    else
      removeAction(a);
  }
}

// ---- board events ------------------------------------------------------------------

void TTavoru::boardResized(int, int) {
  // Start-up sizes the board once, at the size it has then, and builds
  // its pictures for that size.
  if (!resizeHooked_) return;
  // The resizes of one pass of the event loop (a window taking its place,
  // a drag) come to one rebuild, made before the board is painted again.
  if (resizePending_) return;
  // The flag is cleared only in flushResize; the queued call runs after the current event handling
  // ends.
  resizePending_ = true;
  QMetaObject::invokeMethod(this, [this] { flushResize(); }, Qt::QueuedConnection);
}

void TTavoru::flushResize() {
  if (!resizePending_) return;
  // A dialog's event loop may deliver another resize while this one runs:
  // it is done afterwards, with the size the board has then.
  if (resizing_) {
    // The running loop in flushResize sees this flag and makes one more pass.
    resizeAgain_ = true;
    return;
  }
  resizePending_ = false;
  resizing_ = true;
  do {
    resizeAgain_ = false;
    // Each pass reads the board's size as it is at that moment.
    resizeBoard(game2_->width(), game2_->height());
  } while (resizeAgain_);
  resizing_ = false;
  wakeTicks();
}

// Never opens a dialog: a file that cannot be read was reported when it was
// chosen, and the board simply goes on without it.
void TTavoru::resizeBoard(int w, int h) {
  // Sizes under 16 pixels are ignored, as are resizes while closing.
  if (core_.mode == Mode::Closing || w < 16 || h < 16) return;
  const bool same = w == view_.width() && h == view_.height();
  view_.setSize(w, h);
  core_.boardWidth = w;
  core_.boardHeight = h;
  if (welcome_->isVisible())
    welcome_->move((w - welcome_->width()) / 2, (h - welcome_->height()) / 2);
  if (board3D_) board3D_->sync();
  // Before the resize is hooked at start-up, or when the size is unchanged, only the sizes are
  // updated, not the pictures.
  if (!resizeHooked_ || same) return;
  ++boardResizes_;
  rebuildSheet();
  placeGameViews();
  resources_.reloadBackground(false);
  core_.FullRedraw();
  refreshSidePanel();
}

void TTavoru::rebuildSheet() {
  if (resources_.tilesetWidth() > 0 && view_.width() > 0) {
    const TilesetOptions options = TilesetOptions::From(core_.options, static_cast<Color>(core_.settings.borderColor),
                                                        static_cast<Color>(core_.settings.borderEdgeColor));
    // The sheet depends on the board's size only through the tile size.
    const TileSize size = ComputeTileSize(resources_.tilesetWidth(), resources_.tilesetHeight(), view_.width(), view_.height(), options);
    // The key holds everything the sheet depends on. Example: growing the window by a few pixels
    // leaves tileWidth, tileHeight and edgeSize the same and builds nothing.
    const SheetKey key{resources_.tilesetGeneration(), size.tileWidth, size.tileHeight, size.edgeSize,
                       std::make_tuple(options.stretchTileset, options.keepRatio, options.highQuality,
                                       options.doubleHeight, options.topEdges, options.gradientTiles,
                                       options.showRomanized, options.borderColor, options.borderEdgeColor)};
    // An empty sheet is rebuilt even when the key is equal.
    if (!(key == sheetKey_) || view_.sheets().image.empty()) {
      const Picture& file = resources_.tilesetFile();
      // The key is stored only after a successful build, so a failed build is tried again on the
      // next call.
      if (!file.empty() && ChangeTexture(file, view_.width(), view_.height(), options, view_.sheets())) {
        sheetKey_ = key;
        ++sheetBuilds_;
      }
    }
    // The geometry takes the sheet's sizes whether or not the sheet was rebuilt.
    view_.sheets().applyTo(core_.geo);
  }
  // The top margin is set on every call, even before there is a tileset.
  core_.geo.SetMargeHaute(view_.width(), view_.height(),
                          !OnSmallTiles(core_));
}

void TTavoru::boardPressed(int, int, Qt::MouseButton) {
  // The pressed hand shows only with AnimateCursor on.
  if (cursor_ == BoardCursor::Hand && core_.options[Opt::AnimateCursor]) game2_->setCursor(handPressedCursor_);
}

void TTavoru::boardReleased(int x, int y, Qt::MouseButton b) {
  if (cursor_ == BoardCursor::Hand) game2_->setCursor(handCursor_);
  // Other buttons are ignored; the right button reaches only the editor, since elsewhere it opens
  // the popup.
  if (b != Qt::LeftButton && b != Qt::RightButton) return;
  if (b == Qt::RightButton && core_.mode != Mode::Editor) return;
  // Running animations are finished first, so the click acts on the board's final state.
  finishAnimations();
  clicking_ = true;
  if (board3D_ && board3D_->shown())
    board3D_->click(x, y, b == Qt::LeftButton);
  else
    core_.ButtonDown(x, y, b == Qt::LeftButton);
  clicking_ = false;
  // Every click is followed by the solver's position check.
  checkSolverPosition();
}

void TTavoru::boardMoved(int x, int y) {
  // Moves before start-up hooks the resize are ignored.
  if (!resizeHooked_) return;
  if (core_.mode == Mode::Editor) {  // the ghost tile follows the pointer
    // Pointer coordinates become board-relative by taking off the board's top-left corner.
    editor_->MouseMoved(x - core_.geo.boardLeft, y - core_.geo.boardTop);
    return;
  }
  // FormMouseMove works out the cursor, the repaints and the side-panel change the move needs;
  // Unchanged leaves the cursor as it is.
  const MouseOver m = FormMouseMove(core_, x, y, cursor_);
  if (m.cursor != BoardCursor::Unchanged) {
    cursor_ = m.cursor;
    game2_->setCursor(cursor_ == BoardCursor::Hand ? handCursor_ : Qt::ArrowCursor);
  }
  ApplyRepaints(core_, m);
  if (m.panel == MouseOver::Panel::Show)
    hofBox_->ShowCurrentTile(view_.sheets(), m.panelTile);
  else if (m.panel == MouseOver::Panel::Clear)
    hofBox_->ClearCurrentTile(view_.sheets().edgeSize);
}

void TTavoru::dropHover() {
  const int t = core_.hoverTile;
  // The hover state is cleared before the redraw, so the redraw sees no tile hovered.
  core_.hoverTile = 0;
  core_.hoverNow = core_.hoverBefore = 0;
  // With nothing hovered, there is nothing to redraw.
  if (t == 0) return;
  core_.HLRedrawTile(t);
  if (hofBox_->isVisible()) hofBox_->ClearCurrentTile(view_.sheets().edgeSize);
}

void TTavoru::boardContextMenu(const QPoint& globalPos) {
  // The editor uses the right button itself, so no popup opens there.
  if (core_.mode == Mode::Editor) return;
  popup_->popup(globalPos);
}

// ---- timers --------------------------------------------------------------------------

void TTavoru::setUpTicks() {
  ticks_.clockTick = [this] { onClassicTick(); };
  ticks_.clockWait = [this] { return clockWait(); };
  ticks_.fastTick = [this] { onColumnsTick(); };
  ticks_.fastPeriod = [this] {
    // 0 means no fast tick is needed.
    if (!fastTickNeeded()) return 0;
    // A game with a timer of its own sets the pace; else the animations'.
    const Game* g = core_.Playing();
    return g && g->traits().tickMillis > 0 ? g->traits().tickMillis : TickScheduler::kAnimationMillis;
  };
  // The animations' pictures go while nothing moves.
  ticks_.fastStopped = [this] { view_.painter().releaseScratch(); };
  // Start-up begins on the first tick, once the splash panel can be seen.
  ticks_.first(kFirstTickMillis);
}

void TTavoru::onClassicTick() {
  // Until initDone_ is set, ticks run Init instead of the normal work.
  if (!initDone_) {
    Init();
    return;
  }
  core_.Temps();
  checkSolverPosition();
  showSolverStatus();
  stateFile_.update();
}

int TTavoru::clockWait() const {
  // 0 means no clock tick is needed.
  if (core_.mode == Mode::Closing) return 0;
  // A memory wait or a moving status text ticks at the regular clock pace.
  if (core_.memoryWait > 0 || statusMoving()) return TickScheduler::kClockMillis;
  if (core_.PlayingHas(&GameTraits::clockCountsSeconds)) {
    // Only the clock moves: the next tick comes just after its second turns.
    const uint32_t intoSecond = (static_cast<uint32_t>(clock_.elapsed()) - core_.startTick) % 1000;
    return static_cast<int>(1000 - intoSecond) + 2;
  }
  // The next piece follows the one that ends without a long gap.
  if (music_.NeedsTick()) return 250;
  return 0;
}

// The status text scrolls in, or the "no more moves" line swings to and fro.
bool TTavoru::statusMoving() const {
  // A status position above 1 means the text is still scrolling in.
  if (!core_.noMovesShown) return core_.statusPosition() > 1;
  // The games whose moves left are counted on the board grid.
  const Game* g = core_.Playing();
  // The swing needs a status text of at least two characters.
  return g && g->traits().showsMoves && !g->traits().smallTiles && core_.lastStatus().size() >= 2;
}

bool TTavoru::fastTickNeeded() const {
  // No fast tick during start-up, while closing, or when the scheduler is not ticking.
  if (!ticks_.ticking() || core_.startingUp || core_.mode == Mode::Closing) return false;
  if (Game* g = core_.Playing(); g && g->traits().tickMillis > 0) return true;  // a game with a timer of its own
  if (board3D_ && board3D_->shown()) return board3D_->moving();
  return view_.width() > 0 && view_.animations().Moving(core_, view_.height(), welcome_->height());
}

void TTavoru::wakeTicks() {
  // Once closing, the ticks are never woken again.
  if (core_.mode == Mode::Closing) return;
  ticks_.wake();
}

// Where the titles of the menu bar are on the screen, so that tests can open
// menus whose items have no shortcut.
QString TTavoru::menuStateLines() const {
  QString out;
  if (!menuBar()->isVisible()) return out;
  for (auto it = menus_.begin(); it != menus_.end(); ++it) {
    // Menus with no place on the bar, submenus among them, have an empty rectangle and are
    // skipped.
    const QRect r = menuBar()->actionGeometry(it.value()->menuAction());
    if (r.isEmpty()) continue;
    const QPoint c = menuBar()->mapToGlobal(r.center());
    out += QString("menu %1 %2 %3\n").arg(it.key()).arg(c.x()).arg(c.y());
    if (it.value()->isVisible()) out += QString("open %1\n").arg(it.key());
  }
  return out;
}

void TTavoru::setUpStateFile() {
  // Without the TAVORU_STATE_FILE variable the state file stays off and no hooks are set.
  stateFile_ = StateFile(qEnvironmentVariable("TAVORU_STATE_FILE").toStdString());
  if (!stateFile_.on()) return;
  stateFile_.compose = [this] { return stateText(); };
  stateFile_.started = [this] { return initDone_; };
  // The state counts as caught up only when neither the board nor any game box is still playing
  // steps.
  stateFile_.caughtUp = [this] {
    return !view_.stepsPlaying() && std::none_of(gameBoxes_.begin(), gameBoxes_.end(), [](const GameBoxSlot& s) {
             return s.box && s.box->stepsPlaying();
           });
  };
}

QString TTavoru::stateText() const {
  auto centre = [this](int n) {
    // Returns a tile's centre in window coordinates, or "0 0" for a tile off the board; board
    // positions are 1-based, hence the minus ones.
    const Pos p = core_.board.pos(n);
    if (!p.onBoard()) return QString("0 0");
    const QPoint g = game2_->mapTo(this, QPoint(core_.geo.CoordX(p.x - 1, p.z - 1) + core_.geo.tileWidth / 2,
                                                core_.geo.CoordY(p.y - 1, p.z - 1) + core_.geo.tileHeight / 2));
    return QString("%1 %2").arg(g.x()).arg(g.y());
  };
  const QString state = QString("mode %1\ntiles %2\nhint %3 %4\nhintA %5\nhintB %6\ntime %7\nstatus %8\n")
                            .arg(static_cast<int>(core_.mode))
                            .arg(core_.board.tilesLeft)
                            .arg(core_.hintA)
                            .arg(core_.hintB)
                            .arg(centre(core_.hintA))
                            .arg(centre(core_.hintB))
                            .arg(core_.PlayerSeconds())
                            .arg(Q(core_.lastStatus())) +
                        QString("layout %1\n").arg(Q(core_.layoutFile)) +
                        QString("statusfield %1\n").arg(fields_[3] ? fields_[3]->text() : QString()) +
                        QString("checks3d %1 %2\n")
                            .arg(action("N3D") && action("N3D")->isChecked() ? 1 : 0)
                            .arg(action("EnableGL") && action("EnableGL")->isChecked() ? 1 : 0) +
                        QString("fasttick %1\n").arg(ticks_.fastActive() ? 1 : 0) + solverStateLine() + gameStateLines() + menuStateLines() +
                        stateFile_.dialog() + (board3D_ ? board3D_->stateLines() : QString());
  return state;
}

void TTavoru::onColumnsTick() {
  // The fast tick: Hashira, flights, welcome and pause animations.
  if (Game* g = core_.Playing(); g && g->traits().tickMillis > 0) g->tick();
  if (view_.width() == 0) return;
  if (board3D_ && board3D_->shown())
    board3D_->tick();
  else
    view_.animations().Timer1timer(core_, view_.painter(), welcome_->height(), view_.presenter());
}

// ---- keyboard, focus, close -----------------------------------------------------------

void TTavoru::keyPressEvent(QKeyEvent* e) {
  // Any key first finishes running animations.
  finishAnimations();
  // Escape without Alt closes the window, unless the editor refuses to be left.
  if (e->key() == Qt::Key_Escape && !(e->modifiers() & Qt::AltModifier)) {
    if (editor_ && !editor_->MayLeave()) return;
    close();
    return;
  }
  // The 3D view gets the key before the window's default handling.
  if (board3D_ && board3D_->key(e)) return;
  QMainWindow::keyPressEvent(e);
}

void TTavoru::changeEvent(QEvent* e) {
  // With GoCheckPause, only after start-up and never while a modal dialog holds the focus, losing
  // and regaining activation pauses and resumes the game.
  if (e->type() == QEvent::ActivationChange && initDone_ && core_.options[Opt::GoCheckPause] &&
      QApplication::activeModalWidget() == nullptr) {
    if (isActiveWindow())
      core_.FormActivate();
    else
      core_.FormDeactivate();
  }
  QMainWindow::changeEvent(e);
}

}  // namespace tavoru
