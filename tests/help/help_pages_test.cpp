// Which help page each command opens, and where a page's file is read from.
#include <gtest/gtest.h>

#include "engine/help_pages.h"

namespace tavoru {
namespace {

// HelpPageFor turns each command into an index into kHelpPages. A negative index fails the case at
// once, so the name check never reads outside the table. About and Act::None both land on the page
// named "Help", the same one HelpContents opens.
TEST(HelpPages, EachCommandOpensItsPage) {
  const std::pair<Act, std::string_view> cases[] = {
      {Act::HelpContents, "Help"},  {Act::ViewTiles, "SeeTiles"}, {Act::WhatsNew, "Whatsnew"},
      {Act::Problems, "TabSheet1"}, {Act::About, "Help"},         {Act::None, "Help"},
  };
  for (const auto& [act, name] : cases) {
    const int page = HelpPageFor(act);
    ASSERT_GE(page, 0);
    EXPECT_EQ(kHelpPages[page].name, name) << static_cast<int>(act);
  }
}

// HelpPagePath joins the program directory, "Help/" and whatever file name the lookup returns, so
// the second lambda's translated name replaces the English one. A page with no file (SeeTiles),
// index -1 and an index one past the end of kHelpPages all give an empty path.
TEST(HelpPages, FileNamesGoThroughTheLanguageLookup) {
  const auto english = [](std::string_view s) { return std::string(s); };
  const auto other = [](std::string_view s) { return s == "rules.rtf" ? std::string("regles.rtf") : std::string(s); };
  const int rules = HelpPageNamed("TabSheet2");
  EXPECT_EQ(HelpPagePath("/p/", rules, english), "/p/Help/rules.rtf");
  EXPECT_EQ(HelpPagePath("/p/", rules, other), "/p/Help/regles.rtf");
  EXPECT_EQ(HelpPagePath("/p/", HelpPageNamed("SeeTiles"), english), "");
  EXPECT_EQ(HelpPagePath("/p/", -1, english), "");
  EXPECT_EQ(HelpPagePath("/p/", static_cast<int>(kHelpPages.size()), english), "");
  EXPECT_EQ(HelpPageNamed("Nothing"), -1);
}

// A language file names a file inside "Help/", never a path elsewhere.
TEST(HelpPages, LanguageFilesNameOnlyFilesInsideHelp) {
  // Whatever the lookup returns, only its last component is kept, with slash and backslash both
  // taken as separators. When nothing usable is left (empty, ".", "..", a trailing separator or an
  // embedded NUL), the page's own rules.rtf is used instead. A name that only begins with two dots
  // is kept.
  const std::pair<std::string, std::string> cases[] = {
      {"regles.rtf", "/p/Help/regles.rtf"},
      {"../../../../etc/passwd", "/p/Help/passwd"},
      {"/etc/passwd", "/p/Help/passwd"},
      {"..\\..\\secret.rtf", "/p/Help/secret.rtf"},
      {"Help\\aide.rtf", "/p/Help/aide.rtf"},
      {"sub/dir/", "/p/Help/rules.rtf"},
      {"..", "/p/Help/rules.rtf"},
      {".", "/p/Help/rules.rtf"},
      {"", "/p/Help/rules.rtf"},
      {"a/..", "/p/Help/rules.rtf"},
      {std::string("x\0.rtf", 6), "/p/Help/rules.rtf"},
      {"..hidden.rtf", "/p/Help/..hidden.rtf"},
  };
  const int rules = HelpPageNamed("TabSheet2");
  for (const auto& [given, path] : cases)
    EXPECT_EQ(HelpPagePath("/p/", rules, [&](std::string_view) { return given; }), path) << given;
}

}  // namespace
}  // namespace tavoru
