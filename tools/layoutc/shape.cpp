/*
 * Implements the Shape queries, the free-place rule, validation and a random dealing trial.
 * anchors() gives one fixed order (layer, then row, then column), and layersUsed and
 * RefuseOverlaps depend on it. TryDealing seeds one Generator and runs EmptiesBoard on a fresh
 * copy of the shape for each attempt, so the same shape and seed always give the same count.
 */
#include "shape.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace layoutc {

std::string Describe(const Anchor& a) {
  return "column " + std::to_string(a.x) + ", row " + std::to_string(a.y) + ", layer " + std::to_string(a.z);
}

int Shape::count() const {
  int n = 0;
  // set stores only 0 or 1, so the sum is the number of tiles.
  for (uint8_t c : cells_) n += c;
  return n;
}

int Shape::layersUsed() const {
  int top = 0;
  // Because anchors() is ordered by layer, the last anchor has the highest z. An empty shape gives
  // 0.
  for (const Anchor& a : anchors()) top = a.z;
  return top;
}

std::vector<Anchor> Shape::anchors() const {
  std::vector<Anchor> out;
  for (int z = 1; z <= kLayers; ++z)
    for (int y = 1; y <= kRows; ++y)
      for (int x = 1; x <= kColumns; ++x)
        if (has(x, y, z)) out.push_back({x, y, z});
  return out;
}

bool IsFree(const Shape& s, const Anchor& a) {
  // A side is open when none of the three cells dx columns away, in rows y-1 to y+1, holds a tile.
  // For example, (5, 3, 1) is blocked on the left if any of (3, 2), (3, 3) or (3, 4) is filled.
  auto sideOpen = [&](int dx) {
    return !s.has(a.x + dx, a.y - 1, a.z) && !s.has(a.x + dx, a.y, a.z) && !s.has(a.x + dx, a.y + 1, a.z);
  };
  // The place is blocked only when both sides are closed.
  if (!sideOpen(-2) && !sideOpen(2)) return false;
  if (a.z == kLayers) return true;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (s.has(a.x + dx, a.y + dy, a.z + 1)) return false;
  return true;
}

int FreeCount(const Shape& s) {
  int n = 0;
  for (const Anchor& a : s.anchors()) n += IsFree(s, a) ? 1 : 0;
  return n;
}

std::string Summary(const Shape& s) {
  const int layers = s.layersUsed();
  return std::to_string(s.count()) + " tiles, " + std::to_string(layers) + (layers == 1 ? " layer, " : " layers, ") +
         std::to_string(FreeCount(s)) + " free";
}

namespace {

// Two anchors of one layer closer than two half-cells in both directions
// would draw one tile over the other.
void RefuseOverlaps(const Shape& s) {
  // The three offsets left out, (-1,-1), (0,-1) and (-1,0), are the reverses of (1,1), (0,1) and
  // (1,0). Checking from every anchor therefore covers all eight neighbours. For example, (5, 3,
  // 1) and (6, 4, 1) are caught through (1, 1).
  static constexpr std::pair<int, int> kLater[] = {{1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}};
  for (const Anchor& a : s.anchors())
    for (auto [dx, dy] : kLater)
      if (s.has(a.x + dx, a.y + dy, a.z))
        throw LayoutError("tiles overlap in layer " + std::to_string(a.z) + ": " + Describe(a) + " and column " +
                          std::to_string(a.x + dx) + ", row " + std::to_string(a.y + dy));
}

// A raised tile must stand on something, as the layout editor demands.
void RefuseFloatingTiles(const Shape& s) {
  for (const Anchor& a : s.anchors()) {
    if (a.z == 1) continue;
    bool rests = false;
    // The tile rests if any of the nine cells directly below its 3 x 3 footprint holds a tile.
    for (int dy = -1; dy <= 1 && !rests; ++dy)
      for (int dx = -1; dx <= 1 && !rests; ++dx) rests = s.has(a.x + dx, a.y + dy, a.z - 1);
    if (!rests) throw LayoutError("tile at " + Describe(a) + " rests on no tile of the layer below");
  }
}

}  // namespace

void Validate(const Shape& s) {
  // The checks run in this order: overlaps, a count above 144, a count not divisible by 4,
  // floating tiles, fewer than two free places. An empty shape passes the count checks and fails
  // on free places.
  RefuseOverlaps(s);
  const int n = s.count();
  if (n > kMaxTiles)
    throw LayoutError(std::to_string(n) + " tiles: a layout holds at most " + std::to_string(kMaxTiles));
  if (n % 4 != 0) throw LayoutError(std::to_string(n) + " tiles: the count must be a multiple of 4");
  RefuseFloatingTiles(s);
  const int free = FreeCount(s);
  if (free < 2)
    throw LayoutError("only " + std::to_string(free) + " free place" + (free == 1 ? "" : "s") +
                      ": a layout needs at least 2 to be dealt");
}

namespace {

class Generator {
 public:
  explicit Generator(uint32_t seed) : state_(seed) {}
  // Returns a value in [0, n) by taking the top 32 bits of state * n, so n must be positive. For
  // example, a state of 2^31 with n = 10 gives 5.
  int next(int n) {
    state_ = state_ * 134775813u + 1u;
    return static_cast<int>((static_cast<uint64_t>(state_) * static_cast<uint32_t>(n)) >> 32);
  }

 private:
  uint32_t state_;
};

// The board is taken by value, so each attempt starts from the full shape. Free places are
// recomputed after every pair is removed, and the attempt fails as soon as fewer than two are
// free.
bool EmptiesBoard(Shape board, Generator& random) {
  std::vector<Anchor> left = board.anchors();
  std::vector<size_t> free;
  while (!left.empty()) {
    free.clear();
    for (size_t i = 0; i < left.size(); ++i)
      if (IsFree(board, left[i])) free.push_back(i);
    if (free.size() < 2) return false;
    const size_t first = free[random.next(static_cast<int>(free.size()))];
    size_t second = first;
    while (second == first) second = free[random.next(static_cast<int>(free.size()))];
    board.set(left[first].x, left[first].y, left[first].z, false);
    board.set(left[second].x, left[second].y, left[second].z, false);
    // Erase the higher index first so the lower one stays valid.
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(std::max(first, second)));
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(std::min(first, second)));
  }
  return true;
}

}  // namespace

DealTrial TryDealing(const Shape& s, int attempts, uint32_t seed) {
  // One generator serves all attempts, so each attempt draws a different sequence while the whole
  // trial stays repeatable.
  Generator random(seed);
  DealTrial trial;
  trial.attempts = attempts;
  for (int i = 0; i < attempts; ++i) trial.emptied += EmptiesBoard(s, random) ? 1 : 0;
  return trial;
}

}  // namespace layoutc
