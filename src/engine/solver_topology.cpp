#include "engine/solver_topology.h"

#include <algorithm>
#include <cstdlib>

namespace tavoru::solver {

void Links::pack(const std::array<std::vector<uint8_t>, kMaxTiles>& lists, int n) {
  items_.clear();
  for (int t = 0; t < n; ++t) {
    start_[t] = static_cast<uint32_t>(items_.size());
    items_.insert(items_.end(), lists[t].begin(), lists[t].end());
  }
  start_[n] = static_cast<uint32_t>(items_.size());
}

bool Topology::Load(const std::vector<SolverTile>& tiles, bool vertical) {
  n = static_cast<int>(tiles.size());
  for (auto& lists : build_)
    for (int i = 0; i < n; ++i) lists[i].clear();
  kindSize.fill(0);
  for (int i = 0; i < n; ++i) {
    number[i] = tiles[i].number;
    kind[i] = KindOf(tiles[i].number);
    cover0_[i] = sideA0_[i] = sideB0_[i] = 0;
    below[i] = TileBits{};
    uint8_t& size = kindSize[kind[i]];
    if (size == 4) return false;  // a tile number given twice
    slot[i] = size;
    kindTiles[kind[i]][size++] = static_cast<uint8_t>(i);
  }
  // The same neighbourhoods as the free rule: three cells on each side (left
  // and right, or above and below in the vertical form) and the nine cells
  // of the layer above.
  auto link = [&](int i, int j) {
    const Pos& p = tiles[i].pos;
    const Pos& q = tiles[j].pos;
    const int dx = q.x - p.x, dy = q.y - p.y;
    if (q.z == p.z + 1 && p.z < kLayers && std::abs(dx) <= 1 && std::abs(dy) <= 1) {
      build_[kCovers][j].push_back(static_cast<uint8_t>(i));
      ++cover0_[i];
    } else if (q.z == p.z) {
      const int along = vertical ? dy : dx, across = vertical ? dx : dy;
      if (std::abs(across) > 1) return;
      if (along == -2) {
        build_[kSideA][j].push_back(static_cast<uint8_t>(i));
        build_[kNextA][i].push_back(static_cast<uint8_t>(j));
        ++sideA0_[i];
      } else if (along == 2) {
        build_[kSideB][j].push_back(static_cast<uint8_t>(i));
        build_[kNextB][i].push_back(static_cast<uint8_t>(j));
        ++sideB0_[i];
      }
    }
  };
  // Tiles on the board's grid are found through it; any other position is
  // compared with every tile.
  auto cellOf = [](const Pos& p) { return (p.z * (kRows + 4) + p.y + 2) * (kColumns + 4) + p.x + 2; };
  bool onGrid = true;
  for (int i = 0; i < n && onGrid; ++i) {
    const Pos& p = tiles[i].pos;
    onGrid = Board::InPlay(p.x, p.y, p.z) && cell_[cellOf(p)] < 0;
    if (onGrid) cell_[cellOf(p)] = static_cast<int16_t>(i);
  }
  if (onGrid) {
    for (int i = 0; i < n; ++i) {
      const Pos& p = tiles[i].pos;
      // The nine cells above, and three at two steps on each side in
      // either direction (`link` keeps those of the free rule in force).
      static constexpr std::array<std::array<int8_t, 3>, 21> kNear = {{
          {-1, -1, 1}, {0, -1, 1}, {1, -1, 1}, {-1, 0, 1}, {0, 0, 1}, {1, 0, 1}, {-1, 1, 1}, {0, 1, 1}, {1, 1, 1},
          {-2, -1, 0}, {-2, 0, 0}, {-2, 1, 0}, {2, -1, 0}, {2, 0, 0}, {2, 1, 0},
          {-1, -2, 0}, {0, -2, 0}, {1, -2, 0}, {-1, 2, 0}, {0, 2, 0}, {1, 2, 0},
      }};
      for (const auto& d : kNear) {
        const int j = cell_[cellOf({p.x + d[0], p.y + d[1], p.z + d[2]})];
        if (j >= 0) link(i, j);
      }
    }
  } else {
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j)
        if (i != j) link(i, j);
  }
  for (int i = 0; i < n; ++i) {
    const Pos& p = tiles[i].pos;
    if (Board::InPlay(p.x, p.y, p.z)) cell_[cellOf(p)] = -1;
  }
  covers.pack(build_[kCovers], n);
  sideA.pack(build_[kSideA], n);
  sideB.pack(build_[kSideB], n);
  nextA.pack(build_[kNextA], n);
  nextB.pack(build_[kNextB], n);
  // Closure of the cover relation, bottom layer first so that the tiles a
  // tile covers are complete before it gathers them.
  std::vector<int> order(n);
  for (int i = 0; i < n; ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](int a, int b) { return tiles[a].pos.z < tiles[b].pos.z; });
  for (int i : order) {
    for (int u : covers[i]) {
      below[i].set(u);
      below[i] |= below[u];
    }
  }
  for (int i = 0; i < n; ++i) {
    weight[i] = 0;
    for (uint64_t w : below[i].w) weight[i] += std::popcount(w);
  }
  free0 = TileBits{};
  freeOfKind0.fill(0);
  for (int i = 0; i < n; ++i) {
    held0[i] = cover0_[i] * kByCover + sideA0_[i] * kBySideA + sideB0_[i] * kBySideB;
    if (FreeOf(held0[i])) free0.set(i), ++freeOfKind0[kind[i]];
  }
  // A kind of two has only one way to pair; a kind of four is searched.
  searched.clear();
  for (int k = 0; k < kKinds; ++k) {
    if (kindSize[k] == 2) {
      freeOfKind0[k] = 0;
    } else if (kindSize[k] == 4) {
      searched.push_back(static_cast<uint8_t>(k));
    }
  }
  return true;
}

}  // namespace tavoru::solver
