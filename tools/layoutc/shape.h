// A layout shape as the compiler sees it: which anchors of the 34 x 20 x 5
// half-cell grid carry a tile, plus the rules a playable layout must meet.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace layoutc {

inline constexpr int kColumns = 34;
inline constexpr int kRows = 20;
inline constexpr int kLayers = 5;
inline constexpr int kMaxTiles = 144;

// Every refusal is one line of text; main() prints it and exits with status 2.
struct LayoutError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Anchor {
  int x = 0, y = 0, z = 0;
  friend bool operator==(const Anchor&, const Anchor&) = default;
};

std::string Describe(const Anchor& a);  // "column 5, row 3, layer 1"

class Shape {
 public:
  static bool InGrid(int x, int y, int z) {
    return x >= 1 && x <= kColumns && y >= 1 && y <= kRows && z >= 1 && z <= kLayers;
  }
  // Cells outside the grid read as empty, so neighbour lookups need no bounds.
  bool has(int x, int y, int z) const { return InGrid(x, y, z) && cells_[Index(x, y, z)] != 0; }
  void set(int x, int y, int z, bool tile) { cells_[Index(x, y, z)] = tile ? 1 : 0; }

  int count() const;
  int layersUsed() const;  // the highest layer that holds a tile
  // Layer 1 to 5, within a layer row by row, within a row column by column:
  // the order of the map line and of the dealer's place list.
  std::vector<Anchor> anchors() const;

  std::string name;

 private:
  static int Index(int x, int y, int z) { return (z - 1) * kColumns * kRows + (y - 1) * kColumns + (x - 1); }
  std::array<uint8_t, kColumns * kRows * kLayers> cells_{};
};

// The free rule in its normal form: one side (the three cells two columns
// away) open and, below the top layer, nothing in the nine cells above.
bool IsFree(const Shape& s, const Anchor& a);
int FreeCount(const Shape& s);

// "120 tiles, 5 layers, 17 free": the line a reviewer reads first.
std::string Summary(const Shape& s);

// Throws LayoutError for overlapping tiles in a layer, a count above 144 or
// not a multiple of 4, a tile resting on nothing, or fewer than two free places.
void Validate(const Shape& s);

struct DealTrial {
  int attempts = 0;
  int emptied = 0;
};

// Takes random pairs of free places off the shape, as the winnable deal does
// with its placeholders, and counts how many attempts empty the board.  The
// generator is the program's own formula with a fixed seed, so the answer
// never changes between runs.
DealTrial TryDealing(const Shape& s, int attempts, uint32_t seed = 1);

}  // namespace layoutc
