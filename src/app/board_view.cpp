#include "app/board_view.h"

namespace tavoru {

void BoardView::setSize(int w, int h) {
  painter_.setSize(w, h);
  screen_.resize(w, h);
}

void BoardView::present(const Picture& source, const Rect& region) {
  Rect r = region;
  r.left = std::max(r.left, 0);
  r.top = std::max(r.top, 0);
  r.right = std::min(r.right, screen_.width());
  r.bottom = std::min(r.bottom, screen_.height());
  if (r.empty()) return;
  Blit(screen_, r.left, r.top, source, r);
  if (changed) changed(r);
}

void BoardView::paint(const Core& core, int tile, bool highlightOnly) {
  if (screen_.empty()) return;
  const Rect r = painter_.paint(core, tile, highlightOnly);
  present(painter_.boardImage(), r);
}

void BoardView::showBackground() {
  if (screen_.empty()) return;
  present(painter_.boardImage(), painter_.ShowFond());
}

QImage BoardView::qimage() const {
  return QImage(screen_.bits(), screen_.width(), screen_.height(), screen_.stride(), QImage::Format_BGR888);
}

}  // namespace tavoru
