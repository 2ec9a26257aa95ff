#include "games/rivers.h"

#include <algorithm>
#include <array>

namespace tavoru {

namespace {

constexpr int kEasyTiles = 84, kHardTiles = 144;
constexpr int kColumnsOfTiles = 12, kEasyRows = 7, kHardRows = 6;

// Bounds of the path field, checked on the cell just examined: the legs run
// over the tile area and up to three cells beyond it on every side.
bool MayGoOn(int x, int y, int dx, int dy) {
  if (dx > 0) return x < 33;
  if (dx < 0) return x > 1;
  if (dy > 0) return y < 19;
  return y > 1;
}

}  // namespace

Rivers::Rivers(Core& core) : core_(core) {
  core.AddGame(*this);
  slideSteps.reserve(64);
}

// ---- start ------------------------------------------------------------------

void Rivers::FourRivers(RiversStart sender) {
  Core& c = core_;
  c.InitVar();
  liveMove = core_.pathFound = false;
  slideSteps.clear();
  const bool hard = c.ChooseLevel(static_cast<int>(sender), board_code::kRiversEasy, board_code::kRiversHard);
  c.board.tilesInLayout = c.board.tilesLeft = hard ? kHardTiles : kEasyTiles;
  Deal(hard);
  c.AnnounceStart("Mahjongg Rivers started.", Mode::Rivers);
}

void Rivers::Deal(bool hard) {
  Board& b = core_.board;
  RandomGen& rng = core_.rng;
  if (!hard) {
    for (int n = 1; n <= kEasyTiles; ++n) {
      Pos p{0, 0, 1};
      do {
        const int c = rng.Random(kColumnsOfTiles);
        const int d = rng.Random(kEasyRows);
        p.x = 2 * c + 6;
        p.y = 2 * d + 4;
      } while (!b.empty(p.x, p.y, p.z));
      b.put(n, p);
    }
    return;
  }
  for (int layer = 1; layer <= 2; ++layer)
    for (int j = 1; j <= kColumnsOfTiles * kHardRows; ++j) {
      Pos p{0, 0, layer};
      do {
        const int c = rng.Random(kColumnsOfTiles);
        const int d = rng.Random(kHardRows);
        p.x = 2 * c + 6;
        p.y = 2 * d + 5;
      } while (!b.empty(p.x, p.y, p.z));
      b.put((layer - 1) * kColumnsOfTiles * kHardRows + j, p);
    }
}

// ---- path search --------------------------------------------------------------
//
// Depth first, and the order matters: the first path found is the one the
// tile slides along.  Legs alternate between horizontal and vertical; within
// a leg the nearest cells come first, and every empty cell's sub-search is
// finished before the next cell of the leg is looked at.

bool Rivers::CanBeReached(int start, int target) {
  core_.pathFound = false;
  const Pos s = core_.board.pos(start), t = core_.board.pos(target);
  if (!s.onBoard() || !t.onBoard() || s.z != t.z) return false;
  layer_ = s.z;
  targetX_ = t.x;
  targetY_ = t.y;
  if (liveMove) slideSteps.clear();
  return Walk(s.x, s.y, 1, 0, &Rivers::TestVertical) || Walk(s.x, s.y, -1, 0, &Rivers::TestVertical) ||
         Walk(s.x, s.y, 0, 1, &Rivers::TestHorizontal) || Walk(s.x, s.y, 0, -1, &Rivers::TestHorizontal);
}

// One leg from (x, y) in the direction (dx, dy), two cells a step.  The first
// tile met ends it; every empty cell starts the next leg (none after the
// third).  On success the leg slides the tile back along itself.
bool Rivers::Walk(int x, int y, int dx, int dy, Search next) {
  int cx = x, cy = y;
  while (MayGoOn(cx, cy, dx, dy)) {
    cx += 2 * dx;
    cy += 2 * dy;
    const bool occupied = !core_.board.empty(cx, cy, layer_);
    if (occupied)
      IsIt(cx, cy);
    else if (next)
      (this->*next)(cx, cy);
    if (core_.pathFound) {
      SlideBack(cx, cy, x, y, dx, dy);
      return true;
    }
    if (occupied) return false;
  }
  return false;
}

void Rivers::TestVertical(int x, int y) {
  if (!Walk(x, y, 0, 1, &Rivers::TestHorizontal2)) Walk(x, y, 0, -1, &Rivers::TestHorizontal2);
}

void Rivers::TestHorizontal(int x, int y) {
  if (!Walk(x, y, 1, 0, &Rivers::TestVertical2)) Walk(x, y, -1, 0, &Rivers::TestVertical2);
}

void Rivers::TestHorizontal2(int x, int y) {
  if (!Walk(x, y, 1, 0, nullptr)) Walk(x, y, -1, 0, nullptr);
}

void Rivers::TestVertical2(int x, int y) {
  if (!Walk(x, y, 0, 1, nullptr)) Walk(x, y, 0, -1, nullptr);
}

bool Rivers::IsIt(int x, int y) {
  if (x == targetX_ && y == targetY_) {
    core_.pathFound = true;
    if (liveMove) core_.host.playEffect("done");
    pathTile = core_.board.cell(x, y, layer_);
    pathTileX = x;
    pathTileY = y;
  }
  return true;
}

// From the cell where success happened back toward the leg's own start,
// stopping one cell short of it: the enclosing leg carries on from there.
void Rivers::SlideBack(int fromX, int fromY, int toX, int toY, int dx, int dy) {
  if (!liveMove || !core_.options[Opt::AnimateTileRivers]) return;
  for (int x = fromX, y = fromY; x != toX || y != toY; x -= 2 * dx, y -= 2 * dy) MoveRiverTiles(x, y, layer_);
}

void Rivers::MoveRiverTiles(int x, int y, int z) {
  if (!liveMove || !core_.options[Opt::AnimateTileRivers]) return;
  Board& b = core_.board;
  b.setCell(pathTileX, pathTileY, z, 0);
  pathTileX = x;
  pathTileY = y;
  core_.RedrawTile(pathTile);  // still anchored at its old cell: that place shows empty now
  b.put(pathTile, Pos{x, y, z});
  core_.RedrawTile(pathTile);
  slideSteps.push_back(Pos{x, y, z});
}

// ---- moves, hint, pairs ----------------------------------------------------------

bool Rivers::Uncovered(int n) const {
  const Pos& p = core_.board.pos(n);
  return p.onBoard() && core_.board.empty(p.x, p.y, p.z + 1);
}

bool Rivers::Takeable(int a, int b) { return Uncovered(a) && Uncovered(b) && CanBeReached(a, b); }

// Every pair that can be taken now, kind by kind, in the order (n, n+1),
// (n, n+2), (n, n+3), (n+1, n+2), (n+1, n+3), (n+2, n+3); visit returns true
// to stop.
template <class Visit>
void Rivers::ForEachMove(Visit visit) {
  static constexpr int kPairs[6][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
  const int inPlay = std::min<int>(core_.board.tilesInLayout, kMaxTiles);
  for (int n = 1; n < inPlay; n += 4)
    for (const auto& p : kPairs) {
      const int a = n + p[0], b = n + p[1];
      if (b <= kMaxTiles && Takeable(a, b) && visit(a, b)) return;
    }
}

void Rivers::CountMoves() {
  Core& c = core_;
  c.movesCount = 0;
  c.freeCount = 0;
  liveMove = false;
  std::array<bool, kMaxTiles + 1> marked{};
  ForEachMove([&](int a, int b) {
    ++c.movesCount;
    marked[a] = marked[b] = true;
    return false;
  });
  for (int n = 1; n <= kMaxTiles; ++n)
    if (marked[n]) c.freeList[++c.freeCount] = static_cast<uint8_t>(n);
  c.pathFound = false;  // the painter hides the marks only while a slide is shown
}

void Rivers::Hint() {
  Core& c = core_;
  if (c.movesCount == 0) return;
  c.hintA = c.hintB = 0;
  CountMoves();
  if (c.freeCount < 2 || c.movesCount == 0) return;
  c.hintIndex = c.hintIndex % c.movesCount + 1;
  int seen = 0;
  ForEachMove([&](int a, int b) {
    if (++seen != c.hintIndex) return false;
    c.hintA = a;
    c.hintB = b;
    return true;
  });
  c.pathFound = false;
  c.penaltySeconds += 40;
  c.FullRedraw();
}

void Rivers::Pair() {
  Core& c = core_;
  if (c.options[Opt::ShowGirls]) c.host.refreshSidePanel();
  const int first = c.selA, second = c.selB;
  const Pos before = c.board.pos(first);
  liveMove = true;
  // A tile lying under another cannot be clicked; a pick of one by number
  // must not take it either.  The search starts at the tile clicked last.
  const bool joined = Uncovered(first) && Uncovered(second) && CanBeReached(second, first);
  if (joined) {
    const int h = c.board.tilesInLayout - c.board.tilesLeft;
    if (h >= 0 && h + 1 < kMaxTiles) {
      const Pos p = c.board.pos(second);
      c.removalHistory[h] = RemovedTile{static_cast<uint8_t>(first), before.x, before.y, before.z};
      c.removalHistory[h + 1] = RemovedTile{static_cast<uint8_t>(second), p.x, p.y, before.z};
    }
    c.selA = c.selB = 0;
    for (const int n : {first, second}) {
      const Pos p = c.board.pos(n);
      c.board.setCell(p.x, p.y, p.z, 0);
      c.RedrawTile(n);
      c.board.setPos(n, Pos{});
    }
    c.board.tilesLeft -= 2;
    if (c.view3D) c.FullRedraw();
  } else {
    c.selA = static_cast<uint8_t>(second);
    c.selB = 0;
    c.HLRedrawTile(first);
    c.host.playEffect("select");
  }
  liveMove = false;
  c.pathFound = false;
}

}  // namespace tavoru
