/*
 * Ends a scored game: it marks the end as shown, writes the score, switches to GameOver, then has
 * the host show the finished board and, when the result qualifies for the current board's table,
 * the hall of fame, before returning to Welcome.
 */
#include "games/score_end.h"

namespace tavoru {

void EndScoredGame(Core& core, const std::string& finalText, bool mayEnterHall) {
  core.gameOverShown = true;
  core.host.finishFlight(1000);
  core.WriteScore();
  core.IM(Mode::GameOver);
  const int32_t result = core.PlayerSeconds();
  const int32_t table = core.boardNumber;
  const bool qualifies =
      mayEnterHall && core.options[Opt::EnableHall] && core.hallQualifies && core.hallQualifies(result, table);
  core.host.boardFinished(finalText, qualifies, 0);
  if (qualifies && core.enterHallOfFame) {
    core.host.refreshSidePanel();
    // Left through "Launch": the game chosen there is already running.
    if (core.enterHallOfFame(result, table)) return;
  }
  core.IM(Mode::Welcome);
  core.modeBeforePause = Mode::Welcome;
}

}  // namespace tavoru
