/*
 * Turns layouts written in two other programs' formats into Tavoru maps and writes them as ".lay"
 * files. DetectForeignFormat tells a line-based "*.layout" text from an XML "*.map" file.
 * ParseKmjLayout and MapReader turn these into ForeignLayouts: tiles in half-tile cells, plus a
 * count that keeps growing after the stored list is capped. PlaceForeignLayout checks count,
 * extent, depth, overlaps and free tiles, then centres the tiles on the board. ConvertForeignFile
 * and FindForeignLayouts apply this to a file or to directories, and WriteImportedLayout gives
 * each result a name no existing layout uses before writing it.
 */
#include "layouts/layout_import.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string_view>

#include "base/file_io.h"
#include "base/text.h"
#include "engine/core.h"
#include "layouts/favourites.h"
#include "layouts/layout_file.h"

namespace tavoru {

namespace {

namespace fs = std::filesystem;

// The reasons a layout is refused, as the player reads them (translated by
// whoever shows them).
constexpr const char* kNoTiles = "It has no tiles.";
constexpr const char* kTooMany = "It has more than 144 tiles.";
constexpr const char* kOdd = "It has an odd number of tiles.";
constexpr const char* kTooWide = "It is wider than the board.";
constexpr const char* kTooTall = "It is taller than the board.";
constexpr const char* kTooDeep = "It has more than 5 layers.";
constexpr const char* kOverlap = "Some of its tiles overlap in a way no Tavoru layout can hold.";
constexpr const char* kNotFree = "It has fewer than two free tiles.";
constexpr const char* kDamaged = "Its file is damaged.";
constexpr const char* kVersion = "Its file is of a version Tavoru does not know.";

// Beyond 144 tiles a layout is refused whatever they are: a few more are
// kept so that the refusal is the right one, not all of a hostile million.
constexpr size_t kTilesKept = kMaxTiles + 2;
// Foreign coordinates beyond this are no layout (in half-tile cells).
constexpr int64_t kMaxCoordinate = 2'000'000;

// Only spaces, tabs, CRs and LFs are stripped, at both ends.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    // A trailing break yields no empty last line, but "a\n\nb" gives "a", "" and "b". A CR LF pair
    // counts as one break.
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(pos, end - pos));
    if (end < text.size() && text[end] == '\r') ++end;
    if (end < text.size() && text[end] == '\n') ++end;
    pos = end;
  }
  return lines;
}

std::string_view SkipBom(std::string_view s) {
  // The three-byte mark is removed so that the format checks and the first line compare from the
  // first real character.
  if (s.size() >= 3 && s.substr(0, 3) == "\xEF\xBB\xBF") s.remove_prefix(3);
  return s;
}

void AddTile(ForeignLayout& l, int64_t x, int64_t y, int64_t z) {
  // The count grows for every tile even after the list is full. A layout with a million tiles
  // keeps 146 of them but still reports a million, and is then refused as too many.
  ++l.tileCount;
  if (l.tiles.size() < kTilesKept) l.tiles.push_back({x, y, z});
}

