// The layouts in the program directory against the file contract the game
// reads, and the shipped ones against what makes a layout worth playing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "layouts_content/layout_grid.h"

namespace fs = std::filesystem;
using layout_test::Anchor;
using layout_test::Grid;
using layout_test::ShippedNames;

namespace {

// FilesWith lists everything in this directory, including a player's own layouts. ShippedNames
// holds only the catalogue.
const fs::path kLayoutDir = fs::path(TAVORU_PROGRAM_DIR) / "Layouts";

std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Extension(const fs::path& p) {
  // Lowercasing lets ".LAY" and ".Shp" count as well.
  std::string e = p.extension().string();
  std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return std::tolower(c); });
  return e;
}

std::vector<fs::path> FilesWith(const std::string& ext) {
  std::vector<fs::path> out;
  // The scan does not go into subdirectories, and it throws if the directory is missing. Sorting
  // keeps the order of failures the same from run to run.
  for (const auto& entry : fs::directory_iterator(kLayoutDir))
    if (entry.is_regular_file() && Extension(entry.path()) == ext) out.push_back(entry.path());
  std::sort(out.begin(), out.end());
  return out;
}

// Splits on CR LF; false when a line ends otherwise or a bare CR or LF
// appears inside a line.
bool SplitCrLf(const std::string& bytes, std::vector<std::string>& lines) {
  lines.clear();
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) return false;
    const std::string line = bytes.substr(start, end - start);
    if (line.find_first_of("\r\n") != std::string::npos) return false;
    lines.push_back(line);
    start = end + 2;
  }
  return true;
}

// Checks what every layout the game may list must satisfy; fills grid.
void CheckLay(const fs::path& p, Grid& grid) {
  SCOPED_TRACE(p.filename().string());
  std::vector<std::string> lines;
  ASSERT_TRUE(SplitCrLf(ReadBytes(p), lines)) << "every line must end in CR LF";
  ASSERT_EQ(lines.size(), 3u);
  const std::string& map = lines[2];
  ASSERT_EQ(map.size(), 3400u);
  int count = 0;
  for (std::size_t i = 0; i < map.size(); ++i) {
    ASSERT_TRUE(map[i] == '0' || map[i] == '1') << "position " << i;
    if (map[i] == '1') {
      // For i = 715: 715 % 34 = 1 gives column 2, 715 % 680 / 34 = 1 gives row 2, and 715 / 680 =
      // 1 gives layer 2.
      grid.set(static_cast<int>(i % 34) + 1, static_cast<int>(i % 680 / 34) + 1, static_cast<int>(i / 680) + 1, true);
      ++count;
    }
  }
  // Exactly 144 tiles expects "Tavoru 3.0". Any more also expect it, but the next check then
  // fails.
  EXPECT_EQ(lines[0], count >= 144 ? "Tavoru 3.0" : "Tavoru 6.0") << count << " tiles";
  EXPECT_LE(count, 144);
  EXPECT_EQ(count % 4, 0) << count << " tiles";
}

void CheckShp(const fs::path& p, Grid& grid) {
  SCOPED_TRACE(p.filename().string());
  std::vector<std::string> lines;
  ASSERT_TRUE(SplitCrLf(ReadBytes(p), lines)) << "every line must end in CR LF";
  ASSERT_EQ(lines.size(), 144u);
  // Only uppercase A to F count as hex digits. Characters 1 to 3, and anything after character 9,
  // are not checked.
  auto hex = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1; };
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    ASSERT_GE(line.size(), 9u) << "line " << n + 1;
    int v[6];
    for (int i = 0; i < 6; ++i) {
      v[i] = hex(line[3 + i]);
      ASSERT_GE(v[i], 0) << "line " << n + 1 << " is not hexadecimal in characters 4 to 9";
    }
    // "1E1000" gives column 30 + 2 = 32, row 16 + 2 = 18 and layer 1. The smallest anchor is (2,
    // 2, 1), so only upper bounds need checking.
    const Anchor a{v[0] * 16 + v[1] + 2, v[2] * 16 + v[3] + 2, v[4] * 16 + v[5] + 1};
    ASSERT_TRUE(a.x <= 34 && a.y <= 20 && a.z <= 5) << "line " << n + 1 << " lies off the grid";
    ASSERT_FALSE(grid.has(a.x, a.y, a.z)) << "line " << n + 1 << " repeats an anchor";
    grid.set(a.x, a.y, a.z, true);
  }
}

void CheckPlacement(const fs::path& p, const Grid& grid) {
  SCOPED_TRACE(p.filename().string());
  for (const Anchor& a : grid.anchors()) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (dx == 0 && dy == 0) continue;
        // Anchors on the same layer that are within one cell of each other in both directions
        // count as overlapping, diagonal neighbours included.
        ASSERT_FALSE(grid.has(a.x + dx, a.y + dy, a.z))
            << "tiles overlap at column " << a.x << ", row " << a.y << ", layer " << a.z;
      }
    }
  }
  // A place is free when the anchor two columns to one side is empty across the three rows around
  // it, and nothing lies within one cell on the layer above.
  EXPECT_GE(grid.freeCount(), 2) << "fewer than two free places: the deal could never start";
}

Grid LoadAny(const fs::path& p) {
  Grid g;
  if (Extension(p) == ".shp") {
    CheckShp(p, g);
  } else {
    CheckLay(p, g);
  }
  return g;
}

