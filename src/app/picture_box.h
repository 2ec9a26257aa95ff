// A paint box: shows one of our off-screen pictures as it stands and hands
// its mouse events to whoever owns it.
#pragma once

#include <QWidget>
#include <functional>

#include "graphics/picture.h"

namespace tavoru {

class PictureBox : public QWidget {
  Q_OBJECT
 public:
  PictureBox(const QString& name, const Picture& picture, QWidget* parent);
  // The picture shown from now on (kept by the caller).
  void setPicture(const Picture& picture) { picture_ = &picture; }

  std::function<void(int x, int y, Qt::MouseButton button)> pressed, released;
  std::function<void(int x, int y)> moved;
  std::function<void()> left;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void leaveEvent(QEvent*) override;

 private:
  const Picture* picture_;
};

}  // namespace tavoru
