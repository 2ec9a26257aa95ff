// Clicks: a field of small tiles where a click removes a whole group of
// equal neighbours; the tiles above fall and empty columns close up to the
// left.  The score is the number of tiles left, fewer is better.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core.h"
#include "games/game.h"

namespace tavoru {

class Clicks : public Game {
 public:
  // Tiles lie in columns 2..19 and rows 2..13; the cells around them (columns
  // 0, 1, 20 and rows 0, 1, 14, 15) stay empty so that neighbour tests can
  // look one step out without leaving the array.
  static constexpr int kFirstCol = 2, kLastCol = 19, kFirstRow = 2, kLastRow = 13;
  static constexpr int kCols = kLastCol - kFirstCol + 1;  // 18
  static constexpr int kRows = kLastRow - kFirstRow + 1;  // 12
  static constexpr int kTiles = kCols * kRows;            // 216
  static constexpr int kFieldWidth = 640, kFieldHeight = 448;
  static constexpr int kCell = 32;

  enum class Level { Easy, Normal, Hard, Same };  // Same: "New Game" keeps the board
  using Cells = std::array<uint8_t, kTiles>;       // one snapshot, column by column

  explicit Clicks(Core& core);
  Clicks(const Clicks&) = delete;
  Clicks& operator=(const Clicks&) = delete;

  void MahJonggClicks(Level level);
  // A left-button release at a board pixel (the board offset already taken off).
  void ButtonDown(int mx, int my);
  // One move on the cell (c, r), as the pixel mapping or the 3D picking found it.
  void ClickCell(int c, int r);
  void CountMoves();  // movesCount := the number of groups
  void Back();        // one snapshot back
  void Tick();        // the clock tick: score and the end question
  void GameOver();

  uint8_t cell(int c, int r) const { return InFrame(c, r) ? clicksField[c][r] : 0; }
  void setCell(int c, int r, uint8_t v) {
    if (InField(c, r)) clicksField[c][r] = v;
  }
  static bool InField(int c, int r) { return c >= kFirstCol && c <= kLastCol && r >= kFirstRow && r <= kLastRow; }
  int CountTiles() const;

  // Drawing: where the field sits on the board, and the tiles in the order
  // that lets bordered tiles further left lie over their right neighbours.
  int OriginX() const { return (core_.boardWidth - kFieldWidth) / 2; }
  int OriginY() const { return (core_.boardHeight - kFieldHeight) / 2; }
  void RedrawClicks(const std::function<void(int x, int y, int kind0)>& ClickoDraw) const;
  // The cell under a board pixel (the board offset already taken off);
  // (0, 0) outside the cells a click may name (columns 1..20, rows 1..15).
  struct CellRef {
    int c = 0, r = 0;
  };
  CellRef CellAt(int px, int py) const;

  std::array<std::array<uint8_t, kLastRow + 3>, kLastCol + 2> clicksField{};  // [c][r]
  std::vector<Cells> clicksUndo;  // snapshot k (the field before move k) at index k - 1
  int32_t clicksUndoDepth = 0;
  bool asking = false;            // the end question is open

  // ---- the game interface (clicks_game.cpp): levels, traits and the calls
  // the core routes to this game
  Mode mode() const override;
  std::span<const GameLevel> levels() const override;
  GameTraits traits() const override;
  void start(int boardCode) override;
  bool click(int px, int py) override;
  void afterClock() override;
  bool stepBack() override;
  bool countMoves() override;
  int animationStep(int tile, bool highlightOnly, bool clicking) const override;
  bool gameOver() override;
  void dump(std::ostream& out) override;
  void stateLines(StateSink& sink) const override;
  // saved games and the hall of fame
  int girlPicture(bool alternateSet) const override;
  void draw2D(Canvas2D& canvas) const override;
  void draw3D(Canvas3D& canvas) const override;
  bool tileAt2D(int px, int py) const override;
  void click3D(int column, int row) override;

 private:
  static bool InFrame(int c, int r) { return c >= 0 && c <= kLastCol + 1 && r >= 0 && r <= kLastRow + 2; }
  bool HasTwin(int c, int r) const;
  // The group of (c, r) in the order the fill reaches its cells.
  std::vector<std::pair<int, int>> Group(int c, int r) const;
  bool FallPass();
  bool ClosePass();
  void Settle();
  Cells Snapshot() const;
  void Restore(const Cells& cells);
  void RepaintField();

  Core& core_;
};

}  // namespace tavoru
