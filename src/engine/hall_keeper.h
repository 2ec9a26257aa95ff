// `HallKeeper`: what the end of a game asks of the hall of fame.  The core
// knows only this much of it, so the rules and their tests run without the
// tables and their file.
#pragma once

#include <cstdint>

namespace tavoru {

class HallKeeper {
 public:
  virtual ~HallKeeper() = default;
  // Does `total` (the game's result as its end hands it over) earn a place
  // in the table of `board`?
  virtual bool resultQualifies(int32_t total, int32_t board) const = 0;
  // Enters it and lets the player see it; true when the player left through
  // "Launch", so another game is already running.
  virtual bool enterResult(int32_t total, int32_t board) = 0;
};

}  // namespace tavoru
