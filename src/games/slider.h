// Slider: small tiles on a 9 x 9 board.  A selected tile slides to an empty
// cell along a path of empty cells; five or more of a kind in a row, column
// or diagonal vanish and score a point each, and a move that makes no line
// brings the three announced tiles onto the board.  The game ends when the
// board is full; more points are better.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "engine/core.h"
#include "games/game.h"

namespace tavoru {

class Slider : public Game {
 public:
  static constexpr int kSize = 9;
  static constexpr int kCells = kSize * kSize;
  static constexpr int kNextCount = 3;
  static constexpr uint8_t kJoker = 7;  // stands for any kind (Easy only)
  static constexpr int kLine = 5;

  // Which command started the game: the level's own items, the welcome
  // picture (chooses by the joker option), or "New Game" (keeps the board).
  enum class Sender { Easy, Hard, Picture, Other };
  struct Cell {
    int i = 0, j = 0;  // column, row; i == 0: none
    bool none() const { return i == 0; }
    friend bool operator==(const Cell&, const Cell&) = default;
  };
  // [column][row], both 1..9; row and column 0 and 10 stay empty.
  using Grid = std::array<std::array<uint8_t, kSize + 2>, kSize + 2>;
  using Next = std::array<uint8_t, kNextCount>;  // kinds counted from 0

  explicit Slider(Core& core);
  Slider(const Slider&) = delete;
  Slider& operator=(const Slider&) = delete;

  void Sliders(Sender sender);
  // A button release over the Slider board, in the board's own pixels.
  void SliderUp(int mx, int my, bool left);
  void SliderMove(int mx, int my);
  // Select, reselect or move, on the cell (i, j).
  void ClickCell(int i, int j);
  void Back();
  void ShowNextClick();  // the option, and the board that shows it
  bool LookForLines();  // removes every line and scores it; true if any
  void Tick();
  void GameOver();

  static bool OnBoard(int i, int j) { return i >= 1 && i <= kSize && j >= 1 && j <= kSize; }
  uint8_t cell(int i, int j) const { return OnBoard(i, j) ? sliderBoard[i][j] : 0; }
  void setCell(int i, int j, uint8_t v) {
    if (OnBoard(i, j)) sliderBoard[i][j] = v;
  }
  int CountTiles() const;
  int32_t score() const { return core_.elapsedSeconds; }

  // Drawing: every tile, column 9 first, each column top to bottom, at its
  // pixel in the Slider box (the bordered tile 6 pixels higher); then the
  // announced tiles in the next box while they are shown.
  void RedrawSlider(const std::function<void(int x, int y, int kind0, bool selected)>& draw) const;
  void RedrawSliderNext(const std::function<void(int x, int y, int kind0)>& draw) const;

  Grid sliderBoard{};
  Next sliderNext{};
  Cell sliderSelected, sliderHover;
  Grid sliderUndoBoard{};
  Next sliderUndoNext{};
  int32_t sliderUndoScore = 0;
  bool canUndoSlider = false;

  // ---- the game interface (slider_game.cpp): levels, traits and the calls
  // the core routes to this game
  Mode mode() const override;
  std::span<const GameLevel> levels() const override;
  GameTraits traits() const override;
  void start(int boardCode) override;
  bool click(int px, int py) override;
  void afterClock() override;
  bool canUndoNow() const override;
  bool back() override;
  bool gameOver() override;
  void dump(std::ostream& out) override;
  // saved games and the hall of fame
  int girlPicture(bool alternateSet) const override;
  bool save(SavedGamePart& out) const override;
  std::string load(const SavedGamePart& in) override;

 private:
  struct UndoState {
    Grid board;
    Next next;
    int32_t score;
    bool canUndo;
  };
  bool TryMove(int i, int j);  // true: the board filled and the game ended
  void SearchPath(int x, int y, uint8_t kind);
  int EmptyCells() const { return kCells - CountTiles(); }
  uint8_t DealKind();
  void Repaint();

  std::array<std::array<bool, kSize + 2>, kSize + 2> visited_{};
  bool found_ = false;
  Core& core_;
};

}  // namespace tavoru
