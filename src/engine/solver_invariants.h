// What the solver's parts promise each other, in one place.  Each check
// asserts its conditions one by one (a debug build names the one that
// broke) and returns true, so that the search calls it as
// `assert(StrictPlayHolds(...))`: where asserts are off, nothing is checked
// and nothing is paid.
//
// The position (Topology, after Load):
//   T1 tile t sits in slot slot[t] of its kind, and a kind holds kindSize
//      tiles; `searched` holds exactly the kinds of four, in order.
//   T2 held0[t] counts the tiles that cover t and hold each of its sides;
//      free0 holds the tiles free by that count, and freeOfKind0 counts them
//      for the kinds of four.
//   T3 `below` is closed downwards and has no cycle: what t covers, and
//      everything below that, is below t, and t is never below itself;
//      weight[t] is the size of below[t].
// The choices (Clauses, after every propagation without conflict):
//   A1 the trail holds each assigned variable once and no other; levels
//      never fall along it; level l + 1 starts at trailLim[l] with a choice.
//   A2 `pairing` mirrors the true variables: a kind of four follows the
//      split whose variable is true (at most one is), else it is open; a
//      kind of two follows its one split.
//   A3 a variable set by a clause is that clause's first literal, and the
//      clause's other literals were false no later than it.
//   A4 propagation is complete: qhead is at the end of the trail.
//   W  every clause of two or more literals is watched on its first two
//      literals and nowhere else.
// The strict play (Play, after playStrict):
//   P1 the saved plays are up to date for the levels 0 .. strictValid - 1,
//      strictValid is one above the current level, and a saved play took in
//      no choice of a level above its own.
//   P2 the board adds up: `left` is the number of tiles not gone, and
//      `held` counts, for each tile still there, the tiles still there that
//      cover it and hold its sides.
//   P3 the line removes every gone tile once, pair by pair, two tiles of one
//      kind each.
//   P4 the play is complete: no pair of a chosen split is free on both
//      tiles, and no open kind has all four tiles free.
// Learning:
//   L1 a conflict clause has every literal false.
//   L2 after the jump back, the learnt clause asserts its first literal: it
//      is unassigned and every other literal is false, the second at the
//      current level.
#pragma once

#include "engine/solver_clauses.h"
#include "engine/solver_play.h"
#include "engine/solver_topology.h"

namespace tavoru::solver {

bool TopologyHolds(const Topology& topo);                                         // T1-T3
bool AssignmentHolds(const Topology& topo, const Clauses& clauses);               // A1-A4
bool WatchesHold(const Clauses& clauses);                                         // W
bool StrictPlayHolds(const Topology& topo, const Clauses& clauses, const Play& play);  // P1-P4
bool ConflictHolds(const Clauses& clauses, int conflict);                         // L1
bool LearntAsserts(const Clauses& clauses);                                       // L2

}  // namespace tavoru::solver
