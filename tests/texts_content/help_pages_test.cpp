// The help pages as the build writes them into the program directory: valid
// RTF that any reader takes, and the content the help viewer promises.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "texts_content/text_files.h"

namespace fs = std::filesystem;
using namespace texts_test;

namespace {

// Pages are read from the build's program directory rather than the source tree, so these tests
// check what the build actually installed.
const fs::path kHelpDir = fs::path(TAVORU_PROGRAM_DIR) / "Help";
// Each name becomes one instance of every HelpPage test, and also that instance's test name, so
// names may only hold characters gtest accepts in a test name.
const std::vector<std::string> kPages = {"tavoru", "misc", "whatsnew", "whatsold", "rules", "menu", "trouble"};

// The control words a page may use. A misspelt word is skipped silently by
// readers, so the text would lose its formatting without anyone noticing.
const std::set<std::string> kKnownWords = {
    "rtf",  "ansi",  "ansicpg", "deff", "uc",     "deflang", "fonttbl", "f",     "fswiss", "fmodern", "froman",
    "fcharset", "colortbl", "red", "green", "blue", "viewkind", "pard", "plain", "par", "line", "tab",
    "b",    "i",     "ul",      "ulnone", "fs",   "cf",      "sa",      "sb",    "keepn", "fi",      "li",
    "ri",   "tx",    "qc",      "ql",   "bullet", "endash",  "emdash",  "lquote", "rquote", "ldblquote",
    "rdblquote", "u", "info",   "title"};
// A group whose first control word is in this set is a destination: its own text and the text of
// every group nested in it are left out of the report text.
const std::set<std::string> kDestinations = {"fonttbl", "colortbl", "info", "stylesheet"};

// Result of one checkRtf pass. A page passes only when problems is empty; the other fields feed
// the content checks.
struct RtfReport {
  std::vector<std::string> problems;
  std::string text;  // what a reader shows, blanks collapsed
  std::set<int> fonts;
  int colours = 0;
  int headingSize = 0;  // largest \fs met together with bold
  int bullets = 0;
};

// Any code from 0x80 up becomes "~", so \'e9 contributes "~" to the text.
std::string decodeCp1252(int code) {
  if (code < 0x80) return std::string(1, static_cast<char>(code));
  return "~";  // outside ASCII: enough for the checks below
}

// Walks the bytes once, keeping a stack of open groups. Each fault is recorded with its byte
// offset. Faults that leave the group structure unclear stop the scan; the others let it go on.
// Font and colour references are only checked after the scan, once both tables are known.
RtfReport checkRtf(const std::string& rtf) {
  RtfReport r;
  auto problem = [&](std::size_t at, const std::string& what) {
    r.problems.push_back("byte " + std::to_string(at) + ": " + what);
  };
  // rfind with position 0 is a "starts with" test. It needs the 1 after \rtf, so "{\rtf x" fails.
  if (rtf.rfind("{\\rtf1", 0) != 0) problem(0, "does not start with {\\rtf1");

  // skip is copied from the enclosing group when the group opens, so hiding a destination also
  // hides everything nested inside it.
  struct Group {
    bool skip;
    std::string destination;
  };
  std::vector<Group> groups;
  std::vector<std::pair<std::size_t, int>> fontRefs, colourRefs;
  bool fontTable = false, colourTable = false, bold = false, closed = false;
  int size = 0;
  std::string text;
  // Set by '{' and cleared by the first following token, so only a control word standing first in
  // a group can name a destination.
  bool groupStart = false;

  auto emit = [&](const std::string& s) {
    if (!groups.empty() && !groups.back().skip) text += s;
  };

  for (std::size_t i = 0; i < rtf.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(rtf[i]);
    // Once the outermost group has closed, only whitespace may follow.
    if (closed) {
      if (!std::isspace(c)) {
        problem(i, "text after the document group ends");
        break;
      }
      continue;
    }
    if (c == '{') {
      bool skip = !groups.empty() && groups.back().skip;
      groups.push_back({skip, ""});
      groupStart = true;
      continue;
    }
    if (c == '}') {
      if (groups.empty()) {
        problem(i, "'}' without '{'");
        break;
      }
      groups.pop_back();
      // Popping the last group closes the document.
      if (groups.empty()) closed = true;
      groupStart = false;
      continue;
    }
    if (groups.empty()) {
      problem(i, "text outside the document group");
      break;
    }
    // Line breaks in the file are layout only; readers neither show them nor treat them as text.
    if (c == '\r' || c == '\n') continue;
    if (c >= 0x80) {
      problem(i, "raw byte above 127; write \\'xx or \\uN? instead");
      continue;
    }
    if (c < 0x20 && c != '\t') {
      problem(i, "control character " + std::to_string(c));
      continue;
    }
    if (c != '\\') {
      emit(std::string(1, static_cast<char>(c)));
      groupStart = false;
      continue;
    }
    // A control word, a control symbol or an escape.
    if (i + 1 >= rtf.size()) {
      problem(i, "backslash at the end");
      break;
    }
    char next = rtf[i + 1];
    // A control word is a run of lowercase letters, then an optional number that may be negative,
    // then an optional single space that belongs to the word.
    if (std::islower(static_cast<unsigned char>(next))) {
      std::size_t j = i + 1;
      while (j < rtf.size() && std::islower(static_cast<unsigned char>(rtf[j]))) ++j;
      std::string word = rtf.substr(i + 1, j - i - 1);
      std::string digits;
      if (j < rtf.size() && (rtf[j] == '-' || std::isdigit(static_cast<unsigned char>(rtf[j])))) {
        std::size_t k = j + 1;
        while (k < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[k]))) ++k;
        digits = rtf.substr(j, k - j);
        j = k;
        if (digits == "-") problem(i, "'-' without digits after \\" + word);
      }
      if (j < rtf.size() && rtf[j] == ' ') ++j;
      if (!kKnownWords.count(word)) problem(i, "unknown control word \\" + word);
      // With no number the parameter is -1, so a bare \f refers to font -1 and is reported as
      // missing from the table.
      const int param = digits.empty() || digits == "-" ? -1 : std::stoi(digits);
      Group& g = groups.back();
      if (groupStart && kDestinations.count(word)) {
        g.destination = word;
        g.skip = true;
      }
      groupStart = false;
      if (word == "fonttbl") fontTable = true;
      if (word == "colortbl") colourTable = true;
      if (word == "f") {
        bool inFontTable = false;
        // Any enclosing group counts. In kHeader, \f0 sits in a group inside the fonttbl group and
        // still defines font 0.
        for (const Group& outer : groups) inFontTable = inFontTable || outer.destination == "fonttbl";
        if (inFontTable)
          r.fonts.insert(param);
        else
          fontRefs.emplace_back(i, param);
      }
      if (word == "cf") colourRefs.emplace_back(i, param);
      // \b and \b1 turn bold on, \b0 turns it off.
      if (word == "b") bold = digits != "0";
      if (word == "plain") {
        bold = false;
        // \plain also resets the size to 24; \fs is measured in half-points.
        size = 24;
      }
      if (word == "fs") size = param;
      if (word == "par" || word == "line") emit("\n");
      if (word == "tab") emit(" ");
      if (word == "bullet") {
        emit("*");
        ++r.bullets;
      }
      if (word == "u") {
        if (digits.empty()) problem(i, "\\u without a number");
        // With \uc1 one fallback character follows for readers without Unicode.
        if (j >= rtf.size() || rtf[j] == '{' || rtf[j] == '}' || rtf[j] == '\\')
          problem(i, "\\u" + digits + " lacks its fallback character");
        else
          ++j;
        emit("~");
      }
      // This runs after every control word, so "\fs32\b" records a heading size of 32.
      if (bold && size > r.headingSize) r.headingSize = size;
      // The loop's own ++i then lands on j, the first byte after the word.
      i = j - 1;
      continue;
    }
    groupStart = false;
    // \'xx takes four bytes: the backslash, the quote and two hex digits.
    if (next == '\'') {
      if (i + 3 >= rtf.size() || !std::isxdigit(static_cast<unsigned char>(rtf[i + 2])) ||
          !std::isxdigit(static_cast<unsigned char>(rtf[i + 3]))) {
        problem(i, "\\' needs two hexadecimal digits");
        // After a bad \' only the backslash and the quote are skipped, and the digits are then
        // read as text.
        i += 1;
        continue;
      }
      emit(decodeCp1252(std::stoi(rtf.substr(i + 2, 2), nullptr, 16)));
      i += 3;
      continue;
    }
    if (std::string("\\{}").find(next) != std::string::npos) {
      emit(std::string(1, next));
    } else if (next == '~') {
      emit(" ");
    } else if (next == '_') {
      emit("-");
    } else if (next == '*') {
      // \* turns the current group into an ignorable destination, whatever comes next.
      groups.back().skip = true;
    } else if (next == '\r' || next == '\n') {
      emit("\n");
    } else if (next != '-' && next != ':' && next != '|') {
      problem(i, std::string("unknown control symbol \\") + next);
    }
    // Skips the symbol character; the loop then moves past it.
    i += 1;
  }
  if (!closed) problem(rtf.size(), "the document group is not closed");
  if (!fontTable) problem(0, "no font table");
  if (!colourTable) problem(0, "no colour table");

  // Colours are counted by the semicolons of the colour table.
  std::size_t table = rtf.find("{\\colortbl");
  // The count runs over the raw bytes up to the first '}'. kHeader's
  // "{\colortbl;\red0\green0\blue0;}" has two semicolons, so only \cf0 and \cf1 are valid.
  if (table != std::string::npos) {
    std::size_t end = rtf.find('}', table);
    for (std::size_t k = table; k < end && k < rtf.size(); ++k) r.colours += rtf[k] == ';';
  }
  for (auto [at, font] : fontRefs)
    if (!r.fonts.count(font)) problem(at, "font " + std::to_string(font) + " is not in the font table");
  for (auto [at, colour] : colourRefs)
    if (colour < 0 || colour >= r.colours) problem(at, "colour " + std::to_string(colour) + " is not in the colour table");

  // Any run of whitespace becomes one space and leading whitespace is dropped. A trailing \par
  // therefore leaves a single trailing space.
  for (char ch : text) {
    bool blank = std::isspace(static_cast<unsigned char>(ch));
    if (blank && (r.text.empty() || r.text.back() == ' ')) continue;
    r.text += blank ? ' ' : ch;
  }
  return r;
}

