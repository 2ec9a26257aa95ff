/*
 * Composes the board picture and reacts to pointer and highlight-menu actions. A repaint starts
 * from a clipped region. Compose fills either board_ itself or a region-sized scratch_ picture
 * from back_, then draws tiles in back-to-front order through ShowIt, which blits masked sheet
 * cells and darkens shadow spans. Afterwards canvas_ points at work_ again, so draws made outside
 * a repaint land there. drawnAt_ records where each tile was last drawn, so a moved or removed
 * tile's old pixels are repainted too. FormMouseMove updates the core's hover state and returns
 * the cursor, panel change and tiles to repaint, which ApplyRepaints then renews.
 */
#include "graphics/board_painter.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "graphics/background.h"
#include "graphics/small_boards.h"

namespace tavoru {

namespace {

// The layout editor shows its board on the grid too.
bool DrawsBoardGrid(const Core& core) { return core.mode == Mode::Editor || PlayingTraits(core).boardGrid; }

// An overlap that is empty becomes the default Rect, so callers can test it with empty().
Rect Intersect(Rect a, Rect b) {
  const Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
  return r.empty() ? Rect{} : r;
}

// Empty rectangles are skipped rather than merged, so a default Rect never stretches the union out
// to the origin.
Rect Unite(Rect a, Rect b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// Sixteen bytes at a time: the full repaint spends most of its time in the
// masked blits and the shadows.
using Bytes16 = uint8_t __attribute__((vector_size(16)));

// memcpy keeps the 16-byte load legal at any alignment, which row pointers with odd x offsets
// need.
inline Bytes16 Load16(const uint8_t* p) {
  Bytes16 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline void Store16(uint8_t* p, Bytes16 v) { std::memcpy(p, &v, sizeof v); }

// ORs whole 16-byte blocks, then the tail bytes, then folds the 16 lanes together; an n of 0 gives
// true.
bool AllZero(const uint8_t* p, size_t n) {
  size_t i = 0;
  Bytes16 any{};
  for (; i + 16 <= n; i += 16) any |= Load16(p + i);
  uint8_t rest = 0;
  for (; i < n; ++i) rest |= p[i];
  for (int k = 0; k < 16; ++k) rest |= any[k];
  return rest == 0;
}

// Each byte becomes (d AND m) OR s: a mask byte of 0 lets the tile byte replace the background,
// and 0xFF keeps the background where the tile byte is 0.
void MaskRow(uint8_t* d, const uint8_t* m, const uint8_t* s, size_t n) {
  // Most rows of a tile are opaque from end to end: the picture simply
  // replaces what was there.
  if (AllZero(m, n)) {
    std::memcpy(d, s, n);
    return;
  }
  size_t i = 0;
  for (; i + 16 <= n; i += 16) Store16(d + i, (Load16(d + i) & Load16(m + i)) | Load16(s + i));
  for (; i < n; ++i) d[i] = static_cast<uint8_t>((d[i] & m[i]) | s[i]);
}

// AND the mask, then OR the picture, in one pass: the same bytes as the two
// blits, read and written once.  Both source rectangles have the same size.
void MaskedBlit(Picture& dst, int dx, int dy, const Picture& maskPic, Rect mask, const Picture& src, Rect cell) {
  int w = cell.width(), h = cell.height();
  int sx = cell.left, sy = cell.top, mx = mask.left, my = mask.top;
  // Clipping at the left edge moves both source starts right by the same amount and narrows the
  // run: dx = -5 with w = 40 gives sx + 5, mx + 5, w = 35, dx = 0.
  if (dx < 0) sx -= dx, mx -= dx, w += dx, dx = 0;
  if (dy < 0) sy -= dy, my -= dy, h += dy, dy = 0;
  // The run is then cut to what remains in the destination, the picture and the mask, so no row
  // read or write passes an edge.
  w = std::min({w, dst.width() - dx, src.width() - sx, maskPic.width() - mx});
  h = std::min({h, dst.height() - dy, src.height() - sy, maskPic.height() - my});
  if (w <= 0 || h <= 0 || sx < 0 || sy < 0 || mx < 0 || my < 0) return;
  const size_t n = static_cast<size_t>(w) * 3;
  for (int r = 0; r < h; ++r)
    MaskRow(dst.row(dy + r) + 3 * dx, maskPic.row(my + r) + 3 * mx, src.row(sy + r) + 3 * sx, n);
}

// The rectangle RedrawTile (or HLRedrawTile) renews around an anchor, as
// the program has always drawn it.
Rect ClassicNeighbourhood(const Geometry& g, Pos p, bool highlightOnly) {
  // Fixed pixel offsets around the anchor's screen position: with highlightOnly the box starts 26
  // left and is W + 62 wide, otherwise 36 left and W + 66 wide, and both start 30 above.
  const int W = g.tileWidth, H = g.tileHeight;
  const int left = g.CoordX(p.x, p.z) - (highlightOnly ? 26 : 36);
  const int top = g.CoordY(p.y, p.z) - 30;
  const DirtyRect d{left, top, left + W + (highlightOnly ? 62 : 66), top + H + (highlightOnly ? 58 : 66)};
  return d.region();
}

// Every pixel a tile at this anchor can change: its own box and the shadow
// it casts below and to the right of it on the layer beneath.  The classic
// rectangle was measured for 40 x 50 tiles and misses the left edge of
// tiles wider than about 70 pixels, which then stayed behind on screen.
Rect TileReach(const Geometry& g, Pos p) {
  // Positions are 1-based and CoordX/CoordY take 0-based values, hence p - 1. For W = 40, H = 50,
  // D = 4: s = 12, and the box runs from X - 4 to X + 49 and from Y to Y + 67.
  const int W = g.tileWidth, H = g.tileHeight, D = g.edgeSize;
  const int X = g.CoordX(p.x - 1, p.z - 1), Y = g.CoordY(p.y - 1, p.z - 1);
  const int s = std::max(2, H / 4);
  return {X - D, Y, X + W + std::max(0, s - D + 1), Y + H + D + s + 1};
}

// Subtracts kShadowDarkening from every byte with a floor of zero.
void DarkenSpan(uint8_t* p, int pixels) {
  const size_t n = static_cast<size_t>(pixels) * 3;
  size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    const Bytes16 v = Load16(p + i);
    // The lane compare gives all-ones where v exceeds the step and zero elsewhere, so the AND
    // clears lanes whose subtraction would wrap, matching the scalar tail.
    Store16(p + i, (v - kShadowDarkening) & reinterpret_cast<Bytes16>(v > kShadowDarkening));
  }
  for (; i < n; ++i) p[i] = p[i] > kShadowDarkening ? static_cast<uint8_t>(p[i] - kShadowDarkening) : 0;
}

}  // namespace

// ---- shadows ------------------------------------------------------------------

ShadowPieces ProcessShadows(const Board& b, int x, int y, int z0) {
  // x and y are 1-based board cells and z0 is the 0-based layer, so z0 + 2 is the 1-based layer
  // above the tile.
  const int above = z0 + 2;
  const auto occupied = [&](int dx, int dy) { return b.cell(x + dx, y + dy, above) != 0; };
  // A tile with the cell above it taken, or with both opposite neighbours above taken, gets no
  // pieces at all.
  if (occupied(0, 0) || (occupied(-1, 0) && occupied(1, 0)) || (occupied(0, -1) && occupied(0, 1)) ||
      (occupied(-1, -1) && occupied(-1, 1) && occupied(1, -1) && occupied(1, 1)))
    return 0;

  struct Caster {
    int dx, dy;
    bool pastFirstColumn;  // only when the tile's anchor column is above 1
    ShadowPieces pieces;
  };
  // Turns piece numbers into a bit set: P({0, 1}) is 3.
  constexpr auto P = [](std::initializer_list<int> ks) {
    ShadowPieces s = 0;
    for (int k : ks) s = static_cast<ShadowPieces>(s | (1u << k));
    return s;
  };
  static constexpr Caster kCasters[] = {
      {+1, -2, false, P({0, 1})},
      {0, -2, false, P({0, 1, 2, 3, 4})},
      {-1, -2, false, P({1, 2, 3, 4, 5})},
      {-2, -2, true, P({4, 5})},
      {+1, -1, false, P({11, 12})},
      {0, -1, false, P({7, 11, 12, 13, 14})},
      {-1, -1, false, P({7, 8, 12, 13, 14})},
      {-2, -1, true, P({4, 5, 6, 7, 8})},
      {-2, +1, true, P({8, 9})},
      {-2, 0, true, P({5, 6, 7, 8, 9})},
      {-1, +1, true, P({13, 15})},
      {-1, 0, true, P({2, 10, 12, 13, 15})},
      {-1, -1, true, P({1, 2, 10, 12})},
  };
  ShadowPieces pieces = 0;
  for (const Caster& c : kCasters)
    if ((!c.pastFirstColumn || x > 1) && occupied(c.dx, c.dy)) pieces = static_cast<ShadowPieces>(pieces | c.pieces);
  return pieces;
}

// Gives the inclusive columns that shadow piece `piece` covers in row i of a W x H tile. Rows fall
// into bands: 0..s, s+1..hh-1, hh..hh+s, then hh+s+1..H-1. For W = 40, H = 50 (s = 12, hw = 20, hh
// = 25), piece 2 in row 5 covers 20..25 and piece 8 in row 30 covers 0..5.
ColumnSpan ShadowPieceColumns(int piece, int i, int W, int H) {
  const int s = std::max(2, H / 4), hw = W / 2, hh = H / 2;
  ColumnSpan c;
  const bool top = i <= s, upperMiddle = i >= s + 1 && i <= hh - 1, lower = i >= hh && i <= hh + s,
             bottom = i >= hh + s + 1 && i <= H - 1;
  const int l = i - hh;
  switch (piece) {
    case 0: if (top) c = {hw + s + 1, W - 1}; break;
    case 1: if (top) c = {hw + i, hw + s}; break;
    case 2: if (top) c = {hw, hw + i}; break;
    case 3: if (top) c = {s + 1, hw - 1}; break;
    case 4: if (top) c = {i, s}; break;
    case 5: if (top) c = {0, i}; break;
    case 6: if (upperMiddle) c = {0, s}; break;
    case 10: if (upperMiddle) c = {0, hw + s}; break;
    case 11: if (lower) c = {hw + s + 1, W - 1}; break;
    case 12: if (lower) c = {hw + l, hw + s}; break;
    case 13: if (lower) c = {hw, hw + l}; break;
    case 14: if (lower) c = {s + 1, hw - 1}; break;
    case 7: if (lower) c = {l, s}; break;
    case 8: if (lower) c = {0, l}; break;
    case 9: if (bottom) c = {0, s}; break;
    case 15: if (bottom) c = {0, hw + s}; break;
    default: break;
  }
  // The span is clamped to the tile's own columns whatever the piece gave.
  c.first = std::max(c.first, 0);
  c.last = std::min(c.last, W - 1);
  return c;
}

// Modes other than the three rectangle colours fall back to black.
Color HighlightPenColor(int mode) {
  switch (mode) {
    case kHighlightRed: return Rgb(255, 0, 0);
    case kHighlightGreen: return Rgb(0, 128, 0);
    case kHighlightBlue: return Rgb(0, 0, 255);
    default: return kBlack;
  }
}

// Without a game in play the default traits are used, so callers need not test for a null game.
GameTraits PlayingTraits(const Core& core) {
  const Game* g = core.Playing();
  return g ? g->traits() : GameTraits{};
}

bool IAM3D(const Core& core) {
  return core.mode == Mode::Welcome || core.mode == Mode::Paused || PlayingTraits(core).shownIn3D;
}

// ---- the painter -------------------------------------------------------------

BoardPainter::BoardPainter() : filled_(40, 50, kWhite) { setSize(704, 468); }

bool BoardPainter::setSize(int width, int height) {
  // Sizes under 16 pixels or not allowed by Picture are refused. An unchanged size returns at once
  // and keeps the scratch pictures and drawnAt_.
  if (width < 16 || height < 16 || !Picture::SizeAllowed(width, height)) return false;
  if (width == board_.width() && height == board_.height()) return true;
  Picture board;
  // The new picture is made before board_ is replaced, so a failed resize leaves the old board in
  // place.
  if (!board.resize(width, height)) return false;
  board_ = std::move(board);
  releaseScratch();
  // Positions recorded for the old size would mark the wrong pixels for the next tile redraws.
  drawnAt_.fill(Pos{});
  return true;
}

Picture& BoardPainter::workImage() {
  if (work_.width() != board_.width() || work_.height() != board_.height()) {
    // Made on first use at the board's size and seeded from back_ when that is large enough, else
    // black; if allocation fails the unchanged work_ is returned.
    if (!work_.resizeForOverwrite(board_.width(), board_.height())) return work_;
    if (back_.width() >= work_.width() && back_.height() >= work_.height())
      Blit(work_, 0, 0, back_);
    else
      work_.fill(kBlack);
  }
  return work_;
}

Picture& BoardPainter::animationImage() {
  // resizeForOverwrite is used here, and this method does not clear the pixels.
  if (animation_.width() != board_.width() || animation_.height() != board_.height())
    animation_.resizeForOverwrite(board_.width(), board_.height());
  return animation_;
}

void BoardPainter::releaseScratch() {
  work_ = Picture();
  animation_ = Picture();
}

Rect BoardPainter::paint(const Core& core, int tile, bool highlightOnly) {
  // Tile 0 stands for the whole board.
  if (tile == 0) return FullRedraw(core);
  return highlightOnly ? HLRedrawTile(core, tile) : RedrawTile(core, tile);
}

Rect BoardPainter::FullRedraw(const Core& core) {
  dirtyRect = wholeBoard;
  return Redraw(core);
}

Rect BoardPainter::RedrawTile(const Core& core, int n) { return RedrawNeighbourhood(core, n, false); }
Rect BoardPainter::HLRedrawTile(const Core& core, int n) { return RedrawNeighbourhood(core, n, true); }

// Repaints the area around where tile n is now and, if it differs, where it was last drawn, so
// pixels left by a moved or removed tile are covered by background again.
Rect BoardPainter::RedrawNeighbourhood(const Core& core, int n, bool highlightOnly) {
  const bool known = n >= 1 && n <= kMaxTiles;
  const Pos now = core.board.pos(n);
  const Pos drawn = known ? drawnAt_[n] : Pos{};
  const auto around = [&](Pos p) {
    const Rect classic = ClassicNeighbourhood(core.geo, p, highlightOnly);
    return p.onBoard() ? Unite(classic, TileReach(core.geo, p)) : classic;
  };
  Rect region;
  if (now.onBoard()) region = around(now);
  if (drawn.onBoard() && drawn != now) region = Unite(region, around(drawn));
  // When neither position is on the board, the classic rectangle around the current position is
  // used.
  if (region.empty()) region = around(now);
  if (known && !now.onBoard()) drawnAt_[n] = Pos{};

  dirtyRect = DirtyRect::FromRegion(region);
  const Rect renewed = Redraw(core);
  // dirtyRect goes back to the whole board, so ShowIt calls made outside a repaint are not culled
  // by a stale region.
  dirtyRect = wholeBoard;
  return renewed;
}

Rect BoardPainter::Redraw(const Core& core) {
  // A lost focus or a game that does not use the board picture repaints nothing and reports an
  // empty region.
  if (core.mode == Mode::FocusLost || PlayingTraits(core).boardPictureUnused) return {};
  const Rect region = dirtyRect.isWholeBoard() ? board_.bounds() : Intersect(dirtyRect.region(), board_.bounds());
  if (region.empty()) return {};
  Compose(core, region);
  return region;
}

// The whole board is composed straight in boardImage: going through
// workImage would cost a second copy of the frame on every full repaint.
// A region is composed in a scratch picture of its size, so every blit
// clips to the region, and then copied in.
void BoardPainter::Compose(const Core& core, Rect region) {
  // On a whole repaint every drawn tile records its position again, so the old records are cleared
  // first. A region's canvas coordinates are screen coordinates minus originX_ and originY_.
  const bool whole = region == board_.bounds();
  if (whole) {
    canvas_ = &board_;
    originX_ = originY_ = 0;
    Blit(board_, 0, 0, back_);
    drawnAt_.fill(Pos{});
  } else {
    scratch_.resize(region.width(), region.height());
    Blit(scratch_, 0, 0, back_, region);
    canvas_ = &scratch_;
    originX_ = region.left;
    originY_ = region.top;
  }

  if (DrawsBoardGrid(core)) {
    if (!sheets_.image.empty()) DrawTiles(core);
  } else if (const Game* game = core.Playing(); game && smallTileset && !smallTileset->empty()) {
    SmallTileCanvas canvas(*canvas_, -originX_, -originY_, *smallTileset, core.options[Opt::Small3D]);
    game->draw2D(canvas);
  }

  if (!whole) Blit(board_, region.left, region.top, scratch_);
  // canvas_ goes back to work_ before returning.
  canvas_ = &work_;
  originX_ = originY_ = 0;
}

// Layers bottom to top, columns right to left, rows top to bottom: a tile
// comes after every tile it overlaps from behind, so its body covers the
// left side face of its right neighbour and the bottom side face of the
// tile above it.
void BoardPainter::DrawTiles(const Core& core) {
  // Board cells are 1-based and ShowIt takes 0-based positions. The editor's cursor is drawn as a
  // ghost even over an empty cell, and cell values from kPlaceholder up are skipped.
  const bool editor = core.mode == Mode::Editor;
  for (int z = 1; z <= kLayers; ++z)
    for (int x = kColumns; x >= 1; --x)
      for (int y = 1; y <= kRows; ++y) {
        const uint8_t v = core.board.cell(x, y, z);
        const bool ghost = editor && core.editorCursor == Pos{x - 1, y - 1, z - 1};
        if ((v >= 1 && v < kPlaceholder) || ghost) ShowIt(core, x - 1, y - 1, z - 1, v);
      }
}

void BoardPainter::ShowIt(const Core& core, int x0, int y0, int z0, int n) {
  const Geometry& g = core.geo;
  const int W = g.tileWidth, H = g.tileHeight, D = g.edgeSize;
  const int X = g.CoordX(x0, z0), Y = g.CoordY(y0, z0);
  if (!dirtyRect.isWholeBoard()) {
    const DirtyRect& d = dirtyRect;
    // Outside a whole repaint, a tile whose box, shifted by fixed margins of 26 and 19, misses the
    // dirty rectangle is not drawn.
    if (X - D + 26 >= d.Right || d.Left >= X + W + 26 || Y + 19 >= d.Bottom || d.Top >= Y + H + D + 19) return;
  }
  if (sheets_.image.empty() || W <= 0 || H <= 0) return;
  if (canvas_ == &work_) workImage();  // outside a repaint: made when first drawn into

  const bool editor = core.mode == Mode::Editor, faceDown = PlayingTraits(core).faceDown;
  const bool selected = n != 0 && (n == core.selA || n == core.selB);
  const bool hinted = n != 0 && (n == core.hintA || n == core.hintB);
  const bool hovered = n != 0 && n == core.hoverTile;
  const int highlight = core.settings.highlightMode;
  const bool invert = core.options[Opt::Invert];

  Rect cell;
  // The editor always shows cell (0, 0). Face-down tiles that are not selected show the back, and
  // a tile whose face is 0 is not drawn.
  if (editor) {
    cell = sheets_.cell({0, 0});
  } else if (faceDown && !selected) {
    cell = sheets_.cellOfPicture(kTileBack);
  } else {
    const int face = faceOfTile(n);
    if (face == 0) return;
    cell = sheets_.cellOfPicture(face);
  }
  const Picture* source = &sheets_.image;
  // Shading is used only for face-up play outside the editor, with no path found and inversion
  // off. The shaded copy holds just the cell, so its rectangle restarts at 0, 0.
  if (!faceDown && !editor && !core.pathFound && !invert) {
    const bool lit = hinted || (hovered && highlight == kHighlightColoredTile);
    if (selected || lit) {
      sheets_.shadedCell(cell, selected ? kSelectedShade : kHintedShade, shaded_);
      source = &shaded_;
      cell = Rect::XYWH(0, 0, cell.width(), cell.height());
    }
  }

  Picture& canvas = *canvas_;
  const int cx = X - originX_, cy = Y - originY_;
  const Rect mask = sheets_.cell(kMaskCell);
  const int sx = cell.left, sy = cell.top;
  // The cell checked is on the tile's own layer, and in the editor the cursor counts as a tile
  // there too.
  const bool tileInFront =
      core.board.cell(x0 + 2, y0 + 3, z0 + 1) != 0 || (editor && core.editorCursor == Pos{x0 + 1, y0 + 2, z0});
  if (tileInFront) {
    // The tile in front is already drawn: only the left part of the bottom
    // side face shows, ending in a slanted corner where that tile begins.
    MaskedBlit(canvas, cx - D, cy, sheets_.image, Rect::XYWH(mask.left, mask.top, W + D, H), *source,
               Rect::XYWH(sx, sy, W + D, H));
    // The left part of the bottom face, W / 2 + D wide and D high, is copied without a mask, then
    // a D x D masked corner is placed at its end.
    Blit(canvas, cx - D, cy + H, *source, Rect::XYWH(sx, sy + H, W / 2 + D, D));
    MaskedBlit(canvas, cx - D + W / 2, cy + H, sheets_.image, Rect::XYWH(mask.left, mask.top, D, D), *source,
               Rect::XYWH(sx, sy, D, D));
  } else {
    MaskedBlit(canvas, cx - D, cy, sheets_.image, mask, *source, cell);
  }
  // Recorded 1-based, in the form board.pos uses, so RedrawNeighbourhood can compare the two.
  if (n >= 1 && n <= kMaxTiles) drawnAt_[n] = Pos{x0 + 1, y0 + 1, z0 + 1};

  const auto rectangle = [&] {
    FrameRect(canvas, {cx + 1, cy + 1, cx + W - 1, cy + H - 1}, highlightPen, kHighlightPenWidth);
  };
  if (editor) {
  } else if (faceDown && !selected) {
    if (hovered && highlight != kHighlightColoredTile) rectangle();
  } else if (!core.pathFound && (selected || hinted || hovered)) {
    if (invert && (selected || hinted || (hovered && highlight == kHighlightColoredTile)))
      StretchBlit(canvas, Rect::XYWH(cx, cy + 1, W - 1, H - 1), filled_, RasterOp::Xor);
    if (hovered && highlight != kHighlightColoredTile) rectangle();
  }

  // Shadows are cast only for layers 0 to 3 and non-negative positions.
  if (core.options[Opt::Shadows] && z0 < 4 && x0 >= 0 && y0 >= 0) DrawShadows(core, X, Y, x0, y0, z0);
}

void BoardPainter::DrawShadows(const Core& core, int X, int Y, int x0, int y0, int z0) {
  const ShadowPieces pieces = ProcessShadows(core.board, x0 + 1, y0 + 1, z0);
  if (pieces == 0) return;
  const int W = core.geo.tileWidth, H = core.geo.tileHeight;
  Picture& canvas = *canvas_;
  // Columns are cut to the screen's left edge and to the canvas, whose left edge is originX_ on
  // screen.
  const int firstColumn = std::max(0, -X);
  std::array<ColumnSpan, 16> spans;
  for (int i = std::max(0, -Y); i <= H - 1; ++i) {
    const int row = Y + i - originY_;
    if (row < 0) continue;
    if (row >= canvas.height()) break;
    int count = 0;
    for (int k = 0; k < 16; ++k) {
      if (!(pieces & (1u << k))) continue;
      ColumnSpan c = ShadowPieceColumns(k, i, W, H);
      c.first = std::max({c.first, firstColumn, originX_ - X});
      c.last = std::min(c.last, originX_ + canvas.width() - 1 - X);
      if (!c.empty()) spans[count++] = c;
    }
    // Pieces meet and overlap at their slanted edges; each pixel is
    // darkened once.
    std::sort(spans.begin(), spans.begin() + count, [](const ColumnSpan& a, const ColumnSpan& b) { return a.first < b.first; });
    uint8_t* line = canvas.row(row);
    int done = -1;
    for (int k = 0; k < count; ++k) {
      const int from = std::max(spans[k].first, done + 1);
      if (from > spans[k].last) continue;
      DarkenSpan(line + 3 * (X + from - originX_), spans[k].last - from + 1);
      done = spans[k].last;
    }
  }
}

Rect BoardPainter::ShowFond() {
  ::tavoru::ShowFond(back_, work_, board_);
  return board_.bounds();
}

// ---- mouse-over ----------------------------------------------------------------

MouseOver FormMouseMove(Core& core, int px, int py, BoardCursor current) {
  // The returned MouseOver carries the cursor, panel change and tiles to repaint, while the core's
  // hover fields are updated here. hoverBefore must be saved before the hit test overwrites
  // hoverNow.
  MouseOver m;
  const Mode mode = core.mode;
  const int highlight = core.settings.highlightMode;
  const bool coolMouse = core.options[Opt::CoolMouse];
  if (mode == Mode::Welcome) m.cursor = BoardCursor::Normal;
  const Game* const game = core.Playing();
  const GameTraits traits = PlayingTraits(core);
  if (mode != Mode::Editor && !traits.followsPointer) return m;
  if (highlight == kHighlightNone && traits.pointerNeedsHighlight) return m;
  // Games drawn without the board grid only get the cursor chosen by a 2D hit test.
  if (game && !traits.boardGrid) {
    if (coolMouse) m.cursor = game->tileAt2D(px, py) ? BoardCursor::Hand : BoardCursor::Normal;
    return m;
  }

  const int x = px - core.geo.boardLeft, y = py - core.geo.boardTop;
  if (mode == Mode::Editor) {
    const int halfW = core.geo.tileWidth / 2, halfH = core.geo.tileHeight / 2;
    // In the editor, a point inside the bounds counted in half-tiles moves the ghost and nothing
    // else.
    if (halfW > 0 && halfH > 0 && x >= 0 && y >= 0 && x / halfW < 35 && y / halfH < 21) {
      m.moveEditorGhost = true;
      m.ghostX = x;
      m.ghostY = y;
      return m;
    }
  }
  core.hoverBefore = core.hoverNow;
  if (mode == Mode::Editor) return m;

  const int p = core.board.WhatTileThere(x, y, core.geo);
  if (coolMouse) {
    if (p == 0)
      m.cursor = BoardCursor::Normal;
    else if (core.hoverBefore == 0 || current == BoardCursor::Normal)
      m.cursor = BoardCursor::Hand;
  }
  if (highlight == kHighlightNone) return m;

  // With OnlyPossibleMoves on, a face-up tile qualifies only if core.Dispo accepts it.
  const bool qualifies = p > 0 && (!core.options[Opt::OnlyPossibleMoves] || traits.faceDown || core.Dispo(p));
  const bool panel = traits.panelShowsCurrentTile && core.options[Opt::ShowCurrentTile] &&
                     core.options[Opt::ShowHallFame] && !core.options[Opt::Total];
  // Any tile that lost its mark is queued so its highlight is painted away.
  const auto unmark = [&] {
    const int old = core.hoverTile;
    core.hoverTile = 0;
    if (old != 0) m.repaint.push_back(old);
  };
  if (!qualifies) {
    if (panel) m.panel = MouseOver::Panel::Clear;
    unmark();
    core.hoverNow = core.hoverBefore = 0;
    return m;
  }
  core.hoverNow = p;
  if (panel) {
    const Pos at = core.board.pos(p);
    // A tile with something on the layer above clears the panel instead of showing it.
    const bool covered = at.z < kLayers && core.board.cell(at.x, at.y, at.z + 1) != 0;
    m.panel = covered ? MouseOver::Panel::Clear : MouseOver::Panel::Show;
    m.panelTile = covered ? 0 : p;
  }
  // The mark moves only when the hovered tile changes, so holding the pointer over one tile queues
  // no repaints.
  if (core.hoverBefore != core.hoverNow) {
    if (core.hoverBefore != 0) unmark();
    core.hoverTile = static_cast<uint8_t>(core.hoverNow);
    m.repaint.push_back(core.hoverTile);
  }
  return m;
}

void ApplyRepaints(Core& core, const MouseOver& m) {
  // Each queued tile is renewed with the smaller highlight-only neighbourhood.
  for (int t : m.repaint) core.HLRedrawTile(t);
}

// For D = 4 the box starts at (26, 390) and is 44 x 54.
Rect CurrentTileBox(int D) { return Rect::XYWH(30 - D, 390, 40 + D, 50 + D); }

void ShowCurrentTile(Picture& panel, const TilesetSheets& sheets, int tile) {
  const int face = faceOfTile(tile);
  if (face == 0 || sheets.image.empty()) return;
  const Rect box = CurrentTileBox(sheets.edgeSize);
  // The mask is ANDed in and the face ORed over it, both stretched into the same box.
  StretchBlit(panel, box, sheets.image, sheets.cell(kMaskCell), RasterOp::And);
  StretchBlit(panel, box, sheets.image, sheets.cellOfPicture(face), RasterOp::Or);
}

void ClearCurrentTile(Picture& panel, const Picture& cleanPanel, int edgeSize) {
  const Rect box = CurrentTileBox(edgeSize);
  Blit(panel, box.left, box.top, cleanPanel, box);
}

// ---- highlight menu -------------------------------------------------------------

namespace {

// Takes the mark off the hovered tile before the mode changes under it.
void DropHover(Core& core) {
  // The full RedrawTile is used so the mark is removed before the mode under it changes.
  const int t = core.hoverTile;
  core.hoverTile = 0;
  if (t != 0) core.RedrawTile(t);
}

}  // namespace

HighlightMenu Highlight1Click(Core& core, BoardPainter&) {
  DropHover(core);
  core.settings.highlightMode = kHighlightNone;
  return {kHighlightNone, false};
}

HighlightMenu Highlight2Click(Core& core, BoardPainter& painter, int rectangleMode) {
  DropHover(core);
  // Only the three rectangle colours are taken; any other value keeps the current mode, which is
  // the one returned.
  if (rectangleMode == kHighlightRed || rectangleMode == kHighlightGreen || rectangleMode == kHighlightBlue)
    core.settings.highlightMode = rectangleMode;
  ColorHighlight(core, painter);
  return {core.settings.highlightMode, true};
}

HighlightMenu Highlight3Click(Core& core, BoardPainter&) {
  DropHover(core);
  core.settings.highlightMode = kHighlightColoredTile;
  return {kHighlightColoredTile, true};
}

void ColorHighlight(Core& core, BoardPainter& painter) {
  // The pen changes only for rectangle modes, so other modes keep the last pen colour.
  const int mode = core.settings.highlightMode;
  if (mode == kHighlightRed || mode == kHighlightGreen || mode == kHighlightBlue)
    painter.highlightPen = HighlightPenColor(mode);
}

void InvertClick(Core& core) { core.options.flip(Opt::Invert); }

}  // namespace tavoru
