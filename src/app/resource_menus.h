// The resource menus of the main window: tilesets, backgrounds, small
// tilesets, languages and music, the pictures read for them (from the menus
// or from the disk) and which item of each menu is checked.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QTimer>
#include <functional>
#include <string>

#include "graphics/picture.h"

class QAction;
class QActionGroup;
class QMenu;
class QWidget;

namespace tavoru {

class BoardView;
class Core;
class Host;
struct ResourceLists;
struct SettingsAtClose;
struct StartupChoices;

// What the resource menus need from the window that owns them.
struct ResourceMenusWindow {
  Core& core;
  Host& host;  // the messages and the file dialogs
  BoardView& view;  // the background is composed into its back image
  // The window: the parent of the menus' radio groups and the owner of
  // their connections.
  QWidget& window;
  // What the start-up scan found and chose (read only).
  const ResourceLists& lists;
  const StartupChoices& choices;
  // The window's menus and commands by component name, and its radio groups
  // by name, which the items of each resource menu join.
  std::function<QMenu*(const QString& name)> menu;
  std::function<QAction*(const QString& name)> action;
  QHash<QString, QActionGroup*>& radioGroups;
  // A new tileset file was read: the tile sheet is built again for it.
  std::function<void()> rebuildSheet;
  // The tile under the pointer loses its mark (its face is about to change).
  std::function<void()> dropHover;
  // A music item was chosen (its piece number, from 1).
  std::function<void(int piece)> chooseMusic;
  // A language was checked: the window shows its texts.
  std::function<void()> languageChosen;
};

class ResourceMenus {
 public:
  explicit ResourceMenus(ResourceMenusWindow window);
  ResourceMenus(const ResourceMenus&) = delete;
  ResourceMenus& operator=(const ResourceMenus&) = delete;

  // The group (radio group name and object names) of a menu filled with one
  // item per name; `choose` gets the item's index.  The items made before
  // go first.
  void fillMenu(const QString& menuName, const std::vector<std::string>& names, QList<QAction*>& items,
                const QString& group, std::function<void(int)> choose);
  // The five menus from the start-up lists, checked as chosen.
  void fill();

  void chooseBackground(int menuPos);
  void chooseTileset(int menuPos);
  void chooseSmallTileset(int index);
  void chooseLanguage(int index);
  // The music item of `piece` (from 1) is checked, the others not.
  void checkMusic(int piece);
  // Loads a tileset and rebuilds the sheet; false (with the message when
  // `report`) keeps the previous one.
  bool loadTilesetFile(const std::string& path, bool report);
  void loadStartupTileset();
  void loadTilesetFromDisk();
  // The background of the checked item at the board's size; `report` shows
  // what could not be read (never from a resize).
  void reloadBackground(bool report);
  void loadBackgroundFromDisk();

  // The checked items, as the settings file keeps them at close.
  void recordChecks(SettingsAtClose& at) const;
  // The language items' captions, in menu order.
  QStringList languageNames() const;
  bool hasLanguages() const { return !languageItems_.isEmpty(); }
  const std::string& languageFile() const { return languageFile_; }

  // The tileset file as read: kept only a moment after the sheet is built
  // (a drag's resizes follow each other closely), then read again from
  // its path when the sheet or the 3D view needs it.
  const Picture& tilesetFile() const;
  int tilesetWidth() const { return tilesetWidth_; }
  int tilesetHeight() const { return tilesetHeight_; }
  int tilesetGeneration() const { return tilesetGeneration_; }
  Picture& smallTileset() { return smallTileset_; }
  // The choices behind the pictures (tileset file, background, small
  // tileset), for the 3D view's textures.
  QString pictureChoices() const;

 private:
  void checkTileset(int menuPos);
  void restoreTilesetCheck();
  void checkBackground(int menuPos);
  int checkedBackground() const;
  QAction* action(const QString& name) const { return w_.action(name); }

  ResourceMenusWindow w_;
  int tilesetGeneration_ = 0;  // counts the tileset files loaded
  mutable Picture tilesetFile_;
  mutable QTimer dropTilesetFile_;
  int tilesetWidth_ = 0, tilesetHeight_ = 0;  // of the file in use, while it is not kept
  std::string tilesetPath_;
  int backgroundShown_ = -1;  // menu position of the background on the board, -1 none yet
  Picture decodedBackground_;  // the background file as read, kept a moment for the next resize
  std::string decodedBackgroundPath_;
  QTimer dropDecodedBackground_;
  Picture smallTileset_;
  QList<QAction*> backgroundItems_, tilesetItems_, smallItems_, musicItems_, languageItems_;
  std::string languageFile_;
};

}  // namespace tavoru
