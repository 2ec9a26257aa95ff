// Solitaire for one player and for two, as a game over the core's own
// routines: the core plays it when no other game takes a call, so this only
// names its levels and traits, starts it and dumps it.
#pragma once

#include "games/game.h"

namespace tavoru {

class SolitaireGame final : public Game {
 public:
  // m: Mode::Solitaire or Mode::TwoPlayer.
  SolitaireGame(Core& core, Mode m) : core_(core), mode_(m) {}
  Mode mode() const override { return mode_; }
  // Its boards are the layouts (1 to 999), each with a table of its own.
  std::span<const GameLevel> levels() const override;
  GameTraits traits() const override;
  void start(int boardCode) override;
  void dump(std::ostream& out) override;
  void stateLines(StateSink& sink) const override;
  // saved games and the hall of fame
  int girlPicture(bool alternateSet) const override;
  bool save(SavedGamePart& out) const override;
  std::string load(const SavedGamePart& in) override;
  bool gameOver() override;
  void pairTaken() override;

 private:
  bool twoPlayers() const { return mode_ == Mode::TwoPlayer; }

  Core& core_;
  Mode mode_;
};

}  // namespace tavoru
