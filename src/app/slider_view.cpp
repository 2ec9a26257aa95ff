/*
 * Presents the slider game as three picture boxes on the board area: the board, the next-pieces
 * box and the score panel, placed as a centred group. refresh composes all three pictures from the
 * slider state. While a move is played with slider or next animation on, refresh queues each
 * distinct composition as a timed step in steps_; otherwise it shows the live pictures directly.
 * Mouse events on the board box go to the slider's SliderMove and SliderUp, and released sets
 * moving_ only around SliderUp, so only refreshes made during that call are paced.
 */
#include "app/slider_view.h"

#include <QWidget>

#include "app/picture_box.h"
#include "graphics/animations.h"
#include "graphics/small_boards.h"

namespace tavoru {

namespace {
// The gap between the board and the right column, and between the next box and the score panel.
constexpr int kGap = 16;
}  // namespace

SliderView::SliderView(Core& core, Slider& slider, const Picture& smallTileset, QWidget* boardArea)
    : core_(core), slider_(slider), small_(smallTileset) {
  grid_ = BuiltInPicture(":/pictures/bitmap28.bmp", kSliderBoardSize, kSliderBoardSize);
  nextBack_ = BuiltInPicture(":/pictures/bitmap29.bmp", kSliderNextWidth, kSliderNextHeight);
  scoreBack_ = BuiltInPicture(":/pictures/bitmap35.bmp", kScorePanelWidth, kScorePanelHeight);
  box_ = new PictureBox("SliderBox", board_, boardArea);
  box_->setFixedSize(kSliderBoardSize, kSliderBoardSize);
  nextBox_ = new PictureBox("SliderNext", next_, boardArea);
  nextBox_->setFixedSize(kSliderNextWidth, kSliderNextHeight);
  scoreBox_ = new PictureBox("ScorePanel", score_, boardArea);
  scoreBox_->setFixedSize(kScorePanelWidth, kScorePanelHeight);
  box_->moved = [this](int x, int y) { mouseMoved(x, y); };
  box_->left = [this] { mouseMoved(-1, -1); };
  box_->pressed = [this](int x, int y, Qt::MouseButton b) { pressed(x, y, b); };
  box_->released = [this](int x, int y, Qt::MouseButton b) { released(x, y, b); };
  // When the queued steps run out, the frames are forgotten so the next move starts fresh, the
  // live pictures are shown, and the owner is told.
  steps_.ended = [this] {
    lastFrame_ = shownFrame_ = Frame{};
    showLive();
    if (stepsEnded) stepsEnded();
  };
  setShown(false);
}

// The group is centred horizontally and the board box vertically. A board area smaller than the
// group pins it at 0 instead of a negative position. The next box is centred above the score panel
// in the right column.
void SliderView::place(int boardWidth, int boardHeight) {
  const int group = kSliderBoardSize + kGap + kScorePanelWidth;
  const int left = std::max(0, (boardWidth - group) / 2);
  const int top = std::max(0, (boardHeight - kSliderBoardSize) / 2);
  box_->move(left, top);
  const int column = left + kSliderBoardSize + kGap;
  nextBox_->move(column + (kScorePanelWidth - kSliderNextWidth) / 2, top);
  scoreBox_->move(column, top + kSliderNextHeight + kGap);
}

QList<QWidget*> SliderView::widgets() const { return {box_, nextBox_, scoreBox_}; }

// Hiding finishes any queued steps first. Showing composes the pictures before the boxes appear
// and raises each box above its siblings.
void SliderView::setShown(bool shown) {
  if (!shown) steps_.finish();
  if (shown) refresh();
  for (PictureBox* b : {box_, nextBox_, scoreBox_}) {
    b->setVisible(shown);
    if (shown) b->raise();
  }
}

void SliderView::refresh() {
  // The rectangle pens of the "Highlight" menu; yellow when it has none.
  Color pen = Rgb(255, 255, 0);
  // A black pen from the menu counts as no pen and keeps yellow.
  if (highlightPen && highlightPen() != kBlack) pen = highlightPen();
  ComposeSliderBoard(board_, grid_, slider_, small_, core_.options, pen);
  ComposeSliderNext(next_, nextBack_, slider_, small_, core_.options);
  ComposeScorePanel(score_, scoreBack_, slider_.score());
  // While hidden, only the pictures are composed; nothing is shown or queued.
  if (!box_->isVisible()) return;
  const bool paced = moving_ && (core_.options[Opt::AnimateSlider] || core_.options[Opt::AnimateNext]);
  // While steps are played the boxes show them; the pictures as they stand
  // follow at the end.
  if (!paced) {
    if (!steps_.playing()) showLive();
    return;
  }
  // keep reuses the previous frame's picture when the pixels match, so the pointer comparison
  // below finds an unchanged composition.
  const auto keep = [](const std::shared_ptr<const Picture>& last, const Picture& now) {
    return last && last->samePixels(now) ? last : std::make_shared<const Picture>(now);
  };
  const Frame frame{keep(lastFrame_.board, board_), keep(lastFrame_.next, next_), keep(lastFrame_.score, score_)};
  // When all three pictures are unchanged, the current step is extended instead of a duplicate
  // being queued.
  if (frame.board == lastFrame_.board && frame.next == lastFrame_.next && frame.score == lastFrame_.score) {
    steps_.hold(kStepMillis);  // the same picture again: held, not shown again
    return;
  }
  lastFrame_ = frame;
  // The step holds its own shared pictures, so later compositions into board_, next_ and score_ do
  // not alter it. repaint draws at once instead of waiting for the event loop.
  steps_.add(
      [this, frame] {
        shownFrame_ = frame;
        box_->setPicture(*frame.board);
        nextBox_->setPicture(*frame.next);
        scoreBox_->setPicture(*frame.score);
        for (PictureBox* b : {box_, nextBox_, scoreBox_}) b->repaint();
      },
      kStepMillis);
}

// Adds a pause of steps times kStepMillis, under the same conditions in which refresh queues
// steps.
void SliderView::hold(int steps) {
  if (!box_->isVisible()) return;
  if (moving_ && (core_.options[Opt::AnimateSlider] || core_.options[Opt::AnimateNext])) steps_.hold(steps * kStepMillis);
}

// Points the boxes back at the live pictures and schedules ordinary repaints.
void SliderView::showLive() {
  box_->setPicture(board_);
  nextBox_->setPicture(next_);
  scoreBox_->setPicture(score_);
  for (PictureBox* b : {box_, nextBox_, scoreBox_}) b->update();
}

void SliderView::setCursor(bool handShown) {
  handShown_ = handShown;
  box_->setCursor(handShown ? hand : QCursor(Qt::ArrowCursor));
}

// With CoolMouse on, the hand shows when a cell is selected or the hovered cell is non-zero.
// Leaving the box passes (-1, -1) here as well.
void SliderView::mouseMoved(int x, int y) {
  slider_.SliderMove(x, y);
  if (slider_.sliderHover.none()) {
    setCursor(false);
    return;
  }
  const Slider::Cell h = slider_.sliderHover;
  setCursor(core_.options[Opt::CoolMouse] && (!slider_.sliderSelected.none() || slider_.cell(h.i, h.j) != 0));
}

void SliderView::pressed(int, int, Qt::MouseButton) {
  if (handShown_ && core_.options[Opt::AnimateCursor]) box_->setCursor(handPressed);
}

// Pending steps are finished first, so the new move's steps start from the pictures as they stand.
// The hover is recomputed only if the game is still in the slider's mode afterwards.
void SliderView::released(int x, int y, Qt::MouseButton b) {
  steps_.finish();
  if (handShown_) box_->setCursor(hand);
  moving_ = true;
  slider_.SliderUp(x, y, b == Qt::LeftButton);
  moving_ = false;
  if (core_.mode == slider_.mode()) mouseMoved(x, y);
  if (afterClick) afterClick();
}

// Each line starts with a key and then its values. Rows run j from 1 to kSize, and each row lists
// cells i from 1 to kSize as digits run together.
QString SliderView::stateLines() const {
  const QPoint first = box_->mapToGlobal(QPoint(32, 32));
  QString out = QString("slider %1 %2\n").arg(first.x()).arg(first.y());
  for (int j = 1; j <= Slider::kSize; ++j) {
    QString row;
    for (int i = 1; i <= Slider::kSize; ++i) row += QString::number(slider_.cell(i, j));
    out += QString("srow %1 %2\n").arg(j).arg(row);
  }
  out += QString("snext %1 %2 %3\nscore %4\ncanundo %5\nselected %6 %7\n")
             .arg(slider_.sliderNext[0])
             .arg(slider_.sliderNext[1])
             .arg(slider_.sliderNext[2])
             .arg(slider_.score())
             .arg(slider_.canUndoSlider ? 1 : 0)
             .arg(slider_.sliderSelected.i)
             .arg(slider_.sliderSelected.j);
  out += QString("backenabled %1\n").arg(backEnabled && backEnabled() ? 1 : 0);
  return out;
}

}  // namespace tavoru
