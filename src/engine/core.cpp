/*
 * Keeps the core's games: a solitaire game for one player and one for two, both owned by the core,
 * and outside games the core only points to. Registration is recorded on both sides, in the games
 * vector and in each game's registeredIn_. That is why AddGame can first take a game out of its
 * earlier core, and why the destructor can unhook the games still listed.
 */
#include "engine/core.h"

#include <algorithm>

#include "games/solitaire_game.h"

namespace tavoru {

// The pair is built with *this mid-construction. solitaire_ and twoPlayer_ are declared after the
// shared public state, so that state already exists.
Core::Core(Host& h)
    : host(h),
      solitaire_(std::make_unique<SolitaireGame>(*this, Mode::Solitaire)),
      twoPlayer_(std::make_unique<SolitaireGame>(*this, Mode::TwoPlayer)) {}

Core::~Core() {
  // A game that outlives the core must not reach back into it.
  for (Game* g : games) g->registeredIn_ = nullptr;
}

void Core::AddGame(Game& g) {
  // Re-adding a game already in this core first removes it, so it moves to the end instead of
  // appearing twice. If it was current, current becomes null.
  if (g.registeredIn_) g.registeredIn_->RemoveGame(g);
  games.push_back(&g);
  g.registeredIn_ = this;
}

void Core::RemoveGame(Game& g) {
  games.erase(std::remove(games.begin(), games.end(), &g), games.end());
  if (current == &g) current = nullptr;
  g.registeredIn_ = nullptr;
}

// Registered games are asked before the built-in pair, so a registered game with the Solitaire or
// TwoPlayer mode shadows the core's own.
Game* Core::GameOf(Mode m) const {
  for (Game* g : games)
    if (g->mode() == m) return g;
  for (Game* g : {solitaire_.get(), twoPlayer_.get()})
    if (g->mode() == m) return g;
  return nullptr;
}

std::vector<Game*> Core::AllGames() const {
  std::vector<Game*> all{solitaire_.get(), twoPlayer_.get()};
  all.insert(all.end(), games.begin(), games.end());
  return all;
}

bool Core::PlayingHas(bool GameTraits::*trait) const {
  const Game* g = Playing();
  return g && g->traits().*trait;
}

// Only registered games are asked; when two claim the same code, the earlier-registered one wins.
Game* Core::GameOfBoard(int boardCode) const {
  for (Game* g : games)
    if (g->hasLevel(boardCode)) return g;
  return nullptr;
}

}  // namespace tavoru
