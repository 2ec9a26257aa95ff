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
          .boardGrid = true, .shownIn3D = true,
          .followsPointer = true, .pointerNeedsHighlight = true};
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

void Rivers::dump(std::ostream& out) {
  core_.IsItFree();
  DumpBoardGame(out, core_, core_.movesCount);
}

}  // namespace tavoru
