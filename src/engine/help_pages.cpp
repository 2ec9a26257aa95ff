/*
 * Finds help pages by tab name, maps help commands to their pages, and keeps only the last path
 * component of a help file name that a language file gives.
 */
#include "engine/help_pages.h"

namespace tavoru {

int HelpPageNamed(std::string_view name) {
  for (std::size_t i = 0; i < kHelpPages.size(); ++i)
    if (kHelpPages[i].name == name) return static_cast<int>(i);
  return -1;
}

std::string HelpFileName(std::string_view given, std::string_view own) {
  const size_t cut = given.find_last_of("/\\");
  std::string_view name = cut == std::string_view::npos ? given : given.substr(cut + 1);
  // Example: "../x.rtf" keeps "x.rtf", while "a/.." leaves "..", which falls back to own.
  if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string_view::npos) name = own;
  return std::string(name);
}

int HelpPageFor(Act sender) {
  switch (sender) {
    case Act::ViewTiles: return HelpPageNamed("SeeTiles");
    case Act::WhatsNew: return HelpPageNamed("Whatsnew");
    case Act::Problems: return HelpPageNamed("TabSheet1");
    default: return HelpPageNamed("Help");
  }
}

}  // namespace tavoru
