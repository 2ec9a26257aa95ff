/*
 * Passes the board area's paint, resize and mouse events on to the owning main window, and paints
 * from its BoardView. A paint pass first lets the owner apply any pending resize while `painting_`
 * is set, so changes made then know this pass paints them. It then draws the damaged part of the
 * board picture and blacks out the rest of the widget.
 */
#include "app/board_widget.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

#include "app/main_window.h"

namespace tavoru {

BoardWidget::BoardWidget(TTavoru* owner) : QWidget(owner), owner_(owner) {
  setObjectName("Game2");
  setMouseTracking(true);
  // Every pass covers the whole damaged area, with board or black, so Qt need not clear it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(320, 240);
}

void BoardWidget::paintEvent(QPaintEvent* e) {
  painting_ = true;
  owner_->flushResize();
  painting_ = false;
  QPainter p(this);
  const BoardView& view = owner_->boardView();
  const int w = view.width(), h = view.height();
  if (w == 0) {
    p.fillRect(rect(), Qt::black);
    return;
  }
  // Clipped to the picture's size: the widget can be larger than the board picture while a resize
  // is pending.
  view.draw(p, e->rect() & QRect(0, 0, w, h));
  if (w < width()) p.fillRect(w, 0, width() - w, height(), Qt::black);
  if (h < height()) p.fillRect(0, h, width(), height() - h, Qt::black);
}

void BoardWidget::resizeEvent(QResizeEvent*) { owner_->boardResized(width(), height()); }

void BoardWidget::mousePressEvent(QMouseEvent* e) {
  owner_->boardPressed(e->position().toPoint().x(), e->position().toPoint().y(), e->button());
}

void BoardWidget::mouseReleaseEvent(QMouseEvent* e) {
  owner_->boardReleased(e->position().toPoint().x(), e->position().toPoint().y(), e->button());
}

void BoardWidget::mouseMoveEvent(QMouseEvent* e) {
  owner_->boardMoved(e->position().toPoint().x(), e->position().toPoint().y());
}

void BoardWidget::leaveEvent(QEvent*) { owner_->dropHover(); }

void BoardWidget::contextMenuEvent(QContextMenuEvent* e) { owner_->boardContextMenu(e->globalPos()); }

}  // namespace tavoru
