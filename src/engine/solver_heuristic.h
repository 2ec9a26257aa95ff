// Which kind the search splits next, and which split it tries first.  Only
// the order of the search depends on these choices, never its verdict; the
// node counts and the winning lines do.
#pragma once

#include <cstdint>

#include "engine/solver_clauses.h"
#include "engine/solver_play.h"
#include "engine/solver_topology.h"

namespace tavoru::solver {

class Heuristic {
 public:
  Heuristic(const Topology& topo, const Clauses& clauses, Play& play) : topo_(topo), clauses_(clauses), play_(play) {}

  // Each restart orders the choices a little differently: a search that
  // went astray early does not go the same way again.
  void reset() { salt_ = 0; }
  void restarted() { ++salt_; }

  // An open kind with two free tiles on the board of the strict play, or -1
  // when there is none.
  int chooseKind();
  // A split of kind k that is neither chosen nor ruled out.
  int chooseSplit(int k);

 private:
  int32_t noise(int what, int32_t range) const {
    if (salt_ == 0) return 0;
    uint64_t z = (salt_ * 0x9E3779B97F4A7C15ull) ^ (uint64_t(what) * 0xBF58476D1CE4E5B9ull);
    z = (z ^ (z >> 31)) * 0x94D049BB133111EBull;
    return static_cast<int32_t>((z >> 33) % uint64_t(range));
  }
  int32_t gain(int a, int b);
  int32_t hold(int t) const;

  const Topology& topo_;
  const Clauses& clauses_;
  Play& play_;
  uint64_t salt_ = 0;
};

}  // namespace tavoru::solver
