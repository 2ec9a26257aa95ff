/*
 * Prepares start-up before any window exists: it finds where content and player files live, scans
 * the resource folders into menu lists, and turns stored choices into menu positions and a layout
 * file. ScanAll builds ResourceLists from ScanResources, merging the player's own layouts when the
 * data folder differs from the program folder. ResolveStartup expects settings already loaded into
 * the core; it clamps or replaces each stored choice and fills core.layoutNames, layoutFile and
 * checkedLayout. The remaining functions copy a layout named on the command line, create the
 * player's folders, clear stale temporaries and move four old tileset files into a backup folder.
 */
#include "persist/startup.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "base/file_io.h"
#include "base/text.h"
#include "layouts/favourites.h"
#include "layouts/layout_file.h"
#include "persist/hall_of_fame.h"
#include "persist/saved_game.h"
#include "persist/settings.h"
#include "persist/winnable_cache.h"

// Where an installed copy's content lies, seen from its programs' folder;
// the build sets it from the install layout.
#ifndef TAVORU_CONTENT_RELATIVE
#define TAVORU_CONTENT_RELATIVE "../share/games/tavoru"
#endif

namespace tavoru {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> PlainFiles(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  // Iteration stops at the first error, so a missing or unreadable folder yields an empty or
  // partial list instead of a failure.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code ec2;
    // Entries whose type cannot be read are skipped, as are folders and other non-regular files.
    if (it->is_regular_file(ec2)) names.push_back(it->path().filename().string());
  }
  // The directory's own order is not stable across systems; sort by bytes
  // first so that equal-ignoring-case names always come out the same way.
  std::sort(names.begin(), names.end());
  return names;
}

void SortCaseless(std::vector<std::string>& v) {
  // The stable sort leaves names equal ignoring case in their byte order, for example "Ivory"
  // before "ivory".
  std::stable_sort(v.begin(), v.end(), [](const std::string& a, const std::string& b) { return Lower(a) < Lower(b); });
}

// "Garden.jpg" gives "Garden"; a name shorter than four characters gives an empty string.
std::string DropLastFour(const std::string& s) { return s.size() >= 4 ? s.substr(0, s.size() - 4) : std::string(); }

}  // namespace

