/*
 * Reads and writes layout maps as text. A ".lay" file holds a header line, a name line and one
 * line of '0'/'1' characters, one per map cell. A ".shp" file holds 144 lines, each giving one
 * tile's position as three two-digit hexadecimal numbers. The Read functions load the whole file
 * under a size cap and pass the text to the matching parser; the returned LayoutRead's status says
 * why a read failed. LayText picks the header from the tile count, and WriteLayFile writes that
 * text as one file.
 */
#include "layouts/layout_file.h"

#include "base/file_io.h"

#include <sstream>

namespace tavoru {

namespace {

// Splits off one line (CR LF, LF or CR ended) starting at pos.
std::string NextLine(const std::string& s, size_t& pos, bool& found) {
  found = pos < s.size();
  if (!found) return {};
  size_t end = pos;
  while (end < s.size() && s[end] != '\r' && s[end] != '\n') ++end;
  std::string line = s.substr(pos, end - pos);
  // A CR followed by LF is taken as one break, so "a\r\nb" gives "a" and then "b"; a lone CR or a
  // lone LF also ends a line.
  if (end < s.size() && s[end] == '\r') ++end;
  if (end < s.size() && s[end] == '\n') ++end;
  pos = end;
  return line;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // Only uppercase letters count as digits: a lowercase one gives -1, and ParseShp then reports
  // the line as bad data.
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

LayoutRead ParseLay(const std::string& content) {
  LayoutRead r;
  size_t pos = 0;
  bool found = false;
  r.header = NextLine(content, pos, found);
  // Any other first line stops the parse, leaving the name and the map empty.
  if (r.header != kLayHeaderOld && r.header != kLayHeaderNew) {
    r.status = LayoutRead::Status::UnknownHeader;
    return r;
  }
  r.name = NextLine(content, pos, found);
  // A file that ends early gives an empty map line, so every cell reads as 0.
  const std::string map = NextLine(content, pos, found);
  // Missing characters count as "0"; anything but "1" is no tile.
  for (int i = 0; i < kMapSize; ++i) r.map.cells[i] = (i < static_cast<int>(map.size()) && map[i] == '1') ? 1 : 0;
  return r;
}

LayoutRead ParseShp(const std::string& content) {
  LayoutRead r;
  size_t pos = 0;
  for (int n = 1; n <= kMaxTiles; ++n) {
    bool found = false;
    const std::string line = NextLine(content, pos, found);
    if (!found) {
      r.status = LayoutRead::Status::BadData;
      r.error = "the file ends after " + std::to_string(n - 1) + " of 144 lines";
      return r;
    }
    int v[3];
    for (int k = 0; k < 3; ++k) {
      // Pair k sits at indexes 3+2k and 4+2k, so the line needs at least 5+2k characters. For
      // example, "xxx0A0301" gives 10, 3 and 1.
      const int hi = line.size() >= size_t(5 + 2 * k) ? HexDigit(line[3 + 2 * k]) : -1;
      const int lo = line.size() >= size_t(5 + 2 * k) ? HexDigit(line[4 + 2 * k]) : -1;
      if (hi < 0 || lo < 0) {
        r.status = LayoutRead::Status::BadData;
        r.error = "line " + std::to_string(n) + " does not hold three hexadecimal numbers in columns 4 to 9";
        return r;
      }
      v[k] = hi * 16 + lo;
    }
    // With 10, 3 and 1 this gives x 12, y 5, z 2. Positions outside the playing area are dropped
    // without an error, so the map may hold fewer than 144 tiles.
    const int x = v[0] + 2, y = v[1] + 2, z = v[2] + 1;
    if (Board::InPlay(x, y, z)) r.map.set(x, y, z, 1);
  }
  return r;
}

LayoutRead ReadLayFile(const std::string& path) {
  std::string content;
  if (const FileRead f = ReadFileWhole(path, kMaxLayoutFileBytes, content); !f.ok()) {
    LayoutRead r;
    r.status = LayoutRead::Status::IoError;
    r.error = f.error;
    return r;
  }
  return ParseLay(content);
}

LayoutRead ReadShpFile(const std::string& path) {
  std::string content;
  LayoutRead r;
  if (const FileRead f = ReadFileWhole(path, kMaxLayoutFileBytes, content); !f.ok()) {
    r.status = LayoutRead::Status::IoError;
    r.error = f.error;
    return r;
  }
  r = ParseShp(content);
  // Only parse errors get the path in front; I/O errors keep the reader's message unchanged.
  if (r.status == LayoutRead::Status::BadData) r.error = path + ": " + r.error;
  return r;
}

std::string LayText(const LayoutMap& map, const std::string& name) {
  std::string cells(kMapSize, '0');
  for (int i = 0; i < kMapSize; ++i)
    if (map.cells[i]) cells[i] = '1';
  // 144 or more set cells select the old header, and fewer select the new one.
  const bool old = map.count() >= kMaxTiles;
  return std::string(old ? kLayHeaderOld : kLayHeaderNew) + "\r\n" + name + "\r\n" + cells + "\r\n";
}

bool WriteLayFile(const std::string& path, const LayoutMap& map, const std::string& name, std::string& error) {
  return WriteFileWhole(path, LayText(map, name), error);
}

}  // namespace tavoru
