// A small, independent reading of the layout rules for the content tests:
// the grid of anchors, the free rule in its normal form, and random dealing.
#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace layout_test {

struct Anchor {
  int x, y, z;
};

class Grid {
 public:
  bool has(int x, int y, int z) const {
    return x >= 1 && x <= 34 && y >= 1 && y <= 20 && z >= 1 && z <= 5 && cells_[Index(x, y, z)];
  }
  void set(int x, int y, int z, bool v) { cells_[Index(x, y, z)] = v; }
  std::vector<Anchor> anchors() const {
    std::vector<Anchor> out;
    for (int z = 1; z <= 5; ++z)
      for (int y = 1; y <= 20; ++y)
        for (int x = 1; x <= 34; ++x)
          if (has(x, y, z)) out.push_back({x, y, z});
    return out;
  }

  bool isFree(const Anchor& a) const {
    auto open = [&](int dx) { return !has(a.x + dx, a.y - 1, a.z) && !has(a.x + dx, a.y, a.z) && !has(a.x + dx, a.y + 1, a.z); };
    if (!open(-2) && !open(2)) return false;
    if (a.z == 5) return true;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (has(a.x + dx, a.y + dy, a.z + 1)) return false;
    return true;
  }
  int freeCount() const {
    int n = 0;
    for (const Anchor& a : anchors()) n += isFree(a);
    return n;
  }

 private:
  static int Index(int x, int y, int z) { return (z - 1) * 680 + (y - 1) * 34 + (x - 1); }
  std::array<bool, 3400> cells_{};
};

// Takes random free pairs off until the board is empty (true) or fewer than
// two places are free (false): the winnable deal's construction loop.
template <class Random>
bool RandomPairsEmpty(Grid g, Random& random) {
  for (;;) {
    std::vector<Anchor> free;
    for (const Anchor& a : g.anchors())
      if (g.isFree(a)) free.push_back(a);
    if (g.anchors().empty()) return true;
    if (free.size() < 2) return false;
    const int i = random(static_cast<int>(free.size()));
    int j = i;
    while (j == i) j = random(static_cast<int>(free.size()));
    g.set(free[i].x, free[i].y, free[i].z, false);
    g.set(free[j].x, free[j].y, free[j].z, false);
  }
}

// The layout files the build ships ("Pyramid.lay", "Citadel.shp", ...): a
// player's own layouts saved into the program directory are not held to our
// standards.
inline std::vector<std::string> ShippedNames() {
  std::ifstream in(SHIPPED_LAYOUTS_LIST);
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) names.push_back(line);
  return names;
}

}  // namespace layout_test
