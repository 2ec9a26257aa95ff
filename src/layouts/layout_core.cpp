// Loading and saving layouts on the program core.
#include <filesystem>

#include "base/text.h"
#include "engine/core.h"
#include "layouts/layout_chooser.h"
#include "layouts/layout_file.h"

namespace tavoru {

namespace {
constexpr const char* kWebAddress = "https://tavoru.example.org";

}  // namespace

const char* Core::kLayoutListFull = "The list of layouts is full: no more than 999 layouts can be listed.";

bool Core::CanAddLayout(const std::string& listName) const {
  // True when the name is already listed (it would be replaced) or there is still room below
  // kMaxLayouts.
  for (int k = 1; k <= layoutCount(); ++k)
    if (layoutNames[k] == listName) return true;
  return layoutCount() < kMaxLayouts;
}

bool Core::FinishLayoutLoad(const LayoutMap& map, const std::string& name) {
  board.layoutMap = map;
  layoutName = name;
  layoutLoaded();
  // During start-up only the map and name are stored; no status is shown and no game begins.
  if (startingUp) return true;
  ShowStatus(GetMessage("Layout") + " \u201C" + layoutName + "\u201D " + GetMessage("selected."));
  return BeginGame();
}

bool Core::LoadLay(const std::string& path, bool allowFallback) {
  const LayoutRead r = ReadLayFile(path);
  switch (r.status) {
    case LayoutRead::Status::Ok:
      return FinishLayoutLoad(r.map, r.name);
    case LayoutRead::Status::IoError:
    case LayoutRead::Status::BadData:
      // Read and data errors are reported and stop there; only an unknown header falls through to
      // the warning and the fallback.
      host.messageBox(r.error, "Tavoru", MsgButtons::Ok, MsgIcon::Error);
      return false;
    case LayoutRead::Status::UnknownHeader:
      break;
  }
  host.messageBox(GetMessage("You are trying to play a layout intended for use with") + " " + r.header + "\n" +
                      GetMessage("Please upgrade Tavoru at") + " " + kWebAddress,
                  "Tavoru", MsgButtons::Ok, MsgIcon::Warning);
  // The fallback is tried once: a damaged "Traditional" must not send us
  // round in circles.
  if (!allowFallback) return false;
  // "Traditional" gets number 1 when it is not listed; if it is listed more than once, the last
  // match wins.
  int number = 1;
  for (int k = 1; k <= layoutCount(); ++k)
    if (layoutNames[k] == "Traditional") number = k;
  boardNumber = number;
  layoutFile = LayoutPath("Traditional.lay");
  // The recursive call passes false, so at most one extra load is tried.
  return LoadLay(layoutFile, false);
}

std::string Core::LayoutPath(const std::string& fileName) const {
  const std::string own = LayoutsDir() + fileName;
  std::error_code ec;
  // The data directory's layouts folder is used when it is the program directory or already holds
  // the file; otherwise the program's own Layouts folder is used.
  if (DataDir() == programDir || std::filesystem::exists(own, ec)) return own;
  return programDir + "Layouts/" + fileName;
}

std::string Core::ListedFileName(const std::string& listName) {
  return IsShpName(listName) ? listName : listName + ".lay";
}

std::string Core::ListedLayoutPath(const std::string& listName) const {
  if (IsShpName(listName)) {
    // For a ".shp" list name, an edited "name.shp.lay" copy takes precedence when it exists.
    const std::string edited = LayoutPath(listName + ".lay");
    std::error_code ec;
    if (std::filesystem::is_regular_file(edited, ec)) return edited;
  }
  return LayoutPath(ListedFileName(listName));
}

bool Core::RunLayout(const std::string& path) { return LoadLay(path, true); }

bool Core::RunShpLayout(const std::string& path) {
  const LayoutRead r = ReadShpFile(path);
  if (!r.ok()) {
    // A partly read file would deal a board the layout never had.
    host.messageBox(r.error, "Tavoru", MsgButtons::Ok, MsgIcon::Error);
    return false;
  }
  // A ".shp" layout takes its path as its layout name.
  return FinishLayoutLoad(r.map, path);
}

void Core::LoadlayoutClick(int number) {
  if (number < 1 || number > layoutCount()) return;
  const std::string& name = layoutNames[number];
  // The number is recorded before the load, so it is set even when the load fails.
  boardNumber = number;
  checkedLayout = number;
  layoutFile = ListedLayoutPath(name);
  // Chosen by the resolved path, so an edited ".shp.lay" copy loads through RunLayout.
  if (IsShpName(layoutFile))
    RunShpLayout(layoutFile);
  else
    RunLayout(layoutFile);
}

bool Core::SaveLayout() {
  namespace fs = std::filesystem;
  if (layoutFile.empty()) {
    const auto chosen = host.askSaveFile({GetMessage("Please choose a name for your layout file"),
                                          GetMessage("LAY Layout files") + " (*.lay)|*.lay", LayoutsDir()});
    if (!chosen) {
      // When the dialog is cancelled, layoutFile is set to "Cancelled" and nothing is written.
      layoutFile = "Cancelled";
      return false;
    }
    std::error_code ec;
    if (fs::exists(*chosen, ec)) {
      const MsgAnswer a =
          host.messageBox(GetMessage("This file already exists. Do you want to erase") + " " + *chosen + " ?",
                          GetMessage("Please confirm"), MsgButtons::YesNo, MsgIcon::Question);
      if (a != MsgAnswer::Yes) {
        layoutFile = "Cancelled";
        return false;
      }
    }
    layoutFile = *chosen;
  }
  if (layoutFile.empty() || layoutFile == "Temporary") {
    layoutFile = LayoutsDir() + "Temporary";
    host.messageBox(GetMessage("Layout saved as \"Temporary.lay\". Click on \"Edit layout\" to call the layout editor "
                               "and save it under a definitive name."),
                    "Tavoru", MsgButtons::Ok, MsgIcon::Information);
  }
  // Only the file name counts: a directory such as "my.layouts" must not
  // stand in for the extension.
  if (FileNameOf(layoutFile).find(".lay") == std::string::npos) layoutFile += ".lay";
  const std::string file = FileNameOf(layoutFile);
  // Drops the last four characters, taken to be ".lay": "Pyramid.lay" gives "Pyramid".
  const std::string listName = file.size() >= 4 ? file.substr(0, file.size() - 4) : file;
  int listed = 0;
  for (int k = 1; k <= layoutCount(); ++k)
    if (layoutNames[k] == listName) listed = k;
  // Only a new name is refused on a full list; a name already listed can still be rewritten.
  if (listed == 0 && layoutCount() >= kMaxLayoutList) {
    host.messageBox(GetMessage("The list of layouts is full (999 layouts). Please remove a layout from the Layouts "
                               "folder before you add a new one."),
                    "Tavoru", MsgButtons::Ok, MsgIcon::Warning);
    return false;
  }
  std::string error;
  if (!WriteLayFile(layoutFile, board.layoutMap, layoutName, error)) {
    host.messageBox(error, "Tavoru", MsgButtons::Ok, MsgIcon::Error);
    return false;
  }
  IM(Mode::None);
  // A layout already in the list becomes the current one instead of being added again.
  if (listed != 0) {
    boardNumber = listed;
    checkedLayout = listed;
    layoutListChanged();  // the check mark moves to it
    return true;
  }
  // A new name is appended and made current.
  ListLayout(listName, true);
  return true;
}

int Core::ListLayout(const std::string& listName, bool makeCurrent) {
  for (int k = 1; k <= layoutCount(); ++k)
    if (layoutNames[k] == listName) return k;
  if (layoutCount() >= kMaxLayoutList) return 0;
  // An empty list first gets the index-0 placeholder, so layout numbers start at 1.
  if (layoutNames.empty()) layoutNames.push_back("");
  layoutNames.push_back(listName);
  if (makeCurrent) {
    boardNumber = layoutCount();
    checkedLayout = boardNumber;
  }
  // Both hooks run only when an entry is actually added, never for a name already listed or a full
  // list.
  newLayoutRegistered(listName);
  layoutListChanged();
  return layoutCount();
}

}  // namespace tavoru
