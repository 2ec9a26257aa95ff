// An exact solver for a solitaire position: can the tiles still on the board
// all be removed, and in what order?  "Lost" is a proof (every way to split
// the kinds into pairs was ruled out by plays that take at least all any
// real line takes); only the node limit or a cancel request gives
// "unknown".
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/board.h"

namespace tavoru {

enum class SolveOutcome { Won, Lost, Unknown };

struct SolveResult {
  SolveOutcome outcome = SolveOutcome::Unknown;
  // For Won: the tile numbers of a winning line, pair by pair, in playing order.
  std::vector<std::pair<int, int>> line;
  uint64_t nodes = 0;
};

struct SolveLimits {
  // A node is one position looked at: a choice of how a kind splits into
  // pairs, or a step back after one proved wrong.  Most deals of
  // "Traditional" need a few dozen; a search that reaches the limit answers
  // "unknown" rather than run for minutes.
  static constexpr uint64_t kDefaultNodes = 100'000;
  uint64_t nodes = kDefaultNodes;
  // Conflicts before the search starts over (keeping what it learnt); the
  // later attempts get 1, 1, 2, 1, 1, 2, 4 ... times as many.  0 never
  // starts over (tests make it small or 0 to exercise both).
  uint64_t restartConflicts = 100;
  // Learnt clauses kept at most: past it, a restart keeps the shorter half.
  size_t learntClauses = 20'000;
  // Set by another thread to give up early (the answer is then "unknown").
  const std::atomic<bool>* cancel = nullptr;
};

// A tile of a position: its number (the kind follows from it) and its anchor.
struct SolverTile {
  int number = 0;
  Pos pos;
};

// The tiles 1..tilesInLayout still on the board.
std::vector<SolverTile> TilesOnBoard(const Board& board);

// One solver may solve many positions in turn; it keeps its memory between
// them.  Not for use by two threads at once: give each thread its own.
class Solver {
 public:
  Solver();
  ~Solver();
  Solver(const Solver&) = delete;
  Solver& operator=(const Solver&) = delete;

  // `vertical` selects the free rule of "Vertical Variation".
  SolveResult Solve(const std::vector<SolverTile>& tiles, bool vertical, const SolveLimits& limits = {});
  SolveResult Solve(const Board& board, bool vertical, const SolveLimits& limits = {}) {
    return Solve(TilesOnBoard(board), vertical, limits);
  }

 private:
  struct Search;
  std::unique_ptr<Search> search_;
};

}  // namespace tavoru
