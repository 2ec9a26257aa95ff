// Start-up without a window: the scans of the resource directories, the
// choices that fall back when a stored one no longer fits, and the layout
// named on the command line.
#pragma once

#include <string>
#include <vector>

#include "engine/core.h"

namespace tavoru {

enum class ResourceKind { MusicMidi, MusicWithModules, Backgrounds, Tilesets, SmallTilesets, Languages, LayoutsLay, LayoutsShp };

// Names shown in the menus, in menu order (sorted without regard to case,
// except the ".shp" layouts, which keep the order of the directory).
std::vector<std::string> ScanResources(const std::string& programDir, ResourceKind kind);

// The lists found by the scans, as the menus show them.
struct ResourceLists {
  std::vector<std::string> music, backgrounds, tilesets, smallTilesets, languages, layouts;  // layouts: .lay then .shp
  int layCount = 0;  // how many of `layouts` are ".lay" layouts
  int layoutsLeftOut = 0;  // found beyond the 999 that can be listed
};

// Layouts come from the program directory and from the player's own data
// directory when that is another one; the first 999 are listed (".lay"
// before ".shp").
ResourceLists ScanAll(const std::string& programDir, bool modulesReady, const std::string& dataDir = "");

// Where the program's content and the player's files are.  The content is
// beside the executable (the portable program directory) or, for an
// installed copy, where the install put it (<prefix>/share/games/tavoru
// seen from <prefix>/games).  A portable copy keeps the player's files in
// its own directory while that is writable; otherwise, and always for an
// installed copy, they go to $XDG_CONFIG_HOME/tavoru and
// $XDG_DATA_HOME/tavoru.
struct ProgramDirs {
  std::string program, config, data;  // each with a trailing separator
};
ProgramDirs FindProgramDirs(const std::string& executableDir);
// Makes the player's own directories when they are not the program
// directory (which has its folders already).
void MakePlayerDirs(const Core& core);
// The directory of the running executable, without a trailing separator.
std::string ExecutableDir();

// Resolves the stored choices against the lists (music number, background,
// tileset and small tileset menu positions, board number); false when
// start-up must end (no music or no layout).
struct StartupChoices {
  int32_t backgroundMenuPos = 0;  // menu positions: see the settings file
  int32_t tilesetMenuPos = 0;
  int32_t smallTilesetPos = 0;
  int32_t checkedLanguage = -1;   // index into languages, -1 none
  int32_t layoutNumber = 1;       // the layout to load (1-based)
};
bool ResolveStartup(Core& core, const ResourceLists& lists, const std::string& commandLineArg, StartupChoices& out);

// Copies a ".lay" file given on the command line into the data folder's
// "Layouts" under its own file name (the name's bytes as given).  Refuses
// names that would land elsewhere and layouts that cannot be played, before
// anything is copied.  Returns the file name used, or empty with an error.
std::string ImportCommandLineLayout(const Core& core, const std::string& arg, std::string& error);

// Removes what saves killed mid-write left of the program's own files: the
// settings, the hall of fame, the favourites and the winnable cache in the
// two folders, layouts in "Layouts" and saved games in "Savegame" of the
// data folder.  Returns how many went.
int RemoveOwnStaleTemporaries(const std::string& configDir, const std::string& dataDir);

// Moves the four old tileset files into "Tilesets/Backup" when all four
// are present.
void RetireOldTilesets(const std::string& programDir);

}  // namespace tavoru
