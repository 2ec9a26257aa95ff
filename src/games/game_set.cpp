#include "games/game_set.h"

namespace tavoru {

void GameSet::Start(int code) {
  for (Game* g : {static_cast<Game*>(&rivers), static_cast<Game*>(&memory), static_cast<Game*>(&clicks),
                  static_cast<Game*>(&slider), static_cast<Game*>(&hashira)})
    if (g->hasLevel(code)) {
      g->start(code);
      return;
    }
}

}  // namespace tavoru
