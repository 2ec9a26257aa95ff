// The program directory holds only files the program opens: every picture
// is the one its menu item loads (not a twin in the other format that the
// item would never reach), every other content file is a menu item, and the
// top level holds the executables and the desktop entry, nothing more
// (debug info stays in the build tree) but what the program itself writes
// there once it has run (`make run` starts it from this very directory).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "graphics/background.h"
#include "graphics/tileset.h"
#include "layouts/favourites.h"
#include "persist/hall_of_fame.h"
#include "persist/settings.h"
#include "persist/startup.h"
#include "persist/winnable_cache.h"

namespace tavoru {
namespace {

namespace fs = std::filesystem;

bool Listed(const std::vector<std::string>& items, const std::string& name) {
  return std::find(items.begin(), items.end(), name) != items.end();
}

std::string Stem(const std::string& file) { return file.size() >= 4 ? file.substr(0, file.size() - 4) : file; }

// Why the program opens `rel` (a path inside the program directory), or ""
// when nothing in the program reaches it.
std::string Opener(const std::string& dir, const ResourceLists& lists, const std::string& rel) {
  const fs::path p(rel);
  const std::string folder = p.has_parent_path() ? p.parent_path().string() : "";
  const std::string file = p.filename().string();
  if (folder.empty()) {
    // The window, the headless tool and the module of its picture commands,
    // and the desktop entry with its icon (read by the desktop when it
    // lists the program).
    for (const char* f : {"tavoru", "tavoru-cli", "tavoru-cli-pictures.so", "tavoru.desktop", "tavoru.png"})
      if (file == f) return "top level";
    // Its own files, written at its close.
    for (const char* f : {kSettingsFile, kHallFile, kFavouritesFile, kWinnableCacheFile})
      if (file == f) return "written by the program";
    return "";
  }
  if (folder == "Savegame") return file.ends_with(".tvr") ? "saved game" : "";
  if (folder == "Backgrounds")
    return Listed(lists.backgrounds, Stem(file)) && BackgroundPath(dir, Stem(file)) == dir + rel ? "background" : "";
  if (folder == "Tilesets")
    return Listed(lists.tilesets, Stem(file)) && TilesetPath(dir, Stem(file)) == dir + rel ? "tileset" : "";
  if (folder == "Small")
    return Listed(lists.smallTilesets, Stem(file)) && SmallTilesetPath(dir, Stem(file)) == dir + rel ? "small" : "";
  if (folder == "Musics") return Listed(lists.music, Stem(file)) ? "music" : "";
  if (folder == "Languages") return Listed(lists.languages, file.substr(0, file.find('.'))) ? "language" : "";
  if (folder == "Layouts")
    return Listed(lists.layouts, file.ends_with(".shp") ? file : Stem(file)) ? "layout" : "";
  if (folder == "Help") return file.ends_with(".rtf") ? "help page" : "";
  return "";
}

TEST(ProgramDirectory, HoldsNoFileTheProgramNeverOpens) {
  const std::string dir = std::string(TAVORU_PROGRAM_DIR) + "/";
  const ResourceLists lists = ScanAll(dir, true);
  std::set<std::string> kinds;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (e.is_directory()) continue;
    const std::string rel = fs::relative(e.path(), dir).string();
    const std::string opener = Opener(dir, lists, rel);
    EXPECT_NE(opener, "") << rel << " is never opened by the program";
    kinds.insert(opener);
  }
  // The walk really saw a built program directory.
  for (const char* k : {"top level", "background", "tileset", "small", "music", "language", "layout"})
    EXPECT_TRUE(kinds.count(k)) << "no " << k << " file in " << dir;
}

// The check itself tells a twin or a stray file from a file in use.
TEST(ProgramDirectory, TwinsAndStraysAreTold) {
  const fs::path root = fs::temp_directory_path() / ("tavoru-progdir-" + std::to_string(::getpid()));
  fs::remove_all(root);
  const std::string dir = root.string() + "/";
  const struct {
    const char* file;
    bool opened;
  } cases[] = {
      {"Backgrounds/Garden.jpg", true},  {"Backgrounds/Garden.bmp", false}, {"Backgrounds/Only.bmp", true},
      {"Tilesets/Ivory.bmp", true},      {"Tilesets/Ivory.jpg", false},     {"Tilesets/Only.jpg", true},
      {"Small/Kanji.bmp", true},         {"Small/notes.txt", false},        {"Musics/Brook.mid", true},
      {"Musics/readme", false},          {"Layouts/Owl.lay", true},         {"Layouts/Owl.lay~", false},
      {"tavoru", true},                  {"tavoru.debug", false},           {"Savegame/x", false},
      {"Savegame/Quicksave.tvr", true},  {"Tavoru.ini", true},              {"Tavoru.ini.bak", false},
  };
  for (const auto& c : cases) {
    fs::create_directories((root / c.file).parent_path());
    std::ofstream(root / c.file) << "x";
  }
  const ResourceLists lists = ScanAll(dir, true);
  for (const auto& c : cases) EXPECT_EQ(Opener(dir, lists, c.file) != "", c.opened) << c.file;
  fs::remove_all(root);
}

}  // namespace
}  // namespace tavoru
