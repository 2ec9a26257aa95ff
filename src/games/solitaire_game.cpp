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

}  // namespace

std::span<const GameLevel> SolitaireGame::levels() const { return kSolitaireLevels; }

GameTraits SolitaireGame::traits() const {
  GameTraits t;
  t.result = GameResult::Time;
  t.timed = t.showsMoves = true;
  t.canUndo = t.canHint = t.canShuffle = t.canRestart = t.canSave = true;
  return t;
}

void SolitaireGame::start(int /*boardCode*/) { core_.RandomSolitaireGame1Click(); }

void SolitaireGame::dump(std::ostream& out) {
  core_.IsItFree();
  DumpBoardGame(out, core_, core_.movesCount);
}

std::span<const GameLevel> TwoPlayerGame::levels() const { return kTwoPlayerLevels; }

GameTraits TwoPlayerGame::traits() const {
  GameTraits t;
  t.result = GameResult::None;  // a winner, not a record
  t.showsMoves = true;
  t.canShuffle = true;
  return t;
}

void TwoPlayerGame::start(int /*boardCode*/) { core_.TwoPlayers(); }

void TwoPlayerGame::dump(std::ostream& out) {
  core_.IsItFree();
  DumpBoardGame(out, core_, core_.movesCount);
}

}  // namespace tavoru
