#include "games/rivers.h"

namespace tavoru {

namespace {

constexpr GameLevel kLevels[] = {
    {board_code::kRiversEasy, "NewArcadeMahjonggGame1", "Rivers (Easy)", "F3", "Rivers", "Rivers (Easy)"},
    {board_code::kRiversHard, "MahJonggRiversNewGameHard1", "Rivers (Hard)", "Shift+F3", "Rivers2", "Rivers (Hard)"},
};

}  // namespace

Mode Rivers::mode() const { return Mode::Rivers; }
std::span<const GameLevel> Rivers::levels() const { return kLevels; }

GameTraits Rivers::traits() const {
  return {.result = GameResult::Time, .timed = true, .showsMoves = true, .canUndo = true, .canHint = true,
          .canShuffle = true, .canRestart = true, .canSave = true,
          .pairMoves = true,
          .everyTileFree = true};
}

void Rivers::start(int boardCode) {
  FourRivers(boardCode == board_code::kRiversEasy   ? RiversStart::Easy
             : boardCode == board_code::kRiversHard ? RiversStart::Hard
                                                    : RiversStart::Same);
}

bool Rivers::pair() {
  Pair();
  return true;
}

bool Rivers::hint() {
  Hint();
  return true;
}

bool Rivers::countMoves() {
  CountMoves();
  return true;
}

// Pairs are found on one layer, so every tile keeps its own; the shuffle
// is paid in time rather than by the moves it finds.
bool Rivers::shuffle() {
  core_.PlainShuffle(true);
  core_.ShowStatus(core_.GetMessage("Tiles shuffled. 40 seconds penalty."));
  core_.penaltySeconds += 40;
  return true;
}

void Rivers::dump(std::ostream& out) {
  core_.IsItFree();
  DumpBoardGame(out, core_, core_.movesCount);
}

}  // namespace tavoru
