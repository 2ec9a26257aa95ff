// Hashira: columns of three small tiles fall into a well six cells wide and
// twelve high.  Lines of three or more equal tiles (upright, across or
// diagonal) vanish, the tiles above drop into the gaps, and every further
// stage of such a chain reaction multiplies the points.  The game runs on the
// 12 ms tick and the arrow keys; it ends when a new column cannot enter.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core.h"
#include "games/game.h"

namespace tavoru {

class Hashira : public Game {
 public:
  // Positions are pixels of the well: column c at x = 32c, row r at y = 32r.
  static constexpr int kCell = 32;
  static constexpr int kColumns = 6, kRows = 12;
  static constexpr int kLastX = kCell * (kColumns - 1);  // 160
  static constexpr int kBottomY = kCell * (kRows - 1);   // 352
  static constexpr int kEntryX = 2 * kCell;              // columns enter in column 2
  static constexpr int kTopY = -3 * kCell;               // the highest row a tile can rest in
  static constexpr int kKinds = 6;
  static constexpr int kTilesPerLevel = 30;
  static constexpr int kMaxStartLevel = 10;
  static constexpr int kFastDrop = 8;                    // pixels per tick while Down is held
  static constexpr int kWellWidth = 198, kWellHeight = 369;

  // Piece states.
  static constexpr int32_t kInPlay = 1, kMarked = 2, kDropping = 3;
  // Phases: a column must enter, a column falls, marked tiles flash, tiles drop.
  static constexpr int32_t kEnter = 0, kFalling = 1, kFlashing = 2, kSettling = 3;

  struct Piece {
    int32_t x = 0;
    double y = 0;  // whole multiples of 32 once at rest
    int32_t state = 0;
    int32_t kind = -1;  // 0..5, the small-tileset face; -1: none
  };

  enum class Key { Left, Right, Up, Down, Other };

  // One large digit of the points display: the glyph and where it goes.
  struct Glyph {
    int digit, x, y;
  };

  explicit Hashira(Core& core);
  Hashira(const Hashira&) = delete;
  Hashira& operator=(const Hashira&) = delete;

  void MahJonggColumnsClick();
  // The game's share of the 12 ms tick.
  void Timer1timer();
  void DoColumns();
  void FormKeyDown(Key key);
  void FormKeyUp();
  void GameOver();

  // The first piece resting (or passing) exactly at (x, y); 0 when none.
  int PieceAt(int x, double y) const;
  static int RowOf(double y);
  // The speed of a column not pushed down, in pixels per tick.
  double FallRate() const;

  // ---- what the panel and the painter read ---------------------------------
  int hashiraCount() const { return static_cast<int>(hashiraPieces.size()) - 1; }
  // Entry i, or entry 0 (kind -1, state 0) when i is not a piece.
  const Piece& piece(int i) const { return i >= 1 && i <= hashiraCount() ? hashiraPieces[i] : hashiraPieces[0]; }
  int32_t score() const { return hashiraScore; }
  int32_t startLevel() const { return startLevel_; }
  int32_t removedThisGame() const { return hashiraRemoved - (startLevel_ - 1) * kTilesPerLevel; }
  int32_t level() const { return hashiraRemoved / kTilesPerLevel + 1; }
  // The pieces in painting order (columns right to left, each from the top
  // down), marked tiles left out on the ticks they blink off.
  void RedrawHashira(const std::function<void(const Piece&)>& draw) const;
  // The points of the last removal in large digits while tiles flash and drop.
  std::vector<Glyph> PointsGlyphs() const;
  // The background's scroll to the left, for a picture this wide.
  int BackgroundScroll(int pictureWidth);

  // The window hooks in here: repaint the well (every tick), rewrite the
  // panel labels, redraw the picture of the next column.
  std::function<void()> drawWell;
  std::function<void()> columnsTexts;
  std::function<void()> nextChanged;

  // ---- state ---------------------------------------------------------------
  // Entry 0 is never a piece; the falling column is always the last three
  // entries (bottom last).  The list grows as needed: tiles may rest above the
  // well, so more than 80 can be in play.
  std::vector<Piece> hashiraPieces{Piece{}};
  std::array<int32_t, 3> hashiraNext{};  // top, middle, bottom
  int32_t hashiraPhase = kEnter;
  int32_t hashiraTick = 0;
  int32_t hashiraBlink = 0;
  int32_t hashiraChain = 0;
  int32_t hashiraPoints = 0;
  int32_t hashiraRemoved = 0;  // counted from (start level - 1) * 30
  int32_t hashiraScore = 0;    // handed over in elapsedSeconds too
  double hashiraSpeed = 0;
  int32_t hashiraShift = 0;
  bool keyRight = false, keyLeft = false, keyRotate = false, keyDown = false;
  bool keyRightHeld = false, keyLeftHeld = false, keyRotateHeld = false;

  // ---- the game interface (hashira_game.cpp): levels, traits and the calls
  // the core routes to this game
  Mode mode() const override;
  std::span<const GameLevel> levels() const override;
  GameTraits traits() const override;
  void start(int boardCode) override;
  bool key(int key, bool down) override;
  void tick() override;
  bool gameOver() override;
  void dump(std::ostream& out) override;
  // saved games and the hall of fame
  int girlPicture(bool alternateSet) const override;
  int32_t levelReached() const override { return level(); }
  void draw3D(Canvas3D& canvas) const override;
  void redrawOwnView() override;
  // Where a piece at well pixels (px, py) stands in the 3D scene's grid.
  struct ScenePoint {
    float gx = 0, gy = 0;
  };
  static ScenePoint SceneGrid(int px, double py) {
    return {static_cast<float>(px) / 32.0f - 2.0f, static_cast<float>(6.5 - py / 32.0)};
  }

 private:
  void RemoveMarked();
  void Settle(int step);
  bool Enter();  // false: the entry cell is taken and the game is over
  void Fall();
  void LookForLines();
  void Delete(int i);
  bool SideFree(int x, int row) const;
  void AddPoints(int32_t points);
  void ShowColumnsTexts();

  Core& core_;
  int32_t startLevel_ = 1;
};

}  // namespace tavoru
