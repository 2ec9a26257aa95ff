#include <cmath>
#include <cstdio>
#include <string>

#include "games/hashira.h"

namespace tavoru {

namespace {

constexpr GameLevel kLevels[] = {
    {board_code::kHashira, "MahJonggColumns", "Hashira", "F7", "Columns", "Hashira"},
};

// A height on the sub-pixel grid with no trailing zeros ("12", "12.5", "12.05").
std::string FormatY(double y) {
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
  GameTraits t{.result = GameResult::MoreIsBetter, .tickMillis = 12, .smallTiles = true};
  t.ownBoxes = true;
  return t;
}

void Hashira::start(int /*boardCode*/) { MahJonggColumnsClick(); }

bool Hashira::key(int k, bool down) {
  if (!down) {
    FormKeyUp();
    return true;
  }
  const Key which = static_cast<Key>(k);
  if (which != Key::Left && which != Key::Right && which != Key::Up && which != Key::Down) return false;
  FormKeyDown(which);
  return true;
}

void Hashira::tick() { Timer1timer(); }

bool Hashira::gameOver() {
  GameOver();
  return true;
}

void Hashira::dump(std::ostream& out) {
  for (int i = 1; i <= hashiraCount(); ++i) {
    const Piece& p = piece(i);
    out << p.x << " " << FormatY(p.y) << " " << p.state << " " << p.kind << "\n";
  }
  out << "score " << score() << "\n";
  out << "removed " << removedThisGame() << "\n";
  out << "level " << level() << "\n";
  out << "phase " << hashiraPhase << "\n";
}

}  // namespace tavoru
