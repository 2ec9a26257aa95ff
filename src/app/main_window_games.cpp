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
  addGameBox(games_->slider, [this] {
    auto view = std::make_unique<SliderView>(core_, games_->slider, smallTileset_, game2_);
    view->highlightPen = [this] { return view_.painter().highlightPen; };
    view->afterClick = [this] { applyEnabling(); };
    view->stepsEnded = [this] { stepsSeen(); };
    view->backEnabled = [this] {
      const QAction* back = action("Undo1");
      return back && back->isEnabled();
    };
    view->hand = handCursor_;
    view->handPressed = handPressedCursor_;
    view->place(game2_->width(), game2_->height());
    translateWindow(view->widgets());
    return view;
  });
  addGameBox(games_->hashira, [this] {
    // Parented to the board area as well: whichever goes first lets the other go.
    auto view = std::make_unique<HashiraView>(core_, games_->hashira, smallTileset_, view_.backImage(), game2_);
    games_->hashira.drawWell = [this] { drawHashiraWell(); };
    // The window's own filter (the clocks' wake-up) sees every event first,
    // as it did when the view was made with the window.
    qApp->removeEventFilter(this);
    qApp->installEventFilter(this);
    view->place(game2_->width(), game2_->height());
    translateWindow(view->widgets());
    return view;
  });
  games_->hashira.columnsTexts = [this] { hashiraView().showTexts(); };
  games_->hashira.nextChanged = [this] { hashiraView().drawNext(); };
  games_->hashira.drawWell = [this] { drawHashiraWell(); };
  view_.stepsEnded = [this] { stepsSeen(); };
}

void TTavoru::addGameBox(const Game& game, std::function<std::unique_ptr<GameBox>()> make) {
  gameBoxes_.push_back({&game, std::move(make), nullptr});
}

GameBox* TTavoru::gameBox(const Game* game) {
  for (GameBoxSlot& slot : gameBoxes_) {
    if (slot.game != game) continue;
    if (!slot.box) slot.box = slot.make();
    return slot.box.get();
  }
  return nullptr;
}

GameBox* TTavoru::madeGameBox(const Game* game) const {
  for (const GameBoxSlot& slot : gameBoxes_)
    if (slot.game == game) return slot.box.get();
  return nullptr;
}

SliderView& TTavoru::sliderView() { return static_cast<SliderView&>(*gameBox(&games_->slider)); }
HashiraView& TTavoru::hashiraView() { return static_cast<HashiraView&>(*gameBox(&games_->hashira)); }

// In 3D the well is part of the scene.
void TTavoru::drawHashiraWell() {
  if (board3D_ && board3D_->shown())
    board3D_->render();
  else
    hashiraView().drawWell();
}

// A game's boxes are shown while it is played, except in the 3D view when
// the scene shows the game.
void TTavoru::placeGameViews() {
  if (!game2_) return;
  const bool scene = core_.view3D && board3D_ && board3D_->ready();
  for (GameBoxSlot& slot : gameBoxes_) {
    const bool shown = core_.mode == slot.game->mode() && !(scene && slot.game->traits().shownIn3D);
    if (!slot.box && !shown) continue;
    GameBox& box = *gameBox(slot.game);
    box.place(game2_->width(), game2_->height());
    box.setShown(shown);
  }
}

void TTavoru::holdBoard(int steps) {
  if (view_.width() == 0 || (board3D_ && board3D_->shown())) return;
  if (const Game* game = core_.Playing(); game && game->traits().boardPictureUnused)
    if (GameBox* box = gameBox(game)) box->hold(steps);
}

bool TTavoru::pacedPaint(int tile, bool highlightOnly) {
  if (const Game* game = core_.Playing(); game && game->traits().boardPictureUnused) {
    // The board picture has nothing to show: the game has its boxes.
    if (GameBox* box = gameBox(game)) box->refresh();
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
  for (GameBoxSlot& slot : gameBoxes_)
    if (slot.box) slot.box->finishSteps();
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
  if (const GameBox* box = madeGameBox(core_.Playing())) out += box->stateLines();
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
