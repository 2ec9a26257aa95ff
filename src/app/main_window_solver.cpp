// Whether the solitaire game in play can still be won: every new position
// goes to the solver's own thread, whose answer comes back as an event; the
// window never waits for it.  The answer shows in a field of the status bar,
// offers Back to the last winnable position when the game is lost, and
// feeds the Winning Hint.
#include <QAction>
#include <QLabel>
#include <QMouseEvent>
#include <QStatusBar>

#include "app/main_window.h"

namespace tavoru {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The status field: a click on it runs `clicked` while it offers one.
class SolverField : public QLabel {
 public:
  explicit SolverField(QWidget* parent) : QLabel(parent) {}
  std::function<void()> clicked;
  void setOffer(bool on) {
    if (on == offer_) return;
    offer_ = on;
    setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (offer_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && clicked) clicked();
    QLabel::mouseReleaseEvent(e);
  }

 private:
  bool offer_ = false;
};

// The position as Back would unwind it: the tiles on the board, the removed
// pairs in their order, and the free rule.
uint64_t PositionHash(const Core& core) {
  uint64_t h = 0xCBF29CE484222325ull;
  auto mix = [&h](uint64_t v) {
    h ^= v;
    h *= 0x100000001B3ull;
  };
  mix(core.options[Opt::Vertical]);
  mix(static_cast<uint64_t>(core.board.tilesInLayout));
  mix(static_cast<uint64_t>(core.board.tilesLeft));
  const int n = std::clamp<int>(core.board.tilesInLayout, 0, kMaxTiles);
  for (int t = 1; t <= n; ++t) {
    const Pos p = core.board.pos(t);
    mix(static_cast<uint64_t>(p.x) << 40 ^ static_cast<uint64_t>(p.y) << 20 ^ static_cast<uint64_t>(p.z));
  }
  const int removed = std::clamp<int>(core.board.tilesInLayout - core.board.tilesLeft, 0, kMaxTiles);
  for (int i = 0; i < removed; ++i) mix(core.removalHistory[i].tile);
  return h | 1;  // never 0, which stands for "no position"
}

}  // namespace

void TTavoru::setUpSolver() {
  auto* field = new SolverField(statusBar());
  field->setObjectName("WinnablePanel");
  field->setTextFormat(Qt::PlainText);
  field->setFrameShape(QFrame::Panel);
  field->setFrameShadow(QFrame::Sunken);
  field->clicked = [this] { backToWinnable(); };
  field->hide();
  // It may shrink with the window (its text then cut short) rather than
  // cover the status text.
  field->setMinimumWidth(40);
  statusBar()->addPermanentWidget(field);
  winnableField_ = field;
  solver_ = std::make_unique<SolverThread>([this](const SolveAnswer& answer) {
    // On the solver's thread: hand the answer to the window's own.
    QMetaObject::invokeMethod(this, [this, answer] { solverAnswered(answer); }, Qt::QueuedConnection);
  });
}

// Called after every command, click and clock tick: a position the solver
// has not seen yet is handed over, which drops the search of the older one.
bool TTavoru::solverFollowsGame() const {
  const Game* g = core_.Playing();
  return g && g->traits().solverPlays;
}

void TTavoru::checkSolverPosition() {
  if (!solver_) return;
  // Paused, the board stands as it was and so does the answer.
  if (core_.mode == Mode::Paused || core_.mode == Mode::FocusLost) return;
  const bool solitaire = solverFollowsGame() && core_.board.tilesLeft > 0 && !core_.gameFinished;
  if (!solitaire) winningHintWanted_ = false;
  if (!solitaire || !(core_.options[Opt::ShowWinnable] || winningHintWanted_)) {
    if (solverPosition_ != 0) {
      solver_->Cancel();
      solverPosition_ = 0;
      solverAnswer_.reset();
    }
    showSolverStatus();
    return;
  }
  const uint64_t position = PositionHash(core_);
  if (position == solverPosition_) return;
  solverPosition_ = position;
  solverAnswer_.reset();
  solverTicket_ = solver_->Submit(JobFromCore(core_));
  showSolverStatus();
}

void TTavoru::solverAnswered(const SolveAnswer& answer) {
  if (answer.ticket != solverTicket_ || solverPosition_ == 0) return;  // for a position gone since
  solverAnswer_ = answer;
  if (winningHintWanted_) applyWinningHint();
  showSolverStatus();
  applyEnabling();
  stateFile_.update();
}

