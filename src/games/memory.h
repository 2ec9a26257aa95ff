// Memory: every tile lies face down; two are turned up, taken when they are
// of one kind, turned down again after half a second (and two seconds of
// penalty) when not.  Easy is 8 x 4 tiles, Hard 10 x 6.
#pragma once

#include "engine/core.h"
#include "games/game.h"

namespace tavoru {

// Who starts a game: the Easy or Hard commands, or "New Game" (same level).
enum class MemoryStart { Easy, Hard, Same };

class MemoryGame : public Game {
 public:
  // Ticks a face-up pair stays shown before it is judged (50 ms each).
  static constexpr int kRevealTicks = 10;

  // Registers the game, its picks and its countdown with the core.  The core
  // must outlive this object.
  explicit MemoryGame(Core& core);
  MemoryGame(const MemoryGame&) = delete;
  MemoryGame& operator=(const MemoryGame&) = delete;

  void Memory(MemoryStart sender);
  // A click on tile t (the Memory branch of the click path).
  void Pick(int t);
  // Runs first on every 50 ms tick: counts down and judges a face-up pair.
  void Tick();
  // Ticks left before the face-up pair is judged; 0 when none is pending.
  // The core keeps it, since its click path drops clicks while it runs.
  int revealTicks() const { return core_.memoryWait; }

  static bool IsHard(int boardNumber) { return boardNumber == board_code::kMemoryHard; }

  // ---- the game interface (memory_game.cpp): levels, traits and the calls
  // the core routes to this game
  Mode mode() const override;
  std::span<const GameLevel> levels() const override;
  GameTraits traits() const override;
  void start(int boardCode) override;
  bool pick(int tile) override;
  void beforeClock() override;
  void dump(std::ostream& out) override;
  void stateLines(StateSink& sink) const override;
  // saved games and the hall of fame
  int girlPicture(bool alternateSet) const override;

 private:
  void Deal(bool hard);
  void Judge();

  Core& core_;
};

}  // namespace tavoru