std::string StemOf(const std::string& path) {
  std::string name = fs::path(path).filename().string();
  const size_t dot = name.find_last_of('.');
  // Requiring dot > 0 keeps a name that starts with its only dot whole: ".x" stays ".x", while
  // "a.b.map" gives "a.b".
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

// ---- "*.layout" ----------------------------------------------------------------------

// "w32" and the like: the letter's number, or nothing for another line.
std::optional<int64_t> SizeLine(std::string_view line, char letter) {
  // The 12-character cap allows at most 11 digits, which always fits in int64. "w32" gives 32;
  // "w", "wide" or "h32" asked for 'w' give nothing.
  if (line.size() < 2 || line[0] != letter || line.size() > 12) return std::nullopt;
  int64_t v = 0;
  for (char c : line.substr(1)) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

// ---- "*.map" ---------------------------------------------------------------------------

struct Tag {
  std::string name;
  bool closing = false;
  bool empty = false;  // "<x/>"
  std::vector<std::pair<std::string, std::string>> attributes;
  // Returns the first attribute with that key; later duplicates are never seen.
  const std::string* attribute(std::string_view key) const {
    for (const auto& [k, v] : attributes)
      if (k == key) return &v;
    return nullptr;
  }
};

bool NameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == ':' || c == '.';
}

std::string DecodeEntities(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    const size_t semi = s[i] == '&' ? s.find(';', i) : std::string_view::npos;
    // An '&' with no ';' within the next 10 characters is copied as a plain character.
    if (semi == std::string_view::npos || semi - i > 10) {
      out += s[i];
      continue;
    }
    const std::string_view e = s.substr(i + 1, semi - i - 1);
    uint32_t cp = 0;
    if (e == "amp") cp = '&';
    else if (e == "lt") cp = '<';
    else if (e == "gt") cp = '>';
    else if (e == "quot") cp = '"';
    else if (e == "apos") cp = '\'';
    else if (e.size() > 1 && e[0] == '#') {
      // A numeric reference is taken only if every digit parses, the value is not zero, it lies
      // within the Unicode range and it is not a surrogate. For example, "&#65;" and "&#x41;" both
      // give 'A'.
      const bool hex = e[1] == 'x' || e[1] == 'X';
      const std::string digits(e.substr(hex ? 2 : 1));
      char* end = nullptr;
      const unsigned long v = digits.empty() ? 0 : std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
      if (end && *end == '\0' && v > 0 && v <= 0x10FFFF && (v < 0xD800 || v > 0xDFFF)) cp = static_cast<uint32_t>(v);
    }
    // For an unknown or refused reference, only the '&' is copied, and the rest of the text after
    // it is read as usual.
    if (cp == 0) {
      out += s[i];
      continue;
    }
    AppendUtf8(out, cp);
    // Jumping to the ';' lets the loop's ++i continue after the whole reference.
    i = semi;
  }
  return out;
}

// Reads the tag that starts at text[pos] == '<'; pos ends after it.  Comments,
// declarations and processing instructions come back without a name.
Tag ReadTag(std::string_view text, size_t& pos) {
  Tag tag;
  auto skipTo = [&](std::string_view end) {
    const size_t e = text.find(end, pos);
    pos = e == std::string_view::npos ? text.size() : e + end.size();
  };
  // The comment is skipped up to "-->"; a comment that is never closed takes the rest of the text.
  if (text.substr(pos, 4) == "<!--") {
    pos += 4;
    skipTo("-->");
    return tag;
  }
  // Declarations and processing instructions are skipped to the next '>' and come back nameless,
  // which Read ignores.
  if (text.substr(pos, 2) == "<?" || text.substr(pos, 2) == "<!") {
    skipTo(">");
    return tag;
  }
  ++pos;
  if (pos < text.size() && text[pos] == '/') {
    tag.closing = true;
    ++pos;
  }
  while (pos < text.size() && NameChar(text[pos])) tag.name += text[pos++];
  for (;;) {
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
    // Text that ends inside a tag returns whatever was read up to that point.
    if (pos >= text.size()) return tag;
    if (text[pos] == '>') {
      ++pos;
      return tag;
    }
    if (text[pos] == '/' && pos + 1 < text.size() && text[pos + 1] == '>') {
      tag.empty = true;
      pos += 2;
      return tag;
    }
    if (!NameChar(text[pos])) {
      // A character that cannot start a name is stepped over one at a time, so the loop always
      // moves forward.
      ++pos;  // anything stray
      continue;
    }
    std::string key;
    while (pos < text.size() && NameChar(text[pos])) key += text[pos++];
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
    std::string value;
    if (pos < text.size() && text[pos] == '=') {
      ++pos;
      while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
      if (pos < text.size() && (text[pos] == '"' || text[pos] == '\'')) {
        const char quote = text[pos++];
        // A quote that is never closed makes the rest of the text the value, and pos stops at the
        // end.
        const size_t end = std::min(text.find(quote, pos), text.size());
        value = DecodeEntities(text.substr(pos, end - pos));
        pos = std::min(end + 1, text.size());
      } else {
        while (pos < text.size() && !std::isspace(static_cast<unsigned char>(text[pos])) && text[pos] != '>')
          value += text[pos++];
      }
    }
    // An attribute without '=' is kept with an empty value.
    tag.attributes.emplace_back(std::move(key), std::move(value));
  }
}

