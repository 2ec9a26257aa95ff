// What the board area shows: the painter's pictures and the animations of
// the 12 ms tick.  The screen shows `boardImage`; an animation step shows
// its frame from its own picture at once (the widget repaints before the
// step goes on), so no third copy of the board is kept for the screen.
#pragma once

#include <QImage>
#include <functional>

#include "engine/core.h"
#include "app/step_player.h"
#include "graphics/animations.h"
#include "graphics/board_painter.h"

class QPainter;

namespace tavoru {

class BoardView {
 public:
  BoardView();

  // Called with each region of the board picture that changed; `now`: the
  // region must be painted before the call returns (an animation frame,
  // whose picture changes again right after).
  std::function<void(const Rect&, bool now)> changed;

  void setSize(int w, int h);
  // 0 x 0 until the board area has been sized.
  int width() const { return sized_ ? painter_.width() : 0; }
  int height() const { return sized_ ? painter_.height() : 0; }
  BoardPainter& painter() { return painter_; }
  const BoardPainter& painter() const { return painter_; }
  Animations& animations() { return animations_; }
  const Animations& animations() const { return animations_; }
  Picture& backImage() { return painter_.backImage(); }
  TilesetSheets& sheets() { return painter_.sheets(); }

  // Repaints the board (tile 0) or one tile's neighbourhood and shows it.
  void paint(const Core& core, int tile, bool highlightOnly);
  // The same as one step of an animated move (a deal drawn tile by tile, a
  // slide, a pass): the board picture is up to date at once, the screen
  // shows the step in turn and holds it `holdMillis`.
  void paintStep(const Core& core, int tile, bool highlightOnly, int holdMillis);
  // Shows the board as it stands, dropping the steps not yet shown.
  void finishSteps() { steps_.finish(); }
  bool stepsPlaying() const { return steps_.playing(); }
  // Called when the screen has caught up with the board picture.
  std::function<void()> stepsEnded;
  void showBackground();
  // Shows a region of a painter picture on the screen.
  void present(const Picture& source, const Rect& region);
  Present presenter() {
    return [this](const Picture& s, const Rect& r) { present(s, r); };
  }
  // Paints `area` of the board area: the board picture, and over it the
  // animation frame being shown.
  void draw(QPainter& p, const QRect& area) const;
  QImage qimage() const;

 private:
  BoardPainter painter_;
  Animations animations_;
  bool sized_ = false;
  StepPlayer steps_;
  Picture shown_;  // what the screen shows while steps are played
  const Picture* frame_ = nullptr;  // the animation picture being shown, in frameRect_
  Rect frameRect_;
};

}  // namespace tavoru
