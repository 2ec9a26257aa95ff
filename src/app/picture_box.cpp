/*
 * Paints a Picture owned by someone else by wrapping its pixels in a BGR888 QImage, and paints
 * black wherever the picture falls short of the widget. Mouse presses, releases, moves and leaving
 * are passed on to the std::function members, which may be empty. Mouse tracking makes moves
 * arrive even with no button held.
 */
#include "app/picture_box.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace tavoru {

PictureBox::PictureBox(const QString& name, const Picture& picture, QWidget* parent)
    : QWidget(parent), picture_(&picture) {
  setObjectName(name);
  setMouseTracking(true);
  // With an opaque paint event Qt does not clear the widget first, which is why paintEvent paints
  // every pixel, either with the image or with black.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const Picture& picture = *picture_;
  if (picture.empty()) {
    p.fillRect(rect(), Qt::black);
    return;
  }
  // This QImage constructor uses the picture's buffer without copying it, so the picture must stay
  // alive and unchanged while it is painted.
  const QImage img(picture.bits(), picture.width(), picture.height(), picture.stride(), QImage::Format_BGR888);
  p.drawImage(0, 0, img);
  // The right strip and the bottom strip are filled separately, so a picture smaller in both
  // directions still leaves no unpainted corner.
  if (img.width() < width()) p.fillRect(img.width(), 0, width() - img.width(), height(), Qt::black);
  if (img.height() < height()) p.fillRect(0, img.height(), width(), height() - img.height(), Qt::black);
}

void PictureBox::mousePressEvent(QMouseEvent* e) {
  if (pressed) pressed(e->position().toPoint().x(), e->position().toPoint().y(), e->button());
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e) {
  if (released) released(e->position().toPoint().x(), e->position().toPoint().y(), e->button());
}

void PictureBox::mouseMoveEvent(QMouseEvent* e) {
  if (moved) moved(e->position().toPoint().x(), e->position().toPoint().y());
}

void PictureBox::leaveEvent(QEvent*) {
  if (left) left();
}

}  // namespace tavoru
