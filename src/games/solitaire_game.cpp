#include "games/solitaire_game.h"

#include "engine/core.h"

namespace tavoru {

namespace {

// The layout in use is the board: no code of its own.
constexpr GameLevel kSolitaireLevels[] = {
    {kSameLevel, "RandomSolitaireGame1", "Solitaire (Random)", "F2", "", ""},
    {kSameLevel, "NewSpecificGame1", "Solitaire (Specific)", "Ctrl+F2", "", ""},
};
constexpr GameLevel kTwoPlayerLevels[] = {
    {kSameLevel, "MahJonggSolitaire2PlayerSingleComputer1", "Solitaire (2-Player)", "Shift+F2", "", ""},
};

constexpr GameTraits kSolitaireTraits{.result = GameResult::Time, .timed = true, .showsMoves = true,
                                      .canUndo = true, .canHint = true, .canShuffle = true, .canRestart = true,
                                      .canSave = true,
                                      .solverFollows = true};
// Two players play for a winner, not a record.
constexpr GameTraits kTwoPlayerTraits{.result = GameResult::None, .showsMoves = true, .canShuffle = true,
                                      .playerClocks = true};

}  // namespace

std::span<const GameLevel> SolitaireGame::levels() const {
  if (twoPlayers()) return kTwoPlayerLevels;
  return kSolitaireLevels;
}

GameTraits SolitaireGame::traits() const { return twoPlayers() ? kTwoPlayerTraits : kSolitaireTraits; }

void SolitaireGame::start(int /*boardCode*/) {
  if (twoPlayers())
    core_.TwoPlayers();
  else
    core_.RandomSolitaireGame1Click();
}

void SolitaireGame::dump(std::ostream& out) {
  core_.IsItFree();
  DumpBoardGame(out, core_, core_.movesCount);
}

}  // namespace tavoru
