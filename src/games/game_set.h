// Every game beside solitaire, constructed on one core.  A new game adds
// its member here; its level table tells Start its board codes.
#pragma once

#include "engine/core.h"
#include "games/clicks.h"
#include "games/hashira.h"
#include "games/memory.h"
#include "games/rivers.h"
#include "games/slider.h"

namespace tavoru {

struct GameSet {
  explicit GameSet(Core& core) : rivers(core), memory(core), clicks(core), slider(core), hashira(core), core_(core) {}
  Rivers rivers;
  MemoryGame memory;
  Clicks clicks;
  Slider slider;
  Hashira hashira;

  // Starts the game of a board code (a welcome button or a New command).
  void Start(int boardCode);

 private:
  Core& core_;
};

}  // namespace tavoru
