/*
 * Deals tiles onto the board's layout and reshuffles the tiles left in play. PrepareGrid turns the
 * layout map into placeholders. PlainDeal then drops tiles on random placeholders. CreateBoard
 * instead removes pairs of free placeholders one after another (PickPair), then fills each removed
 * pair with two tiles of one kind, so the pairs can be taken in the order they were picked.
 * ShuffleBoard runs that same construction over the tiles still on the board, PlainShuffle swaps
 * tiles at random, and Shuffle1Click chooses between the two.
 */
#include <algorithm>

#include "engine/core.h"
#include "games/game.h"

namespace tavoru {

namespace {

// Every anchor of the board's placeholders, layer by layer, row by row,
// column by column.
std::vector<Pos> PlaceList(const Board& b) {
  std::vector<Pos> places;
  for (int z = 1; z <= kLayers; ++z)
    for (int y = 1; y <= kRows; ++y)
      for (int x = 1; x <= kColumns; ++x)
        if (b.cell(x, y, z) == kPlaceholder) places.push_back({x, y, z});
  return places;
}

// A dead end of the winnable construction starts it over.  Some layouts
// (two tiles stacked on each other, say) dead-end on every try; after this
// many restarts the deal gives up instead of looping for ever.
constexpr int kMaxRestarts = 20000;

}  // namespace

int Core::PrepareGrid() {
  board.clearGrid();
  const int places = board.prepareFromMap(board.layoutMap);
  board.tilesInLayout = places;
  // All of them, not only 1..places: a game on a bigger board (Memory,
  // Rivers) may have left higher numbers behind.
  board.clearPositions();
  return places;
}

// A positive seed with randomSeed set becomes the generator state, so that seed repeats its deal;
// otherwise the time of day seeds it.
void Core::SeedForDeal() {
  if (randomSeed && seed > 0)
    rng.state = static_cast<uint32_t>(seed);
  else
    rng.Randomize(host.timeOfDay());
}

int CountFreeTiles(const LayoutMap& map) {
  // A separate Board is probed, so checking a layout leaves the live board untouched.
  Board probe;
  probe.prepareFromMap(map);
  int free = 0;
  for (int z = 1; z <= kLayers; ++z)
    for (int y = 1; y <= kRows; ++y)
      for (int x = 1; x <= kColumns; ++x)
        if (probe.cell(x, y, z) == kPlaceholder && FreeOnBoard(probe, x, y, z)) ++free;
  return free;
}

// The checks run in this order and the first one that fails gives the message; an empty string
// means the layout can be played.
std::string Core::LayoutProblem(const LayoutMap& map) const {
  const int places = map.count();
  if (places == 0) return GetMessage("This layout has no tiles.");
  if (places > kMaxTiles) return GetMessage("This layout has more than 144 tiles and cannot be played.");
  if (places % 2 != 0) return GetMessage("This layout has an odd number of tiles and cannot be played.");
  if (CountFreeTiles(map) < 2) return GetMessage("This layout has fewer than two free tiles and cannot be played.");
  return {};
}

// Each tile retries random cells until one still holds a placeholder, so tiles 1..n land on
// distinct places; nothing here makes the deal winnable.
void PlainDealOnto(Board& board, RandomGen& rng, const std::function<void(int tile)>& placed) {
  const int n = board.tilesInLayout;
  for (int i = 1; i <= n; ++i) {
    int x, y, z;
    do {
      x = rng.Random(kColumns) + 1;
      y = rng.Random(kRows) + 1;
      z = rng.Random(kLayers) + 1;
    } while (board.cell(x, y, z) != kPlaceholder);
    board.put(i, Pos{x, y, z});
    if (placed) placed(i);
  }
}

void Core::PlainDeal() {
  SeedForDeal();
  if (dealShown)
    PlainDealOnto(board, rng, [this](int tile) { RedrawTile(tile); });
  else
    PlainDealOnto(board, rng);
}

// One step of the reverse-play construction: two distinct free placeholders
// drawn from the place list become slots k and k + 1.
void Core::PickPair(int n, const std::vector<Pos>& places, std::vector<Pos>& slots, int k) {
  auto freePlace = [&](const Pos& p) { return board.cell(p.x, p.y, p.z) == kPlaceholder && FreeAt(p.x, p.y, p.z); };
  Pos p, q;
  // Both draws retry until they hit a free place, so callers first check that at least two exist.
  do {
    p = places[rng.Random(n)];
  } while (!freePlace(p));
  do {
    q = places[rng.Random(n)];
  } while (!freePlace(q) || q == p);
  slots[k] = p;
  slots[k + 1] = q;
  // Emptying the two cells takes the pair off the grid, which can free other places for the next
  // step.
  board.setCell(p.x, p.y, p.z, 0);
  board.setCell(q.x, q.y, q.z, 0);
}

namespace {
int CountFreePlaceholders(const Core& core, const std::vector<Pos>& places) {
  int free = 0;
  for (const Pos& p : places)
    if (core.board.cell(p.x, p.y, p.z) == kPlaceholder && core.FreeAt(p.x, p.y, p.z)) ++free;
  return free;
}
}  // namespace

bool Core::CreateBoard() {
  const int n = board.tilesInLayout;
  if (n < 2 || n > kMaxTiles) return false;
  for (int t = 1; t <= n; ++t) board.setPos(t, Pos{});
  board.prepareFromMap(board.layoutMap);
  std::vector<Pos> places = PlaceList(board);
  std::vector<Pos> slots(n + 2);
  SeedForDeal();
  int k = 1, restarts = 0;
  while (n >= k) {
    // The construction is stuck before all n slots are filled, so the grid is rebuilt and picking
    // restarts from slot 1.
    if (CountFreePlaceholders(*this, places) < 2) {
      if (++restarts > kMaxRestarts) {
        board.prepareFromMap(board.layoutMap);
        return false;
      }
      board.prepareFromMap(board.layoutMap);
      places = PlaceList(board);
      k = 1;
      continue;
    }
    PickPair(n, places, slots, k);
    k += 2;
  }
  // For n = 4 the pairs go to slots 1 and 3 and k ends at 5, so filling starts at slot 3 and works
  // back to slot 1.
  k -= 2;
  while (k >= 1) {
    const int a = rng.Random(n) + 1;
    const int b = rng.Random(n) + 1;
    // Redraw until the two tiles are distinct, of one kind and both still off the board; the tile
    // positions were cleared above for this test.
    if (KindOf(a) != KindOf(b) || a == b || board.pos(a).onBoard() || board.pos(b).onBoard()) continue;
    board.put(a, slots[k]);
    board.put(b, slots[k + 1]);
    if (dealShown) {
      RedrawTile(a);
      RedrawTile(b);
    }
    k -= 2;
  }
  return true;
}

void Core::PlainShuffle(bool keepLayers) {
  // Each pass visits every cell and swaps its tile with the tile in a random occupied cell, kept
  // in the same layer when keepLayers is set. It stops after 101 passes, or earlier once IsItFree
  // finds a move.
  for (int pass = 0; pass < 101; ++pass) {
    for (int z = 1; z <= kLayers; ++z)
      for (int x = 1; x <= kColumns; ++x)
        for (int y = 1; y <= kRows; ++y) {
          const int t = board.cell(x, y, z);
          if (t == 0 || t > kMaxTiles) continue;
          int X, Y, Z, u;
          do {
            X = rng.Random(kColumns) + 1;
            Y = rng.Random(kRows) + 1;
            Z = keepLayers ? z : rng.Random(kLayers) + 1;
            u = board.cell(X, Y, Z);
          } while (u == 0 || u > kMaxTiles);
          const Pos pt{x, y, z}, pu{X, Y, Z};
          board.put(u, pt);
          board.put(t, pu);
        }
    IsItFree();
    if (movesCount > 0) return;
  }
}

bool Core::ShuffleBoard() {
  const int n = std::min<int>(board.tilesInLayout, kMaxTiles);
  std::array<Pos, kMaxTiles + 1> saved{};
  std::vector<int> remaining{0};  // 1-based list R of the tiles on the board
  for (int t = 1; t <= n; ++t) {
    saved[t] = board.pos(t);
    board.setPos(t, Pos{});
    if (saved[t].onBoard()) remaining.push_back(t);
  }
  // occupy turns each saved position back into a placeholder for a new construction; restore puts
  // every tile back where it was, for the failure paths.
  auto occupy = [&] {
    board.clearGrid();
    for (int t = 1; t <= n; ++t)
      if (saved[t].onBoard()) board.setCell(saved[t].x, saved[t].y, saved[t].z, kPlaceholder);
  };
  auto restore = [&] {
    board.clearGrid();
    for (int t = 1; t <= n; ++t)
      if (saved[t].onBoard()) board.put(t, saved[t]);
  };
  occupy();
  const std::vector<Pos> places = PlaceList(board);
  const int m = static_cast<int>(places.size());
  if (CountFreePlaceholders(*this, places) < 2 || m % 2 != 0) {
    restore();
    return false;
  }
  rng.Randomize(host.timeOfDay());
  std::vector<Pos> slots(m + 2);
  int j = 0, k = 1;
  // j counts picks and restarts alike, so at most 200 of them are tried before the old layout is
  // restored and false returned.
  while (k <= m && j <= 200) {
    ++j;
    if (CountFreePlaceholders(*this, places) < 2) {
      occupy();
      k = 1;
      continue;
    }
    PickPair(m, places, slots, k);
    k += 2;
  }
  if (j > 200) {
    restore();
    return false;
  }
  board.clearGrid();
  for (int t = 1; t <= n; ++t) board.setPos(t, Pos{});
  k -= 2;
  while (k >= 1) {
    const int e = rng.Random(m - 1) + 1;
    // f is e's partner in the remaining list: 1 with 2, 3 with 4. e stops at m - 1, which still
    // reaches the last pair (m - 1, m). Example: e = 4 gives f = 3.
    const int f = (e % 2 == 1) ? e + 1 : e - 1;
    const int a = remaining[e], b = remaining[f];
    if (board.pos(a).onBoard() || board.pos(b).onBoard()) continue;
    board.put(a, slots[k]);
    board.put(b, slots[k + 1]);
    if (dealShown) {
      RedrawTile(a);
      RedrawTile(b);
    }
    k -= 2;
  }
  return true;
}

void Core::Shuffle1Click() {
  if (!PlayingHas(&GameTraits::canShuffle)) return;
  if (gameFinished) return;
  // Hints and selections are cleared, since the tiles under them may move.
  hintA = hintB = 0;
  selA = selB = 0;
  Game* const game = Playing();
  if (!game->shuffle()) {
    if (options[Opt::Shuffable])
      ShuffleBoard();
    else
      PlainShuffle();
    // The moves IsItFree counts after either shuffle choose the status message.
    IsItFree();
    if (movesCount >= 2)
      ShowStatus(GetMessage("Tiles shuffled.") + " " + std::to_string(movesCount) + " " + GetMessage("new moves found."));
    else if (movesCount == 1)
      ShowStatus(GetMessage("Tiles shuffled. 1 new move found."));
    else
      ShowStatus(GetMessage("No moves found. Try to press Back a few times."));
    // The moves found cost time where time is the result.
    if (game->traits().result == GameResult::Time) penaltySeconds += 10 * movesCount;
  }
  host.refreshSidePanel();
  FullRedraw();
}

}  // namespace tavoru