void TTavoru::showSolverStatus() {
  if (!winnableField_) return;
  auto* field = static_cast<SolverField*>(winnableField_);
  const bool shown = core_.options[Opt::ShowWinnable] &&
                     (solverFollowsGame() || core_.mode == Mode::Paused || core_.mode == Mode::FocusLost) &&
                     solverPosition_ != 0;
  QString text, style;
  bool offer = false;
  if (shown && solverAnswer_) {
    switch (solverAnswer_->outcome) {
      case SolveOutcome::Won:
        text = Q(core_.GetMessage("Can still be won"));
        style = "color: #1b6e20;";
        break;
      case SolveOutcome::Lost:
        text = Q(core_.GetMessage(LostStatusKey(*solverAnswer_)));
        offer = canBackToWinnable();
        style = offer ? "color: #b00020; text-decoration: underline;" : "color: #b00020;";
        break;
      case SolveOutcome::Unknown:
        text = Q(core_.GetMessage("Cannot tell if the game can still be won."));
        style = "color: #555;";
        break;
    }
  }
  if (field->text() != text) field->setText(text);
  if (field->styleSheet() != style) field->setStyleSheet(style);
  field->setOffer(offer);
  QAction* back = action("BackToWinnable");
  field->setToolTip(offer && back ? back->text().remove(QChar('&')) : QString());
  if (field->isVisibleTo(statusBar()) != shown) field->setVisible(shown);
}

bool TTavoru::canBackToWinnable() const {
  return solverFollowsGame() && solverAnswer_ && solverAnswer_->outcome == SolveOutcome::Lost &&
         solverAnswer_->pairsBack > 0 && solverPosition_ == PositionHash(core_);
}

// Back, as many times as it takes to reach the last position that could
// still be won.
void TTavoru::backToWinnable() {
  if (!canBackToWinnable()) return;
  const int pairs = solverAnswer_->pairsBack;
  for (int i = 0; i < pairs && core_.board.tilesLeft < core_.board.tilesInLayout; ++i) core_.Back();
  checkSolverPosition();
  applyEnabling();
}

// The Winning Hint marks the first pair of a winning line.  The answer may
// still be on its way: it is then shown when it comes.
void TTavoru::winningHint() {
  if (!solverFollowsGame() || core_.board.tilesLeft == 0) return;
  winningHintWanted_ = true;
  checkSolverPosition();
  if (solverAnswer_) applyWinningHint();
}

void TTavoru::applyWinningHint() {
  winningHintWanted_ = false;
  if (!solverFollowsGame() || !solverAnswer_) return;
  switch (solverAnswer_->outcome) {
    case SolveOutcome::Won: {
      const auto [a, b] = solverAnswer_->winningPair;
      if (a <= 0 || b <= 0) return;
      core_.hintA = a;
      core_.hintB = b;
      // The same price as a Hint.
      core_.penaltySeconds += 40;
      core_.FullRedraw();
      break;
    }
    case SolveOutcome::Lost:
      core_.ShowStatus(core_.GetMessage("No move keeps the game winnable."));
      break;
    case SolveOutcome::Unknown:
      core_.ShowStatus(core_.GetMessage("Cannot tell if the game can still be won."));
      break;
  }
}

// For the tests: what the solver said of the position on the board (off,
// pending, won, lost, unknown), how many pairs Back to the last winnable
// position takes, where to click the status field and what it says.
QString TTavoru::solverStateLine() const {
  QString what = "off";
  if (solverPosition_ != 0) {
    what = !solverAnswer_                                      ? "pending"
           : solverAnswer_->outcome == SolveOutcome::Won  ? "won"
           : solverAnswer_->outcome == SolveOutcome::Lost ? "lost"
                                                           : "unknown";
  }
  QPoint c(0, 0);
  if (winnableField_ && winnableField_->isVisible())
    c = winnableField_->mapToGlobal(winnableField_->rect().center());
  return QString("winnable %1 %2 %3 %4 %5\n")
      .arg(what)
      .arg(solverAnswer_ ? solverAnswer_->pairsBack : -1)
      .arg(c.x())
      .arg(c.y())
      .arg(winnableField_ && winnableField_->isVisible() ? winnableField_->text() : QString());
}

}  // namespace tavoru
