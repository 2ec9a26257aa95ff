#include "engine/help_pages.h"

namespace tavoru {

int HelpPageNamed(std::string_view name) {
  for (std::size_t i = 0; i < kHelpPages.size(); ++i)
    if (kHelpPages[i].name == name) return static_cast<int>(i);
  return -1;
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
