// Layouts of the other Mahjong solitaire games of the Linux desktops,
// converted into our own ".lay" layouts.  Two published text formats:
//
//   "*.layout": "kmahjongg-layout-v1.0" (5 layers of 16 rows of 32
//   characters) or "kmahjongg-layout-v1.1" (first "wN", "hN", "dN"), "#"
//   comments; a tile covers 2 x 2 half-tile cells written "12" over "43".
//   Its name is the "Name=" of the ".desktop" file beside it.
//
//   "*.map": a <mahjongg> element with any number of <map name="...">, each
//   made of <tile x y [z]>, <row y left right [z]>, <column x top bottom
//   [z]> and <block left right top bottom [z]>, inside or outside <layer
//   z="N">; coordinates in whole tiles with half steps.
//
// Each layout is moved onto our 34 x 20 x 5 grid, centred, every tile
// keeping its place relative to the others; one that cannot be played here
// is refused with the reason.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/board.h"

namespace tavoru {

// A map file holding every layout of a game stays far below this.
inline constexpr size_t kMaxForeignLayoutBytes = size_t{4} << 20;
// The longest name a layout takes (the editor's name field).
inline constexpr size_t kMaxLayoutNameChars = 50;

// A tile in half-tile cells of the foreign layout's own frame.
struct ForeignTile {
  int64_t x = 0, y = 0, z = 0;
  bool operator==(const ForeignTile&) const = default;
};

struct ForeignLayout {
  std::string name;                // as found in the file, before the name rules
  std::vector<ForeignTile> tiles;  // only the first few beyond 144 are kept
  int64_t tileCount = 0;           // all of them
  std::string damage;              // not empty: the layout could not be read whole
};

enum class ForeignFormat { Unknown, Kmj, GnomeMap };
ForeignFormat DetectForeignFormat(const std::string& content);

// `name`: the layout's name from its ".desktop" file, or its file name.
ForeignLayout ParseKmjLayout(const std::string& content, const std::string& name);
// `fileName` names the maps that have no name of their own.
std::vector<ForeignLayout> ParseGnomeMaps(const std::string& content, const std::string& fileName);
// The untranslated "Name=" of a ".desktop" file, empty when it has none.
std::string DesktopName(const std::string& content);

struct ConvertedLayout {
  std::string name;      // after the name rules, not yet made unique
  int64_t tiles = 0;
  LayoutMap map;         // filled when it fits
  std::string refusal;   // English and translatable; empty when it fits
  bool fits() const { return refusal.empty(); }
};

// Places a layout on the grid, or says why it cannot be played here.
ConvertedLayout PlaceForeignLayout(const ForeignLayout& layout);

struct ForeignFile {
  enum class Status { Ok, Unreadable, UnknownFormat } status = Status::Ok;
  std::string error;  // Unreadable: why
  std::vector<ConvertedLayout> layouts;
};
// Reads and converts every layout of a file of either format.
ForeignFile ConvertForeignFile(const std::string& path);
ForeignFile ConvertForeignText(const std::string& content, const std::string& path, const std::string& desktopName);

// Where the other games install their layouts.
const std::vector<std::string>& ForeignLayoutPlaces();

// Every layout of the files given and of the "*.layout" and "*.map" files
// of the folders given (not their subfolders), in that order, each with
// the file it came from.  A folder that is not there is skipped; a file
// that cannot be read goes to `problems` ("<path>: why").
struct FoundLayout {
  std::string source;
  ConvertedLayout layout;
};
std::vector<FoundLayout> FindForeignLayouts(const std::vector<std::string>& places, std::vector<std::string>& problems);

// The rules every layout name keeps: UTF-8 (other bytes are read as
// Latin-1), no control characters, nothing that would make it another
// file, a ".shp" entry or another hall-of-fame table, at most 50
// characters.  Empty when nothing is left of it.
std::string CleanLayoutName(const std::string& raw);
// Two names stand for the same layout when their hall-of-fame tables are
// one: blanks removed, letters without regard to case.
std::string LayoutNameKey(const std::string& name);
// `name`, or "name (2)", "name (3)" ... the first that is not taken.
std::string UniqueLayoutName(const std::string& name, const std::function<bool(const std::string& key)>& taken);

// Writes a fitting layout as dir/<unique name>.lay, the name made unique
// against `known` (list names) and the files in `dir`; `known` gains it.
// Returns the path written, or empty with `error`.
std::string WriteImportedLayout(const std::string& dir, ConvertedLayout& layout, std::vector<std::string>& known,
                                std::string& error);

}  // namespace tavoru
