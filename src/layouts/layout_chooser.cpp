/*
 * Works out what the layout chooser shows and applies its edits to the favourites. The constructor
 * copies the core's layout names, leaving out the index-0 placeholder, and sorts both those names
 * and the shared FavouritesFile names with LayoutNameLess. The drop methods edit that
 * FavouritesFile in place, and Close saves it. So the FavouritesFile must outlive the chooser.
 */
#include "layouts/layout_chooser.h"

#include <algorithm>

#include "engine/core.h"
#include "layouts/layout_file.h"

namespace tavoru {

// A bare ".shp" of four characters does not count, and the match is case-sensitive.
bool IsShpName(const std::string& listName) {
  return listName.size() > 4 && listName.compare(listName.size() - 4, 4, ".shp") == 0;
}

std::string LayoutFileOf(const Core& core, const std::string& listName) {
  return core.ListedLayoutPath(listName);
}

LayoutPreviewInfo ReadLayoutPreview(const Core& core, const std::string& listName) {
  LayoutPreviewInfo info;
  info.fullName = listName;
  const std::string path = LayoutFileOf(core, listName);
  // The reader is chosen from the resolved path, not the list name: an edited "name.shp.lay" copy
  // is read as a ".lay" file and gives its own full name.
  const bool shp = IsShpName(path);
  const LayoutRead r = shp ? ReadShpFile(path) : ReadLayFile(path);
  switch (r.status) {
    case LayoutRead::Status::Ok:
      break;
    case LayoutRead::Status::UnknownHeader:
      info.message = core.GetMessage("This is not a layout file:") + "\n" + path;
      return info;
    // Any other failure shows the reader's own error text.
    default:
      info.message = r.error;
      return info;
  }
  info.hasMap = true;
  info.map = r.map;
  if (!shp) info.fullName = r.name;
  info.tiles = r.map.count();
  info.freeTiles = CountFreeTiles(r.map);
  info.message = core.LayoutProblem(r.map);
  // Playable exactly when the core reports no problem for the map.
  info.playable = info.message.empty();
  return info;
}

LayoutChooser::LayoutChooser(const Core& core, FavouritesFile& favourites) : core_(core), favourites_(favourites) {
  // layoutNames is 1-based, with a placeholder at index 0.
  names_.assign(core.layoutNames.begin() + (core.layoutNames.empty() ? 0 : 1), core.layoutNames.end());
  std::stable_sort(names_.begin(), names_.end(), LayoutNameLess);
  // The favourites are listed sorted too, as they are after every drop.
  std::stable_sort(favourites_.names.begin(), favourites_.names.end(), LayoutNameLess);
}

bool LayoutChooser::IsLayout(const std::string& name) const {
  // binary_search needs names_ sorted with this same comparator, which the constructor guarantees.
  return std::binary_search(names_.begin(), names_.end(), name, LayoutNameLess);
}

int LayoutChooser::InitialRow() const {
  const int current = core_.boardNumber;
  if (current < 1 || current > core_.layoutCount()) return 0;
  const auto it = std::find(names_.begin(), names_.end(), core_.layoutNames[current]);
  // Returns a row of the sorted list, not a layout number. It is 0 when the number is out of range
  // or the name is not in the list.
  return it == names_.end() ? 0 : static_cast<int>(it - names_.begin());
}

void LayoutChooser::DropOnFavourites(const std::string& name, size_t position) {
  DropFavourite(favourites_.names, name, position);
}

void LayoutChooser::DropOnLayouts(const std::string& favourite) { RemoveFavourite(favourites_.names, favourite); }

int LayoutChooser::NumberOf(const std::string& name) const {
  // Scans the 1-based core list; the first exact match wins.
  for (int k = 1; k <= core_.layoutCount(); ++k)
    if (core_.layoutNames[k] == name) return k;
  return 0;
}

bool LayoutChooser::Close() { return favourites_.Save(); }

}  // namespace tavoru