std::vector<std::string> ScanResources(const std::string& programDir, ResourceKind kind) {
  std::vector<std::string> out;
  auto scan = [&](const char* sub) { return PlainFiles(programDir + sub); };
  switch (kind) {
    case ResourceKind::MusicMidi:
    case ResourceKind::MusicWithModules:
      for (const auto& n : scan("Musics")) {
        const std::string l = Lower(n);
        const bool mid = EndsWith(l, ".mid");
        // This accepts any ending of the form ".m?d", such as ".mod", besides ".mid".
        const bool mod = kind == ResourceKind::MusicWithModules && l.size() >= 4 && l[l.size() - 4] == '.' &&
                         l[l.size() - 3] == 'm' && l[l.size() - 1] == 'd';
        // "Endless.mid" is listed as "Endless".
        if ((mid || mod) && n.find('.') != std::string::npos) out.push_back(DropLastFour(n));
      }
      break;
    case ResourceKind::Backgrounds:
    case ResourceKind::Tilesets:
      for (const auto& n : scan(kind == ResourceKind::Backgrounds ? "Backgrounds" : "Tilesets")) {
        const std::string l = Lower(n);
        // The extension is looked for anywhere in the lowered name, and the last four characters
        // are dropped whatever they are.
        if (l.find(".jpg") != std::string::npos || l.find(".bmp") != std::string::npos) out.push_back(DropLastFour(n));
      }
      break;
    case ResourceKind::SmallTilesets:
      for (const auto& n : scan("Small"))
        if (Lower(n).find(".bmp") != std::string::npos) out.push_back(DropLastFour(n));
      break;
    case ResourceKind::Languages:
      // Everything from the first dot on is cut: "english.txt" gives "english", and a name without
      // a dot is kept whole.
      for (const auto& n : scan("Languages")) out.push_back(n.substr(0, n.find('.')));
      break;
    case ResourceKind::LayoutsLay:
      for (const auto& n : scan("Layouts"))
        if (EndsWith(Lower(n), ".lay")) out.push_back(DropLastFour(n));
      break;
    case ResourceKind::LayoutsShp:
      for (const auto& n : scan("Layouts"))
        if (EndsWith(Lower(n), ".shp")) out.push_back(n);
      // Returning here skips the caseless sort, leaving the byte order PlainFiles gave.
      return out;  // not sorted
  }
  SortCaseless(out);
  // A tileset or background shipped both as ".bmp" and ".jpg" loads the same
  // file from either item, so the menu lists it once.
  if (kind == ResourceKind::Backgrounds || kind == ResourceKind::Tilesets)
    out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

namespace {
// The installed list and the player's own as one list, in menu order.
std::vector<std::string> Merged(std::vector<std::string> installed, const std::vector<std::string>& own, bool sort) {
  // An own name is added only when no installed name matches it ignoring case, so the installed
  // one wins.
  for (const std::string& n : own)
    if (std::none_of(installed.begin(), installed.end(), [&](const std::string& m) { return Lower(m) == Lower(n); }))
      installed.push_back(n);
  // Unsorted, the ".shp" list keeps installed names first and the player's after them.
  if (sort) SortCaseless(installed);
  return installed;
}
}  // namespace

ResourceLists ScanAll(const std::string& programDir, bool modulesReady, const std::string& dataDir) {
  ResourceLists r;
  r.music = ScanResources(programDir, modulesReady ? ResourceKind::MusicWithModules : ResourceKind::MusicMidi);
  r.backgrounds = ScanResources(programDir, ResourceKind::Backgrounds);
  r.tilesets = ScanResources(programDir, ResourceKind::Tilesets);
  r.smallTilesets = ScanResources(programDir, ResourceKind::SmallTilesets);
  r.languages = ScanResources(programDir, ResourceKind::Languages);
  // An empty data folder, or one equal to the program folder, means there are no separate own
  // layouts to merge.
  const bool own = !dataDir.empty() && dataDir != programDir;
  r.layouts = ScanResources(programDir, ResourceKind::LayoutsLay);
  // layCount is taken after the merge, so it counts the player's ".lay" files too.
  if (own) r.layouts = Merged(r.layouts, ScanResources(dataDir, ResourceKind::LayoutsLay), true);
  r.layCount = static_cast<int>(r.layouts.size());
  auto shp = ScanResources(programDir, ResourceKind::LayoutsShp);
  if (own) shp = Merged(shp, ScanResources(dataDir, ResourceKind::LayoutsShp), false);
  // The editor saves a changed ".shp" as "<name>.shp.lay", listed under the
  // same name: that copy stands for it, so the name is listed once.
  for (auto& s : shp)
    if (std::none_of(r.layouts.begin(), r.layouts.begin() + r.layCount,
                     [&](const std::string& lay) { return Lower(lay) == Lower(s); }))
      r.layouts.push_back(s);
  // The ".shp" names sit at the end, so they are dropped first: with 1005 found and a limit of
  // 999, six go and layoutsLeftOut is 6.
  if (r.layouts.size() > static_cast<size_t>(Core::kMaxLayouts)) {
    r.layoutsLeftOut = static_cast<int>(r.layouts.size()) - Core::kMaxLayouts;
    r.layouts.resize(Core::kMaxLayouts);
    // layCount shrinks only when the ".lay" names alone exceed the limit.
    r.layCount = std::min(r.layCount, Core::kMaxLayouts);
  }
  return r;
}

namespace {
int PositionOf(const std::vector<std::string>& list, const std::string& name) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == name) return static_cast<int>(i);
  return -1;
}
}  // namespace