// A coordinate in half-tile cells: a whole number of tiles or a half.
std::optional<int64_t> HalfCells(const std::string* text) {
  if (!text) return std::nullopt;
  const std::string_view t = Trim(*text);
  // An empty value or one over 24 characters is refused before any number is parsed.
  if (t.empty() || t.size() > 24) return std::nullopt;
  const std::string s(t);
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  // The whole text must be a finite number no larger than 1,000,000 in size.
  if (end != s.c_str() + s.size() || !std::isfinite(v) || std::fabs(v) * 2 > kMaxCoordinate) return std::nullopt;
  const double half = std::round(v * 2);
  // Only whole or half values pass: "3.5" gives 7 and "-1" gives -2. "3.25" doubles to 6.5, which
  // rounds to 7, 0.5 away, so it is refused.
  if (std::fabs(half - v * 2) > 1e-6) return std::nullopt;
  return static_cast<int64_t>(half);
}

class MapReader {
 public:
  explicit MapReader(std::string fileName) : fileName_(std::move(fileName)) {}

  // Each '<' starts a tag, and text between tags is ignored. The final CloseMap keeps a map whose
  // closing tag is missing.
  void Read(std::string_view text) {
    size_t pos = 0;
    while ((pos = text.find('<', pos)) != std::string_view::npos) {
      const Tag tag = ReadTag(text, pos);
      if (!tag.name.empty()) Element(tag);
    }
    CloseMap();
  }
  std::vector<ForeignLayout> maps;

 private:
  void Element(const Tag& tag) {
    if (tag.name == "map") {
      // A map tag first closes any open map, so maps never nest; a closing "</map>" only closes.
      CloseMap();
      if (tag.closing) return;
      open_ = ForeignLayout{};
      const std::string* name = tag.attribute("name");
      // An unnamed map takes the file stem and its 1-based order, for example "tiles 2" for the
      // second map.
      open_->name = name ? *name : fileName_ + " " + std::to_string(maps.size() + 1);
      // A self-closing map yields a layout with no tiles, which is later refused for that.
      if (tag.empty) CloseMap();
      return;
    }
    if (!open_) return;  // tiles outside a map belong to no layout
    if (tag.name == "layer") {
      // A layer tag clears the current layer, so after "</layer>" or "<layer/>" tiles fall back to
      // layer 0. A layer's z must be a whole number; z="0.5" marks the map damaged.
      layerZ_.reset();
      if (tag.closing || tag.empty) return;
      const auto z = HalfCells(tag.attribute("z"));
      if (!z || *z % 2 != 0) open_->damage = kDamaged;
      else layerZ_ = *z / 2;
      return;
    }
    if (tag.closing) return;
    // The four elements differ only in which attributes bound the span: a tile takes x and y for
    // both ends, a row spans left to right, a column spans top to bottom, and a block spans both.
    if (tag.name == "tile") Expand(tag, "x", "x", "y", "y");
    else if (tag.name == "row") Expand(tag, "left", "right", "y", "y");
    else if (tag.name == "column") Expand(tag, "x", "x", "top", "bottom");
    else if (tag.name == "block") Expand(tag, "left", "right", "top", "bottom");
  }

