/*
 * Binds Memory to the game interface. It provides two levels and traits for a timed, face-down
 * grid shown in 3D. It maps board codes to MemoryStart and forwards picks and the clock tick.
 * Dumps and state lines come from the shared board-game helpers.
 */
#include "games/memory.h"

namespace tavoru {

namespace {

constexpr GameLevel kLevels[] = {
    {board_code::kMemoryEasy, "MahJonggMemoryNewGame1", "Memory (Easy)", "F4", "Memory", "Memory (Easy)", 3, "BitBtn5", "Easy Memory (32 tiles)"},
    {board_code::kMemoryHard, "MahJonggMemoryNewGameHard1", "Memory (Hard)", "Shift+F4", "Memory2", "Memory (Hard)", 3, "BitBtn6", "Hard Memory (60 tiles)"},
};

}  // namespace

Mode MemoryGame::mode() const { return Mode::Memory; }
std::span<const GameLevel> MemoryGame::levels() const { return kLevels; }

GameTraits MemoryGame::traits() const {
  return {.result = GameResult::Time, .timed = true,
          .boardGrid = true, .faceDown = true, .shownIn3D = true,
          .followsPointer = true, .pointerNeedsHighlight = true,
          .keepsSelection = true};
}

void MemoryGame::start(int boardCode) {
  // Any code other than easy or hard restarts at the current level.
  Memory(boardCode == board_code::kMemoryEasy   ? MemoryStart::Easy
         : boardCode == board_code::kMemoryHard ? MemoryStart::Hard
                                                : MemoryStart::Same);
}

bool MemoryGame::pick(int tile) {
  Pick(tile);
  return true;
}

// Running before the clock lets a pending pair be judged first on each tick.
void MemoryGame::beforeClock() { Tick(); }

void MemoryGame::dump(std::ostream& out) { DumpBoardGame(out, core_, 0); }

void MemoryGame::stateLines(StateSink& sink) const { BoardGameStateLines(sink, core_); }

// ---- saved games and the hall of fame ----

int MemoryGame::girlPicture(bool alternateSet) const {
  if (alternateSet) return 15;
  const int32_t t = core_.PlayerSeconds();
  // More than 120 player seconds gives picture 8, 61 to 120 gives 6, and 60 or less gives 7.
  return t > 120 ? 8 : t > 60 ? 6 : 7;
}

}  // namespace tavoru
