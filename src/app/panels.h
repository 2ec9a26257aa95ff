// The smaller parts of the main window: the welcome panel and the splash
// panel (the side panel has a file of its own).
#pragma once

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QWidget>
#include <functional>
#include <vector>

#include "app/side_panel.h"

class QPushButton;
class QToolButton;

namespace tavoru {

class Core;
class Game;

// `Welcome`: the game chooser.
class WelcomePanel : public QFrame {
  Q_OBJECT
 public:
  using Starter = std::function<void(const QString& component)>;
  // levelsOf: the games whose levels have buttons under the pictures.
  WelcomePanel(QWidget* parent, const std::vector<const Game*>& levelsOf, Starter start);
  void setDescription(const QString& text);
  void setPlayedOnce(bool played);
  // "Start Level": the level checked in its menu, and its caption once a
  // level other than the first has been chosen ("Level" + blank + number).
  void setStartLevel(int level, const QString& levelWord);
  // "Cool Window Background": the logo picture tiled under the panel, or
  // the plain paper colour.
  void setPaper(bool logo);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QLabel* description_;
  QPushButton* sameGame_;
  QPushButton* startLevel_ = nullptr;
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