  // One tile per whole step from the first bound to the second, both included.
  void Expand(const Tag& tag, const char* left, const char* right, const char* top, const char* bottom) {
    const auto x0 = HalfCells(tag.attribute(left)), x1 = HalfCells(tag.attribute(right));
    const auto y0 = HalfCells(tag.attribute(top)), y1 = HalfCells(tag.attribute(bottom));
    // z defaults to the current layer, or 0 outside any layer, and the element's own z overrides
    // it; both are in half-cells here.
    std::optional<int64_t> z = layerZ_ ? std::optional<int64_t>(*layerZ_ * 2) : std::optional<int64_t>(0);
    if (tag.attribute("z")) z = HalfCells(tag.attribute("z"));
    // A missing or malformed bound marks the whole map as damaged. The map is still kept, and the
    // damage becomes its refusal.
    if (!x0 || !x1 || !y0 || !y1 || !z || *z % 2 != 0) {
      open_->damage = kDamaged;
      return;
    }
    // Reversed bounds add nothing and do not count as damage.
    if (*x1 < *x0 || *y1 < *y0) return;
    // Tiles sit two half-cells apart. left 0 and right 4 give (4-0)/2+1 = 3 columns, at 0, 2 and
    // 4; with right 3 there are 2 columns, the odd half being dropped.
    const int64_t columns = (*x1 - *x0) / 2 + 1, rows = (*y1 - *y0) / 2 + 1;
    // With the list full, only the count grows. Bounds capped at 1,000,000 keep columns*rows far
    // below int64 overflow.
    if (open_->tiles.size() >= kTilesKept) {
      open_->tileCount += columns * rows;
      return;
    }
    for (int64_t j = 0; j < rows; ++j)
      for (int64_t i = 0; i < columns; ++i) {
        if (open_->tiles.size() >= kTilesKept) {
          // j*columns+i tiles of this span are already stored; the rest are only counted.
          open_->tileCount += columns * rows - (j * columns + i);
          return;
        }
        // z is halved into whole layers, while x and y stay in half-cells.
        AddTile(*open_, *x0 + 2 * i, *y0 + 2 * j, *z / 2);
      }
  }

  void CloseMap() {
    if (open_) maps.push_back(std::move(*open_));
    open_.reset();
    layerZ_.reset();
  }

  std::string fileName_;
  std::optional<ForeignLayout> open_;
  std::optional<int64_t> layerZ_;
};

bool Overlap(const ForeignTile& a, const ForeignTile& b) {
  // Two tiles on the same layer collide when both x and y differ by less than a tile, which is 2
  // half-cells. (0,0) and (1,1) collide; (0,0) and (2,1) do not.
  return a.z == b.z && std::llabs(a.x - b.x) < 2 && std::llabs(a.y - b.y) < 2;
}

}  // namespace

// The text format is known by its first characters. The XML format needs '<' first and a
// "<mahjongg" tag anywhere in the file.
ForeignFormat DetectForeignFormat(const std::string& content) {
  const std::string_view text = Trim(SkipBom(content));
  if (text.substr(0, 18) == "kmahjongg-layout-v") return ForeignFormat::Kmj;
  if (text.size() > 0 && text[0] == '<' && text.find("<mahjongg") != std::string_view::npos)
    return ForeignFormat::GnomeMap;
  return ForeignFormat::Unknown;
}

ForeignLayout ParseKmjLayout(const std::string& content, const std::string& name) {
  ForeignLayout l;
  l.name = name;
  const std::vector<std::string_view> lines = Lines(Trim(SkipBom(content)));
  const std::string_view version = lines.empty() ? std::string_view() : Trim(lines[0]);
  // These sizes apply to version 1.0 files, which have no size lines.
  int64_t w = 32, h = 16, d = 5;
  const bool v11 = version == "kmahjongg-layout-v1.1";
  if (!v11 && version != "kmahjongg-layout-v1.0") {
    l.damage = kVersion;
    return l;
  }
  std::optional<int64_t> sw, sh, sd;
  int64_t row = 0;
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string_view line = Trim(lines[i]);
    if (line.empty() || line[0] == '#') continue;
    // In v1.1 the w, h and d lines come before the first map row. The first other line needs all
    // three sizes set and at least 1; otherwise the layout is damaged.
    if (v11 && row == 0) {
      if (auto v = SizeLine(line, 'w')) { sw = v; continue; }
      if (auto v = SizeLine(line, 'h')) { sh = v; continue; }
      if (auto v = SizeLine(line, 'd')) { sd = v; continue; }
      if (!sw || !sh || !sd || *sw < 1 || *sh < 1 || *sd < 1) {
        l.damage = kDamaged;
        return l;
      }
      w = *sw, h = *sh, d = *sd;
    }
    // Rows are stacked layer after layer: row r has y = r mod h on layer r / h. With h 16, row 20
    // is y 4 on layer 1.
    const int64_t z = row / h, y = row % h;
    if (z >= d) break;  // rows beyond the declared layers belong to none
    // The character column is x; characters past the width are ignored, and anything but '1' is
    // empty.
    for (size_t x = 0; x < line.size() && static_cast<int64_t>(x) < w; ++x)
      if (line[x] == '1') AddTile(l, static_cast<int64_t>(x), y, z);
    ++row;
  }
  // A v1.1 file with all three sizes but no rows is not damaged; it is refused later as having no
  // tiles.
  if (v11 && row == 0 && (!sw || !sh || !sd)) l.damage = kDamaged;
  return l;
}

