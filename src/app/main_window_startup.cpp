// Start-up in its three stages, the resource menus, the language, and the
// close path that writes the settings.
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "app/board_widget.h"
#include "app/dialog_texts.h"
#include "app/lang_form.h"
#include "app/main_window.h"
#include "app/panels.h"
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
  timerClassic_.stop();
  fastTickEnabled_ = false;
  Splashing("Initializing...");
  initDone_ = true;
  core_.mode = Mode::None;
  core_.modeBeforePause = core_.modeBeforeDeactivate = Mode::Welcome;
  QDir::setCurrent(Q(core_.programDir));
  core_.ShowStatus(" ");
  Splashing("", 10);

  Splashing("Loading preferences...");
  settingsFile_.open(core_.programDir + kSettingsFile);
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
  fields_[3]->setFont(font);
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
      settingsFile_.writeString(kSettingsSection, "Language", core_.settings.language);
    }
  }
  Splashing("Initializing...", 5);
  Splashing("", 10);
  core_.board.tilesLeft = core_.board.tilesInLayout = 144;
  Splashing("Translating...");
  if (choices_.checkedLanguage >= 0) chooseLanguage(choices_.checkedLanguage);
  Splashing("", 20);
  Splashing("Starting Tavoru...", 5);
  if (core_.options[Opt::PlayMusic]) music_.CallMusic();
  splash_->hide();
  applyViewOptions();
  resizeHooked_ = true;
  boardResized(game2_->width(), game2_->height());
  timerClassic_.start();
  timerColumns_.start(12);
  fastTickEnabled_ = true;
}

bool TTavoru::LoadFiles() {
  Splashing("Checking for MIDI files...");
  lists_ = ScanAll(core_.programDir, music_.modLoaded());
  std::string arg = args_.isEmpty() ? std::string() : args_.first().toStdString();
  if (Lower(arg).find(".lay") != std::string::npos) {
    std::string error;
    const std::string name = ImportCommandLineLayout(core_.programDir, arg, error);
    if (name.empty()) {
      messageBox(error, "Tavoru", MsgButtons::Ok, MsgIcon::Error);
      arg.clear();
    } else {
      lists_ = ScanAll(core_.programDir, music_.modLoaded());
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
    for (QAction* a : layoutItems_) a->setChecked(false);
    layoutItems_[i]->setChecked(true);
    core_.LoadlayoutClick(i + 1);
  });
  // "None (Solid)" joins the background group so that one item is checked.
  if (QAction* solid = action("None1")) {
    solid->setCheckable(true);
    if (!backgroundItems_.isEmpty()) backgroundItems_.first()->actionGroup()->addAction(solid);
  }
  const int bg = choices_.backgroundMenuPos;
  if (bg == 1) {
    if (QAction* a = action("None1")) a->setChecked(true);
  } else if (bg >= 3 && bg - 3 < backgroundItems_.size()) {
    backgroundItems_[bg - 3]->setChecked(true);
  }
  const int ts = choices_.tilesetMenuPos;
  if (ts >= 4 && ts - 4 < tilesetItems_.size()) tilesetItems_[ts - 4]->setChecked(true);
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
  // The tileset and background of the menus.
  const int ts = choices_.tilesetMenuPos;
  std::string tilesetPath;
  if (ts == 0 && !core_.settings.lastLoadedTileset.empty())
    tilesetPath = core_.settings.lastLoadedTileset;
  else if (ts >= 4 && ts - 4 < static_cast<int>(lists_.tilesets.size()))
    tilesetPath = TilesetPath(core_.programDir, lists_.tilesets[ts - 4]);
  if (tilesetPath.empty() && !lists_.tilesets.empty()) tilesetPath = TilesetPath(core_.programDir, lists_.tilesets.back());
  loadTilesetFile(tilesetPath);
  if (choices_.smallTilesetPos >= 0) chooseSmallTileset(choices_.smallTilesetPos);

  const bool shp = core_.layoutFile.find(".shp") != std::string::npos;
  if (shp)
    core_.RunShpLayout(core_.layoutFile);
  else
    core_.RunLayout(core_.layoutFile);
  core_.IM(Mode::Welcome);

  const std::string arg = args_.isEmpty() ? std::string() : args_.first().toStdString();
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
}

