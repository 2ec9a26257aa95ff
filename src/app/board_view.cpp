/*
 * Keeps a BoardPainter's picture and reports changed rectangles through the changed callback. draw
 * copies from the board, or from shown_ while steps play, and overlays an extra frame picture only
 * during a present call. paintStep paints into the board at once but queues a copy of each step's
 * region. shown_ therefore reveals the changes step by step, and when the steps end shown_ is
 * dropped and the whole board is reported.
 */
#include "app/board_view.h"

#include <QPainter>
#include <algorithm>
#include <memory>

namespace tavoru {

namespace {

QImage Wrap(const Picture& p) {
  // Shares the Picture's pixel memory as 8-bit BGR triples, so the Picture must outlive the image.
  return QImage(p.bits(), p.width(), p.height(), p.stride(), QImage::Format_BGR888);
}

}  // namespace

BoardView::BoardView() {
  steps_.ended = [this] {
    shown_ = Picture();
    if (changed && sized_) changed(Rect::XYWH(0, 0, painter_.width(), painter_.height()), false);
    if (stepsEnded) stepsEnded();
  };
}

void BoardView::setSize(int w, int h) {
  finishSteps();
  // Pending steps finish first. Until one setSize succeeds, every paint and present does nothing.
  if (painter_.setSize(w, h)) sized_ = true;
}

void BoardView::present(const Picture& source, const Rect& region) {
  if (!sized_) return;
  Rect r = region;
  r.left = std::max(r.left, 0);
  r.top = std::max(r.top, 0);
  // For example, a region reaching x 900 on an 800-wide board is cut to 800.
  r.right = std::min({r.right, painter_.width(), source.width()});
  r.bottom = std::min({r.bottom, painter_.height(), source.height()});
  if (r.empty() || !changed) return;
  if (&source == &painter_.boardImage()) {
    changed(r, false);
    return;
  }
  // frame_ is set only while changed runs, so draw overlays the frame only when called from inside
  // that callback.
  frame_ = &source;
  frameRect_ = r;
  changed(r, true);
  frame_ = nullptr;
}

void BoardView::draw(QPainter& p, const QRect& area) const {
  const Picture& board = steps_.playing() && shown_.width() > 0 ? shown_ : painter_.boardImage();
  p.drawImage(area.topLeft(), Wrap(board), area);
  if (!frame_) return;
  const QRect frame(frameRect_.left, frameRect_.top, frameRect_.width(), frameRect_.height());
  const QRect inside = area & frame;
  if (!inside.isEmpty()) p.drawImage(inside.topLeft(), Wrap(*frame_), inside);
}

void BoardView::paint(const Core& core, int tile, bool highlightOnly) {
  if (!sized_) return;
  const Rect r = painter_.paint(core, tile, highlightOnly);
  present(painter_.boardImage(), r);
}

void BoardView::paintStep(const Core& core, int tile, bool highlightOnly, int holdMillis) {
  if (!sized_) return;
  const Picture& board = painter_.boardImage();
  // A new run of steps starts from a copy of the board taken before this step paints.
  if (!steps_.playing()) shown_ = board;
  Rect r = painter_.paint(core, tile, highlightOnly);
  r.left = std::max(r.left, 0);
  r.top = std::max(r.top, 0);
  r.right = std::min(r.right, board.width());
  r.bottom = std::min(r.bottom, board.height());
  if (r.empty()) {
    // A step with nothing to show still holds for holdMillis.
    steps_.add([] {}, holdMillis);
    return;
  }
  // The shared copy keeps the region alive until its step runs.
  auto patch = std::make_shared<Picture>(r.width(), r.height());
  Blit(*patch, 0, 0, board, r);
  steps_.add(
      [this, patch, r] {
        Blit(shown_, r.left, r.top, *patch);
        if (changed) changed(r, true);
      },
      holdMillis);
}

void BoardView::showBackground() {
  if (!sized_) return;
  present(painter_.boardImage(), painter_.ShowFond());
}

QImage BoardView::qimage() const { return sized_ ? Wrap(painter_.boardImage()) : QImage(); }

}  // namespace tavoru
