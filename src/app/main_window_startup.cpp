// Start-up in its three stages, the resource menus, the language, and the
// close path that writes the settings.
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QDir>
#include <filesystem>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "app/board_3d.h"
#include "app/board_widget.h"
#include "app/dialog_texts.h"
#include "app/lang_form.h"
#include "app/main_window.h"
#include "app/panels.h"
#include "base/text.h"
#include "graphics/background.h"
#include "graphics/picture_file.h"
#include "persist/language.h"
#include "persist/settings.h"

namespace tavoru {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

void TTavoru::Splashing(const QString& text, int progress) {
  if (!text.isEmpty()) splash_->setText(Q(core_.GetMessage(text.toStdString())));
  splash_->advance(progress);
  splash_->repaint();
}

void TTavoru::Init() {
  ticks_.stopClock();
  // Decoding the icon would delay the window's first showing: the window
  // manager takes it as well a moment later.
  setWindowIcon(QIcon(":/pictures/icon256.png"));
  Splashing("Initializing...");
  initDone_ = true;
  core_.mode = Mode::None;
  core_.modeBeforePause = core_.modeBeforeDeactivate = Mode::Welcome;
  QDir::setCurrent(Q(core_.programDir));
  core_.ShowStatus(" ");
  Splashing("", 10);

  Splashing("Loading preferences...");
  MakePlayerDirs(core_);
  settingsFile_.open(core_.ConfigDir() + kSettingsFile);
  const QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize(1920, 1080);
  std::string error;
  if (!LoadSettings(core_, settingsFile_, {screen.width(), screen.height()}, error))
    messageBox(error, "Tavoru", MsgButtons::Ok, MsgIcon::Error);
  const SettingsValues& s = core_.settings;
  if (s.placeFromFile) {
    setGeometry(s.place.left, s.place.top, std::max(400, s.place.width), std::max(300, s.place.height));
  } else {
    resize(std::min(width(), screen.width()), std::min(height(), screen.height()));
    move(std::max(0, (screen.width() - width()) / 2), std::max(0, (screen.height() - height()) / 2));
  }
  QFont font(Q(s.font.name), s.font.size);
  font.setBold(s.font.bold);
  font.setItalic(s.font.italic);
  setFont(font);
  SetTextStyle();
  if (core_.options[Opt::FullScreen]) {
    setWindowFlag(Qt::FramelessWindowHint, true);
    setGeometry(QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : geometry());
    show();
  } else if (s.maximize) {
    showMaximized();
  }
  music_.InitMod();
  // The colour dialog's sixteen custom colours, each six hex digits of 0xBBGGRR.
  for (int i = 0; i < 16; ++i) {
    bool valid = false;
    const uint32_t v = Q(core_.settings.customColors[i]).toUInt(&valid, 16);
    const uint32_t c = valid ? v : 0xFFFFFF;
    QColorDialog::setCustomColor(i, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
  }
  // The saved speed sets the flight length as if it had been chosen.
  if (core_.animationSpeed >= 0) view_.animations().AniSpeedClick(core_, core_.animationSpeed);
  syncChecks();
  view_.painter().highlightPen = HighlightPenColor(core_.settings.highlightMode);
  Splashing("", 10);
  splash_->move((width() - splash_->width()) / 2, (height() - splash_->height()) / 2);
  applyViewOptions();

  RetireOldTilesets(core_.programDir);
  Splashing("", 10);
  Splashing("Loading graphics...", 18);

  if (!LoadFiles()) {
    endStartupEarly();
    return;
  }
  // First run: no language chosen yet, so the player picks one.
  if (core_.settings.language.empty() && !languageItems_.isEmpty()) {
    QStringList names;
    for (QAction* a : languageItems_) names << a->text();
    TLangForm picker(names, choices_.checkedLanguage, this);
    picker.exec();
    const int chosen = picker.chosen();
    if (chosen >= 0) {
      choices_.checkedLanguage = chosen;
      core_.settings.language = lists_.languages[chosen];
      if (!settingsFile_.writeString(kSettingsSection, "Language", core_.settings.language) &&
          settingsFile_.readError().empty()) {
        // In the language just chosen.
        core_.messages = ReadLanguageFile(core_.programDir + "Languages/" + core_.settings.language + ".txt").messages;
        std::string text = core_.GetMessage("Unable to write to %s");
        if (const size_t p = text.find("%s"); p != std::string::npos) text.replace(p, 2, settingsFile_.path());
        messageBox(text, "Tavoru", MsgButtons::Ok, MsgIcon::Error);
      }
    }
  }
  Splashing("Initializing...", 5);
  Splashing("", 10);
  core_.board.tilesLeft = core_.board.tilesInLayout = 144;
  Splashing("Translating...");
  if (choices_.checkedLanguage >= 0) chooseLanguage(choices_.checkedLanguage);
  // Told in the player's language, once it is known.
  if (lists_.layoutsLeftOut > 0)
    messageBox(core_.GetMessage(Core::kLayoutListFull), "Tavoru", MsgButtons::Ok, MsgIcon::Warning);
  Splashing("", 20);
  if (core_.options[Opt::EnableGL]) {
    // The 3D board is made when OpenGL can be used; without it the board
    // simply stays in 2D, and nothing is said at start-up.
    Splashing("Initializing OpenGL...");
    if (board3D_->CreateGLBoard()) core_.view3D = core_.settings.go3D;
  }
  Splashing("Starting Tavoru...", 5);
  if (core_.options[Opt::PlayMusic]) music_.CallMusic();
  splash_->hide();
  applyViewOptions();
  // The board takes its final size before the background and the tile
  // sheet are built for it, once.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  resizeBoard(game2_->width(), game2_->height());
  resizeHooked_ = true;
  // The final stage runs here, once, and not from a resize: its dialogs run
  // an event loop that may deliver further resizes.
  FinishInit();
  EndStartup();
  ticks_.start();
}

bool TTavoru::LoadFiles() {
  Splashing("Checking for MIDI files...");
  RemoveOwnStaleTemporaries(core_.ConfigDir(), core_.DataDir());
  lists_ = ScanAll(core_.programDir, music_.modLoaded(), core_.DataDir());
  std::string arg = commandLineArg();
  if (Lower(arg).find(".lay") != std::string::npos) {
    std::string error;
    const std::string name = ImportCommandLineLayout(core_, arg, error);
    if (name.empty()) {
      messageBox(error, "Tavoru", MsgButtons::Ok, MsgIcon::Error);
      arg.clear();
    } else {
      lists_ = ScanAll(core_.programDir, music_.modLoaded(), core_.DataDir());
    }
  }
  if (!ResolveStartup(core_, lists_, arg, choices_)) return false;
  music_.SetPieces(lists_.music);
  Splashing("Checking for graphics...", 8);
  fillResourceMenus();
  Splashing("Checking for layouts...", 18);
  Splashing("Reading high scores...", 3);
  hall_->Read();
  hallRead_ = true;
  loadFavourites();
  return true;
}

void TTavoru::fillResourceMenus() {
  auto fill = [this](const QString& menuName, const std::vector<std::string>& names, QList<QAction*>& items,
                     const QString& group, std::function<void(int)> choose) {
    QMenu* menu = menus_.value(menuName);
    for (QAction* a : items) {
      menu->removeAction(a);
      a->deleteLater();
    }
    items.clear();
    auto* g = new QActionGroup(this);
    radioGroups_[group] = g;
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
      QAction* a = menu->addAction(Q(names[i]));
      a->setObjectName(group + QString::number(i));
      a->setCheckable(true);
      g->addAction(a);
      connect(a, &QAction::triggered, this, [choose, i] { choose(i); });
      items << a;
    }
  };
  fill("Background", lists_.backgrounds, backgroundItems_, "BackgroundItem", [this](int i) { chooseBackground(i + 3); });
  fill("Tileset", lists_.tilesets, tilesetItems_, "TilesetItem", [this](int i) { chooseTileset(i + 4); });
  fill("SmallSet", lists_.smallTilesets, smallItems_, "SmallItem", [this](int i) { chooseSmallTileset(i); });
  fill("MenuLanguage", lists_.languages, languageItems_, "LanguageItem", [this](int i) { chooseLanguage(i); });
  fill("Music", lists_.music, musicItems_, "MusicItem", [this](int i) { music_.LoadMidiClick(i + 1); });
  fill("Layout1", lists_.layouts, layoutItems_, "LayoutItem", [this](int i) {
    core_.LoadlayoutClick(i + 1);
    ShowLayouts();
  });
  // "Load from disk" and "None (Solid)" join the groups of the files, so
  // that exactly one item of each menu is checked.
  auto join = [this](const char* name, const char* group) {
    if (QAction* a = action(name)) {
      a->setCheckable(true);
      radioGroups_.value(group)->addAction(a);
    }
  };
  join("LoadBackground", "BackgroundItem");
  join("None1", "BackgroundItem");
  join("Load1", "TilesetItem");
  checkBackground(choices_.backgroundMenuPos);
  checkTileset(choices_.tilesetMenuPos);
  if (choices_.smallTilesetPos >= 0 && choices_.smallTilesetPos < smallItems_.size())
    smallItems_[choices_.smallTilesetPos]->setChecked(true);
  if (core_.settings.musicNumber >= 1 && core_.settings.musicNumber <= musicItems_.size())
    musicItems_[core_.settings.musicNumber - 1]->setChecked(true);
  if (choices_.layoutNumber >= 1 && choices_.layoutNumber <= layoutItems_.size())
    layoutItems_[choices_.layoutNumber - 1]->setChecked(true);
}

void TTavoru::endStartupEarly() {
  // No music or no layout: the program ends without a word; the settings
  // are written as loaded and the hall of fame is left alone.
  startupEnded_ = true;
  QTimer::singleShot(0, this, [this] { close(); });
}

void TTavoru::FinishInit() {
  // The small tileset, the background and the tileset of the menus.
  if (choices_.smallTilesetPos >= 0) chooseSmallTileset(choices_.smallTilesetPos);
  reloadBackground(true);
  loadStartupTileset();

  const bool shp = core_.layoutFile.find(".shp") != std::string::npos;
  if (shp)
    core_.RunShpLayout(core_.layoutFile);
  else
    core_.RunLayout(core_.layoutFile);
  core_.IM(Mode::Welcome);

  const std::string arg = commandLineArg();
  if (Lower(arg).find(".lay") != std::string::npos) {
    core_.startingUp = false;
    core_.LoadlayoutClick(core_.boardNumber);
    core_.startingUp = true;
  } else if (core_.settings.quickSaved || Lower(arg).find(".tvr") != std::string::npos) {
    saved_->LoadGameClick(true, arg);
    if (core_.mode == Mode::Solitaire) checkLayoutItem(core_.boardNumber);
  } else if (core_.options[Opt::StartupGame]) {
    core_.startingUp = false;
    core_.NewGame();
    core_.startingUp = true;
  }
  ShowLayouts();
}

void TTavoru::EndStartup() {
  rebuildSheet();
  placeGameViews();
  core_.startingUp = false;
  core_.FullRedraw();
  modeChanged(static_cast<int>(core_.mode));
  refreshSidePanel();
}

// The saved tileset, else the first of the menu that can be read, else a
// file from the disk: no game is played on a board without faces.
void TTavoru::loadStartupTileset() {
  const int ts = choices_.tilesetMenuPos;
  bool loaded = false;
  if (ts == 0 && !core_.settings.lastLoadedTileset.empty())
    loaded = loadTilesetFile(core_.settings.lastLoadedTileset, true);
  else if (ts >= 4 && ts - 4 < static_cast<int>(lists_.tilesets.size()))
    loaded = loadTilesetFile(TilesetPath(core_.programDir, lists_.tilesets[ts - 4]), true);
  for (int i = 0; !loaded && i < static_cast<int>(lists_.tilesets.size()); ++i) {
    if (i == ts - 4) continue;
    loaded = loadTilesetFile(TilesetPath(core_.programDir, lists_.tilesets[i]), false);
    if (loaded) checkTileset(i + 4);
  }
  if (!loaded) loadTilesetFromDisk();
}

bool TTavoru::loadTilesetFile(const std::string& path, bool report) {
  if (path.empty()) return false;
  PictureResult r = LoadPicture(path);
  // A picture too small for the 9 x 5 cells would leave the board without faces.
  if (r.ok() && (r.picture.width() < 9 || r.picture.height() < 5))
    r.error = "cannot read '" + path + "': the picture is smaller than 9 x 5 pixels";
  if (!r.ok()) {
    // The sheet of the previous tileset stays.
    if (report) messageBox(r.error, "Tavoru", MsgButtons::Ok, MsgIcon::Error);
    return false;
  }
  tilesetFile_ = std::move(r.picture);
  tilesetWidth_ = tilesetFile_.width();
  tilesetHeight_ = tilesetFile_.height();
  dropTilesetFile_.start();
  tilesetPath_ = path;
  ++tilesetGeneration_;
  dropHover();
  rebuildSheet();
  return true;
}

void TTavoru::checkTileset(int menuPos) {
  core_.settings.tilesetChoice = menuPos;
  if (menuPos == 0) {
    if (QAction* a = action("Load1")) a->setChecked(true);
  } else if (menuPos >= 4 && menuPos - 4 < tilesetItems_.size()) {
    tilesetItems_[menuPos - 4]->setChecked(true);
  }
}

// "Load from disk": the last file chosen, or a new one when that item is
// already checked or no file was chosen before.
void TTavoru::loadTilesetFromDisk() {
  const bool wasChecked = !tilesetPath_.empty() && tilesetPath_ == core_.settings.lastLoadedTileset;
  std::string path = core_.settings.lastLoadedTileset;
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (wasChecked || path.empty() || attempt > 0) {
      const auto f = askOpenFile({core_.GetMessage("Please choose a Tileset bitmap file"),
                                  core_.GetMessage("Tileset files") + " (*.bmp; *.jpg)|*.bmp;*.jpg",
                                  core_.programDir + "Tilesets/"});
      if (!f) break;
      path = *f;
    }
    if (!QFileInfo(QString::fromStdString(path)).isFile()) {
      core_.settings.lastLoadedTileset.clear();
      path.clear();
      continue;
    }
    if (loadTilesetFile(path, true)) {
      core_.settings.lastLoadedTileset = path;
      checkTileset(0);
      if (!core_.startingUp) core_.FullRedraw();
      return;
    }
    break;
  }
  // Cancelled or unreadable: the menu shows the tileset still in use.
  restoreTilesetCheck();
}