void TTavoru::loadTilesetFile(const std::string& path) {
  if (path.empty()) return;
  PictureResult r = LoadPicture(path);
  if (!r.ok()) {
    messageBox(r.error, "Tavoru", MsgButtons::Ok, MsgIcon::Error);
    return;
  }
  tilesetFile_ = std::move(r.picture);
  tilesetPath_ = path;
  if (view_.width() > 0) {
    ChangeTexture(tilesetFile_, view_.width(), view_.height(),
                  TilesetOptions::From(core_.options, static_cast<Color>(core_.settings.borderColor),
                                       static_cast<Color>(core_.settings.borderEdgeColor)),
                  view_.sheets());
    view_.sheets().applyTo(core_.geo);
    core_.geo.SetMargeHaute(view_.width(), view_.height(),
                            !(core_.mode == Mode::Clicks || core_.mode == Mode::Slider || core_.mode == Mode::Hashira));
  }
}

void TTavoru::reloadBackground() {
  BackgroundChoice choice;
  if (QAction* solid = action("None1"); solid && solid->isChecked()) {
    choice.kind = BackgroundChoice::Kind::Solid;
  } else {
    choice.kind = BackgroundChoice::Kind::Solid;
    for (int i = 0; i < backgroundItems_.size(); ++i)
      if (backgroundItems_[i]->isChecked()) {
        choice.kind = BackgroundChoice::Kind::File;
        choice.caption = lists_.backgrounds[i];
      }
  }
  BackgroundResult r = ReloadBackground(choice, core_.programDir, core_.settings.lastLoadedBackground,
                                        static_cast<Color>(core_.settings.solidColor), view_.width(), view_.height(),
                                        BackgroundOptions::From(core_.options));
  if (!r.error.empty()) messageBox(r.error, "Tavoru", MsgButtons::Ok, MsgIcon::Error);
  view_.backImage() = std::move(r.backImage);
  view_.showBackground();
}

void TTavoru::chooseBackground(int menuPos) {
  core_.settings.backgroundChoice = menuPos;
  reloadBackground();
  core_.FullRedraw();
}

void TTavoru::chooseTileset(int menuPos) {
  core_.settings.tilesetChoice = menuPos;
  const int i = menuPos - 4;
  if (i < 0 || i >= static_cast<int>(lists_.tilesets.size())) return;
  loadTilesetFile(TilesetPath(core_.programDir, lists_.tilesets[i]));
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
}

void TTavoru::translateWindow() {
  const LanguageFile lang = ReadLanguageFile(languageFile_);
  core_.messages = lang.messages;
  // Components by name, looked up once rather than once per translated line.
  QHash<QString, QObject*> byName;
  for (QObject* o : findChildren<QObject*>()) {
    const QString key = o->objectName().toLower();
    if (!key.isEmpty() && !byName.contains(key)) byName.insert(key, o);
  }
  for (const auto& [path, text] : lang.translations) {
    std::string window, component, property;
    if (!SplitPropertyPath(path, window, component, property) || Lower(window) != "tavoru") continue;
    const QString name = Q(component).toLower();
    const QString value = Q(text);
    if (QAction* a = actions_.value(name)) {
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
  core_.settings.quickSaved = false;
  if (core_.mode == Mode::Paused) core_.PauseClick();
  if (core_.options[Opt::AutoSave]) saved_->SaveGameClick(true);
  core_.IM(Mode::Closing);
  timerClassic_.stop();
  timerColumns_.stop();
  if (initDone_ && !settingsFile_.path().empty()) {
    SettingsAtClose at;
    at.menusBuilt = !startupEnded_;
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
