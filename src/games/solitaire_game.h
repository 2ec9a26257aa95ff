// Solitaire for one player and for two, as games over the core's own
// routines: the core plays them when no other game takes a call, so these
// only name their levels and traits, start them and dump them.
#pragma once

#include "games/game.h"

namespace tavoru {

class SolitaireGame final : public Game {
 public:
  explicit SolitaireGame(Core& core) : core_(core) {}
  Mode mode() const override { return Mode::Solitaire; }
  // Its boards are the layouts (1 to 999), each with a table of its own.
  std::span<const GameLevel> levels() const override;
  GameTraits traits() const override;
  void start(int boardCode) override;
  void dump(std::ostream& out) override;

 private:
  Core& core_;
};

class TwoPlayerGame final : public Game {
 public:
  explicit TwoPlayerGame(Core& core) : core_(core) {}
  Mode mode() const override { return Mode::TwoPlayer; }
  std::span<const GameLevel> levels() const override;
  GameTraits traits() const override;
  void start(int boardCode) override;
  void dump(std::ostream& out) override;

 private:
  Core& core_;
};

}  // namespace tavoru
