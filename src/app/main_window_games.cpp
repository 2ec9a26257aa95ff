// The games with boards of their own (Clicks' field on the board, the Slider
// and Hashira boxes), the animated moves that must be seen step by step, and
// their lines in the state file for automated tests.
#include <QAction>
#include <QApplication>

#include "app/board_3d.h"
#include "app/board_widget.h"
#include "app/hashira_view.h"
#include "app/main_window.h"
#include "app/panels.h"
#include "app/slider_view.h"

namespace tavoru {

namespace {
// Each tile of an animated deal: a whole board is built in about a second.
constexpr int kDealStepMillis = 6;
}  // namespace

void TTavoru::setUpGameViews() {
  view_.painter().smallTileset = &smallTileset_;
  // The Slider and Hashira boxes are made when their game first needs them:
  // most sessions never show them.
  games_->hashira.columnsTexts = [this] { hashiraView().showTexts(); };
  games_->hashira.nextChanged = [this] { hashiraView().drawNext(); };
  games_->hashira.drawWell = [this] { drawHashiraWell(); };
  view_.stepsEnded = [this] { stepsSeen(); };
}

// In 3D the well is part of the scene.
void TTavoru::drawHashiraWell() {
  if (board3D_ && board3D_->shown())
    board3D_->render();
  else
    hashiraView().drawWell();
}

SliderView& TTavoru::sliderView() {
  if (!sliderView_) {
    sliderView_ = std::make_unique<SliderView>(core_, games_->slider, smallTileset_, game2_);
    sliderView_->highlightPen = [this] { return view_.painter().highlightPen; };
    sliderView_->afterClick = [this] { applyEnabling(); };
    sliderView_->stepsEnded = [this] { stepsSeen(); };
    sliderView_->hand = handCursor_;
    sliderView_->handPressed = handPressedCursor_;
    sliderView_->place(game2_->width(), game2_->height());
    translateWindow(sliderView_->widgets());
  }
  return *sliderView_;
}

HashiraView& TTavoru::hashiraView() {
  if (!hashiraView_) {
    hashiraView_ = new HashiraView(core_, games_->hashira, smallTileset_, view_.backImage(), game2_);
    games_->hashira.drawWell = [this] { drawHashiraWell(); };
    // The window's own filter (the clocks' wake-up) sees every event first,
    // as it did when the view was made with the window.
    qApp->removeEventFilter(this);
    qApp->installEventFilter(this);
    hashiraView_->place(game2_->width(), game2_->height());
    translateWindow(hashiraView_->widgets());
  }
  return *hashiraView_;
}

void TTavoru::placeGameViews() {
  if (!game2_) return;
  const bool slider = core_.mode == games_->slider.mode();
  const bool hashira = core_.mode == games_->hashira.mode() && !(core_.view3D && board3D_ && board3D_->ready());
  if (sliderView_ || slider) {
    sliderView().place(game2_->width(), game2_->height());
    sliderView().setShown(slider);
  }
  if (hashiraView_ || hashira) {
    hashiraView().place(game2_->width(), game2_->height());
    hashiraView().setShown(hashira);
  }
}

bool TTavoru::pacedPaint(int tile, bool highlightOnly) {
  if (core_.mode == games_->slider.mode()) {
    // The board picture has nothing to show in Slider: the game has its box.
    sliderView().refresh();
    return true;
  }
  if (core_.dealShown) {
    // The empty board first, then each tile as it is placed.
    view_.paintStep(core_, tile, highlightOnly, tile > 0 ? kDealStepMillis : 0);
    return true;
  }
  const Game* game = core_.Playing();
  const int hold = game ? game->animationStep(tile, highlightOnly, clicking_) : -1;
  if (hold < 0) return false;
  view_.paintStep(core_, tile, highlightOnly, hold);
  return true;
}

void TTavoru::stepsSeen() {
  stateFile_.update();
}

void TTavoru::finishAnimations() {
  view_.finishSteps();
  if (sliderView_) sliderView_->finishSteps();
}

namespace {

// A game's test-state lines, its board-picture pixels as screen points.
class ScreenStateSink final : public StateSink {
 public:
  ScreenStateSink(const QWidget& picture, QString& out) : picture_(picture), out_(out) {}
  void line(const std::string& text) override { out_ += QString::fromStdString(text) + '\n'; }
  Point screenPoint(int px, int py) const override {
    const QPoint p = picture_.mapToGlobal(QPoint(px, py));
    return {p.x(), p.y()};
  }

 private:
  const QWidget& picture_;
  QString& out_;
};

}  // namespace

QString TTavoru::gameStateLines() const {
  if (core_.mode == Mode::Welcome) return welcomeStateLines();
  if (core_.mode == Mode::Editor) return editorStateLines();
  QString out;
  if (const Game* game = core_.Playing()) {
    ScreenStateSink sink(*game2_, out);
    game->stateLines(sink);
  }
  if (core_.mode == games_->slider.mode()) {
    const QAction* back = action("Undo1");
    out += (sliderView_ ? sliderView_->stateLines() : QString()) + QString("backenabled %1\n").arg(back && back->isEnabled() ? 1 : 0);
  } else if (core_.mode == games_->hashira.mode() && hashiraView_) {
    out += hashiraView_->stateLines();
  }
  return out;
}

QString TTavoru::welcomeStateLines() const {
  const auto centre = [this](const char* name) {
    const QWidget* w = welcome_->findChild<QWidget*>(name);
    const QPoint c = w && w->isVisible() ? w->mapToGlobal(w->rect().center()) : QPoint();
    return QString("%1 %2").arg(c.x()).arg(c.y());
  };
  // "Start Level" opens its menu of levels below the button.
  return QString("startlevel %1 %2\nsamegame %3\n")
      .arg(core_.settings.startLevel)
      .arg(centre("StartLevel"))
      .arg(centre("SameGameButton"));
}

}  // namespace tavoru
