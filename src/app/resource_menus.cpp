// The resource menus and the pictures behind them.
#include "app/resource_menus.h"

#include <QAction>
#include <QActionGroup>
#include <QFileInfo>
#include <QMenu>
#include <QWidget>

#include "app/board_view.h"
#include "engine/core.h"
#include "engine/host.h"
#include "graphics/background.h"
#include "graphics/picture_file.h"
#include "graphics/tileset.h"
#include "persist/settings.h"
#include "persist/startup.h"

namespace tavoru {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

// Two single-shot 2-second timers free the cached tileset picture and the decoded background once
// they have not been used for that long; each use restarts its timer. Using the window as the
// connection context drops the lambdas together with the window.
ResourceMenus::ResourceMenus(ResourceMenusWindow window) : w_(std::move(window)) {
  dropTilesetFile_.setSingleShot(true);
  dropTilesetFile_.setInterval(2000);
  QObject::connect(&dropTilesetFile_, &QTimer::timeout, &w_.window, [this] { tilesetFile_ = Picture(); });
  dropDecodedBackground_.setSingleShot(true);
  dropDecodedBackground_.setInterval(2000);
  QObject::connect(&dropDecodedBackground_, &QTimer::timeout, &w_.window, [this] {
    decodedBackground_ = Picture();
    decodedBackgroundPath_.clear();
  });
}

// Rebuilds a menu from a list of names. Previous items are removed and deleted later, and a new
// exclusive action group replaces the old entry under `group` in radioGroups. Items are named
// group + index, for example "TilesetItem2", and `choose` receives the list index.
void ResourceMenus::fillMenu(const QString& menuName, const std::vector<std::string>& names, QList<QAction*>& items,
                             const QString& group, std::function<void(int)> choose) {
  QMenu* menu = w_.menu(menuName);
  for (QAction* a : items) {
    menu->removeAction(a);
    a->deleteLater();
  }
  items.clear();
  auto* g = new QActionGroup(&w_.window);
  w_.radioGroups[group] = g;
  for (int i = 0; i < static_cast<int>(names.size()); ++i) {
    QAction* a = menu->addAction(Q(names[i]));
    a->setObjectName(group + QString::number(i));
    a->setCheckable(true);
    g->addAction(a);
    QObject::connect(a, &QAction::triggered, &w_.window, [choose, i] { choose(i); });
    items << a;
  }
}

void ResourceMenus::fill() {
  const ResourceLists& lists_ = w_.lists;
  const StartupChoices& choices_ = w_.choices;
  Core& core_ = w_.core;
  fillMenu("Background", lists_.backgrounds, backgroundItems_, "BackgroundItem",
           [this](int i) { chooseBackground(i + 3); });
  fillMenu("Tileset", lists_.tilesets, tilesetItems_, "TilesetItem", [this](int i) { chooseTileset(i + 4); });
  fillMenu("SmallSet", lists_.smallTilesets, smallItems_, "SmallItem", [this](int i) { chooseSmallTileset(i); });
  fillMenu("MenuLanguage", lists_.languages, languageItems_, "LanguageItem", [this](int i) { chooseLanguage(i); });
  fillMenu("Music", lists_.music, musicItems_, "MusicItem", [this](int i) { w_.chooseMusic(i + 1); });
  // "Load from disk" and "None (Solid)" join the groups of the files, so
  // that exactly one item of each menu is checked.
  auto join = [this](const char* name, const char* group) {
    if (QAction* a = action(name)) {
      a->setCheckable(true);
      // This runs after fillMenu, so the group looked up is the one just built.
      w_.radioGroups.value(group)->addAction(a);
    }
  };
  join("LoadBackground", "BackgroundItem");
  join("None1", "BackgroundItem");
  join("Load1", "TilesetItem");
  checkBackground(choices_.backgroundMenuPos);
  checkTileset(choices_.tilesetMenuPos);
  // A saved position out of range leaves no small-tileset item checked.
  if (choices_.smallTilesetPos >= 0 && choices_.smallTilesetPos < smallItems_.size())
    smallItems_[choices_.smallTilesetPos]->setChecked(true);
  if (core_.settings.musicNumber >= 1 && core_.settings.musicNumber <= musicItems_.size())
    musicItems_[core_.settings.musicNumber - 1]->setChecked(true);
}

void ResourceMenus::checkMusic(int piece) {
  // piece is 1-based; 0 or any out-of-range value unchecks every item.
  for (int i = 0; i < musicItems_.size(); ++i) musicItems_[i]->setChecked(i == piece - 1);
}

// The saved tileset, else the first of the menu that can be read, else a
// file from the disk: no game is played on a board without faces.
void ResourceMenus::loadStartupTileset() {
  const ResourceLists& lists_ = w_.lists;
  Core& core_ = w_.core;
  const int ts = w_.choices.tilesetMenuPos;
  bool loaded = false;
  if (ts == 0 && !core_.settings.lastLoadedTileset.empty())
    loaded = loadTilesetFile(core_.settings.lastLoadedTileset, true);
  else if (ts >= 4 && ts - 4 < static_cast<int>(lists_.tilesets.size()))
    loaded = loadTilesetFile(TilesetPath(core_.programDir, lists_.tilesets[ts - 4]), true);
  // The rest of the list is tried without message boxes, skipping the entry already tried and
  // reported. With ts 6 the loop tries 0, 1, 3 and so on, and the first one that loads becomes the
  // checked item.
  for (int i = 0; !loaded && i < static_cast<int>(lists_.tilesets.size()); ++i) {
    if (i == ts - 4) continue;
    loaded = loadTilesetFile(TilesetPath(core_.programDir, lists_.tilesets[i]), false);
    if (loaded) checkTileset(i + 4);
  }
  if (!loaded) loadTilesetFromDisk();
}

bool ResourceMenus::loadTilesetFile(const std::string& path, bool report) {
  if (path.empty()) return false;
  PictureResult r = LoadPicture(path);
  // A picture too small for the 9 x 5 cells would leave the board without faces.
  if (r.ok() && (r.picture.width() < 9 || r.picture.height() < 5))
    r.error = "cannot read '" + path + "': the picture is smaller than 9 x 5 pixels";
  if (!r.ok()) {
    // The sheet of the previous tileset stays.
    if (report) w_.host.messageBox(r.error, "Tavoru", MsgButtons::Ok, MsgIcon::Error);
    return false;
  }
  // The size is recorded so that tilesetFile() reloads only an identical picture. Every field is
  // set before rebuildSheet, which runs last.
  tilesetFile_ = std::move(r.picture);
  tilesetWidth_ = tilesetFile_.width();
  tilesetHeight_ = tilesetFile_.height();
  dropTilesetFile_.start();
  tilesetPath_ = path;
  ++tilesetGeneration_;
  w_.dropHover();
  w_.rebuildSheet();
  return true;
}

// A const accessor that reloads the picture lazily after the timer has dropped it, and restarts
// the timer on every call, so a tileset in steady use stays in memory.
const Picture& ResourceMenus::tilesetFile() const {
  if (tilesetFile_.empty() && !tilesetPath_.empty()) {
    PictureResult r = LoadPicture(tilesetPath_);
    // Only the picture the sheet was built from: one changed on the disk
    // since waits until the player chooses it again.
    if (r.ok() && r.picture.width() == tilesetWidth_ && r.picture.height() == tilesetHeight_)
      tilesetFile_ = std::move(r.picture);
  }
  if (!tilesetFile_.empty()) dropTilesetFile_.start();
  return tilesetFile_;
}

// The setting is stored for any position; positions 1 to 3, or beyond the list, check nothing.
void ResourceMenus::checkTileset(int menuPos) {
  w_.core.settings.tilesetChoice = menuPos;
  if (menuPos == 0) {
    if (QAction* a = action("Load1")) a->setChecked(true);
  } else if (menuPos >= 4 && menuPos - 4 < tilesetItems_.size()) {
    tilesetItems_[menuPos - 4]->setChecked(true);
  }
}

// "Load from disk": the last file chosen, or a new one when that item is
// already checked or no file was chosen before.
void ResourceMenus::loadTilesetFromDisk() {
  Core& core_ = w_.core;
  const bool wasChecked = !tilesetPath_.empty() && tilesetPath_ == core_.settings.lastLoadedTileset;
  std::string path = core_.settings.lastLoadedTileset;
  // There are at most two attempts. Example: the saved file was deleted, so attempt 0 fails the
  // isFile test and clears the setting, and attempt 1 asks for a file. A cancel ends the loop, and
  // so does an unreadable file, which loadTilesetFile has already reported.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (wasChecked || path.empty() || attempt > 0) {
      const auto f = w_.host.askOpenFile({core_.GetMessage("Please choose a Tileset bitmap file"),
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
      // No full redraw at start-up, where the board is drawn later.
      if (!core_.startingUp) core_.FullRedraw();
      return;
    }
    break;
  }
  // Cancelled or unreadable: the menu shows the tileset still in use.
  restoreTilesetCheck();
}

// If neither the disk file nor any listed tileset matches the path in use, the checks are left as
// they are.
void ResourceMenus::restoreTilesetCheck() {
  if (!tilesetPath_.empty() && tilesetPath_ == w_.core.settings.lastLoadedTileset) {
    checkTileset(0);
    return;
  }
  for (int i = 0; i < tilesetItems_.size(); ++i)
    if (TilesetPath(w_.core.programDir, w_.lists.tilesets[i]) == tilesetPath_) checkTileset(i + 4);
}

// With nothing checked, the solid background (1) is assumed.
int ResourceMenus::checkedBackground() const {
  if (QAction* a = action("LoadBackground"); a && a->isChecked()) return 0;
  if (QAction* a = action("None1"); a && a->isChecked()) return 1;
  for (int i = 0; i < backgroundItems_.size(); ++i)
    if (backgroundItems_[i]->isChecked()) return i + 3;
  return 1;
}

void ResourceMenus::checkBackground(int menuPos) {
  w_.core.settings.backgroundChoice = menuPos;
  // Position 2, or one past the list, gives null from value(), so only the setting changes.
  QAction* a = menuPos == 0   ? action("LoadBackground")
               : menuPos == 1 ? action("None1")
                              : backgroundItems_.value(menuPos - 3);
  if (a) a->setChecked(true);
}

// report is true for a choice by the player and false for a resize; only a choice shows errors,
// asks for missing files and updates backgroundShown_.
void ResourceMenus::reloadBackground(bool report) {
  Core& core_ = w_.core;
  BoardView& view_ = w_.view;
  const int pos = checkedBackground();
  BackgroundChoice choice;
  choice.kind = pos == 0 ? BackgroundChoice::Kind::LoadFromDisk
                : pos == 1 ? BackgroundChoice::Kind::Solid
                           : BackgroundChoice::Kind::File;
  if (pos >= 3) choice.caption = w_.lists.backgrounds[pos - 3];
  const BackgroundOptions options = BackgroundOptions::From(core_.options);
  // A resize composes the file read for the size before, while it is kept.
  const std::string path = pos == 0   ? core_.settings.lastLoadedBackground
                           : pos >= 3 ? BackgroundPath(core_.programDir, choice.caption)
                                      : std::string();
  // Fast path for a resize: the decoded file kept from just before is composed again at the new
  // size, without reading the disk.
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
  // A path is remembered only together with a decoded picture, so the fast path never matches an
  // empty cache.
  decodedBackgroundPath_ = decodedBackground_.empty() ? std::string() : path;
  if (!decodedBackground_.empty()) dropDecodedBackground_.start();
  // A missing file sends the player to the file chooser; for position 0 the forgotten saved path
  // makes that chooser ask at once.
  if (report && r.missing) {
    if (pos == 0) core_.settings.lastLoadedBackground.clear();
    loadBackgroundFromDisk();
    return;
  }
  if (report && !r.error.empty()) w_.host.messageBox(r.error, "Tavoru", MsgButtons::Ok, MsgIcon::Error);
  // Resizes leave backgroundShown_ alone, so it always names the last background the player chose.
  if (report) backgroundShown_ = pos;
  view_.backImage() = std::move(r.backImage);
  view_.showBackground();
}

// "Load from disk": the last file chosen, or a new one when that item is
// already checked or no file was chosen before.  Cancelled or unreadable,
// the background in use stays; at start-up, with none yet, the solid one.
void ResourceMenus::loadBackgroundFromDisk() {
  Core& core_ = w_.core;
  BoardView& view_ = w_.view;
  // backgroundShown_ is 0 while a disk background is displayed; below 0 means none has been shown
  // yet.
  const bool wasChecked = backgroundShown_ == 0;
  std::string path = core_.settings.lastLoadedBackground;
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (wasChecked || path.empty() || attempt > 0) {
      const auto f = w_.host.askOpenFile({core_.GetMessage("Please choose a Background bitmap file"),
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
      w_.host.messageBox(r.error, "Tavoru", MsgButtons::Ok, MsgIcon::Error);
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
  // On a cancel or failure the check goes back to the background shown. With none shown yet, solid
  // is checked and loaded, because checkedBackground then returns 1.
  const bool none = backgroundShown_ < 0;
  checkBackground(none ? 1 : backgroundShown_);
  if (none) reloadBackground(true);
}

void ResourceMenus::chooseBackground(int menuPos) {
  checkBackground(menuPos);
  reloadBackground(true);
  w_.core.FullRedraw();
}

void ResourceMenus::chooseTileset(int menuPos) {
  const int i = menuPos - 4;
  // Positions below 4 or past the list are ignored.
  if (i < 0 || i >= static_cast<int>(w_.lists.tilesets.size())) return;
  // An item whose file has gone falls back to a file from the disk.
  const std::string path = TilesetPath(w_.core.programDir, w_.lists.tilesets[i]);
  if (path.empty()) {
    loadTilesetFromDisk();
    return;
  }
  if (loadTilesetFile(path, true))
    checkTileset(menuPos);
  else
    restoreTilesetCheck();
  // The board is redrawn even when loading failed, with the sheet of the previous tileset.
  w_.core.FullRedraw();
}

void ResourceMenus::chooseSmallTileset(int index) {
  Core& core_ = w_.core;
  if (index < 0 || index >= static_cast<int>(w_.lists.smallTilesets.size())) return;
  core_.settings.smallTilesetChoice = index;
  // The choice is stored even if the file cannot be read; the previous small tileset stays in that
  // case.
  PictureResult r = LoadPicture(core_.programDir + "Small/" + w_.lists.smallTilesets[index] + ".bmp");
  if (r.ok()) smallTileset_ = std::move(r.picture);
  if (core_.IsGameMode()) core_.FullRedraw();
}

void ResourceMenus::chooseLanguage(int index) {
  if (index < 0 || index >= languageItems_.size()) return;
  for (QAction* a : languageItems_) a->setChecked(false);
  languageItems_[index]->setChecked(true);
  // For a list entry "English" this gives programDir + "Languages/English.txt".
  languageFile_ = w_.core.programDir + "Languages/" + w_.lists.languages[index] + ".txt";
  w_.languageChosen();
}

QStringList ResourceMenus::languageNames() const {
  QStringList names;
  for (QAction* a : languageItems_) names << a->text();
  return names;
}

// backgroundPos falls back to 0 when neither solid nor a file item is checked. Fields whose items
// are all unchecked keep the values `at` already had.
void ResourceMenus::recordChecks(SettingsAtClose& at) const {
  at.backgroundPos = 0;
  if (QAction* solid = action("None1"); solid && solid->isChecked()) at.backgroundPos = 1;
  for (int i = 0; i < backgroundItems_.size(); ++i)
    if (backgroundItems_[i]->isChecked()) at.backgroundPos = i + 3;
  for (int i = 0; i < tilesetItems_.size(); ++i)
    if (tilesetItems_[i]->isChecked()) at.tilesetPos = i + 4;
  for (int i = 0; i < smallItems_.size(); ++i)
    if (smallItems_[i]->isChecked()) at.smallTilesetPos = i;
  for (int i = 0; i < languageItems_.size(); ++i)
    if (languageItems_[i]->isChecked()) at.checkedLanguage = w_.lists.languages[i];
}

// Packs the current picture choices into one string, path|WxH|shown|small, for example
// ".../a.bmp|288x200|3|-1", where -1 means no small tileset is checked.
QString ResourceMenus::pictureChoices() const {
  int small = -1;
  for (int i = 0; i < smallItems_.size(); ++i)
    if (smallItems_[i]->isChecked()) small = i;
  return QString("%1|%2x%3|%4|%5")
      .arg(QString::fromStdString(tilesetPath_))
      .arg(tilesetWidth_)
      .arg(tilesetHeight_)
      .arg(backgroundShown_)
      .arg(small);
}

}  // namespace tavoru
