/*
 * Handles the favourites list: parsing, sorting, editing and writing it. Text is split into lines
 * on CR LF, LF or CR, and written back with CR LF after every name. A drop inserts the name,
 * stable-sorts the list with LayoutNameLess, then removes adjacent duplicates. FavouritesFile
 * connects the list to its file: Start fills it once, Reload refreshes it, and Save writes it
 * unless the file was marked locked because it exists but could not be read.
 */
#include "layouts/favourites.h"

#include <algorithm>

#include "base/file_io.h"
#include "base/text.h"

namespace tavoru {

namespace {

// Only ASCII A-Z is folded; bytes from 0x80 up stay as they are, so UTF-8 letters compare by their
// raw bytes.
unsigned char Lower(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; }

}  // namespace

const std::vector<std::string>& DefaultFavourites() {
  static const std::vector<std::string> names = {"Arena", "Big Hole", "Bizarre", "N for Sorela", "Pyramid",
                                                 "Traditional"};
  return names;
}

// Example: "a\r\n\r\nb\rc\n" gives a, b, c. The empty line between CR LF pairs ends at once and is
// not pushed.
std::vector<std::string> ParseFavourites(const std::string& content) {
  std::vector<std::string> names;
  size_t pos = 0;
  while (pos < content.size()) {
    size_t end = pos;
    while (end < content.size() && content[end] != '\r' && content[end] != '\n') ++end;
    if (end > pos) names.push_back(content.substr(pos, end - pos));
    if (end < content.size() && content[end] == '\r') ++end;
    if (end < content.size() && content[end] == '\n') ++end;
    pos = end;
  }
  return names;
}

std::string FavouritesText(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& n : names) text += n + "\r\n";
  return text;
}

// Names equal without regard to case are ordered by their bytes ("ABC" before "abc"). Only
// identical names are equivalent, which is what lets std::unique remove every duplicate after
// sorting.
bool LayoutNameLess(const std::string& a, const std::string& b) {
  const bool less = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return Lower(static_cast<unsigned char>(x)) < Lower(static_cast<unsigned char>(y));
  });
  const bool greater = std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), [](char x, char y) {
    return Lower(static_cast<unsigned char>(x)) < Lower(static_cast<unsigned char>(y));
  });
  if (less || greater) return less;
  return a < b;
}

void DropFavourite(std::vector<std::string>& names, const std::string& name, size_t position) {
  // Example: position 10 on a three-name list inserts at the end; the sort decides the final place
  // anyway.
  names.insert(names.begin() + static_cast<std::ptrdiff_t>(std::min(position, names.size())), name);
  // Sorted on the whole name (not on its first letter only), so that two
  // equal names always meet and the second one goes.
  std::stable_sort(names.begin(), names.end(), LayoutNameLess);
  names.erase(std::unique(names.begin(), names.end()), names.end());
}

// Removes every copy that matches byte for byte; a name that differs only in case stays.
void RemoveFavourite(std::vector<std::string>& names, const std::string& name) {
  names.erase(std::remove(names.begin(), names.end(), name), names.end());
}

bool ShowableName(const std::string& line) {
  // The 255 limit counts bytes, not characters.
  if (line.empty() || line.size() > 255) return false;
  for (size_t i = 0; i < line.size();) {
    const size_t n = Utf8Length(line, i);
    // A zero length from Utf8Length means the bytes are not valid UTF-8 at i, and the line is
    // rejected.
    if (n == 0) return false;
    const unsigned char c = static_cast<unsigned char>(line[i]);
    if (n == 1 && (c < 0x20 || c == 0x7F)) return false;
    i += n;
  }
  return true;
}

FavouritesFile FavouritesFile::Start(const std::string& path) {
  FavouritesFile f;
  f.path = path;
  f.names = DefaultFavourites();
  std::string content;
  const FileRead r = ReadFileWhole(path, kMaxFavouritesBytes, content);
  // The defaults set above stay in names when the file exists but is unreadable.
  if (r.ok()) {
    f.names = ParseFavourites(content);
  } else if (r.exists()) {
    f.locked = true;
    f.error = r.error;
  } else {
    // A missing file is written with the defaults; a failed write leaves its reason in error.
    f.Save();
  }
  return f;
}

void FavouritesFile::Reload() {
  std::string content;
  const FileRead r = ReadFileWhole(path, kMaxFavouritesBytes, content);
  // A file that has gone clears locked and error but keeps the names in memory.
  locked = r.exists() && !r.ok();
  error = locked ? r.error : std::string();
  if (r.ok()) names = ParseFavourites(content);
}

bool FavouritesFile::Save() {
  if (locked) {
    // Keep the reason the file was not read: that is why it stays as it is.
    return false;
  }
  std::string why;
  // A successful write clears any earlier error.
  if (WriteFileWhole(path, FavouritesText(names), why)) {
    error.clear();
    return true;
  }
  error = why;
  return false;
}

}  // namespace tavoru