// Only the first 20 messages are shown, each on its own indented line, to keep failure output
// readable.
std::string describe(const std::vector<std::string>& problems) {
  std::string text;
  for (std::size_t i = 0; i < problems.size() && i < 20; ++i) text += "\n  " + problems[i];
  return text;
}

// A minimal valid prologue with font 0 and colour entries 0 and 1. The document group is left open
// so each case can append its body and the closing brace.
const std::string kHeader =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red0\\green0\\blue0;}";

class HelpPage : public ::testing::TestWithParam<std::string> {
 protected:
  // The file's contents as bytes. An empty result is reported by IsWellFormedRtf as a missing or
  // empty page.
  std::string rtf() const { return readBytes(kHelpDir / (GetParam() + ".rtf")); }
};

}  // namespace

// The checker has to fail on the faults it is there for, or a pass means nothing.
TEST(RtfChecker, FindsTheFaultsItLooksFor) {
  // A case is either valid, when fault is empty, or must produce a problem containing fault.
  struct Case {
    const char* name;
    std::string rtf;
    const char* fault;  // part of the expected message, or "" when valid
  };
  const std::vector<Case> cases = {
      {"valid", kHeader + "\\pard\\f0\\cf1\\fs32\\b Title\\b0\\par caf\\'e9 \\u8364? \\{x\\}\\par}", ""},
      {"unbalanced", kHeader + "\\pard{\\b x\\par}", "not closed"},
      {"extra close", kHeader + "\\par}}", "after the document group"},
      {"after end", kHeader + "\\par} x", "after the document group"},
      {"misspelt word", kHeader + "\\bulet x\\par}", "unknown control word"},
      {"raw latin-1", kHeader + "caf\xE9\\par}", "raw byte"},
      {"raw utf-8", kHeader + "caf\xC3\xA9\\par}", "raw byte"},
      {"bad hex", kHeader + "caf\\'g9\\par}", "hexadecimal"},
      {"no fallback", kHeader + "\\u8364\\par}", "fallback"},
      {"unknown font", kHeader + "\\f3 x\\par}", "font 3"},
      {"unknown colour", kHeader + "\\cf2 x\\par}", "colour 2"},
      {"no tables", "{\\rtf1\\ansi x\\par}", "no font table"},
      {"not rtf", "{\\rtf x\\par}", "{\\rtf1"},
  };
  // A faulty case only needs its expected message among the problems; other messages may appear
  // alongside it.
  for (const Case& c : cases) {
    RtfReport report = checkRtf(c.rtf);
    if (std::string(c.fault).empty()) {
      EXPECT_TRUE(report.problems.empty()) << c.name << describe(report.problems);
      EXPECT_EQ(report.text, "Title caf~ ~ {x} ") << c.name;
      continue;
    }
    bool found = false;
    for (const auto& p : report.problems) found = found || p.find(c.fault) != std::string::npos;
    EXPECT_TRUE(found) << c.name << ": expected '" << c.fault << "', got" << describe(report.problems);
  }
}

