// The language files: their format, their keys against keys.txt, and the few
// rules a translation must keep so that the program can use it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "persist/profile.h"
#include "texts_content/text_files.h"

namespace fs = std::filesystem;
using namespace texts_test;

namespace {

// Every check reads the source copies here. kProgramDir is the build output, used only for
// installed copies and help pages.
const fs::path kSourceDir = fs::path(TAVORU_SOURCE_DIR) / "content" / "languages";
const fs::path kProgramDir = TAVORU_PROGRAM_DIR;
const std::vector<std::string> kLanguages = {"english", "french", "german"};
// A Translations key whose part before the first dot is not one of these names is reported as an
// unknown window.
const std::set<std::string> kWindows = {"Tavoru",         "HallWindow", "GameOverForm", "RandomWindow",
                                        "ChooseLayout",   "ExtendedChoose", "HelpForm", "AboutBox"};

// keys.txt by section, in file order. '#' lines and blank lines are notes.
std::map<std::string, std::vector<std::string>> readKeyList(std::vector<std::string>& problems) {
  // The map orders sections by name, so Messages comes before Translations when iterating. Only
  // the key lists inside each section keep file order.
  std::map<std::string, std::vector<std::string>> keys;
  std::istringstream in(readBytes(kSourceDir / "keys.txt"));
  std::string line, section;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // Stripping the CR lets a keys.txt with CR LF endings give the same keys. Without it, every
    // key would end in '\r' and match nothing.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    // A line "[]" gives an empty section name, so the keys after it are reported as coming before
    // any section. A '[' line without ']' is taken as a key.
    if (line.front() == '[' && line.back() == ']') {
      section = line.substr(1, line.size() - 2);
      continue;
    }
    // Keys are not trimmed, and duplicates are kept, so IsWellFormed can still find them.
    if (section.empty())
      problems.push_back("keys.txt line " + std::to_string(number) + ": key before any section");
    else
      keys[section].push_back(line);
  }
  // The map may lack a section, and callers that use operator[] then get an empty list.
  return keys;
}

// Puts each problem on its own indented line, so an empty list gives an empty message.
std::string describe(const std::vector<std::string>& problems) {
  std::string text;
  for (const auto& p : problems) text += "\n  " + p;
  return text;
}

// Parse problems are left unread here, because FollowsTheProfileFormat reports them. A missing
// file reads as no bytes and gives an empty profile.
Profile loadLanguage(const std::string& language) {
  return parseProfile(readBytes(kSourceDir / (language + ".txt")));
}

// Matches case-insensitively and takes the first match. A missing section or key returns empty,
// the same as an empty value, which FollowsTheProfileFormat rejects.
std::string valueOf(const Profile& profile, const std::string& section, const std::string& key) {
  auto it = profile.sections.find(section);
  if (it == profile.sections.end()) return {};
  for (const Entry& e : it->second)
    if (lowered(e.key) == lowered(key)) return e.value;
  return {};
}

// Each TEST_P runs once per name in kLanguages, through the instantiation below.
class LanguageFile : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST(LanguageKeyList, IsWellFormed) {
  std::vector<std::string> problems;
  auto keys = readKeyList(problems);
  // ASSERT stops here, because the checks below rely on both sections being present.
  ASSERT_EQ(keys.size(), 2u) << "keys.txt must have exactly the sections Translations and Messages";
  ASSERT_TRUE(keys.count("Translations") && keys.count("Messages"));
  for (const auto& [section, list] : keys) {
    std::set<std::string> seen;
    for (const auto& key : list) {
      // The program matches keys without regard to case, so two keys that
      // differ only in case would shadow each other.
      if (!seen.insert(lowered(key)).second) problems.push_back(section + ": duplicate key " + key);
      if (hasEdgeBlanks(key)) problems.push_back(section + ": blanks at the ends of '" + key + "'");
      if (key.find('=') != std::string::npos) problems.push_back(section + ": '=' inside key " + key);
      // front() is always valid, since readKeyList skips empty lines.
      if (key.front() == '[' || key.front() == ';') problems.push_back(section + ": key reads as header or note: " + key);
    }
  }
  // For example, "HallWindow.Ok.Caption" has its first dot at 10 and its last at 13, giving window
  // HallWindow and property Caption. "HallWindow.Caption" fails because first == last, and
  // "HallWindow..Caption" fails because first + 1 == last.
  for (const auto& path : keys["Translations"]) {
    std::size_t first = path.find('.'), last = path.rfind('.');
    std::string window = path.substr(0, first);
    std::string property = last == std::string::npos ? "" : path.substr(last + 1);
    if (first == std::string::npos || first == last || first + 1 == last)
      problems.push_back("not window.component.property: " + path);
    else if (!kWindows.count(window))
      problems.push_back("unknown window in " + path);
    else if (property != "Caption" && property != "Hint")
      problems.push_back("untranslatable property in " + path);
  }
  // All problems are gathered first so that one run shows every fault.
  EXPECT_TRUE(problems.empty()) << describe(problems);
}

