/*
 * Deals Memory boards and runs the pick, wait and judge cycle. Memory picks the level, sets the
 * tile counts and lets Deal scatter the tiles over one layer. Pick stores the first and second
 * choice in the core's selA and selB and starts memoryWait. Tick counts that wait down, and Judge
 * then either removes a matching pair and records it in removalHistory, or turns both tiles down
 * with two seconds of penalty.
 */
#include "games/memory.h"

namespace tavoru {

namespace {
constexpr int kEasyTiles = 32, kHardTiles = 60;
}  // namespace

MemoryGame::MemoryGame(Core& core) : core_(core) {
  core.AddGame(*this);
}

void MemoryGame::Memory(MemoryStart sender) {
  Core& c = core_;
  c.InitVar();
  const bool hard = c.ChooseLevel(static_cast<int>(sender), board_code::kMemoryEasy, board_code::kMemoryHard);
  c.board.tilesInLayout = c.board.tilesLeft = hard ? kHardTiles : kEasyTiles;
  Deal(hard);
  c.AnnounceStart("Mahjongg Memory started.", Mode::Memory);
}

void MemoryGame::Deal(bool hard) {
  Board& b = core_.board;
  RandomGen& rng = core_.rng;
  const int columns = hard ? 10 : 8, rows = hard ? 6 : 4;
  // Cells lie two apart. Easy spans x 10..24 and y 7..13; hard spans x 8..26 and y 5..15.
  const int left = hard ? 8 : 10, top = hard ? 5 : 7;
  const int tiles = hard ? kHardTiles : kEasyTiles;
  // The tile count equals columns times rows (32 = 8 x 4, 60 = 10 x 6), so every cell gets exactly
  // one tile. The retry loop hunts for the cells still empty.
  for (int n = 1; n <= tiles; ++n) {
    Pos p{0, 0, 1};
    do {
      const int c = rng.Random(columns);
      const int d = rng.Random(rows);
      p.x = 2 * c + left;
      p.y = 2 * d + top;
    } while (!b.empty(p.x, p.y, p.z));
    b.put(n, p);
  }
}

void MemoryGame::Pick(int t) {
  Core& c = core_;
  // While a pair is still shown, every click is dropped.
  if (c.memoryWait > 0) return;
  // A number that is not on the board is a click beside the tiles.
  if (t < 1 || t > kMaxTiles || !c.board.pos(t).onBoard()) return;
  if (c.selA == 0) {
    c.selA = static_cast<uint8_t>(t);
    c.SonOK(t);
    return;
  }
  // A second click on the same tile is ignored and it stays selected.
  if (c.selA == t) return;
  c.selB = static_cast<uint8_t>(t);
  c.SonOK(t);
  c.memoryWait = kRevealTicks;
}

void MemoryGame::Tick() {
  Core& c = core_;
  if (c.memoryWait <= 0) return;
  // Judge runs once, on the tick that reaches zero.
  if (--c.memoryWait == 0) Judge();
}

void MemoryGame::Judge() {
  Core& c = core_;
  if (c.options[Opt::ShowGirls]) c.host.refreshSidePanel();
  const int a = c.selA, b = c.selB;
  // Cleared first, so every early return leaves no selection behind.
  c.selA = c.selB = 0;
  if (a == 0 || b == 0) return;
  if (!Match(a, b)) {
    c.FullRedraw();  // both face down again
    c.penaltySeconds += 2;
    return;
  }
  // h counts the tiles already taken and is the next free history slot. With 32 in the layout and
  // 30 left, the pair goes to slots 2 and 3.
  const int h = c.board.tilesInLayout - c.board.tilesLeft;
  if (h >= 0 && h + 1 < kMaxTiles) {
    for (int i = 0; i < 2; ++i) {
      const int n = i == 0 ? a : b;
      const Pos p = c.board.pos(n);
      c.removalHistory[h + i] = RemovedTile{static_cast<uint8_t>(n), p.x, p.y, p.z};
    }
  }
  for (const int n : {a, b}) {
    const Pos p = c.board.pos(n);
    // The cell is emptied before the redraw so the tile's place shows empty. Then its position is
    // reset.
    c.board.setCell(p.x, p.y, p.z, 0);
    c.RedrawTile(n);
    c.board.setPos(n, Pos{});
  }
  c.board.tilesLeft -= 2;
  c.host.playEffect("done");
}

}  // namespace tavoru