bool ResolveStartup(Core& core, const ResourceLists& lists, const std::string& arg, StartupChoices& out) {
  SettingsValues& s = core.settings;
  const int musicCount = static_cast<int>(lists.music.size());
  // Returns before anything in the core is changed.
  if (musicCount == 0) return false;
  // With "Endless" third in the list the number becomes 3; when it is absent, 0, which the clamp
  // below raises to 1.
  if (s.musicNumber == -1) s.musicNumber = PositionOf(lists.music, "Endless") + 1;
  // A stored 7 with five tunes becomes 5.
  s.musicNumber = std::max(1, std::min(s.musicNumber, musicCount));

  // Background menu: 0 "Load from disk", 1 "None (Solid)", 2 separator, 3.. files.
  const int lastBackground = 2 + static_cast<int>(lists.backgrounds.size());
  int bg = s.backgroundChoice;
  if (bg == -1) {
    const int p = PositionOf(lists.backgrounds, "Garden");
    // "Garden" first in the list gives position 3; when it is absent, -1, which falls to the last
    // item.
    bg = p >= 0 ? p + 3 : -1;
  }
  // Negative, the separator, or past the end all fall back to the last item: with four files a
  // stored 9 becomes 6.
  if (bg < 0 || bg == 2 || bg > lastBackground) bg = lastBackground;
  out.backgroundMenuPos = bg;

  // Tileset menu: 0 "Load from disk", 1..3 fixed items, 4.. files.
  const int lastTileset = 3 + static_cast<int>(lists.tilesets.size());
  int ts = s.tilesetChoice;
  if (ts == -1) {
    const int p = PositionOf(lists.tilesets, "Ivory");
    ts = p >= 0 ? p + 4 : -1;
  }
  // Position 0 stays valid; a stored 2, one of the fixed items, becomes the last file's position.
  if (ts < 0 || (ts >= 1 && ts <= 3) || ts > lastTileset) ts = lastTileset;
  out.tilesetMenuPos = ts;

  // Small tilesets are plain indexes without menu offsets; an empty list gives -1.
  const int lastSmall = static_cast<int>(lists.smallTilesets.size()) - 1;
  int sm = s.smallTilesetChoice;
  if (sm == -1) sm = PositionOf(lists.smallTilesets, "Kanji");
  // A missing "Kanji" or an index past the end falls back to the last entry.
  if (sm < 0 || sm > lastSmall) sm = lastSmall;
  out.smallTilesetPos = sm;

  // The language files are named in lower case ("english.txt"): when no
  // caption matches exactly, one that differs only in case is taken.
  const std::string language = s.language.empty() ? "English" : s.language;
  out.checkedLanguage = PositionOf(lists.languages, language);
  for (int i = 0; out.checkedLanguage < 0 && i < static_cast<int>(lists.languages.size()); ++i)
    if (Lower(lists.languages[i]) == Lower(language)) out.checkedLanguage = i;

  const int layCount = lists.layCount;
  const int total = static_cast<int>(lists.layouts.size());
  // Entry 0 is empty so that layoutNames[k] is lists.layouts[k-1], matching the 1-based layout
  // numbers used below.
  core.layoutNames.assign(1, "");
  for (const auto& n : lists.layouts) core.layoutNames.push_back(n);
  // By name first: the number is a place in a list whose order may have
  // changed since it was written.
  bool byName = false;
  // Stops at the first listed layout whose file name equals the stored one.
  for (int k = 0; k < total && !s.layoutFile.empty() && !byName; ++k)
    if (Core::ListedFileName(lists.layouts[k]) == s.layoutFile) {
      core.SolitaireLayout() = k + 1;
      byName = true;
    }
  // Without a match by name, a board number below 1 or between the listed ".lay" layouts and the
  // first game board is replaced by "Traditional" from the ".lay" part, if listed.
  if (!byName && (core.boardNumber < 1 || (core.boardNumber > layCount && core.boardNumber < Core::kFirstGameBoard))) {
    const int p = PositionOf(std::vector<std::string>(lists.layouts.begin(), lists.layouts.begin() + layCount), "Traditional");
    if (p >= 0) core.SolitaireLayout() = p + 1;
    // The board number is raised to 1 even when "Traditional" is not listed.
    if (core.boardNumber < 1) core.boardNumber = 1;
  }
  const std::string argName = Lower(FileNameOf(arg));
  if (Lower(arg).find(".lay") != std::string::npos)
    for (int k = 0; k < layCount; ++k)
      if (Lower(lists.layouts[k]) + ".lay" == argName) core.boardNumber = k + 1;
  // A ".shp" entry is chosen when it equals the argument's file name exactly, with case; an empty
  // argument matches none.
  for (int k = layCount; k < total; ++k)
    if (core.LayoutsDir() + lists.layouts[k] == core.LayoutsDir() + FileNameOf(arg) && !arg.empty())
      core.SolitaireLayout() = k + 1;
  // core.layoutNames is already filled when this returns false.
  if (total == 0) return false;

  int b = core.SolitaireLayout();
  // Read before b is clamped or reset, so the fallback below resets whichever number was in use.
  const bool usedBoardNumber = core.boardNumber < Core::kFirstGameBoard;
  if (b > total) b = total;
  // ".shp" entries carry their extension, so the bare name is already their file.
  std::string file = b >= 1 ? core.LayoutPath(core.layoutNames[b]) : std::string();
  std::error_code ec;
  // A ".lay" entry uses "<name>.lay" when that file exists, else the bare name.
  if (b >= 1 && b <= layCount && fs::exists(core.LayoutPath(core.layoutNames[b] + ".lay"), ec))
    file = core.LayoutPath(core.layoutNames[b] + ".lay");
  // When the chosen file is missing, the first listed layout is used; it is a ".lay" whenever any
  // ".lay" was found, since those come first.
  if (b < 1 || !fs::exists(file, ec)) {
    if (b < 1) (usedBoardNumber ? core.boardNumber : core.lastSolitaireLayout) = 1;
    b = 1;
    file = core.LayoutPath(core.layoutNames[1] + (layCount >= 1 ? ".lay" : ""));
  }
  core.layoutFile = file;
  core.checkedLayout = b;
  out.layoutNumber = b;
  // Stored paths to files loaded from disk that no longer exist are forgotten.
  if (!s.lastLoadedTileset.empty() && !fs::exists(s.lastLoadedTileset, ec)) s.lastLoadedTileset.clear();
  if (!s.lastLoadedBackground.empty() && !fs::exists(s.lastLoadedBackground, ec)) s.lastLoadedBackground.clear();
  return true;
}

