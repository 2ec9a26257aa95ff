// The end of a game that is scored rather than timed (Clicks, Slider): the
// board-finished dialog with the final text, then the hall of fame.
#pragma once

#include <string>

#include "engine/core.h"

namespace tavoru {

// The result handed to the hall of fame is elapsedSeconds + penaltySeconds,
// which these games have set to their score.  mayEnterHall: false when the
// game's own rule keeps this result out whatever the table holds.
void EndScoredGame(Core& core, const std::string& finalText, bool mayEnterHall);

}  // namespace tavoru
