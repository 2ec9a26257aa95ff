/*
 * Connects Hashira to the core's game interface. It supplies one level entry and traits: higher
 * score is better, a 12 ms tick, small tiles, and a hall of fame in units of 100. Start, keys,
 * tick and game over pass straight to the game's own methods. dump writes every piece and the
 * counters as text. draw3D places the walls, the next column, the pieces and the captions in scene
 * units.
 */
#include <cmath>
#include <cstdio>
#include <string>

#include "games/hashira.h"

namespace tavoru {

namespace {

constexpr GameLevel kLevels[] = {
    {board_code::kHashira, "MahJonggColumns", "Hashira", "F7", "Columns", "Hashira", 6, "Column", "Hashira"},
};

// A height on the sub-pixel grid with no trailing zeros ("12", "12.5", "12.05").
std::string FormatY(double y) {
  // Heights sit on twentieths of a pixel, so two decimals hold them exactly. 352 prints "352",
  // 12.50 prints "12.5" and 12.05 stays "12.05".
  if (y == std::trunc(y)) return std::to_string(static_cast<long>(y));
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", y);
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  return s;
}

}  // namespace

Mode Hashira::mode() const { return Mode::Hashira; }
std::span<const GameLevel> Hashira::levels() const { return kLevels; }

GameTraits Hashira::traits() const {
  // hallUnit 100 matches GameOver dividing the score by 100. The clock does not count seconds
  // because elapsedSeconds carries the score.
  return {.result = GameResult::MoreIsBetter, .tickMillis = 12, .smallTiles = true,
          .hallUnit = 100,
          .hallKeepsLevel = true,
          .clockCountsSeconds = false,
          .statusFields = false,
          .clicksOnBoard = false,  // played with the keys
          .endsWhenBoardEmpty = false,
          .shownIn3D = true,
          .ownBoxes = true};
}

// There is only one level, so the board code is not needed.
void Hashira::start(int /*boardCode*/) { MahJonggColumnsClick(); }

bool Hashira::key(int k, bool down) {
  // Any release clears all four keys, not only the one let go.
  if (!down) {
    FormKeyUp();
    return true;
  }
  const Key which = static_cast<Key>(k);
  // Returns false for every other value, Other included, and leaves the key state untouched.
  if (which != Key::Left && which != Key::Right && which != Key::Up && which != Key::Down) return false;
  FormKeyDown(which);
  return true;
}

void Hashira::tick() { Timer1timer(); }

bool Hashira::gameOver() {
  // Always reports true after GameOver has handed the final score to EndGame.
  GameOver();
  return true;
}

void Hashira::dump(std::ostream& out) {
  for (int i = 1; i <= hashiraCount(); ++i) {
    const Piece& p = piece(i);
    // Writes one line per piece: x, y, state and kind, for example "64 -96 1 3".
    out << p.x << " " << FormatY(p.y) << " " << p.state << " " << p.kind << "\n";
  }
  out << "score " << score() << "\n";
  // Leaves out the tiles credited by the start level, so a level-5 start with nothing cleared
  // prints 0.
  out << "removed " << removedThisGame() << "\n";
  out << "level " << level() << "\n";
  out << "phase " << hashiraPhase << "\n";
}

// ---- saved games and the hall of fame ----

int Hashira::girlPicture(bool alternateSet) const {
  // Uses 13 for the alternate set, and otherwise 16, 17 or 18 chosen by the shared generator.
  if (alternateSet) return 13;
  return 16 + static_cast<int>(core_.rng.Random(3));
}

// ---- drawing ----

void Hashira::redrawOwnView() {
  if (nextChanged) nextChanged();
  if (columnsTexts) columnsTexts();
  if (drawWell) drawWell();
}

// The well between marble walls, the next column beside it, and the
// captions with the score, the tiles removed and the level.
void Hashira::draw3D(Canvas3D& canvas) const {
  canvas.wall(-5.6f, -4.6f, -8.35f, 9.7f);
  canvas.wall(4.6f, 5.6f, -8.35f, 9.7f);
  canvas.wall(-5.6f, 5.6f, 9.7f, 11.3f);
  canvas.wall(-5.6f, 5.6f, -9.85f, -8.25f);
  if (core_.options[Opt::ShowNext])
    for (int i = 1; i <= 3; ++i) canvas.smallTile(hashiraNext[i - 1] + 1, 5.8f, 6.5f - static_cast<float>(i), 0, 0);
  RedrawHashira([&](const Piece& p) {
    // Example: x 64 maps to gx 0. y 0 maps to gy 6.5 and y -32 to gy 7.5, which is still drawn. y
    // -64 maps to gy 8.5, above the rim.
    const ScenePoint g = SceneGrid(p.x, p.y);
    // Pieces still above the well's rim are not drawn.
    if (g.gy > 7.5f) return;
    canvas.smallTile(p.kind + 1, g.gx, g.gy, 0, 0);
  });
  canvas.label(0, 7, 9, 9, 9.5f);
  canvas.label(1, 7, 9, 2.2f, 2.7f);
  canvas.label(2, 7, 10, -1, 0);
  canvas.label(3, 7, 9, -3.5f, -3);
  // These heights sit beside labels 1, 2 and 3 above.
  canvas.number(score(), 1.4f);
  canvas.number(removedThisGame(), -1.6f);
  canvas.number(level(), -4);
}

}  // namespace tavoru
