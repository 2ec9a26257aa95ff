/*
 * Turns the designers' text source into a Shape, reads and writes the game's .lay and .shp files,
 * and prints a shape back as source. ParseSource walks the text one line at a time, keeping the
 * current layer and row as state, and throws a LayoutError that names the line on the first fault.
 * ReadLay and ReadShp leave the parsing to tavoru's layout code and convert its LayoutMap into a
 * Shape through FromMap. WriteLay goes the other way through ToMap, while WriteShp formats the
 * anchor lines itself.
 */
#include "formats.h"

#include <cctype>
#include <cstdio>
#include <iterator>
#include <optional>

#include "base/text.h"
#include "layouts/layout_file.h"

namespace layoutc {

// The built files are read and written by the game's own code, cell for cell.
static_assert(kColumns == tavoru::kColumns && kRows == tavoru::kRows && kLayers == tavoru::kLayers &&
              kMaxTiles == tavoru::kMaxTiles);

namespace {

constexpr std::size_t kMaxNameLength = 50;  // the editor's name field holds 50

// Strips whitespace at both ends; an all-space line becomes empty. The cast to unsigned char keeps
// isspace defined for bytes above 127.
std::string Trim(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// Drops one trailing CR so that a CR LF source reads like an LF one; for example, "layer 2\r"
// becomes "layer 2".
bool GetLine(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

// The name becomes a file name in Layouts/ and a menu caption, so it must be
// something every file system and the layout list can carry.
void CheckName(const std::string& name, int lineNo) {
  // The name reaches this check already trimmed, so it can have no leading or trailing spaces. It
  // must be 1 to 50 bytes of printable ASCII (0x20 to 0x7E) and avoid the nine listed characters.
  const std::string where = "line " + std::to_string(lineNo) + ": ";
  if (name.empty()) throw LayoutError(where + "the name is empty");
  if (name.size() > kMaxNameLength)
    throw LayoutError(where + "the name is longer than " + std::to_string(kMaxNameLength) + " characters");
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u > 0x7E || std::string("/\\:*?\"<>|").find(c) != std::string::npos)
      throw LayoutError(where + "the name may not contain '" + std::string(1, c) + "'");
  }
  if (name.back() == '.') throw LayoutError(where + "the name may not end with '.'");
  // The ".lay" and ".shp" search runs on the result of tavoru::Lower rather than on the name as
  // written.
  const std::string lower = tavoru::Lower(name);
  if (lower.find(".lay") != std::string::npos || lower.find(".shp") != std::string::npos)
    throw LayoutError(where + "the name may not contain \".lay\" or \".shp\"");
}

// No separator is needed after the key, so "layer2" and "layer 2" both give "2". "layers 3" gives
// "s 3", which ParseLayerNumber then refuses.
std::optional<std::string> Keyword(const std::string& line, const std::string& key) {
  if (line.compare(0, key.size(), key) != 0) return std::nullopt;
  return Trim(line.substr(key.size()));
}

int ParseLayerNumber(const std::string& text, int lineNo) {
  const std::string where = "line " + std::to_string(lineNo) + ": ";
  // One to three digits are checked before stoi runs, so stoi never sees junk or a value that
  // overflows. "007" gives 7, and "6" fails the range check.
  if (text.empty() || text.size() > 3) throw LayoutError(where + "expected a layer number after 'layer'");
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c)))
      throw LayoutError(where + "expected a layer number after 'layer'");
  const int z = std::stoi(text);
  if (z < 1 || z > kLayers)
    throw LayoutError(where + "layer " + text + " is outside the grid (layers 1 to " + std::to_string(kLayers) + ")");
  return z;
}

std::string WholeStream(std::istream& in) {
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Copies every nonzero cell. The name is not copied, so callers set it themselves.
Shape FromMap(const tavoru::LayoutMap& map) {
  Shape s;
  for (int z = 1; z <= kLayers; ++z)
    for (int y = 1; y <= kRows; ++y)
      for (int x = 1; x <= kColumns; ++x)
        if (map.at(x, y, z)) s.set(x, y, z, true);
  return s;
}

// The name is not carried over; WriteLay passes it to LayText separately.
tavoru::LayoutMap ToMap(const Shape& s) {
  tavoru::LayoutMap map;
  for (const Anchor& a : s.anchors()) map.set(a.x, a.y, a.z, 1);
  return map;
}

}  // namespace

