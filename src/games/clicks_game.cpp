#include "games/clicks.h"

namespace tavoru {

namespace {

constexpr GameLevel kLevels[] = {
    {board_code::kClicksEasy, "MahJonggClicks1", "Clicks (Easy)", "Ctrl+F5", "Clicks", "Clicks (Easy)"},
    {board_code::kClicksNormal, "MahJonggClicksNormal1", "Clicks (Normal)", "F5", "Clicks3", "Clicks (Normal)"},
    {board_code::kClicksHard, "MahJonggClicksHard1", "Clicks (Hard)", "Shift+F5", "Clicks2", "Clicks (Hard)"},
};

}  // namespace

Mode Clicks::mode() const { return Mode::Clicks; }
std::span<const GameLevel> Clicks::levels() const { return kLevels; }

GameTraits Clicks::traits() const {
  return {.result = GameResult::FewerIsBetter, .smallTiles = true, .showsMoves = true, .canUndo = true,
          .canRestart = true};
}

int Clicks::animationStep(int, bool, bool clicking) const {
  // Each pass of a removal (the tiles falling, the columns closing up).
  constexpr int kPassMillis = 40;
  return clicking && core_.options[Opt::AnimateClicks] ? kPassMillis : -1;
}

void Clicks::start(int boardCode) {
  MahJonggClicks(boardCode == board_code::kClicksEasy     ? Level::Easy
                 : boardCode == board_code::kClicksNormal ? Level::Normal
                 : boardCode == board_code::kClicksHard   ? Level::Hard
                                                          : Level::Same);
}

bool Clicks::click(int px, int py) {
  ButtonDown(px, py);
  return true;
}

void Clicks::afterClock() { Tick(); }

bool Clicks::stepBack() {
  Back();
  return true;
}

bool Clicks::countMoves() {
  CountMoves();
  return true;
}

bool Clicks::gameOver() {
  GameOver();
  return true;
}

void Clicks::dump(std::ostream& out) {
  for (int r = kFirstRow; r <= kLastRow; ++r) {
    for (int c = kFirstCol; c <= kLastCol; ++c) out << static_cast<int>(cell(c, r));
    out << "\n";
  }
  CountMoves();
  out << "tiles " << core_.board.tilesLeft << "\n";
  out << "moves " << core_.movesCount << "\n";
}

}  // namespace tavoru
