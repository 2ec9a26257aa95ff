// Small readers shared by the language-file and help-page checks.
#pragma once

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace texts_test {

inline std::string readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

inline bool isBlank(char c) { return c == ' ' || c == '\t'; }

inline bool hasEdgeBlanks(const std::string& text) {
  return !text.empty() && (isBlank(text.front()) || isBlank(text.back()));
}

// One key=value line of a profile file, with its line number for messages.
struct Entry {
  std::string key;
  std::string value;
  int line = 0;
};

// A profile text file as the program reads it: sections in brackets and
// key=value lines. Sections keep the order of the file.
struct Profile {
  std::vector<std::string> sectionOrder;
  std::map<std::string, std::vector<Entry>> sections;
  std::vector<std::string> problems;  // every line the format does not allow
};

// Splits on CR LF. Lines ending otherwise are reported, since the program's
// files are written with CR LF throughout and a stray CR would end up in a
// value.
inline std::vector<std::string> splitCrLf(const std::string& bytes, std::vector<std::string>& problems) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  int number = 1;
  while (start < bytes.size()) {
    std::size_t lf = bytes.find('\n', start);
    if (lf == std::string::npos) {
      problems.push_back("line " + std::to_string(number) + " has no line end");
      lines.push_back(bytes.substr(start));
      break;
    }
    std::string line = bytes.substr(start, lf - start);
    if (line.empty() || line.back() != '\r')
      problems.push_back("line " + std::to_string(number) + " ends with LF alone");
    else
      line.pop_back();
    if (line.find('\r') != std::string::npos)
      problems.push_back("line " + std::to_string(number) + " holds a lone CR");
    lines.push_back(line);
    start = lf + 1;
    ++number;
  }
  return lines;
}

inline Profile parseProfile(const std::string& bytes) {
  Profile profile;
  std::vector<std::string> lines = splitCrLf(bytes, profile.problems);
  std::string section;
  bool inSection = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::string where = "line " + std::to_string(i + 1) + ": ";
    if (line.empty()) continue;
    if (line.front() == '[') {
      if (line.back() != ']' || line.size() < 3) {
        profile.problems.push_back(where + "broken section header: " + line);
        continue;
      }
      section = line.substr(1, line.size() - 2);
      if (profile.sections.count(section))
        profile.problems.push_back(where + "section [" + section + "] opened twice");
      else
        profile.sectionOrder.push_back(section);
      profile.sections[section];
      inSection = true;
      continue;
    }
    std::size_t eq = line.find('=');
    if (eq == std::string::npos) {
      profile.problems.push_back(where + "no '=' in: " + line);
      continue;
    }
    if (!inSection) {
      profile.problems.push_back(where + "key before any section: " + line);
      continue;
    }
    profile.sections[section].push_back({line.substr(0, eq), line.substr(eq + 1), static_cast<int>(i + 1)});
  }
  return profile;
}

// Whether the bytes are well-formed UTF-8 (shortest forms, no surrogates).
inline bool isUtf8(const std::string& bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    int extra;
    unsigned int code;
    if (c < 0x80) { ++i; continue; }
    if (c >= 0xC2 && c <= 0xDF) { extra = 1; code = c & 0x1F; }
    else if (c >= 0xE0 && c <= 0xEF) { extra = 2; code = c & 0x0F; }
    else if (c >= 0xF0 && c <= 0xF4) { extra = 3; code = c & 0x07; }
    else return false;
    if (i + extra >= bytes.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      unsigned char next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    if ((extra == 2 && code < 0x800) || (extra == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
        (code >= 0xD800 && code <= 0xDFFF))
      return false;
    i += extra + 1;
  }
  return true;
}

}  // namespace texts_test
