#include "app/board_widget.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

#include "app/main_window.h"

namespace tavoru {

BoardWidget::BoardWidget(TTavoru* owner) : QWidget(owner), owner_(owner) {
  setObjectName("Game2");
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(320, 240);
}

void BoardWidget::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  const QImage img = owner_->boardView().qimage();
  if (img.isNull()) {
    p.fillRect(rect(), Qt::black);
    return;
  }
  p.drawImage(e->rect().topLeft(), img, e->rect());
  if (img.width() < width()) p.fillRect(img.width(), 0, width() - img.width(), height(), Qt::black);
  if (img.height() < height()) p.fillRect(0, img.height(), width(), height() - img.height(), Qt::black);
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
