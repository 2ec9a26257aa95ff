// The player's favourite layouts, kept in "Favelay.ini": one layout name a
// line (CR LF), no sections.  The Layout menu can show only these; the
// chooser edits them by drag and drop.
//
// Lines that name no layout are not shown as layouts but stay in the file:
// a layout that is away for a while (another data directory, a file being
// copied) keeps its place.  The file is replaced whole or not at all, and a
// file that exists but could not be read is never replaced.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tavoru {

inline constexpr const char* kFavouritesFile = "Favelay.ini";
// Even 999 long layout names stay far below this; a bigger file is not ours.
inline constexpr size_t kMaxFavouritesBytes = size_t{1} << 20;

// The favourites of a first start.
const std::vector<std::string>& DefaultFavourites();

// Lines of the file (CR LF, LF or CR ended; empty lines dropped), as bytes.
std::vector<std::string> ParseFavourites(const std::string& content);
std::string FavouritesText(const std::vector<std::string>& names);

// The order of the chooser's lists: letters without regard to case, then
// bytes, so that equal names always end up side by side.
bool LayoutNameLess(const std::string& a, const std::string& b);

// A name dropped on the favourites at `position` (clamped to the list): it
// is inserted there, the list is sorted, and every name is left once.
void DropFavourite(std::vector<std::string>& names, const std::string& name, size_t position);
// A favourite dragged back onto the list of all layouts.
void RemoveFavourite(std::vector<std::string>& names, const std::string& name);

// A line fit to be shown in a list: UTF-8 text without control characters,
// of a length a layout name can have.  Other lines (a damaged or binary
// file) are kept but never shown.
bool ShowableName(const std::string& line);

struct FavouritesFile {
  std::string path;
  std::vector<std::string> names;
  // The file exists but could not be read: it is never replaced, and
  // `error` says why.
  bool locked = false;
  std::string error;

  // At start-up: a missing file gets the default names, written at once.
  // A file that cannot be read leaves the defaults in memory only.
  static FavouritesFile Start(const std::string& path);
  // When the chooser opens: the file as it is now.  A file that has gone
  // keeps the names in memory (and is written again on the next save).
  void Reload();
  // Replaces the file with `names`; false with `error` when it was not
  // written (a locked file, or the write failed).
  bool Save();
};

}  // namespace tavoru
