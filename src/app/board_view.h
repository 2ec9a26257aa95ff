// What the board area shows: the painter's pictures, the animations of the
// 12 ms tick, and the picture on the screen, into which both present the
// regions they renewed.
#pragma once

#include <QImage>
#include <functional>

#include "engine/core.h"
#include "graphics/animations.h"
#include "graphics/board_painter.h"

namespace tavoru {

class BoardView {
 public:
  // Called with each region of the screen picture that changed.
  std::function<void(const Rect&)> changed;

  void setSize(int w, int h);
  int width() const { return screen_.width(); }
  int height() const { return screen_.height(); }
  BoardPainter& painter() { return painter_; }
  Animations& animations() { return animations_; }
  Picture& backImage() { return painter_.backImage(); }
  TilesetSheets& sheets() { return painter_.sheets(); }

  // Repaints the board (tile 0) or one tile's neighbourhood and shows it.
  void paint(const Core& core, int tile, bool highlightOnly);
  void showBackground();
  // Copies a region of a painter picture to the screen picture.
  void present(const Picture& source, const Rect& region);
  Present presenter() {
    return [this](const Picture& s, const Rect& r) { present(s, r); };
  }
  QImage qimage() const;

 private:
  BoardPainter painter_;
  Animations animations_;
  Picture screen_;
};

}  // namespace tavoru
