// The pages of the help viewer, in the order of its tabs, and which page
// each help command opens.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/commands.h"

namespace tavoru {

struct HelpPage {
  std::string_view name;     // component name of the tab
  std::string_view caption;  // English caption
  std::string_view file;     // rich-text file under "Help/", empty for the tile sheet
};

inline constexpr std::array<HelpPage, 8> kHelpPages = {{
    {"Help", "Help", "tavoru.rtf"},
    {"Misc", "Misc.", "misc.rtf"},
    {"Whatsnew", "What's New", "whatsnew.rtf"},
    {"TabSheet3", "What's Old", "whatsold.rtf"},
    {"TabSheet2", "Game Rules", "rules.rtf"},
    {"SeeTiles", "View Tileset", ""},
    {"MenuItems", "Menu Items", "menu.rtf"},
    {"TabSheet1", "Troubleshooting FAQ", "trouble.rtf"},
}};

// Index into kHelpPages of the page a command opens: "View Tileset" the tile
// sheet, "What's New" and "Problems ?" their pages, every other the first.
int HelpPageFor(Act sender);

// Index of the page of that component name, or -1.
int HelpPageNamed(std::string_view name);

// The file of a rich-text page: its name as the language file gives it
// (translate is the language lookup), under programDir's "Help/"; empty for
// the tile sheet or an index out of range.  A language file names a file,
// never a path: only the part after the last '/' or '\\' is used, so no
// name reaches outside "Help/" (and "", "." or ".." mean the page's own file).
std::string HelpFileName(std::string_view given, std::string_view own);

template <class Translate>
std::string HelpPagePath(const std::string& programDir, int page, Translate translate) {
  if (page < 0 || page >= static_cast<int>(kHelpPages.size()) || kHelpPages[page].file.empty()) return {};
  return programDir + "Help/" + HelpFileName(std::string(translate(kHelpPages[page].file)), kHelpPages[page].file);
}

}  // namespace tavoru