std::vector<ForeignLayout> ParseGnomeMaps(const std::string& content, const std::string& fileName) {
  MapReader reader(fileName);
  reader.Read(content);
  return std::move(reader.maps);
}

std::string DesktopName(const std::string& content) {
  for (std::string_view line : Lines(SkipBom(content))) {
    line = Trim(line);
    // The first "Name=" line wins; keys such as "Name[fr]=" do not match the prefix.
    if (line.substr(0, 5) == "Name=") return std::string(Trim(line.substr(5)));
  }
  return {};
}

ConvertedLayout PlaceForeignLayout(const ForeignLayout& f) {
  ConvertedLayout c;
  c.name = CleanLayoutName(f.name);
  c.tiles = f.tileCount;
  auto refuse = [&](const char* why) {
    c.refusal = why;
    return c;
  };
  // Damage comes before every other check, so a damaged layout is never measured.
  if (!f.damage.empty()) {
    c.refusal = f.damage;
    return c;
  }
  if (f.tileCount == 0) return refuse(kNoTiles);
  if (f.tileCount > kMaxTiles) return refuse(kTooMany);
  if (f.tileCount % 2 != 0) return refuse(kOdd);
  // The list is not empty, since tileCount is at least 1. Because tileCount is at most 144, the
  // list holds every tile.
  ForeignTile lo = f.tiles[0], hi = f.tiles[0];
  for (const ForeignTile& t : f.tiles) {
    lo = {std::min(lo.x, t.x), std::min(lo.y, t.y), std::min(lo.z, t.z)};
    hi = {std::max(hi.x, t.x), std::max(hi.y, t.y), std::max(hi.z, t.z)};
  }
  // A tile covers two half-cells each way: the whole of it must lie on the board.
  const int64_t width = hi.x - lo.x + 2, height = hi.y - lo.y + 2;
  // Tiles with x from 0 to 10 cover half-cells 0 to 11, a width of 12.
  if (width > kColumns) return refuse(kTooWide);
  if (height > kRows) return refuse(kTooTall);
  if (hi.z - lo.z + 1 > kLayers) return refuse(kTooDeep);
  // This compares every pair, at most about 10,000 for 144 tiles.
  for (size_t i = 0; i < f.tiles.size(); ++i)
    for (size_t j = i + 1; j < f.tiles.size(); ++j)
      if (Overlap(f.tiles[i], f.tiles[j])) return refuse(kOverlap);
  // Spare cells are split in two, rounding down: with 5 spare columns, left is 1 + 2 = 3, and the
  // extra column goes to the right. The lowest layer becomes layer 1.
  const int64_t left = 1 + (kColumns - width) / 2, top = 1 + (kRows - height) / 2;
  for (const ForeignTile& t : f.tiles)
    c.map.set(static_cast<int>(t.x - lo.x + left), static_cast<int>(t.y - lo.y + top), static_cast<int>(t.z - lo.z + 1),
              1);
  // The map is cleared, so a refused layout carries no tiles.
  if (CountFreeTiles(c.map) < 2) {
    c.map.clear();
    return refuse(kNotFree);
  }
  return c;
}

