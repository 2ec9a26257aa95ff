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

QString TTavoru::gameStateLines() const {
  QString out;
  switch (core_.mode) {
    case Mode::Clicks: {
      const Clicks& k = games_->clicks;
      const QPoint first = game2_->mapToGlobal(
          QPoint(k.OriginX() + Clicks::kCell * (Clicks::kFirstCol - 1) + Clicks::kCell / 2,
                 k.OriginY() + Clicks::kCell * (Clicks::kFirstRow - 1) + Clicks::kCell / 2));
      out += QString("clicks %1 %2\n").arg(first.x()).arg(first.y());
      for (int r = Clicks::kFirstRow; r <= Clicks::kLastRow; ++r) {
        QString row;
        for (int c = Clicks::kFirstCol; c <= Clicks::kLastCol; ++c) row += QString::number(k.cell(c, r));
        out += QString("crow %1 %2\n").arg(r).arg(row);
      }
      out += QString("moves %1\n").arg(core_.movesCount);
      break;
    }
    case Mode::Slider: {
      const QAction* back = action("Undo1");
      out += (sliderView_ ? sliderView_->stateLines() : QString()) + QString("backenabled %1\n").arg(back && back->isEnabled() ? 1 : 0);
      break;
    }
    case Mode::Welcome: {
      const auto centre = [this](const char* name) {
        const QWidget* w = welcome_->findChild<QWidget*>(name);
        const QPoint c = w && w->isVisible() ? w->mapToGlobal(w->rect().center()) : QPoint();
        return QString("%1 %2").arg(c.x()).arg(c.y());
      };
      // "Start Level" opens its menu of levels below the button.
      out += QString("startlevel %1 %2\nsamegame %3\n")
                 .arg(core_.settings.startLevel)
                 .arg(centre("StartLevel"))
                 .arg(centre("SameGameButton"));
      break;
    }
    case Mode::Hashira:
      if (hashiraView_) out += hashiraView_->stateLines();
      break;
    case Mode::Editor:
      out += editorStateLines();
      break;
    // Hint acts on the last count of moves, made on the clock tick after a
    // deal: tests wait for it before they ask for a hint.
    case Mode::Solitaire:
    case Mode::TwoPlayer:
      out += QString("moves %1\n").arg(core_.movesCount);
      break;
    case Mode::Rivers:
    case Mode::Memory: {
      const Geometry& g = core_.geo;
      for (int n = 1; n <= kMaxTiles; ++n) {
        const Pos p = core_.board.pos(n);
        if (!p.onBoard()) continue;
        const QPoint c = game2_->mapToGlobal(
            QPoint(g.CoordX(p.x - 1, p.z - 1) + g.tileWidth / 2, g.CoordY(p.y - 1, p.z - 1) + g.tileHeight / 2));
        out += QString("tile %1 %2 %3 %4\n").arg(n).arg(c.x()).arg(c.y()).arg(p.z);
      }
      out += QString("faceup %1 %2\nreveal %3\nmoves %4\n")
                 .arg(core_.selA)
                 .arg(core_.selB)
                 .arg(core_.memoryWait)
                 .arg(core_.movesCount);
      break;
    }
    default:
      break;
  }
  return out;
}

}  // namespace tavoru
