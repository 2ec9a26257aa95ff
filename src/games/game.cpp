#include "games/game.h"

#include <algorithm>

#include "engine/core.h"

namespace tavoru {

Game::~Game() {
  if (registeredIn_) registeredIn_->RemoveGame(*this);
}

bool Game::hasLevel(int boardCode) const {
  const auto all = levels();
  return std::any_of(all.begin(), all.end(), [boardCode](const GameLevel& l) { return l.boardCode == boardCode; });
}

const GameLevel* LevelOfCommand(const std::vector<Game*>& games, std::string_view command) {
  for (const Game* g : games)
    for (const GameLevel& level : g->levels())
      if (command == level.command) return &level;
  return nullptr;
}

MoveRichness MovesPerTile(const Core& core) {
  const Board& b = core.board;
  return {b.tilesLeft > 0 ? static_cast<double>(core.movesCount) / b.tilesLeft : 0,
          b.tilesInLayout > 0 ? static_cast<double>(b.tilesInLayout) : 1};
}

void DumpBoardGame(std::ostream& out, const Core& core, int moves) {
  out << "tiles " << core.board.tilesLeft << "\n";
  for (int n = 1; n <= kMaxTiles; ++n) {
    const Pos& p = core.board.pos(n);
    if (p.onBoard()) out << n << " " << p.x << " " << p.y << " " << p.z << "\n";
  }
  out << "moves " << moves << "\n";
  out << "time " << core.PlayerSeconds() << "\n";
}

}  // namespace tavoru
