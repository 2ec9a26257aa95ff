// The 2D board: background and tiles composed off screen, the marks of
// selected, hinted and hovered tiles, and the shadows upper tiles cast.
//
// A repaint is composed off screen into `boardImage`, which mirrors what the
// window shows; the window only copies the region a repaint returns from
// `boardImage` to the screen.  `workImage` is the compose picture of a tile
// drawn on its own and of the pause and welcome animations.  Nothing here touches the screen,
// reads a clock or knows about widgets: the window's Host::paintBoard calls
// `paint`, and the mouse-over and highlight commands are functions of the
// core and the painter whose results the window applies.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core.h"
#include "games/game.h"
#include "graphics/picture.h"
#include "graphics/tileset.h"

namespace tavoru {

// The repaint region.  A Bottom of -1 means the whole board; any other value
// is a rectangle of board-picture pixels shifted by (+26, +19), the frame
// the tile neighbourhoods and the culling test were first written in.
struct DirtyRect {
  int32_t Left = -1, Top = -1, Right = -1, Bottom = -1;
  static constexpr int kShiftX = 26, kShiftY = 19;
  bool isWholeBoard() const { return Bottom == -1; }
  // The region actually renewed, in board-picture pixels.
  Rect region() const { return {Left - kShiftX, Top - kShiftY, Right - kShiftX, Bottom - kShiftY}; }
  static DirtyRect FromRegion(Rect r) { return {r.left + kShiftX, r.top + kShiftY, r.right + kShiftX, r.bottom + kShiftY}; }
  friend bool operator==(const DirtyRect&, const DirtyRect&) = default;
};
inline constexpr DirtyRect wholeBoard{};

// ---- shadows ------------------------------------------------------------------

// Bit k set: shadow piece k falls on the tile.
using ShadowPieces = uint16_t;

// Which pieces the next layer up casts on the tile anchored at (x, y, z0 + 1).
// None when that tile is hidden from above.
ShadowPieces ProcessShadows(const Board& board, int x, int y, int z0);

// The columns [first, last] that piece k covers in face row i of a W x H
// face; empty (first > last) when the piece does not reach that row.
struct ColumnSpan {
  int first = 0, last = -1;
  bool empty() const { return first > last; }
};
ColumnSpan ShadowPieceColumns(int piece, int i, int W, int H);

// Darkening of one shadowed channel.
inline constexpr int kShadowDarkening = 60;

// ---- marks ---------------------------------------------------------------------

inline constexpr int kHighlightNone = 0, kHighlightRed = 1, kHighlightColoredTile = 2, kHighlightGreen = 3,
                     kHighlightBlue = 4;
inline constexpr int kHighlightPenWidth = 3;
// The pen of a rectangle highlight mode (1, 3 or 4); black for the others.
Color HighlightPenColor(int highlightMode);

// The traits of the game played now; a default (no game's) outside a game.
GameTraits PlayingTraits(const Core& core);

// The 3D view can show the board now (a game it shows, the welcome or the
// pause screen); anything else is always drawn in 2D.
bool IAM3D(const Core& core);

// ---- the painter -------------------------------------------------------------

class BoardPainter {
 public:
  BoardPainter();

  // FormResize's share: boardImage takes the board area's size (workImage
  // and animationImage take it when next used).  A size below 16 x 16, or
  // one the pictures refuse, is ignored (false) and the pictures keep their
  // old size.
  bool setSize(int width, int height);
  int width() const { return board_.width(); }
  int height() const { return board_.height(); }

  // The pictures drawn from: the window (or the command-line tool) fills
  // them with the background and tileset commands of the graphics library.
  Picture& backImage() { return back_; }
  const Picture& backImage() const { return back_; }
  TilesetSheets& sheets() { return sheets_; }
  const TilesetSheets& sheets() const { return sheets_; }

  const Picture& boardImage() const { return board_; }
  // The two scratch pictures of the animations are made when first used
  // (workImage then holds the bare background, animationImage anything)
  // and freed by releaseScratch while nothing animates.
  Picture& workImage();
  const Picture& workImage() const { return work_; }
  Picture& animationImage();
  void releaseScratch();
  bool scratchHeld() const { return !work_.empty() || !animation_.empty(); }
  const Picture& filled() const { return filled_; }