Source ParseSource(std::istream& in) {
  Source src;
  bool named = false, formatSeen = false;
  // layer 0 means no 'layer' line yet. row counts lines inside the current layer and is reset by
  // each 'layer' line. layerSeen is indexed 1 to kLayers.
  bool layerSeen[kLayers + 1] = {};
  int layer = 0, row = 0, lineNo = 0;
  std::string raw;
  while (GetLine(in, raw)) {
    ++lineNo;
    const std::string line = Trim(raw);
    const std::string where = "line " + std::to_string(lineNo) + ": ";
    if (line.empty()) {
      // A blank line inside a layer is an empty row, as it looks; blank rows
      // past the last one are only spacing.
      if (layer != 0) ++row;
      continue;
    }
    // The test runs on the trimmed line, so an indented comment is allowed, and it leaves row
    // untouched.
    if (line[0] == ';') continue;
    // An indented row would silently shift its tiles, so rows start at once.
    const bool isRow = raw[0] == '.' || raw[0] == '#';
    if (!isRow && (line[0] == '.' || line[0] == '#'))
      throw LayoutError(where + "a row must start in the first column");
    if (isRow) {
      if (layer == 0) throw LayoutError(where + "a row before the first 'layer' line");
      ++row;
      // Character i sits at column i + 1, so "..#" anchors a tile at column 3. A '.' past column
      // 34 is refused as well, which keeps even empty rows within the grid.
      for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        const Anchor a{static_cast<int>(i) + 1, row, layer};
        if (c == '.') {
          if (a.x > kColumns) throw LayoutError(where + "the row is wider than the grid's 34 columns");
        } else if (c == '#') {
          // For '#', InGrid also catches a row past 20. Row 494 covers rows made only of '.'.
          if (!Shape::InGrid(a.x, a.y, a.z)) throw LayoutError(where + "anchor outside the grid (" + Describe(a) + ")");
          src.shape.set(a.x, a.y, a.z, true);
        } else {
          throw LayoutError(where + "unexpected character '" + std::string(1, c) + "' in a row ('#' or '.')");
        }
      }
      if (row > kRows) throw LayoutError(where + "layer " + std::to_string(layer) + " has more than 20 rows");
    } else if (auto name = Keyword(line, "name:")) {
      if (named) throw LayoutError(where + "a second 'name:' line");
      CheckName(*name, lineNo);
      src.shape.name = *name;
      named = true;
    } else if (auto format = Keyword(line, "format:")) {
      if (formatSeen) throw LayoutError(where + "a second 'format:' line");
      // The value must be exactly "lay" or "shp" after trimming; the comparison is case-sensitive.
      if (*format == "lay") src.format = Format::Lay;
      else if (*format == "shp") src.format = Format::Shp;
      else throw LayoutError(where + "unknown format '" + *format + "' (lay or shp)");
      formatSeen = true;
    } else if (auto number = Keyword(line, "layer")) {
      // Layers may appear in any order, each at most once. A layer that is never drawn stays
      // empty.
      layer = ParseLayerNumber(*number, lineNo);
      if (layerSeen[layer]) throw LayoutError(where + "layer " + std::to_string(layer) + " is drawn twice");
      layerSeen[layer] = true;
      row = 0;
    } else {
      throw LayoutError(where + "expected 'name:', 'format:', 'layer N' or a row of '#' and '.'");
    }
  }
  // A source without 'format:' keeps the Lay default, but a missing name is an error.
  if (!named) throw LayoutError("the source has no 'name:' line");
  return src;
}

Shape ReadLay(std::istream& in) {
  const std::string content = WholeStream(in);
  // An empty file is refused here, before the parser runs. Any other failure is reported as a bad
  // header, using r.header.
  if (content.empty()) throw LayoutError("the file is empty");
  const tavoru::LayoutRead r = tavoru::ParseLay(content);
  if (!r.ok())
    throw LayoutError("unknown header '" + r.header + "' (\"" + tavoru::kLayHeaderOld + "\" or \"" +
                      tavoru::kLayHeaderNew + "\")");
  Shape s = FromMap(r.map);
  s.name = r.name;
  return s;
}

Shape ReadShp(std::istream& in) {
  // The error text comes from tavoru. The shape gets no name here; Load takes it from the file
  // name.
  const tavoru::LayoutRead r = tavoru::ParseShp(WholeStream(in));
  if (!r.ok()) throw LayoutError(r.error);
  return FromMap(r.map);
}

std::string WriteLay(const Shape& s) { return tavoru::LayText(ToMap(s), s.name); }

std::string WriteShp(const Shape& s) {
  // The anchor lines are numbered from 001 in anchors() order.
  if (s.count() != kMaxTiles)
    throw LayoutError("a .shp layout holds exactly 144 tiles, this one has " + std::to_string(s.count()));
  std::string out;
  int n = 0;
  for (const Anchor& a : s.anchors()) {
    // The format stores column - 2 and row - 2, so column 1 and row 1 cannot be written.
    if (a.x < 2 || a.y < 2) throw LayoutError("a .shp layout cannot hold the tile at " + Describe(a));
    char line[48];
    // The line is a three-digit counter followed by column-2, row-2 and layer-1, each as two
    // uppercase hex digits, then CR LF. For example, the 7th anchor at column 5, row 3, layer 2
    // gives "007030101\r\n".
    std::snprintf(line, sizeof line, "%03d%02X%02X%02X\r\n", ++n, a.x - 2, a.y - 2, a.z - 1);
    out += line;
  }
  return out;
}

// Prints layers 1 through layersUsed with all 34 x 20 cells spelled out, so parsing the text back
// yields the same anchors. The counts line begins with ';', so ParseSource skips it. No 'format:'
// line is written, so the text reads back as a lay source.
std::string Ascii(const Shape& s) {
  std::string out = "name: " + s.name + "\n";
  out += "; " + Summary(s) + "\n";
  for (int z = 1; z <= s.layersUsed(); ++z) {
    out += "layer " + std::to_string(z) + "\n";
    for (int y = 1; y <= kRows; ++y) {
      for (int x = 1; x <= kColumns; ++x) out += s.has(x, y, z) ? '#' : '.';
      out += '\n';
    }
  }
  return out;
}

}  // namespace layoutc