// A fixed-seed linear congruential generator, so every run deals the same sequence. One generator
// is shared across the catalogue, so each layout's draws depend on the layouts before it.
class ProgramGenerator {
 public:
  int operator()(int n) {
    state_ = state_ * 134775813u + 1u;
    // The result is the high 32 bits of state * n, which lies in [0, n). For example, state 2^31
    // and n = 10 give 5.
    return static_cast<int>((static_cast<uint64_t>(state_) * static_cast<uint32_t>(n)) >> 32);
  }

 private:
  uint32_t state_ = 7;
};

}  // namespace

TEST(LayoutFiles, EveryLayFileKeepsTheFileContract) {
  const auto files = FilesWith(".lay");
  // At least one .lay must exist, while the .shp test accepts none.
  ASSERT_FALSE(files.empty());
  for (const fs::path& p : files) {
    Grid g = LoadAny(p);
    CheckPlacement(p, g);
  }
}

TEST(LayoutFiles, EveryShpFileKeepsTheFileContract) {
  for (const fs::path& p : FilesWith(".shp")) {
    Grid g = LoadAny(p);
    CheckPlacement(p, g);
  }
}

TEST(ShippedLayouts, TheCatalogueIsComplete) {
  const auto names = ShippedNames();
  const auto lay = std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.ends_with(".lay"); });
  const auto shp = std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.ends_with(".shp"); });
  EXPECT_GE(lay, 40);
  EXPECT_GE(shp, 2);
  // The default favourites and the fallback layout of the game.
  for (const char* name : {"Arena", "Big Hole", "Bizarre", "N for Sorela", "Pyramid", "Traditional"}) {
    EXPECT_TRUE(std::find(names.begin(), names.end(), std::string(name) + ".lay") != names.end()) << name;
    EXPECT_TRUE(fs::exists(kLayoutDir / (std::string(name) + ".lay"))) << name;
  }
  // The hall of fame names its tables after the layout without blanks, and
  // the preview names it in the file: both must tell layouts apart.
  std::set<std::string> keys;
  for (const std::string& n : names) {
    std::string key;
    // "Big Hole.lay" becomes "bighole.lay". Two names that differ only in blanks or case give one
    // key, and the insert fails.
    for (char c : n)
      if (c != ' ') key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_TRUE(keys.insert(key).second) << n << " clashes with another layout";
  }
}

TEST(ShippedLayouts, EachIsAPlayableShapeThatDealsReliably) {
  const auto names = ShippedNames();
  ASSERT_FALSE(names.empty());
  ProgramGenerator random;
  std::set<int> heights;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const fs::path p = kLayoutDir / name;
    ASSERT_TRUE(fs::exists(p));
    const Grid g = LoadAny(p);
    const auto anchors = g.anchors();
    const int count = static_cast<int>(anchors.size());
    EXPECT_TRUE(count >= 72 && count <= 144) << count << " tiles";
    if (Extension(p) == ".lay") {
      std::vector<std::string> lines;
      // If the file has fewer than two lines, at throws, and gtest reports that as a failure of
      // this test.
      SplitCrLf(ReadBytes(p), lines);
      EXPECT_EQ(lines.at(1) + ".lay", name) << "the display name and the file name differ";
    }
    int top = 0;
    for (const Anchor& a : anchors) {
      top = std::max(top, a.z);
      // Whole tiles on the board, and nothing hanging in the air.
      EXPECT_TRUE(a.x <= 33 && a.y <= 19) << "a tile juts off the board at " << a.x << "," << a.y;
      if (a.z > 1) {
        bool rests = false;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) rests = rests || g.has(a.x + dx, a.y + dy, a.z - 1);
        EXPECT_TRUE(rests) << "the tile at " << a.x << "," << a.y << "," << a.z << " floats";
      }
    }
    heights.insert(top);
    // The winnable deal restarts on a dead end and the winnable shuffle gives
    // up after 200 steps, so most random pair removals must clear the board.
    int emptied = 0;
    constexpr int kAttempts = 60;
    // RandomPairsEmpty takes the grid by value, so each attempt starts from the full layout.
    for (int i = 0; i < kAttempts; ++i) emptied += layout_test::RandomPairsEmpty(g, random);
    // At least 30 of the 60 attempts must empty the board.
    EXPECT_GE(emptied * 2, kAttempts) << emptied << " of " << kAttempts << " random deals cleared the board";
  }
  // Each layout adds its top layer to the set, and together the catalogue must reach every layer
  // from 1 to 5.
  EXPECT_EQ(heights, (std::set<int>{1, 2, 3, 4, 5})) << "the catalogue should offer every height";
}

TEST(ShippedLayouts, TraditionalIsTheClassicStackedShape) {
  const Grid g = LoadAny(kLayoutDir / "Traditional.lay");
  // The array is indexed by layer (1 to 5), and index 0 is unused. The counts below add up to 144.
  int perLayer[6] = {};
  for (const Anchor& a : g.anchors()) ++perLayer[a.z];
  EXPECT_EQ(perLayer[1], 87);
  EXPECT_EQ(perLayer[2], 36);
  EXPECT_EQ(perLayer[3], 16);
  EXPECT_EQ(perLayer[4], 4);
  EXPECT_EQ(perLayer[5], 1);
}
