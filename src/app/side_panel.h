// `HofBox`: the hall-of-fame side panel at the right of the board, 92
// pixels wide.  Its picture `SaveHof` is composed off screen (paper, title,
// the mascot, the ten best of the current board, the current tile) and
// copied to the screen; the two-player clocks are drawn over it.
#pragma once

#include <QWidget>

#include "app/girls.h"
#include "graphics/picture.h"

namespace tavoru {

class Core;
class HallOfFame;
struct TilesetSheets;

class SidePanel : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidth = 92;

  SidePanel(Core& core, QWidget* parent);
  QSize sizeHint() const override { return {kWidth, 468}; }

  // Set once the hall of fame exists; until then the panel shows its paper.
  void setHall(HallOfFame* hall) { hall_ = hall; }
  const GirlPictures& girls() const { return girls_; }

  // Composes `SaveHof` anew from the hall of fame and shows it.
  void ShowPanelHOF();
  // The tile under the pointer, or none, in the current-tile box.
  void ShowCurrentTile(const TilesetSheets& sheets, int tile);
  void ClearCurrentTile(int edgeSize);

  const Picture& saveHof() const { return saveHof_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  void PaintClocks(class QPainter& p);

  Core& core_;
  HallOfFame* hall_ = nullptr;
  GirlPictures girls_;
  Picture hofPic_;  // the paper, repeated downwards
  Picture clean_;   // `SaveHof` with only its paper: what clears the current tile
  Picture saveHof_;
};

}  // namespace tavoru