  // Host::paintBoard: tile 0 repaints everything, any other tile its
  // neighbourhood (highlightOnly: only its marking changed).  Returns the
  // region of boardImage that was renewed, empty when nothing was.
  Rect paint(const Core& core, int tile, bool highlightOnly);

  Rect FullRedraw(const Core& core);
  Rect RedrawTile(const Core& core, int n);
  Rect HLRedrawTile(const Core& core, int n);
  // Repaints dirtyRect (everything when it is wholeBoard).
  Rect Redraw(const Core& core);

  // Draws tile n anchored at (x0 + 1, y0 + 1, z0 + 1) into the repaint
  // being composed, or into workImage outside a repaint; n = 0 is the
  // layout editor's ghost.
  void ShowIt(const Core& core, int x0, int y0, int z0, int n);

  // ShowFond: the bare background in workImage and boardImage.
  Rect ShowFond();

  DirtyRect dirtyRect = wholeBoard;
  // The rectangle pen ColorHighlight last chose.
  Color highlightPen = HighlightPenColor(kHighlightGreen);
  // The small tileset a game off the board grid draws its board with
  // (null: such a board shows only the background).
  const Picture* smallTileset = nullptr;

 private:
  Rect RedrawNeighbourhood(const Core& core, int n, bool highlightOnly);
  void Compose(const Core& core, Rect region);
  void DrawTiles(const Core& core);
  void DrawShadows(const Core& core, int X, int Y, int x0, int y0, int z0);

  Picture board_, work_, back_, animation_;
  Picture filled_;  // "FILLED": stretched over a face and XOR-ed, it inverts it
  TilesetSheets sheets_;
  Picture shaded_;  // the cell of the selected or hinted tile being drawn, shaded

  // Where the tiles are composed: boardImage for the whole board, a
  // region-sized scratch picture for a region.
  Picture scratch_;
  Picture* canvas_ = &work_;
  int originX_ = 0, originY_ = 0;

  // Where each tile was last drawn: a removed tile's place is repainted
  // even though the core has already cleared its anchor.
  std::array<Pos, kMaxTiles + 1> drawnAt_{};
};

// ---- mouse-over ----------------------------------------------------------------

enum class BoardCursor { Unchanged, Normal, Hand };

struct MouseOver {
  BoardCursor cursor = BoardCursor::Unchanged;
  // Tiles to repaint with HLRedrawTile, in this order.
  std::vector<int> repaint;
  // Layout editor: the ghost tile follows the pointer at this point
  // (relative to the board offset).
  bool moveEditorGhost = false;
  int ghostX = 0, ghostY = 0;
  // The current-tile picture of the side panel.
  enum class Panel { Unchanged, Clear, Show } panel = Panel::Unchanged;
  int panelTile = 0;
};

// FormMouseMove: the pointer moved to (px, py) of the board picture.
// Updates hoverTile, hoverNow and hoverBefore and says what the window has
// to do.  `current` is the cursor shown now.
MouseOver FormMouseMove(Core& core, int px, int py, BoardCursor current);
// Repaints the tiles a mouse move asked for, through the core.
void ApplyRepaints(Core& core, const MouseOver& m);

// The current-tile picture in the side panel's picture: the whole cell
// stretched into the box at (30 - D, 390), (40 + D) x (50 + D).
Rect CurrentTileBox(int edgeSize);
void ShowCurrentTile(Picture& panel, const TilesetSheets& sheets, int tile);
void ClearCurrentTile(Picture& panel, const Picture& cleanPanel, int edgeSize);

// ---- highlight menu -------------------------------------------------------------

// What the "Highlight" menu shows afterwards: the checked item (by its
// highlight mode) and whether "Only Possible Moves" and "Show Current Tile"
// are enabled.
struct HighlightMenu {
  int checked = kHighlightGreen;
  bool optionsEnabled = true;
};

HighlightMenu Highlight1Click(Core& core, BoardPainter& painter);
// "Red Rectangle", "Green Rectangle" or "Blue Rectangle": mode 1, 3 or 4.
HighlightMenu Highlight2Click(Core& core, BoardPainter& painter, int rectangleMode);
HighlightMenu Highlight3Click(Core& core, BoardPainter& painter);
void ColorHighlight(Core& core, BoardPainter& painter);
void InvertClick(Core& core);

}  // namespace tavoru
