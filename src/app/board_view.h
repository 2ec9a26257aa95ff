// What the board area shows: the pictures of the 2D board and the painter
// that composes them.  The window copies `image()` to the screen.
#pragma once

#include <QImage>

#include "engine/core.h"
#include "graphics/picture.h"
#include "graphics/tileset.h"

namespace tavoru {

class BoardView {
 public:
  BoardView();
  ~BoardView();
  void setSize(int w, int h);
  int width() const { return board_.width(); }
  int height() const { return board_.height(); }
  Picture& backImage() { return back_; }
  TilesetSheets& sheets() { return sheets_; }
  // Repaints the board (tile 0) or the neighbourhood of one tile; returns
  // the region of the board picture that changed.
  Rect paint(const Core& core, int tile, bool highlightOnly);
  // Shows the bare background (ShowFond).
  void showBackground();
  const Picture& image() const { return board_; }
  QImage qimage() const;

 private:
  Picture board_, work_, back_;
  TilesetSheets sheets_;
};

}  // namespace tavoru