ForeignFile ConvertForeignText(const std::string& content, const std::string& path, const std::string& desktopName) {
  ForeignFile file;
  std::vector<ForeignLayout> found;
  switch (DetectForeignFormat(content)) {
    case ForeignFormat::Unknown:
      file.status = ForeignFile::Status::UnknownFormat;
      file.error = path + ": not a layout file of a format Tavoru knows";
      return file;
    case ForeignFormat::Kmj:
      // A "*.layout" file takes its name from the ".desktop" file, or else from its stem; each map
      // names itself in MapReader.
      found.push_back(ParseKmjLayout(content, desktopName.empty() ? StemOf(path) : desktopName));
      break;
    case ForeignFormat::GnomeMap:
      found = ParseGnomeMaps(content, StemOf(path));
      break;
  }
  for (const ForeignLayout& f : found) {
    ConvertedLayout c = PlaceForeignLayout(f);
    // A name that cleans to nothing falls back to the file stem, then to a fixed name.
    if (c.name.empty()) c.name = CleanLayoutName(StemOf(path));
    if (c.name.empty()) c.name = "Imported Layout";
    file.layouts.push_back(std::move(c));
  }
  return file;
}

ForeignFile ConvertForeignFile(const std::string& path) {
  std::string content;
  if (const FileRead r = ReadFileWhole(path, kMaxForeignLayoutBytes, content); !r.ok()) {
    ForeignFile file;
    file.status = ForeignFile::Status::Unreadable;
    file.error = r.error;
    return file;
  }
  std::string desktopName;
  const fs::path p(path);
  // Only a ".layout" file looks for a ".desktop" file beside it, read up to 64 KiB. If that file
  // is missing or unreadable, the name stays empty.
  if (p.extension() == ".layout") {
    std::string desktop;
    fs::path d = p;
    d.replace_extension(".desktop");
    if (ReadFileWhole(d.string(), 64 * 1024, desktop).ok()) desktopName = DesktopName(desktop);
  }
  return ConvertForeignText(content, path, desktopName);
}

const std::vector<std::string>& ForeignLayoutPlaces() {
  static const std::vector<std::string> places = {"/usr/share/kmahjongg/layouts", "/usr/share/gnome-mahjongg/maps"};
  return places;
}

std::vector<FoundLayout> FindForeignLayouts(const std::vector<std::string>& places, std::vector<std::string>& problems) {
  std::vector<FoundLayout> found;
  // Files that cannot be read or have an unknown format go to problems. Refused layouts are still
  // returned, with their refusal.
  auto take = [&](const std::string& file) {
    ForeignFile f = ConvertForeignFile(file);
    if (f.status != ForeignFile::Status::Ok) {
      problems.push_back(f.error);
      return;
    }
    for (ConvertedLayout& c : f.layouts) found.push_back({file, std::move(c)});
  };
  for (const std::string& place : places) {
    std::error_code ec;
    // A place that exists but is not a directory is read as one file; a missing place is skipped
    // without a problem.
    if (!fs::is_directory(place, ec)) {
      if (fs::exists(place, ec)) take(place);
      continue;
    }
    std::vector<std::string> files;
    // An error while listing ends that directory's listing, and the files found so far are still
    // read.
    for (fs::directory_iterator it(place, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string ext = it->path().extension().string();
      if ((ext == ".layout" || ext == ".map") && it->is_regular_file(ec)) files.push_back(it->path().string());
    }
    // Sorting gives the same order whatever order the directory lists its files in.
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) take(file);
  }
  return found;
}

