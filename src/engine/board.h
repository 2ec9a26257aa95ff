// The board model shared by Solitaire, Two-player, Rivers, Memory and the
// layout editor: a byte grid of half-tile cells, the anchor of every tile
// number, and the layout map a board is dealt from.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/geometry.h"

namespace tavoru {

inline constexpr int kMaxTiles = 144;
inline constexpr int kColumns = 34;
inline constexpr int kRows = 20;
inline constexpr int kLayers = 5;
inline constexpr int kLayerSize = kColumns * kRows;  // 680
inline constexpr int kMapSize = kLayerSize * kLayers;  // 3400
inline constexpr uint8_t kPlaceholder = 155;

struct Pos {
  int32_t x = 0, y = 0, z = 0;
  bool onBoard() const { return x != 0 || y != 0 || z != 0; }
  friend bool operator==(const Pos&, const Pos&) = default;
};

// Tile kinds and faces: kind = (n - 1) div 4; two tiles match when their kinds
// are equal (so any Flower matches any Flower, any Season any Season).
inline int KindOf(int n) { return (n - 1) / 4; }
inline bool Match(int a, int b) { return a != 0 && b != 0 && KindOf(a) == KindOf(b); }
int faceOfTile(int n);             // 1..42, 0 outside 1..144
std::string faceLabel(int face);   // "1".."9", "BAM", ..., "W"; empty otherwise

// The layout: 5 layers of 680 bytes, 0 or 1, byte (x, y) of a layer at
// (y - 1) * 34 + (x - 1).
struct LayoutMap {
  std::array<uint8_t, kMapSize> cells{};
  static int Index(int x, int y, int z) { return (z - 1) * kLayerSize + (y - 1) * kColumns + (x - 1); }
  uint8_t at(int x, int y, int z) const { return cells[Index(x, y, z)]; }
  void set(int x, int y, int z, uint8_t v) { cells[Index(x, y, z)] = v; }
  int count() const;
  void clear() { cells.fill(0); }
};

class Board {
 public:
  // The grid reaches past the playing area on every side (columns -1..36,
  // rows -1..22, layers 0..5) so that every neighbour lookup of the free rule
  // lands on a cell that is simply empty.  The flat order (x * 138 + y * 6 + z)
  // is the one the saved-game writer walks.
  static constexpr int kGridCols = 38, kGridRows = 24, kGridLayers = 6;
  static constexpr int kGridSize = kGridCols * kGridRows * kGridLayers;

  static bool InGrid(int x, int y, int z) {
    return x >= -1 && x <= 36 && y >= -1 && y <= 22 && z >= 0 && z <= 5;
  }
  static bool InPlay(int x, int y, int z) {
    return x >= 1 && x <= kColumns && y >= 1 && y <= kRows && z >= 1 && z <= kLayers;
  }
  // Offset as the program's flat array gives it (x*138 + y*6 + z), shifted so
  // that column -1, row -1 is index 0.
  static int Offset(int x, int y, int z) { return (x + 1) * 138 + (y + 1) * 6 + z; }

  uint8_t cell(int x, int y, int z) const { return InGrid(x, y, z) ? grid_[Offset(x, y, z)] : 0; }
  void setCell(int x, int y, int z, uint8_t v) {
    if (InGrid(x, y, z)) grid_[Offset(x, y, z)] = v;
  }
  bool empty(int x, int y, int z) const { return cell(x, y, z) == 0; }

  const Pos& pos(int n) const { return tilePos[valid(n) ? n : 0]; }
  void setPos(int n, Pos p) {
    if (valid(n)) tilePos[n] = p;
  }

  void put(int n, Pos p) {
    setCell(p.x, p.y, p.z, static_cast<uint8_t>(n));
    setPos(n, p);
  }
  void take(int n) {
    const Pos p = pos(n);
    if (p.onBoard()) setCell(p.x, p.y, p.z, 0);
    setPos(n, Pos{});
  }
  void clearGrid() { grid_.fill(0); }
  void clearPositions() { tilePos.fill(Pos{}); }

  // Placeholders where the map has a tile; returns the number of places.
  int prepareFromMap(const LayoutMap& map);

  // Tile under a point of the board (already relative to boardLeft/boardTop),
  // 0 if none.  Higher layers beat lower ones; within a layer a smaller x,
  // then a larger y wins.
  int WhatTileThere(int px, int py, const Geometry& g) const;

  LayoutMap layoutMap;
  std::array<Pos, kMaxTiles + 1> tilePos{};  // index 0 unused
  int32_t tilesInLayout = 0;
  int32_t tilesLeft = 0;

 private:
  static bool valid(int n) { return n >= 1 && n <= kMaxTiles; }
  std::array<uint8_t, kGridSize> grid_{};
};

}  // namespace tavoru