void TTavoru::restoreTilesetCheck() {
  if (!tilesetPath_.empty() && tilesetPath_ == core_.settings.lastLoadedTileset) {
    checkTileset(0);
    return;
  }
  for (int i = 0; i < tilesetItems_.size(); ++i)
    if (TilesetPath(core_.programDir, lists_.tilesets[i]) == tilesetPath_) checkTileset(i + 4);
}

int TTavoru::checkedBackground() const {
  if (QAction* a = action("LoadBackground"); a && a->isChecked()) return 0;
  if (QAction* a = action("None1"); a && a->isChecked()) return 1;
  for (int i = 0; i < backgroundItems_.size(); ++i)
    if (backgroundItems_[i]->isChecked()) return i + 3;
  return 1;
}

void TTavoru::checkBackground(int menuPos) {
  core_.settings.backgroundChoice = menuPos;
  QAction* a = menuPos == 0   ? action("LoadBackground")
               : menuPos == 1 ? action("None1")
                              : backgroundItems_.value(menuPos - 3);
  if (a) a->setChecked(true);
}

void TTavoru::reloadBackground(bool report) {
  const int pos = checkedBackground();
  BackgroundChoice choice;
  choice.kind = pos == 0 ? BackgroundChoice::Kind::LoadFromDisk
                : pos == 1 ? BackgroundChoice::Kind::Solid
                           : BackgroundChoice::Kind::File;
  if (pos >= 3) choice.caption = lists_.backgrounds[pos - 3];
  const BackgroundOptions options = BackgroundOptions::From(core_.options);
  // A resize composes the file read for the size before, while it is kept.
  const std::string path = pos == 0   ? core_.settings.lastLoadedBackground
                           : pos >= 3 ? BackgroundPath(core_.programDir, choice.caption)
                                      : std::string();
  if (!report && !path.empty() && path == decodedBackgroundPath_ && !decodedBackground_.empty()) {
    ComposeBackgroundInto(view_.backImage(), decodedBackground_, view_.width(), view_.height(), options);
    view_.showBackground();
    dropDecodedBackground_.start();
    return;
  }
  // Without a report (a resize) the background in use is replaced whatever
  // comes: let it go first, so that two board-sized backgrounds are never
  // held at once.
  if (!report) view_.backImage() = Picture();
  BackgroundResult r = ReloadBackground(choice, core_.programDir, core_.settings.lastLoadedBackground,
                                        static_cast<Color>(core_.settings.solidColor), view_.width(), view_.height(),
                                        options);
  // Kept a moment: the resizes of a drag follow each other closely.
  decodedBackground_ = std::move(r.decoded);
  decodedBackgroundPath_ = decodedBackground_.empty() ? std::string() : path;
  if (!decodedBackground_.empty()) dropDecodedBackground_.start();
  if (report && r.missing) {
    if (pos == 0) core_.settings.lastLoadedBackground.clear();
    loadBackgroundFromDisk();
    return;
  }
  if (report && !r.error.empty()) messageBox(r.error, "Tavoru", MsgButtons::Ok, MsgIcon::Error);
  if (report) backgroundShown_ = pos;
  view_.backImage() = std::move(r.backImage);
  view_.showBackground();
}

