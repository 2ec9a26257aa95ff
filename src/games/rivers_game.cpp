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
          .canShuffle = true, .canRestart = true, .canSave = true};
}

void Rivers::start(int boardCode) {
  FourRivers(boardCode == board_code::kRiversEasy   ? RiversStart::Easy
             : boardCode == board_code::kRiversHard ? RiversStart::Hard
                                                    : RiversStart::Same);
}

int Rivers::animationStep(int tile, bool highlightOnly, bool) const {
  // A tile slides along the path found for the player's pair: each step
  // repaints its old place, then the tile on its new cell, and the pause
  // comes after the second.
  constexpr int kSlideStepMillis = 12;
  if (!core_.pathFound || !liveMove || highlightOnly || !core_.options[Opt::AnimateTileRivers]) return -1;
  const Pos p = core_.board.pos(tile);
  return p.onBoard() && core_.board.cell(p.x, p.y, p.z) == tile ? kSlideStepMillis : 0;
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
