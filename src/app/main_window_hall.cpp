// The hall of fame and the saved games in the window: the board-finished
// dialog, the hall-of-fame dialog, the side panel's repaints, and the
// "Save Game" and "Load Game" commands.
#include <QAction>

#include "app/board_widget.h"
#include "app/dialog_texts.h"
#include "app/game_over_form.h"
#include "app/hall_window.h"
#include "app/main_window.h"
#include "app/panels.h"

namespace tavoru {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Modes that only interrupt or end a game: passing through them keeps the
// mark of the newest entry.
bool Passing(Mode m) {
  return m == Mode::Paused || m == Mode::FocusLost || m == Mode::GameOver || m == Mode::Closing;
}

}  // namespace

void TTavoru::setUpHall() {
  hall_ = std::make_unique<HallOfFame>(core_);
  hall_->Attach();
  hall_->settingsFile = &settingsFile_;
  hall_->showDialog = [this] { return runHallWindow(); };
  hofBox_->setHall(hall_.get());
  saved_ = std::make_unique<SavedGames>(core_);
}

QRect TTavoru::boardArea() const { return QRect(game2_->mapToGlobal(QPoint(0, 0)), game2_->size()); }

void TTavoru::boardFinished(const std::string& finalLine, bool enterHall, int dx) {
  const int k = static_cast<int>(core_.rng.Random(4));
  TGameOverForm form(Q(core_.GetMessage("Board finished !")), hofBox_->girls().Pixmap(3 * k + 1),
                     resources_.languageFile(), this);
  if (hall_->MoreIsBetter(core_.boardNumber))
    form.setGameOverLine(Q(core_.GetMessage("Game Over !") + "   "));
  form.setFinalText(Q(finalLine), dx);
  form.showEnterFame(enterHall);
  CentreOver(&form, boardArea());
  execModal(form);
}

std::optional<int> TTavoru::runHallWindow() {
  THallWindow dialog(core_, *hall_, resources_.languageFile(), this);
  CentreOver(&dialog, boardArea());
  execModal(dialog);
  const std::optional<int> board = dialog.launched();
  if (board) checkLayoutItem(*board);
  return board;
}

void TTavoru::ShowScores() {
  const std::optional<int> board = runHallWindow();
  if (board) hall_->Launch(*board);
}

void TTavoru::refreshSidePanel() { hofBox_->ShowPanelHOF(); }

void TTavoru::hallModeChanged(Mode mode) {
  // Starting another game forgets which entry was the newest; pausing,
  // ending or closing does not, and neither does going back to the welcome
  // panel.
  if (mode != hallMode_ && hallMode_ != Mode::None && !Passing(hallMode_) && mode != Mode::None &&
      mode != Mode::Welcome && !Passing(mode))
    hall_->ForgetNewest();
  hallMode_ = mode;
}

void TTavoru::checkLayoutItem(int board) {
  if (board < 1 || board > layoutItems_.size()) return;
  ShowLayouts(board);
}

void TTavoru::LoadGameClick() {
  saved_->LoadGameClick(false);
  // A saved game played on the layouts checks the menu item of its layout.
  if (const Game* g = core_.Playing(); g && g->traits().savedKind && g->hasLevel(kSameLevel))
    checkLayoutItem(core_.boardNumber);
}

}  // namespace tavoru