TEST_P(LanguageFile, FollowsTheProfileFormat) {
  // The raw bytes are read here, not through loadLanguage, so the encoding and BOM checks see the
  // file exactly as stored.
  const std::string bytes = readBytes(kSourceDir / (GetParam() + ".txt"));
  ASSERT_FALSE(bytes.empty()) << GetParam() << ".txt is missing or empty";
  EXPECT_TRUE(isUtf8(bytes)) << "not UTF-8";
  // rfind with position 0 returns 0 only when the bytes start with the mark.
  EXPECT_NE(bytes.rfind("\xEF\xBB\xBF", 0), 0u) << "a byte order mark would glue itself to the first header";
  Profile profile = parseProfile(bytes);
  // Starts from the parser's own complaints, such as wrong line ends, broken headers or lines
  // without '='.
  std::vector<std::string> problems = profile.problems;
  // This also rejects extra sections, repeated sections and the reverse order.
  EXPECT_EQ(profile.sectionOrder, (std::vector<std::string>{"Translations", "Messages"}));
  for (const auto& [section, entries] : profile.sections) {
    std::map<std::string, int> seen;
    for (const Entry& e : entries) {
      const std::string where = "line " + std::to_string(e.line) + ": ";
      if (e.key.empty()) problems.push_back(where + "empty key");
      auto [it, fresh] = seen.emplace(lowered(e.key), e.line);
      if (!fresh) problems.push_back(where + "key repeats line " + std::to_string(it->second) + ": " + e.key);
      if (e.value.empty()) problems.push_back(where + "empty value for " + e.key);
      // A profile reader trims both sides, so edge blanks would silently vanish.
      if (hasEdgeBlanks(e.key) || hasEdgeBlanks(e.value)) problems.push_back(where + "blanks at the ends of " + e.key);
    }
  }
  EXPECT_TRUE(problems.empty()) << GetParam() << ".txt:" << describe(problems);
}

// Keys are compared here with exact case. A key written with other capitals shows up both as
// missing and as not in keys.txt.
TEST_P(LanguageFile, HoldsExactlyTheListedKeys) {
  std::vector<std::string> problems;
  auto expected = readKeyList(problems);
  Profile profile = loadLanguage(GetParam());
  for (const std::string section : {"Translations", "Messages"}) {
    std::set<std::string> want, have;
    for (const auto& key : expected[section]) want.insert(key);
    // operator[] inserts an empty section when the file lacks one, so every listed key of that
    // section is then reported missing.
    for (const Entry& e : profile.sections[section]) have.insert(e.key);
    for (const auto& key : want)
      if (!have.count(key)) problems.push_back("[" + section + "] missing: " + key);
    for (const auto& key : have)
      if (!want.count(key)) problems.push_back("[" + section + "] not in keys.txt: " + key);
  }
  EXPECT_TRUE(problems.empty()) << GetParam() << ".txt:" << describe(problems);
}

TEST_P(LanguageFile, KeepsAccessKeysAndCharsetUsable) {
  Profile profile = loadLanguage(GetParam());
  std::vector<std::string> problems;
  for (const Entry& e : profile.sections["Translations"]) {
    // "&&" is a literal ampersand; more than one marker makes the access key ambiguous.
    int markers = 0;
    // Each "&&" pair is skipped as a whole. In "Save && &Quit" the pair is skipped, and only the
    // '&' before Q counts as a marker.
    for (std::size_t i = 0; i < e.value.size(); ++i) {
      if (e.value[i] != '&') continue;
      if (i + 1 < e.value.size() && e.value[i + 1] == '&') { ++i; continue; }
      // A trailing '&' is both reported and counted as a marker.
      if (i + 1 == e.value.size()) problems.push_back("'&' at the end of " + e.key);
      ++markers;
    }
    if (markers > 1) problems.push_back("several access keys in " + e.key + "=" + e.value);
  }
  const std::string charset = valueOf(profile, "Messages", "LanguageCharset");
  // Accepts one to three decimal digits, such as "0" or "204". An empty value, "-1" or "1251"
  // fails.
  if (charset.empty() || charset.find_first_not_of("0123456789") != std::string::npos || charset.size() > 3)
    problems.push_back("LanguageCharset is not a small decimal number: '" + charset + "'");
  EXPECT_TRUE(problems.empty()) << GetParam() << ".txt:" << describe(problems);
}

