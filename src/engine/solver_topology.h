// The position the solver works on, fixed during a search: which tiles lie
// on, beside and under which, gathered once into flat lists so that a play
// never looks at the board's grid again.  Tiles are numbered by their index
// in the position (0 .. n - 1), not by their tile numbers.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/solver.h"
#include "engine/solver_encoding.h"

namespace tavoru::solver {

// A set of tile indexes of one position (at most 144).
struct TileBits {
  std::array<uint64_t, 3> w{};
  void set(int i) { w[i >> 6] |= uint64_t{1} << (i & 63); }
  bool test(int i) const { return (w[i >> 6] >> (i & 63)) & 1; }
  TileBits& operator|=(const TileBits& o) {
    for (int i = 0; i < 3; ++i) w[i] |= o.w[i];
    return *this;
  }
  template <class F>
  void forEach(F&& f) const {
    for (int i = 0; i < 3; ++i)
      for (uint64_t bits = w[i]; bits != 0; bits &= bits - 1) f(i * 64 + std::countr_zero(bits));
  }
};

// How many tiles cover a tile and hold each of its sides, in one word.  A
// tile is free when nothing covers it and one of its sides is open.
inline constexpr uint32_t kByCover = 1, kBySideA = 1 << 8, kBySideB = 1 << 16;
inline constexpr uint32_t kCoverMask = 0xFF, kSideAMask = 0xFF00, kSideBMask = 0xFF0000;
constexpr bool FreeOf(uint32_t held) { return (held & kCoverMask) == 0 && ((held & kSideAMask) == 0 || (held & kSideBMask) == 0); }

// Lists of tiles, one for each tile, packed in one block.
class Links {
 public:
  void pack(const std::array<std::vector<uint8_t>, kMaxTiles>& lists, int n);
  std::span<const uint8_t> operator[](int t) const { return {items_.data() + start_[t], items_.data() + start_[t + 1]}; }

 private:
  std::array<uint32_t, kMaxTiles + 1> start_{};
  std::vector<uint8_t> items_;
};

struct Topology {
  int n = 0;
  std::array<int, kMaxTiles> number{}, kind{}, slot{};
  // The tiles whose cover, first side or second side tile i belongs to.
  Links covers, sideA, sideB;
  // The tiles on each side of tile i.
  Links nextA, nextB;
  // Tiles that can only go after tile i: those it covers, and so on down.
  std::array<TileBits, kMaxTiles> below{};
  std::array<int32_t, kMaxTiles> weight{};  // how many tiles lie under it
  std::array<std::array<uint8_t, 4>, kKinds> kindTiles{};
  std::array<uint8_t, kKinds> kindSize{};
  // What covers each tile and holds each of its sides at the start.
  std::array<uint32_t, kMaxTiles> held0{};
  TileBits free0;
  // Free tiles of each kind of four at the start.
  std::array<uint8_t, kKinds> freeOfKind0{};
  // Kinds of four whose split is searched for.
  std::vector<uint8_t> searched;

  // False when a tile number is given twice.  `vertical` selects the free
  // rule of "Vertical Variation".
  bool Load(const std::vector<SolverTile>& tiles, bool vertical);

  // The tile that goes with tile t when its kind splits by `split`.
  int partnerOf(int t, int split) const { return kindTiles[kind[t]][kPartner[split][slot[t]]]; }
  // A pair whose one tile lies under the other can never go.
  bool ordered(int a, int b) const { return below[a].test(b) || below[b].test(a); }

 private:
  // The lists below as they are gathered.
  enum { kCovers, kSideA, kSideB, kNextA, kNextB };
  std::array<std::array<std::vector<uint8_t>, kMaxTiles>, 5> build_;
  // Which tile lies on each cell of the grid, with a margin, or -1.
  std::array<int16_t, (kLayers + 2) * (kRows + 4) * (kColumns + 4)> cell_ = [] {
    std::array<int16_t, (kLayers + 2) * (kRows + 4) * (kColumns + 4)> c;
    c.fill(-1);
    return c;
  }();
  std::array<uint8_t, kMaxTiles> cover0_{}, sideA0_{}, sideB0_{};
};

}  // namespace tavoru::solver
