#include "games/slider.h"

namespace tavoru {

namespace {

constexpr GameLevel kLevels[] = {
    {board_code::kSliderEasy, "MahJonggSlider1", "Slider (Easy)", "F6", "Slider", "Slider (Easy)"},
    {board_code::kSliderHard, "SliderHard1", "Slider (Hard)", "Shift+F6", "Slider2", "Slider (Hard)"},
};

}  // namespace

Mode Slider::mode() const { return Mode::Slider; }
std::span<const GameLevel> Slider::levels() const { return kLevels; }

GameTraits Slider::traits() const {
  GameTraits t{.result = GameResult::MoreIsBetter, .smallTiles = true, .canUndo = true, .canSave = true};
  t.ownBoxes = true;
  t.no3DView = true;
  return t;
}

void Slider::start(int boardCode) {
  Sliders(boardCode == board_code::kSliderEasy   ? Sender::Easy
          : boardCode == board_code::kSliderHard ? Sender::Hard
                                                 : Sender::Other);
}

bool Slider::click(int px, int py) {
  SliderUp(px, py, true);
  return true;
}

void Slider::afterClock() { Tick(); }

// One step back, and only right after a move.
bool Slider::canUndoNow() const { return canUndoSlider; }

bool Slider::back() {
  Back();
  return true;
}

bool Slider::gameOver() {
  GameOver();
  return true;
}

void Slider::dump(std::ostream& out) {
  for (int j = 1; j <= kSize; ++j) {
    for (int i = 1; i <= kSize; ++i) out << static_cast<int>(cell(i, j));
    out << "\n";
  }
  out << "next";
  for (uint8_t n : sliderNext) out << " " << static_cast<int>(n);
  out << "\n";
  out << "score " << score() << "\n";
  out << "tiles " << core_.board.tilesLeft << "\n";
}

}  // namespace tavoru
