// Start-up in its three stages, the language, and the close path that
// writes the settings.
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
  if (core_.settings.language.empty() && resources_.hasLanguages()) {
    TLangForm picker(resources_.languageNames(), choices_.checkedLanguage, this);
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
  if (choices_.checkedLanguage >= 0) resources_.chooseLanguage(choices_.checkedLanguage);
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
  resources_.fill();
  resources_.fillMenu("Layout1", lists_.layouts, layoutItems_, "LayoutItem", [this](int i) {
    core_.LoadlayoutClick(i + 1);
    ShowLayouts();
  });
  if (choices_.layoutNumber >= 1 && choices_.layoutNumber <= layoutItems_.size())
    layoutItems_[choices_.layoutNumber - 1]->setChecked(true);
  Splashing("Checking for layouts...", 18);
  Splashing("Reading high scores...", 3);
  hall_->Read();
  hallRead_ = true;
  loadFavourites();
  return true;
}

void TTavoru::endStartupEarly() {
  // No music or no layout: the program ends without a word; the settings
  // are written as loaded and the hall of fame is left alone.
  startupEnded_ = true;
  QTimer::singleShot(0, this, [this] { close(); });
}

void TTavoru::FinishInit() {
  // The small tileset, the background and the tileset of the menus.
  if (choices_.smallTilesetPos >= 0) resources_.chooseSmallTileset(choices_.smallTilesetPos);
  resources_.reloadBackground(true);
  resources_.loadStartupTileset();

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
    if (core_.Playing() && Core::IsLayoutBoard(core_.boardNumber)) checkLayoutItem(core_.boardNumber);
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

void TTavoru::languageChosen() {
  translateWindow();
  // The texts composed here and the ones drawn follow at once.
  if (captionsPaused_) pauseCaptions(true);
  welcome_->setStartLevel(core_.settings.startLevel, Q(core_.GetMessage("Level")));
  UpdateScreenText();
}

void TTavoru::translateWindow(const QList<QWidget*>& only) {
  if (!only.isEmpty() && resources_.languageFile().empty()) return;  // made before any language was chosen
  const LanguageFile lang = ReadLanguageFile(resources_.languageFile());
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
    resources_.recordChecks(at);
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