// "Load from disk": the last file chosen, or a new one when that item is
// already checked or no file was chosen before.  Cancelled or unreadable,
// the background in use stays; at start-up, with none yet, the solid one.
void TTavoru::loadBackgroundFromDisk() {
  const bool wasChecked = backgroundShown_ == 0;
  std::string path = core_.settings.lastLoadedBackground;
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (wasChecked || path.empty() || attempt > 0) {
      const auto f = askOpenFile({core_.GetMessage("Please choose a Background bitmap file"),
                                  core_.GetMessage("Background files") + " (*.bmp; *.jpg)|*.bmp;*.jpg",
                                  core_.programDir + "Backgrounds/"});
      if (!f) break;
      path = *f;
    }
    BackgroundResult r = NouveauFond(path, view_.width(), view_.height(), BackgroundOptions::From(core_.options));
    if (r.missing) {
      core_.settings.lastLoadedBackground.clear();
      path.clear();
      continue;
    }
    if (!r.error.empty()) {
      messageBox(r.error, "Tavoru", MsgButtons::Ok, MsgIcon::Error);
      break;
    }
    core_.settings.lastLoadedBackground = path;
    checkBackground(0);
    backgroundShown_ = 0;
    view_.backImage() = std::move(r.backImage);
    view_.showBackground();
    if (!core_.startingUp) core_.FullRedraw();
    return;
  }
  const bool none = backgroundShown_ < 0;
  checkBackground(none ? 1 : backgroundShown_);
  if (none) reloadBackground(true);
}

