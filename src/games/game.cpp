/*
 * Shared helpers for games: unregistering on destruction, level lookups by board code or command
 * name, the moves-per-tile ratio, and the dump and test-state lines of games on the board grid.
 */
#include "games/game.h"

#include <algorithm>

#include "engine/core.h"

namespace tavoru {

// registeredIn_ is set by Core, a friend; a game never registered leaves nothing.
Game::~Game() {
  if (registeredIn_) registeredIn_->RemoveGame(*this);
}

bool Game::hasLevel(int boardCode) const {
  const auto all = levels();
  return std::any_of(all.begin(), all.end(), [boardCode](const GameLevel& l) { return l.boardCode == boardCode; });
}

// Games are searched in the order given, so a command name shared by two games resolves to the
// earlier one.
const GameLevel* LevelOfCommand(const std::vector<Game*>& games, std::string_view command) {
  for (const Game* g : games)
    for (const GameLevel& level : g->levels())
      if (command == level.command) return &level;
  return nullptr;
}

// An empty board gives perTile 0 and an empty layout boardTiles 1, so callers can divide by it; 12
// moves on 48 tiles gives 0.25.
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

void BoardGameStateLines(StateSink& sink, const Core& core) {
  const Geometry& g = core.geo;
  for (int n = 1; n <= kMaxTiles; ++n) {
    const Pos p = core.board.pos(n);
    if (!p.onBoard()) continue;
    const StateSink::Point c =
        sink.screenPoint(g.CoordX(p.x - 1, p.z - 1) + g.tileWidth / 2, g.CoordY(p.y - 1, p.z - 1) + g.tileHeight / 2);
    sink.line("tile " + std::to_string(n) + " " + std::to_string(c.x) + " " + std::to_string(c.y) + " " +
              std::to_string(p.z));
  }
  sink.line("faceup " + std::to_string(core.selA) + " " + std::to_string(core.selB));
  sink.line("reveal " + std::to_string(core.memoryWait));
  MovesStateLine(sink, core);
}

void MovesStateLine(StateSink& sink, const Core& core) { sink.line("moves " + std::to_string(core.movesCount)); }

}  // namespace tavoru
