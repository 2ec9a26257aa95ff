/*
 * Turns profile-format text into a LanguageFile: read from a path or from given text, both go
 * through the same conversion from a ProfileFile. Translations keep their file order, and blank
 * ones are skipped. Every Messages key except the charset becomes a message.
 */
#include "persist/language.h"

#include "persist/profile.h"

namespace tavoru {

namespace {
std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  const size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

LanguageFile FromProfile(const ProfileFile& file) {
  LanguageFile lang;
  lang.charset = file.readInt("Messages", "LanguageCharset", 1);
  for (const std::string& key : file.keys("Translations")) {
    const std::string text = file.readString("Translations", key, "");
    // A value of only blanks or tabs counts as missing, so that window text keeps its English
    // default.
    if (!Trim(text).empty()) lang.translations.emplace_back(key, text);
  }
  for (const std::string& key : file.keys("Messages"))
    if (!SameName(key, "LanguageCharset")) lang.messages.set(key, file.readString("Messages", key, key));
  return lang;
}
}  // namespace

LanguageFile ReadLanguageFile(const std::string& path) { return FromProfile(ProfileFile(path)); }

LanguageFile ParseLanguageText(std::string_view text) {
  ProfileFile file;
  file.loadText(text);
  return FromProfile(file);
}

bool SplitPropertyPath(const std::string& path, std::string& window, std::string& component, std::string& property) {
  const std::string p = Trim(path);
  const size_t a = p.find('.');
  if (a == std::string::npos) return false;
  const size_t b = p.rfind('.');
  window = Trim(p.substr(0, a));
  property = Trim(p.substr(b + 1));
  // When there is only one dot, b equals a and the component is empty, so "Main.Caption" fails.
  // For "Main.Panel.Label.Caption" the component is everything between the outer dots:
  // "Panel.Label".
  component = b > a ? Trim(p.substr(a + 1, b - a - 1)) : std::string();
  return !window.empty() && !component.empty() && !property.empty();
}

}  // namespace tavoru
