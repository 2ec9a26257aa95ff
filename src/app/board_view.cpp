#include "app/board_view.h"

#include "graphics/background.h"

namespace tavoru {

BoardView::BoardView() = default;
BoardView::~BoardView() = default;

void BoardView::setSize(int w, int h) {
  board_.resize(w, h);
  work_.resize(w, h);
  if (back_.width() != w || back_.height() != h) back_.resize(w, h);
}

void BoardView::showBackground() { ShowFond(back_, work_, board_); }

Rect BoardView::paint(const Core& core, int tile, bool highlightOnly) {
  // Background, then the tiles from the prepared sheet, layer by layer,
  // columns right to left, rows top to bottom.
  Blit(work_, 0, 0, back_);
  const bool tiles = core.mode == Mode::Solitaire || core.mode == Mode::TwoPlayer || core.mode == Mode::Rivers ||
                     core.mode == Mode::Memory || core.mode == Mode::Editor;
  if (tiles && !sheets_.image.empty()) {
    const Geometry& g = core.geo;
    const Rect mask = sheets_.cell(kMaskCell);
    for (int z = 1; z <= kLayers; ++z)
      for (int x = kColumns; x >= 1; --x)
        for (int y = 1; y <= kRows; ++y) {
          const int n = core.board.cell(x, y, z);
          if (n < 1 || n > kMaxTiles) continue;
          const int X = g.CoordX(x - 1, z - 1), Y = g.CoordY(y - 1, z - 1);
          const bool marked = n == core.selA || n == core.selB;
          const Picture& src = marked ? sheets_.dark : (n == core.hintA || n == core.hintB) ? sheets_.bright : sheets_.image;
          Blit(work_, X - g.edgeSize, Y, sheets_.image, mask, RasterOp::And);
          Blit(work_, X - g.edgeSize, Y, src, sheets_.cellOfPicture(faceOfTile(n)), RasterOp::Or);
        }
  }
  Blit(board_, 0, 0, work_);
  (void)tile;
  (void)highlightOnly;
  return board_.bounds();
}

QImage BoardView::qimage() const {
  return QImage(board_.bits(), board_.width(), board_.height(), board_.stride(), QImage::Format_BGR888);
}

}  // namespace tavoru
