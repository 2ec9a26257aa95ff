// The layout chooser without its window: the sorted list of layouts, what
// the preview shows of one of them, the favourites being edited, and the
// layout a "play" resolves to.  The dialog only shows this state and turns
// gestures into calls here.
#pragma once

#include <string>
#include <vector>

#include "engine/board.h"
#include "layouts/favourites.h"

namespace tavoru {

class Core;

// What the preview area shows for one layout.
struct LayoutPreviewInfo {
  bool hasMap = false;   // the file was read: `map` and the counts hold
  bool playable = false; // it can be dealt: it may be offered to play
  LayoutMap map;
  int tiles = 0, freeTiles = 0;
  std::string fullName;  // the name in the file (".lay"), or the list name
  std::string message;   // why it cannot be played or shown, translated
};

// ".shp" list names keep their extension; they are read by the ".shp" reader.
bool IsShpName(const std::string& listName);
// The file of a list name: name + ".lay", or the ".shp" name as it stands.
std::string LayoutFileOf(const Core& core, const std::string& listName);
LayoutPreviewInfo ReadLayoutPreview(const Core& core, const std::string& listName);

enum class ChooserResult { Cancel, Play, Edit, NewLayout };

class LayoutChooser {
 public:
  // The layout list of the core (1-based) and the favourites as loaded
  // (which it sorts).
  LayoutChooser(const Core& core, FavouritesFile& favourites);

  // All layouts, sorted.
  const std::vector<std::string>& names() const { return names_; }
  // The favourites in their order (only the showable lines count as rows
  // of the list; see ShowableName).
  const std::vector<std::string>& favourites() const { return favourites_.names; }
  // Whether a favourite names a layout of the list.
  bool IsLayout(const std::string& name) const;
  // The entry the chooser opens on: the layout in play when it is in the
  // list, else the first one.
  int InitialRow() const;

  void DropOnFavourites(const std::string& name, size_t position);
  void DropOnLayouts(const std::string& favourite);

  // The list number a chosen name plays: the entry with exactly that name.
  // 0 when there is none.
  int NumberOf(const std::string& name) const;

  // Whatever the way the chooser closes: the favourites are written.  False
  // with the reason in favourites().error when they could not be.
  bool Close();

 private:
  const Core& core_;
  FavouritesFile& favourites_;
  std::vector<std::string> names_;
};

}  // namespace tavoru
