#include "engine/core.h"

namespace tavoru {

// The clock stands while frozen: the elapsed milliseconds (and those of the
// running two-player turn) are held and the start ticks are moved on when
// it thaws, so the paused span never counts.
void Core::FreezeClock() {
  if (clockFrozen++ > 0) return;
  const uint32_t now = host.tickCount();
  pauseTicks = now - startTick;
  heldTurnMillis = now - (playerTurn == 0 ? player1TurnStart : player2TurnStart);
}

void Core::ThawClock() {
  if (clockFrozen == 0 || --clockFrozen > 0) return;
  const uint32_t now = host.tickCount();
  startTick = now - pauseTicks;
  (playerTurn == 0 ? player1TurnStart : player2TurnStart) = now - heldTurnMillis;
}

void Core::PauseClick() {
  if (mode == Mode::Paused) {
    IM(modeBeforePause);
    ThawClock();
    host.pauseCaptions(false);
    FullRedraw();
    return;
  }
  if (!IsGameMode()) return;
  modeBeforePause = mode;
  FreezeClock();
  IM(Mode::Paused);
  host.pauseCaptions(true);
  FullRedraw();
}

void Core::FormDeactivate() {
  if (mode == Mode::FocusLost) return;
  modeBeforeDeactivate = mode;
  FreezeClock();
  IM(Mode::FocusLost);
}

void Core::FormActivate() {
  if (mode != Mode::FocusLost) return;
  IM(modeBeforeDeactivate);
  ThawClock();
  FullRedraw();
}

void Core::CheckPause() {
  if (options[Opt::GoCheckPause] && mode != Mode::FocusLost) FormDeactivate();
}

void Core::UnCheckPause() {
  if (mode != Mode::FocusLost) return;
  if (options[Opt::GoCheckPause])
    FormActivate();
  else
    host.paintBoard(0, false);
}

}  // namespace tavoru