std::string ImportCommandLineLayout(const Core& core, const std::string& arg, std::string& error) {
  // Only the last path component is kept, so no directory part of the argument can steer the
  // target out of "Layouts".
  const std::string name = FileNameOf(arg);
  // Only a plain file name may be created inside "Layouts", and only one
  // that can stand on one line of the settings files.
  const bool control = std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
  // ".lay" may appear anywhere in the name, in any case.
  if (name.empty() || name == "." || name == ".." || control || Lower(name).find(".lay") == std::string::npos) {
    error = arg + ": not a layout file name";
    return {};
  }
  const fs::path target = fs::path(core.DataDir()) / "Layouts" / name;
  std::error_code ec;
  // When the argument already is the target file, there is nothing to copy; if the check fails, ec
  // is set and the copy goes ahead.
  if (fs::equivalent(arg, target, ec)) return name;
  // Checked before anything lands in "Layouts": what is copied is exactly
  // what was checked.
  std::string content;
  // The read is capped at kMaxLayoutFileBytes; only a missing file gets the short message, other
  // failures pass on the reader's error.
  if (const FileRead r = ReadFileWhole(arg, kMaxLayoutFileBytes, content); !r.ok()) {
    error = r.status == FileRead::Status::Missing ? arg + ": no such layout file" : r.error;
    return {};
  }
  const LayoutRead lay = ParseLay(content);
  if (!lay.ok()) {
    error = arg + ": not a layout file";
    return {};
  }
  // A layout the core reports a problem with is refused with that problem, before anything is
  // written.
  if (const std::string problem = core.LayoutProblem(lay.map); !problem.empty()) {
    error = arg + ": " + problem;
    return {};
  }
  // An error creating the folder is ignored here; WriteFileWhole reports it if the write then
  // fails.
  fs::create_directories(target.parent_path(), ec);
  if (!WriteFileWhole(target.string(), content, error)) return {};
  return name;
}

std::string ExecutableDir() {
  std::error_code ec;
  // Reads the Linux link to the running executable; on failure the path is empty and so is the
  // result.
  return fs::read_symlink("/proc/self/exe", ec).parent_path().string();
}

