// The board area `Game2`: shows the board picture and hands mouse events to
// the main window.
#pragma once

#include <QWidget>

namespace tavoru {

class TTavoru;

class BoardWidget : public QWidget {
  Q_OBJECT
 public:
  explicit BoardWidget(TTavoru* owner);
  // Inside paintEvent: what changes now is painted by this pass or the next
  // one, never by a repaint of its own.
  bool painting() const { return painting_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void contextMenuEvent(QContextMenuEvent*) override;
  void leaveEvent(QEvent*) override;

 private:
  TTavoru* owner_;
  bool painting_ = false;
};

}  // namespace tavoru