void TTavoru::chooseBackground(int menuPos) {
  checkBackground(menuPos);
  reloadBackground(true);
  core_.FullRedraw();
}

void TTavoru::chooseTileset(int menuPos) {
  const int i = menuPos - 4;
  if (i < 0 || i >= static_cast<int>(lists_.tilesets.size())) return;
  // An item whose file has gone falls back to a file from the disk.
  const std::string path = TilesetPath(core_.programDir, lists_.tilesets[i]);
  if (path.empty()) {
    loadTilesetFromDisk();
    return;
  }
  if (loadTilesetFile(path, true))
    checkTileset(menuPos);
  else
    restoreTilesetCheck();
  core_.FullRedraw();
}

void TTavoru::chooseSmallTileset(int index) {
  if (index < 0 || index >= static_cast<int>(lists_.smallTilesets.size())) return;
  core_.settings.smallTilesetChoice = index;
  PictureResult r = LoadPicture(core_.programDir + "Small/" + lists_.smallTilesets[index] + ".bmp");
  if (r.ok()) smallTileset_ = std::move(r.picture);
  if (core_.IsGameMode()) core_.FullRedraw();
}

void TTavoru::chooseLanguage(int index) {
  if (index < 0 || index >= languageItems_.size()) return;
  for (QAction* a : languageItems_) a->setChecked(false);
  languageItems_[index]->setChecked(true);
  languageFile_ = core_.programDir + "Languages/" + lists_.languages[index] + ".txt";
  translateWindow();
  // The texts composed here and the ones drawn follow at once.
  if (captionsPaused_) pauseCaptions(true);
  welcome_->setStartLevel(core_.settings.startLevel, Q(core_.GetMessage("Level")));
  UpdateScreenText();
}