TEST_P(HelpPage, IsWellFormedRtf) {
  const std::string bytes = rtf();
  ASSERT_FALSE(bytes.empty()) << kHelpDir / (GetParam() + ".rtf") << " is missing or empty";
  RtfReport report = checkRtf(bytes);
  EXPECT_TRUE(report.problems.empty()) << GetParam() << ".rtf:" << describe(report.problems);
}

TEST_P(HelpPage, HasHeadingsListsAndRealText) {
  RtfReport report = checkRtf(rtf());
  // Size is in half-points, so a heading needs bold text above \fs20.
  EXPECT_GT(report.headingSize, 20) << "no bold heading larger than the body text";
  EXPECT_GT(report.bullets, 0) << "no bullet list";
  // Counted after blanks are collapsed and destinations are left out, so only text a reader would
  // show counts.
  EXPECT_GT(report.text.size(), 1200u) << "too little text: " << report.text;
  EXPECT_NE(report.text.find("Tavoru"), std::string::npos);
}

// The lambda names each instance after its page, e.g. Pages/HelpPage.IsWellFormedRtf/rules.
INSTANTIATE_TEST_SUITE_P(Pages, HelpPage, ::testing::ValuesIn(kPages),
                         [](const auto& info) { return info.param; });

// The page "Menu Items" documents every command of the menus: each menu caption
// of the English language file must appear in it.
TEST(MenuItemsPage, NamesEveryMenuCommand) {
  // Compared against the text a reader would show, not the raw RTF, so control words cannot
  // produce false matches.
  const std::string menu = checkRtf(readBytes(kHelpDir / "menu.rtf")).text;
  ASSERT_FALSE(menu.empty());
  Profile english = parseProfile(
      readBytes(fs::path(TAVORU_SOURCE_DIR) / "content" / "languages" / "english.txt"));
  // Captions of the main window that are not menu items: labels, the toolbar,
  // the status bar, the welcome buttons and the editor counters. The ten
  // start-level items are named as a range. "Cool Menu" is a hidden item.
  std::set<std::string> notMenu = {"CoolMenu1", "LabelLayout", "Label1",  "Label2",  "Label3",  "Label4",  "Label7",  "Label22",
                                   "Label23",     "Label24", "Label25", "Label30", "TilesLeftPanel", "MovesLeftPanel",
                                   "TimePanel",   "StatusPanel", "ExplorerButton1", "ExplorerButton2",
                                   "ExplorerButton3", "SetMusic", "ShuffleButton", "PauseButton", "HelpButton",
                                   "ExitButton",  "AboutButton", "HallFameButton", "LayoutButton", "SameGameButton",
                                   "Column",      "Slider",  "SliderHard", "StartLevel"};
  // Buttons that are not menu commands are left out by their number.
  for (int n : {1, 2, 3, 4, 5, 6, 7, 10, 13}) notMenu.insert("BitBtn" + std::to_string(n));
  // Adds StartatLevel21 through StartatLevel91.
  for (int n = 2; n <= 9; ++n) notMenu.insert("StartatLevel" + std::to_string(n) + "1");

  std::vector<std::string> missing;
  int checked = 0;
  for (const Entry& e : english.sections["Translations"]) {
    const std::string prefix = "Tavoru.", suffix = ".Caption";
    // Only keys of the form Tavoru.<component>.Caption count; for example "Tavoru.Label1.Caption"
    // gives the component "Label1".
    if (e.key.rfind(prefix, 0) != 0 || e.key.size() <= suffix.size() ||
        e.key.compare(e.key.size() - suffix.size(), suffix.size(), suffix) != 0)
      continue;
    std::string component = e.key.substr(prefix.size(), e.key.size() - prefix.size() - suffix.size());
    if (notMenu.count(component)) continue;
    std::string caption;
    for (std::size_t i = 0; i < e.value.size(); ++i) {
      // Removes the accelerator marker: "&File" becomes "File", and in "A&&B" the first '&' is
      // kept and the second dropped, giving "A&B".
      if (e.value[i] == '&' && i + 1 < e.value.size() && e.value[i + 1] != '&') continue;
      caption += e.value[i];
    }
    ++checked;
    // A plain substring search, so a caption that appears inside a longer phrase also counts as
    // named.
    if (menu.find(caption) == std::string::npos) missing.push_back(component + ": " + caption);
  }
  // Guards against the key filter or the language file changing so that almost nothing is checked
  // and the test passes trivially.
  EXPECT_GT(checked, 150);
  EXPECT_TRUE(missing.empty()) << "menu.rtf does not mention:" << describe(missing);
}
