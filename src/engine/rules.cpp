/*
 * Decides whether a tile may be taken under the free rule, then counts the moves and picks hints
 * from that. Dispo and Dispo_Vertical let the editor, and games whose traits make every tile free,
 * skip the rule. Otherwise FreeByRule needs an open side and nothing in the 3x3 cells of the layer
 * above. IsItFree fills freeList and movesCount, which Hint then reads.
 */
#include <algorithm>

#include "engine/core.h"
#include "games/game.h"

namespace tavoru {

namespace {

// Both sides closed?  The normal form looks left and right, the vertical
// form above and below.
bool SidesClosed(const Board& b, const Pos& p, bool vertical) {
  // A side is open only when all three cells beside the tile's rows are empty, so closed means at
  // least one tile on each side.
  if (!vertical) {
    const bool left = b.empty(p.x - 2, p.y - 1, p.z) && b.empty(p.x - 2, p.y, p.z) && b.empty(p.x - 2, p.y + 1, p.z);
    const bool right = b.empty(p.x + 2, p.y - 1, p.z) && b.empty(p.x + 2, p.y, p.z) && b.empty(p.x + 2, p.y + 1, p.z);
    return !left && !right;
  }
  const bool up = b.empty(p.x - 1, p.y - 2, p.z) && b.empty(p.x, p.y - 2, p.z) && b.empty(p.x + 1, p.y - 2, p.z);
  const bool down = b.empty(p.x - 1, p.y + 2, p.z) && b.empty(p.x, p.y + 2, p.z) && b.empty(p.x + 1, p.y + 2, p.z);
  return !up && !down;
}

bool Covered(const Board& b, const Pos& p) {
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (!b.empty(p.x + dx, p.y + dy, p.z + 1)) return true;
  return false;
}

bool FreeByRule(const Board& b, const Pos& p, bool vertical) {
  if (p.x == 0 && p.y == 0) return false;
  if (SidesClosed(b, p, vertical)) return false;
  // Nothing can lie above the top layer, so open sides alone make the tile free.
  if (p.z >= kLayers) return true;
  return !Covered(b, p);
}

}  // namespace

bool Core::Dispo(int n) const {
  if (options[Opt::Vertical]) return Dispo_Vertical(n);
  // The vertical check comes first, so Dispo_Vertical repeats the editor and every-tile-free test
  // itself.
  if (mode == Mode::Editor || PlayingHas(&GameTraits::everyTileFree)) return true;
  return FreeByRule(board, board.pos(n), false);
}

bool Core::Dispo_Vertical(int n) const {
  if (mode == Mode::Editor || PlayingHas(&GameTraits::everyTileFree)) return true;
  return FreeByRule(board, board.pos(n), true);
}

bool FreeOnBoard(const Board& b, int x, int y, int z) {
  // Coordinates start at 1, so a zero in any of them is off the board.
  if (x == 0 || y == 0 || z == 0) return false;
  return FreeByRule(b, Pos{x, y, z}, false);
}

bool Core::FreeAt(int x, int y, int z) const { return FreeOnBoard(board, x, y, z); }

int Core::FreeTiles() const {
  int count = 0;
  for (int z = 1; z <= kLayers; ++z)
    for (int y = 1; y <= kRows; ++y)
      for (int x = 1; x <= kColumns; ++x)
        if (!board.empty(x, y, z) && FreeAt(x, y, z)) ++count;
  return count;
}

void Core::IsItFree() {
  if (Game* g = Playing(); g && g->countMoves()) return;
  if (!PlayingHas(&GameTraits::pairMoves)) return;
  freeCount = 0;
  movesCount = 0;
  // freeList is filled from index 1 in rising tile number; the bound keeps ++freeCount inside it.
  const int n = std::min<int>(board.tilesInLayout, kMaxTiles);
  for (int t = 1; t <= n; ++t)
    if (Dispo(t)) freeList[++freeCount] = static_cast<uint8_t>(t);
  // Only neighbours in that list are compared. Free tiles 3, 4, 9 of kinds A, A, B give one move,
  // and kinds A, B, A give none.
  for (int k = 1; k < freeCount; ++k)
    if (KindOf(freeList[k]) == KindOf(freeList[k + 1])) ++movesCount;
}

void Core::Hint() {
  if (Game* g = Playing(); g && g->hint()) return;
  // A second round can only be needed if the count changed under us; two
  // rounds are always enough.
  for (int round = 0; round < 2; ++round) {
    if (!PlayingHas(&GameTraits::canHint)) return;
    if (movesCount == 0) return;
    hintA = hintB = 0;
    IsItFree();
    if (freeCount < 2 || movesCount == 0) return;
    // Cycles 1..movesCount, so repeated hints step through the pairs: with 3 moves, a hintIndex of
    // 3 wraps back to 1.
    hintIndex = (hintIndex % movesCount) + 1;
    int seen = 0;
    for (int k = 1; k < freeCount; ++k) {
      if (KindOf(freeList[k]) != KindOf(freeList[k + 1])) continue;
      if (++seen == hintIndex) {
        hintA = freeList[k];
        hintB = freeList[k + 1];
        break;
      }
    }
    if (hintA != 0) {
      // Each hint shown costs 40 seconds of penalty.
      penaltySeconds += 40;
      FullRedraw();
      return;
    }
  }
}

}  // namespace tavoru
