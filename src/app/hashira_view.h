// The Hashira well `HashiraBox` and the panel `ColumnsPanel` beside it (the
// next column, score, tiles removed, level), shown only while a Hashira game
// runs, and the arrow keys, which the window hands to the game before any
// control sees them.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include "app/game_box.h"
#include "engine/core.h"
#include "games/hashira.h"
#include "graphics/picture.h"

class QFrame;
class QLabel;
class QWidget;

namespace tavoru {

class PictureBox;

class HashiraView final : public QObject, public GameBox {
  Q_OBJECT
 public:
  // `background`: the board's prepared background, which the well scrolls.
  HashiraView(Core& core, Hashira& hashira, const Picture& smallTileset, const Picture& background,
              QWidget* boardArea);

  // The well and the panel side by side, centred in the board area.
  void place(int boardWidth, int boardHeight) override;
  void setShown(bool shown) override;
  // Its top widgets (the well's frame and the panel), for the translation.
  QList<QWidget*> widgets() const;
  // The game's drawing hooks: the well on every tick, the labels, the next
  // column.
  void drawWell();
  void showTexts();
  void drawNext();

  // The pieces and counters for automated tests.
  QString stateLines() const override;
  void optionsChanged() override { drawNext(); }

 protected:
  // Installed on the application: key presses reach the game first.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Core& core_;
  Hashira& hashira_;
  const Picture& small_;
  const Picture& background_;
  Picture digits_, well_, next_;
  QFrame* wellFrame_;
  PictureBox* box_;
  QFrame* panel_;
  PictureBox* nextBox_;
  QLabel* score_;
  QLabel* removed_;
  QLabel* level_;
};

}  // namespace tavoru
