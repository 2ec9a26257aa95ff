// The Slider board `SliderBox`, the next box `SliderNext` and the score
// panel `ScorePanel`: paint boxes over the board area, shown only while a
// Slider game runs.  Clicks and mouse moves on the board go to the game;
// the pictures come from graphics/small_boards.
#pragma once

#include <QCursor>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "app/game_box.h"
#include "app/step_player.h"
#include "engine/core.h"
#include "games/slider.h"
#include "graphics/picture.h"

class QWidget;

namespace tavoru {

class PictureBox;

class SliderView final : public GameBox {
 public:
  SliderView(Core& core, Slider& slider, const Picture& smallTileset, QWidget* boardArea);

  // Centres the board, with the next box and the score panel beside it.
  void place(int boardWidth, int boardHeight) override;
  void setShown(bool shown) override;
  // Its three boxes, for the translation.
  QList<QWidget*> widgets() const;
  // Composes the three pictures and shows them.  While a move is being
  // played each picture is a step shown in turn on a timer, so the slide and
  // the new tiles can be followed.
  void refresh() override;
  void hold(int steps) override;
  // Shows the pictures as they stand, dropping the steps not yet shown.
  void finishSteps() override { steps_.finish(); }
  bool stepsPlaying() const override { return steps_.playing(); }

  // Set by the window: the pen of the highlight (menu "Highlight"), the
  // cursors, and what to do after a click (Back may have become possible).
  std::function<Color()> highlightPen;
  std::function<void()> afterClick;
  // Whether the Back command is enabled now.
  std::function<bool()> backEnabled;
  // Called when the boxes have caught up with the game.
  std::function<void()> stepsEnded;
  QCursor hand, handPressed;

  // The board for automated tests: where cell (1, 1) lies on the screen
  // and the cells row by row, and whether Back is enabled.
  QString stateLines() const override;

  static constexpr int kStepMillis = 12;

 private:
  void mouseMoved(int x, int y);
  void pressed(int x, int y, Qt::MouseButton b);
  void released(int x, int y, Qt::MouseButton b);
  void setCursor(bool handShown);
  void showLive();

  // One step of a move: the three pictures, shared with the step before
  // when they did not change.
  struct Frame {
    std::shared_ptr<const Picture> board, next, score;
  };

  Core& core_;
  Slider& slider_;
  const Picture& small_;
  Picture grid_, nextBack_, scoreBack_;
  Picture board_, next_, score_;
  PictureBox* box_;
  PictureBox* nextBox_;
  PictureBox* scoreBox_;
  StepPlayer steps_;
  Frame lastFrame_;      // the last step added
  Frame shownFrame_;     // the step on the screen
  bool moving_ = false;  // a click is being played
  bool handShown_ = false;
};

}  // namespace tavoru
