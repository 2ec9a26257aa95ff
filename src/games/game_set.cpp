/*
 * Starts the game the core finds for a board code; otherwise nothing.
 */
#include "games/game_set.h"

namespace tavoru {

void GameSet::Start(int code) {
  if (Game* g = core_.GameOfBoard(code)) g->start(code);
}

}  // namespace tavoru
