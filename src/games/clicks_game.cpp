/*
 * Connects the Clicks game to the core's game interface: its three levels, its traits, and thin
 * overrides that forward each routed call (start, click, clock, Back, move count, end) to the
 * game's own routines. It also draws the field on both canvases and writes it as text for tests
 * and the dump.
 */
#include "games/clicks.h"

namespace tavoru {

namespace {

constexpr GameLevel kLevels[] = {
    {board_code::kClicksEasy, "MahJonggClicks1", "Clicks (Easy)", "Ctrl+F5", "Clicks", "Clicks (Easy)", 4, "BitBtn7", "Easy"},
    {board_code::kClicksNormal, "MahJonggClicksNormal1", "Clicks (Normal)", "F5", "Clicks3", "Clicks (Normal)", 4, "BitBtn10", "Normal"},
    {board_code::kClicksHard, "MahJonggClicksHard1", "Clicks (Hard)", "Shift+F5", "Clicks2", "Clicks (Hard)", 4, "BitBtn13", "Hard"},
};

}  // namespace

Mode Clicks::mode() const { return Mode::Clicks; }
std::span<const GameLevel> Clicks::levels() const { return kLevels; }

GameTraits Clicks::traits() const {
  // clockCountsSeconds is off because Tick and each move store the tiles left in elapsedSeconds,
  // so that value is the score rather than seconds played.
  return {.result = GameResult::FewerIsBetter, .smallTiles = true, .showsMoves = true, .canUndo = true,
          .canRestart = true,
          .clockCountsSeconds = false,
          .shownIn3D = true,
          .followsPointer = true, .pointerNeedsHighlight = true};
}

int Clicks::animationStep(int, bool, bool clicking) const {
  // Each pass of a removal (the tiles falling, the columns closing up).
  constexpr int kPassMillis = 40;
  // Only a player's click with animation on pauses between settle passes; anything else is no step
  // (-1).
  return clicking && core_.options[Opt::AnimateClicks] ? kPassMillis : -1;
}

void Clicks::start(int boardCode) {
  // Any other code, kSameLevel included, becomes Level::Same, which keeps a current Clicks board
  // number and falls back to Hard.
  MahJonggClicks(boardCode == board_code::kClicksEasy     ? Level::Easy
                 : boardCode == board_code::kClicksNormal ? Level::Normal
                 : boardCode == board_code::kClicksHard   ? Level::Hard
                                                          : Level::Same);
}

bool Clicks::click(int px, int py) {
  ButtonDown(px, py);
  // True even off the cells: ButtonDown ignores such a pixel, and the solitaire click never runs.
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

void Clicks::draw2D(Canvas2D& canvas) const {
  RedrawClicks([&](int x, int y, int kind0) { canvas.smallTile(x, y, kind0); });
}

// Right to left, as in 2D: a bordered tile lies over its right neighbour.
void Clicks::draw3D(Canvas3D& canvas) const {
  // Column 2, row 2 lands at (-8, 6) and column 19, row 13 at (9, -5); the cell is passed along so
  // click3D can hand it straight to ClickCell.
  for (int c = kLastCol; c >= kFirstCol; --c)
    for (int r = kFirstRow; r <= kLastRow; ++r)
      if (const int kind = cell(c, r); kind != 0)
        canvas.smallTile(kind, static_cast<float>(c - 10), static_cast<float>(8 - r), c, r);
}

bool Clicks::tileAt2D(int px, int py) const {
  const CellRef at = CellAt(px, py);
  // Outside the cells CellAt yields (0, 0), an empty frame cell, so this is false.
  return cell(at.c, at.r) != 0;
}

void Clicks::click3D(int column, int row) { ClickCell(column, row); }

// The centre of the field's first cell, each row's kinds and the moves.
void Clicks::stateLines(StateSink& sink) const {
  const StateSink::Point first = sink.screenPoint(OriginX() + kCell * (kFirstCol - 1) + kCell / 2,
                                                  OriginY() + kCell * (kFirstRow - 1) + kCell / 2);
  sink.line("clicks " + std::to_string(first.x) + " " + std::to_string(first.y));
  for (int r = kFirstRow; r <= kLastRow; ++r) {
    std::string row;
    for (int c = kFirstCol; c <= kLastCol; ++c) row += std::to_string(cell(c, r));
    sink.line("crow " + std::to_string(r) + " " + row);
  }
  MovesStateLine(sink, core_);
}

void Clicks::dump(std::ostream& out) {
  for (int r = kFirstRow; r <= kLastRow; ++r) {
    for (int c = kFirstCol; c <= kLastCol; ++c) out << static_cast<int>(cell(c, r));
    out << "\n";
  }
  // Recounted first so the moves line matches the field just written; this also sets
  // core_.movesCount.
  CountMoves();
  out << "tiles " << core_.board.tilesLeft << "\n";
  out << "moves " << core_.movesCount << "\n";
}

// ---- saved games and the hall of fame ----

int Clicks::girlPicture(bool alternateSet) const {
  if (alternateSet) return 13;
  const MoveRichness m = MovesPerTile(core_);
  int i = 3;
  if (core_.board.tilesLeft > 0) {
    // With 216 tiles the bounds are about 0.116 and 0.032 moves per tile: 30 moves on 100 tiles
    // picks 4, 2 moves picks 5. An empty board keeps 3.
    if (m.perTile >= 25 / m.boardTiles) i = 4;
    if (m.perTile < 7 / m.boardTiles) i = 5;
  }
  return i;
}

}  // namespace tavoru