std::string CleanLayoutName(const std::string& raw) {
  std::string out;
  for (size_t i = 0; i < raw.size();) {
    // A length of 0 is taken to mean the byte does not start valid UTF-8.
    const size_t n = Utf8Length(raw, i);
    const unsigned char c = static_cast<unsigned char>(raw[i]);
    if (n > 1) {
      out.append(raw, i, n);
      i += n;
      continue;
    }
    ++i;
    if (n == 0) {
      // Not UTF-8: an older file in Latin-1.  Its own control range is dropped.
      if (c >= 0xA0) AppendUtf8(out, c);
      continue;
    }
    // Control characters become blanks, slashes become '-', so the name holds no path separator,
    // and square brackets become parentheses.
    if (c < 0x20 || c == 0x7F) out += ' ';
    else if (c == '/' || c == '\\') out += '-';
    else if (c == '[') out += '(';
    else if (c == ']') out += ')';
    else out += static_cast<char>(c);
  }
  // Blanks: one between words, none at the ends; no leading dot (a hidden
  // file, or "." and "..").
  std::string clean;
  // Runs of blanks shrink to one and leading blanks never enter; a trailing blank goes after the
  // cut below.
  for (char c : out)
    if (c != ' ' || (!clean.empty() && clean.back() != ' ')) clean += c;
  while (!clean.empty() && (clean.front() == '.' || clean.front() == ' ')) clean.erase(0, 1);
  // At most 50 characters, cut between characters.
  size_t chars = 0, cut = 0;
  // The count is in characters, a broken byte counting as one, so a 60-character name keeps its
  // first 50 whatever their byte lengths.
  while (cut < clean.size() && chars < kMaxLayoutNameChars) {
    cut += std::max<size_t>(1, Utf8Length(clean, cut));
    ++chars;
  }
  clean.resize(cut);
  while (!clean.empty() && clean.back() == ' ') clean.pop_back();
  // A list name ending in ".shp" is read as an old ".shp" file.
  if (clean.size() >= 5) {
    std::string end = clean.substr(clean.size() - 4);
    for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (end == ".shp") {
      if (clean[clean.size() - 5] == ' ') clean.erase(clean.size() - 4, 1);
      else clean[clean.size() - 4] = ' ';
    }
  }
  return clean;
}

// Keys ignore ASCII case and every blank, so "My Layout" and "mylayout" collide.
std::string LayoutNameKey(const std::string& name) {
  std::string key;
  for (char c : name)
    if (c != ' ') key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

// A free name is kept as it is; otherwise " (2)", " (3)" and so on are tried in turn.
std::string UniqueLayoutName(const std::string& name, const std::function<bool(const std::string& key)>& taken) {
  if (!taken(LayoutNameKey(name))) return name;
  for (int k = 2;; ++k) {
    const std::string suffix = " (" + std::to_string(k) + ")";
    // The suffix must survive the length rule.
    std::string base = name;
    // The base shrinks until base plus suffix comes through CleanLayoutName unchanged. A
    // 50-character name, for example, loses at least 4 characters to fit " (2)".
    while (CleanLayoutName(base + suffix) != base + suffix && !base.empty()) {
      base.pop_back();
      while (!base.empty() && (static_cast<unsigned char>(base.back()) & 0xC0) == 0x80) base.pop_back();
      // After the trailing continuation bytes, their lead byte is popped too, so no partial UTF-8
      // sequence is left at the end.
      if (!base.empty() && static_cast<unsigned char>(base.back()) >= 0xC0) base.pop_back();
      while (!base.empty() && base.back() == ' ') base.pop_back();
    }
    const std::string candidate = base + suffix;
    if (!taken(LayoutNameKey(candidate))) return candidate;
  }
}

std::string WriteImportedLayout(const std::string& dir, ConvertedLayout& layout, std::vector<std::string>& known,
                                std::string& error) {
  // Taken names come from the known list and from every file in the directory. A ".lay" extension,
  // in any case, is stripped first; other files count by their whole name.
  std::set<std::string> keys;
  for (const std::string& k : known) keys.insert(LayoutNameKey(k));
  std::error_code ec;
  // Errors here are not checked; if the directory is missing, the write below fails and reports
  // it.
  fs::create_directories(dir, ec);
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string file = it->path().filename().string();
    const std::string stem = file.size() > 4 && LayoutNameKey(file.substr(file.size() - 4)) == ".lay"
                                 ? file.substr(0, file.size() - 4)
                                 : file;
    keys.insert(LayoutNameKey(stem));
  }
  // The name is changed in place, so the caller sees the name that was written.
  layout.name = UniqueLayoutName(layout.name, [&](const std::string& key) { return keys.count(key) > 0; });
  const std::string path = (fs::path(dir) / (layout.name + ".lay")).string();
  // A failed write returns an empty path, leaves known unchanged and passes on the writer's error.
  if (!WriteLayFile(path, layout.map, layout.name, error)) return {};
  // Adding the name to known keeps the next import of the same batch off it.
  known.push_back(layout.name);
  return path;
}

}  // namespace tavoru
