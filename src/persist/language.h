// Language files: translated window texts by property path and translated
// run-time messages, in the profile format.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/messages.h"

namespace tavoru {

struct LanguageFile {
  int charset = 1;
  // "Window.Component.Property" -> text, in file order; empty texts dropped.
  std::vector<std::pair<std::string, std::string>> translations;
  Messages messages;
};

// Reads a language file; a missing or unreadable file gives an empty one
// (every text then stays English).
LanguageFile ReadLanguageFile(const std::string& path);
// The same from the text of a language file.
LanguageFile ParseLanguageText(std::string_view text);

// Splits "Window.Component.Property" into its three parts (blanks at the
// ends removed); false when the path does not have them.
bool SplitPropertyPath(const std::string& path, std::string& window, std::string& component, std::string& property);

}  // namespace tavoru