TEST_P(LanguageFile, NamesHelpPagesThatExist) {
  Profile profile = loadLanguage(GetParam());
  int pages = 0;
  for (const Entry& e : profile.sections["Messages"]) {
    // Only keys ending exactly in ".rtf", in lower case, count. Their value names a file under
    // Help in the program directory.
    if (e.key.size() < 4 || e.key.compare(e.key.size() - 4, 4, ".rtf") != 0) continue;
    ++pages;
    EXPECT_TRUE(fs::is_regular_file(kProgramDir / "Help" / e.value))
        << GetParam() << ".txt sends " << e.key << " to Help/" << e.value << ", which the build does not make";
  }
  // Each language file must name seven help pages, so adding or removing a page means changing
  // this count.
  EXPECT_EQ(pages, 7);
}

TEST_P(LanguageFile, IsInstalledUnchanged) {
  const fs::path installed = kProgramDir / "Languages" / (GetParam() + ".txt");
  // ASSERT stops here, since a missing file would read as empty bytes and give a misleading
  // difference.
  ASSERT_TRUE(fs::is_regular_file(installed)) << installed;
  // The comparison is byte for byte, so different line endings also fail.
  EXPECT_TRUE(readBytes(installed) == readBytes(kSourceDir / (GetParam() + ".txt")))
      << installed << " differs from its source";
}

// The program reads language files with the same profile reader as its
// settings: every listed key must come back through it with the text written.
TEST_P(LanguageFile, ReadsBackThroughTheProgramsProfileReader) {
  std::vector<std::string> problems;
  auto keys = readKeyList(problems);
  Profile ours = loadLanguage(GetParam());
  // Each listed key is looked up both ways. A key the program's reader cannot find is reported,
  // and otherwise its string must equal what parseProfile stored.
  tavoru::ProfileFile reader((kSourceDir / (GetParam() + ".txt")).string());
  for (const auto& [section, list] : keys)
    for (const auto& key : list) {
      // If the file lacks the key, expected is empty.
      const std::string expected = valueOf(ours, section, key);
      if (!reader.has(section, key))
        problems.push_back("[" + section + "] " + key + ": not found by the reader");
      else if (reader.readString(section, key, "") != expected)
        problems.push_back("[" + section + "] " + key + ": reads as '" + reader.readString(section, key, "") + "'");
    }
  EXPECT_TRUE(problems.empty()) << GetParam() << ".txt:" << describe(problems);
}

// The name generator makes test names end in the language, such as "/french", instead of an index.
INSTANTIATE_TEST_SUITE_P(Languages, LanguageFile, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return info.param; });

// English is the program's own language: a message's key is the text the
// program composes, so the English value must be that very text, or switching
// to English would change what the program says.
TEST(EnglishLanguageFile, MessagesAreTheirOwnText) {
  Profile profile = loadLanguage("english");
  std::vector<std::string> problems;
  for (const Entry& e : profile.sections["Messages"])
    if (e.key != "LanguageCharset" && e.value != e.key) problems.push_back(e.key + " -> " + e.value);
  EXPECT_TRUE(problems.empty()) << describe(problems);
}

// A translation that only copies the English text is no translation: most
// texts must differ. Names of games and files may stay.
TEST(TranslatedLanguageFiles, AreActuallyTranslated) {
  Profile english = loadLanguage("english");
  for (const std::string language : {"french", "german"}) {
    Profile translated = loadLanguage(language);
    int same = 0, total = 0;
    // total counts the English entries of both sections. A key missing from the translation reads
    // as empty and so counts as translated, unless its English value is empty too.
    for (const std::string section : {"Translations", "Messages"})
      for (const Entry& e : english.sections[section]) {
        ++total;
        if (valueOf(translated, section, e.key) == e.value) ++same;
      }
    // Fewer than a fifth may match. With 200 texts, 39 identical passes (195 < 200), while 40
    // fails (200 is not below 200).
    EXPECT_LT(same * 5, total) << language << ".txt leaves " << same << " of " << total << " texts in English";
  }
}