void TTavoru::translateWindow(const QList<QWidget*>& only) {
  if (!only.isEmpty() && languageFile_.empty()) return;  // made before any language was chosen
  const LanguageFile lang = ReadLanguageFile(languageFile_);
  if (only.isEmpty()) core_.messages = lang.messages;
  // Components by name, looked up once rather than once per translated line.
  QHash<QString, QObject*> byName;
  const auto add = [&byName](QObject* o) {
    const QString key = o->objectName().toLower();
    if (!key.isEmpty() && !byName.contains(key)) byName.insert(key, o);
  };
  if (only.isEmpty()) {
    for (QObject* o : findChildren<QObject*>()) add(o);
  } else {
    for (QWidget* w : only) {
      add(w);
      for (QObject* o : w->findChildren<QObject*>()) add(o);
    }
  }
  for (const auto& [path, text] : lang.translations) {
    std::string window, component, property;
    if (!SplitPropertyPath(path, window, component, property) || Lower(window) != "tavoru") continue;
    const QString name = Q(component).toLower();
    const QString value = Q(text);
    if (QAction* a = only.isEmpty() ? actions_.value(name) : nullptr) {
      if (Lower(property) == "caption") a->setText(value);
      if (Lower(property) == "hint") a->setToolTip(PlainToolTip(value));
      continue;
    }
    QObject* o = byName.value(name);
    if (!o) continue;
    if (Lower(property) == "hint") {
      if (auto* w = qobject_cast<QWidget*>(o)) {
        w->setToolTip(PlainToolTip(value));
        if (w->property("hint").isValid()) w->setProperty("hint", value);
      }
    } else if (auto* b = qobject_cast<QAbstractButton*>(o)) {
      b->setText(value);
    } else if (auto* l = qobject_cast<QLabel*>(o)) {
      SetPlainText(l, value);
    }
  }
}