ProgramDirs FindProgramDirs(const std::string& executableDir) {
  std::error_code ec;
  const fs::path exe(executableDir);
  const fs::path shared = (exe / TAVORU_CONTENT_RELATIVE).lexically_normal();
  // Installed only when there is no "Layouts" beside the executable but there is one in the shared
  // folder: /usr/games gives /usr/share/games/tavoru.
  const bool installed = !fs::exists(exe / "Layouts", ec) && fs::exists(shared / "Layouts", ec);
  ProgramDirs d;
  d.program = installed ? shared.string() : exe.string();
  // "/opt/tavoru" becomes "/opt/tavoru/"; an empty result becomes "/".
  if (d.program.empty() || d.program.back() != '/') d.program += '/';
  // The content of an installed copy belongs to its package: whoever runs
  // it, root included, must leave nothing there that the package would not
  // take away with it.
  if (!installed && ::access(d.program.c_str(), W_OK) == 0) {
    // A writable portable copy keeps config and data in its own folder.
    d.config = d.data = d.program;
    return d;
  }
  const char* home = std::getenv("HOME");
  // The account database is consulted only when HOME is unset or empty.
  const passwd* account = home && *home ? nullptr : ::getpwuid(::getuid());
  // HOME first, then the account's home folder, then /tmp.
  const std::string homeDir = home && *home                             ? home
                              : account && account->pw_dir && *account->pw_dir ? account->pw_dir
                                                                               : "/tmp";
  const auto base = [&](const char* var, const char* fallback) {
    const char* v = std::getenv(var);
    // Relative values are invalid by the standard and are ignored.
    return v && v[0] == '/' ? std::string(v) : homeDir + fallback;
  };
  // With XDG_CONFIG_HOME unset and HOME=/home/a this is "/home/a/.config/tavoru/".
  d.config = base("XDG_CONFIG_HOME", "/.config") + "/tavoru/";
  d.data = base("XDG_DATA_HOME", "/.local/share") + "/tavoru/";
  return d;
}

void MakePlayerDirs(const Core& core) {
  // A portable copy's player folders are the program folder, so nothing is made; creation errors
  // are ignored.
  if (core.DataDir() == core.programDir) return;
  std::error_code ec;
  fs::create_directories(core.ConfigDir(), ec);
  fs::create_directories(core.DataDir() + "Savegame", ec);
  fs::create_directories(core.LayoutsDir(), ec);
}

int RemoveOwnStaleTemporaries(const std::string& configDir, const std::string& dataDir) {
  const auto profiles = [](const std::string& name) {
    // True for any of the four profile file names, compared ignoring case.
    for (const char* own : {kSettingsFile, kHallFile, kFavouritesFile, kWinnableCacheFile})
      if (Lower(name) == Lower(own)) return true;
    return false;
  };
  const auto endingIn = [](const char* tail) {
    // The name must be longer than the four-character ending, so a bare ".lay" or ".tvr" does not
    // match.
    return [tail](const std::string& name) { return name.size() > 4 && EndsWith(Lower(name), tail); };
  };
  int removed = RemoveStaleTemporaries(configDir, profiles);
  // For a portable copy both folders are the same and are searched once.
  if (dataDir != configDir) removed += RemoveStaleTemporaries(dataDir, profiles);
  removed += RemoveStaleTemporaries(dataDir + "Layouts", endingIn(".lay"));
  removed += RemoveStaleTemporaries(dataDir + kSavegameDir, endingIn(".tvr"));
  return removed;
}

void RetireOldTilesets(const std::string& programDir) {
  const fs::path dir = fs::path(programDir) / "Tilesets";
  const char* files[] = {"pai.bmp", "pai256.bmp", "darkpai.bmp", "bluepai.bmp"};
  std::error_code ec;
  for (const char* f : files)
    if (!fs::exists(dir / f, ec)) return;
  fs::create_directories(dir / "Backup", ec);
  // Without the backup folder no file is moved; failed renames below are ignored and leave that
  // file in place.
  if (ec) return;
  for (const char* f : files) fs::rename(dir / f, dir / "Backup" / f, ec);
}

}  // namespace tavoru
