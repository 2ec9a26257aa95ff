#include "engine/solver.h"

#include <algorithm>
#include <cassert>

#include "engine/solver_clauses.h"
#include "engine/solver_heuristic.h"
#include "engine/solver_invariants.h"
#include "engine/solver_play.h"
#include "engine/solver_topology.h"

namespace tavoru {
namespace {

// The Luby sequence 1 1 2 1 1 2 4 1 1 2 1 1 2 4 8 ...: the length of the
// i-th attempt (from 0) in units.
uint64_t Luby(uint64_t i) {
  uint64_t size = 1;
  int seq = 0;
  while (size < i + 1) ++seq, size = 2 * size + 1;
  while (size - 1 != i) size = (size - 1) >> 1, --seq, i %= size;
  return uint64_t{1} << seq;
}

}  // namespace

std::vector<SolverTile> TilesOnBoard(const Board& board) {
  std::vector<SolverTile> tiles;
  const int n = std::clamp<int>(board.tilesInLayout, 0, kMaxTiles);
  for (int t = 1; t <= n; ++t)
    if (board.pos(t).onBoard()) tiles.push_back({t, board.pos(t)});
  return tiles;
}

// The search chooses how each kind splits into pairs (the clauses), plays
// the position under the splits chosen so far (the play), and learns from
// each play that gets stuck a combination of splits that is never tried
// again, under any other choices; then it jumps back to where it went wrong.
// What it splits next is the heuristic's choice.  What the parts promise
// each other is written down in solver_invariants.h and checked where
// asserts are on.
struct Solver::Search {
  solver::Topology topo;
  solver::Clauses clauses;
  solver::Play play{topo, clauses};
  solver::Heuristic heuristic{topo, clauses, play};
  uint64_t nodes = 0;

  // Undoes the choices above level `lvl`, if there are any.
  void backtrack(int lvl) {
    if (clauses.decisionLevel() <= lvl) return;
    clauses.cancelUntil(lvl);
    play.cutBack(lvl, clauses.trail.size());
  }
  bool resolve(int conflict);
  SolveOutcome Run(const SolveLimits& limits);
};

// Learns from a clause all of whose literals are false: learns the clause
// that forbids the first choice point that implies the conflict and jumps
// back to where that clause forces the opposite.  False when the conflict
// holds without any choice: the position is lost.
bool Solver::Search::resolve(int conflict) {
  assert(solver::ConflictHolds(clauses, conflict));
  // A clause learnt from a play may be false already at an earlier level.
  const int top = clauses.highestLevel(conflict);
  if (top == 0) return false;
  backtrack(top);
  backtrack(clauses.analyze(conflict));
  assert(solver::LearntAsserts(clauses));
  clauses.assertLearnt();
  return true;
}

SolveOutcome Solver::Search::Run(const SolveLimits& limits) {
  assert(solver::TopologyHolds(topo));
  clauses.reset(topo);
  play.reset();
  heuristic.reset();
  nodes = 0;
  for (int k = 0; k < solver::kKinds; ++k)
    if (topo.kindSize[k] % 2 != 0) return SolveOutcome::Lost;
  // Each kind splits one way; a pair with one tile under the other never goes.
  if (!clauses.encodeSplits(topo)) return SolveOutcome::Lost;
  assert(solver::WatchesHold(clauses));
  // Restarts keep what was learnt: a search that went astray early starts over.
  const uint64_t unit = limits.restartConflicts;
  uint64_t conflicts = 0, restarts = 0, restartAt = unit;
  for (;;) {
    const int conflict = clauses.propagate();
    if (conflict >= 0) {
      ++conflicts;
      if (!resolve(conflict)) return SolveOutcome::Lost;
      continue;
    }
    assert(solver::AssignmentHolds(topo, clauses));
    if (nodes >= limits.nodes || (limits.cancel && limits.cancel->load(std::memory_order_relaxed))) return SolveOutcome::Unknown;
    ++nodes;
    play.playStrict();
    assert(solver::StrictPlayHolds(topo, clauses, play));
    if (play.left() == 0) return SolveOutcome::Won;
    if (play.playLoose() > 0) {
      ++conflicts;
      const int stuck = clauses.forbid(play.explain());
      assert(solver::AssignmentHolds(topo, clauses));
      if (!resolve(stuck)) return SolveOutcome::Lost;
      continue;
    }
    play.looseCleared();
    if (unit > 0 && conflicts >= restartAt) {
      restartAt = conflicts + unit * Luby(++restarts);
      heuristic.restarted();
      backtrack(0);
      if (clauses.clauses.size() - clauses.firstLearnt > limits.learntClauses) {
        clauses.reduce();
        assert(solver::WatchesHold(clauses));
      }
      continue;
    }
    const int k = heuristic.chooseKind();
    if (k < 0) {
      // Cannot happen: a board where no open kind has two free tiles
      // leaves the loose play stuck.
      return SolveOutcome::Unknown;
    }
    const int split = heuristic.chooseSplit(k);
    assert(split >= 0 && clauses.value[solver::SplitVar(k, split)] == solver::kUnknown);
    clauses.decide(solver::PosLit(solver::SplitVar(k, split)));
  }
}

Solver::Solver() : search_(std::make_unique<Search>()) {}
Solver::~Solver() = default;

SolveResult Solver::Solve(const std::vector<SolverTile>& tiles, bool vertical, const SolveLimits& limits) {
  SolveResult result;
  Search& s = *search_;
  if (tiles.size() > static_cast<size_t>(kMaxTiles) || !s.topo.Load(tiles, vertical)) return result;
  result.outcome = s.Run(limits);
  result.nodes = s.nodes;
  if (result.outcome == SolveOutcome::Won)
    for (auto [a, b] : s.play.line()) result.line.emplace_back(s.topo.number[a], s.topo.number[b]);
  return result;
}

}  // namespace tavoru
