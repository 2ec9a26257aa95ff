// The smaller parts of the main window: the side panel, the welcome panel
// and the splash panel.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QWidget>
#include <functional>

class QPushButton;
class QToolButton;

namespace tavoru {

class Core;

// `HofBox`: the hall-of-fame side panel, 92 pixels wide.
class SidePanel : public QWidget {
  Q_OBJECT
 public:
  explicit SidePanel(Core& core, QWidget* parent);
  QSize sizeHint() const override { return {92, 468}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  Core& core_;
  QPixmap paper_;
};

// `Welcome`: the game chooser.
class WelcomePanel : public QFrame {
  Q_OBJECT
 public:
  using Starter = std::function<void(const QString& component)>;
  WelcomePanel(QWidget* parent, Starter start);
  void setDescription(const QString& text);
  void setPlayedOnce(bool played);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QLabel* description_;
  QPushButton* sameGame_;
  QString idleText_ = "Game Description...";
};

// `SplashPanel`: the start-up picture, a loading text and a progress bar.
class SplashPanel : public QFrame {
  Q_OBJECT
 public:
  explicit SplashPanel(QWidget* parent);
  void setText(const QString& text);
  void advance(int steps);
  int progress() const;

 private:
  QLabel* picture_;
  QLabel* loading_;
  QProgressBar* bar_;
};

}  // namespace tavoru