void TTavoru::closeEvent(QCloseEvent* e) {
  // The window's close box may take unsaved edits with it; a close asked
  // by the program itself (Esc has asked already, a logout cannot wait for
  // an answer) goes on.
  if (e->spontaneous() && editor_ && !editor_->MayLeave()) {
    e->ignore();
    return;
  }
  core_.settings.quickSaved = false;
  if (core_.mode == Mode::Paused) core_.PauseClick();
  if (core_.options[Opt::AutoSave]) saved_->SaveGameClick(true);
  core_.IM(Mode::Closing);
  ticks_.stop();
  if (initDone_ && !settingsFile_.path().empty()) {
    SettingsAtClose at;
    at.menusBuilt = !startupEnded_;
    at.openGLInitialised = board3D_ && board3D_->ready();
    at.backgroundPos = 0;
    if (QAction* solid = action("None1"); solid && solid->isChecked()) at.backgroundPos = 1;
    for (int i = 0; i < backgroundItems_.size(); ++i)
      if (backgroundItems_[i]->isChecked()) at.backgroundPos = i + 3;
    for (int i = 0; i < tilesetItems_.size(); ++i)
      if (tilesetItems_[i]->isChecked()) at.tilesetPos = i + 4;
    for (int i = 0; i < smallItems_.size(); ++i)
      if (smallItems_[i]->isChecked()) at.smallTilesetPos = i;
    for (int i = 0; i < languageItems_.size(); ++i)
      if (languageItems_[i]->isChecked()) at.checkedLanguage = lists_.languages[i];
    at.maximized = isMaximized();
    const QRect g = normalGeometry();
    at.normalPlace = {g.left(), g.top(), g.width(), g.height()};
    at.screenWidth = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size().width() : 1920;
    for (int i = 0; i < 16; ++i) {
      const QColor c = QColorDialog::customColor(i);
      core_.settings.customColors[i] =
          QString("%1").arg(c.red() | (c.green() << 8) | (c.blue() << 16), 6, 16, QChar('0')).toUpper().toStdString();
    }
    std::string error;
    if (!SaveSettings(core_, settingsFile_, at, error)) messageBox(error, "Tavoru", MsgButtons::Ok, MsgIcon::Error);
    if (hallRead_ && !hall_->Write(error)) messageBox(error, "Tavoru", MsgButtons::Ok, MsgIcon::Error);
  }
  music_.Release();
  e->accept();
}

}  // namespace tavoru
