// The solver's memory of what it chose and what it learnt: the splits
// chosen or ruled out so far (the trail, level by level) and the clauses,
// each of which forbids a combination of splits.  It works the way a
// clause-learning satisfiability solver does: unit propagation over two
// watched literals, conflict analysis down to the first choice point that
// implies the conflict, kinds ranked by their part in recent conflicts.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/solver_encoding.h"

namespace tavoru::solver {

struct Topology;

struct Clauses {
  struct Clause {
    uint32_t start;
    uint32_t size;
  };
  std::vector<int> lits;
  std::vector<Clause> clauses;
  // Clauses before it say how kinds split; those from it on were learnt.
  size_t firstLearnt = 0;
  struct Watch {
    int clause;
    int blocker;
  };
  std::array<std::vector<Watch>, kLits> watches;
  std::array<int8_t, kVars> value{};  // kUnknown, 0 false, 1 true
  std::array<int, kVars> level{}, reason{};
  std::array<uint8_t, kVars> seen{};
  std::vector<int> trail, trailLim;
  size_t qhead = 0;
  // The split each kind follows in the plays (kOpen or PairingOf), kept in
  // step with the true variables by `assign` and `cancelUntil`.
  std::array<uint8_t, kKinds> pairing{};
  // How much each kind took part in recent conflicts.
  std::array<double, kKinds> activity{};
  double bump = 1;
  std::vector<int> learnt;  // the clause being learnt

  int litValue(int lit) const { return LitValue(value[VarOf(lit)], lit); }
  int decisionLevel() const { return static_cast<int>(trailLim.size()); }
  std::span<const int> literals(int c) const { return {lits.data() + clauses[c].start, clauses[c].size}; }

  // Forgets the last position: no clause, nothing chosen, every kind of
  // four open and every kind of two paired.
  void reset(const Topology& topo);
  // The clauses that say each kind splits exactly one way, with the splits
  // that pair a tile with one under it ruled out.  False when some kind has
  // no split left: the position is lost.
  bool encodeSplits(const Topology& topo);
  // Starts a new choice level where `lit` is chosen.
  void decide(int lit) {
    trailLim.push_back(static_cast<int>(trail.size()));
    assign(lit, -1);
  }
  void assign(int lit, int why);
  // Undoes the choices above level `lvl`; the caller checks that there are such.
  void cancelUntil(int lvl);
  // Adds a clause and watches its first two literals; returns its number.
  int addClause(std::span<const int> c);
  // Unit propagation.  Returns a clause all of whose literals are false, or -1.
  int propagate();
  // The highest level among the literals of a clause.
  int highestLevel(int c) const;
  // Analyses a conflict at the current level into `learnt`, whose first
  // literal is the one it asserts, and returns the level to jump back to.
  int analyze(int conflict);
  // After the jump back: adds `learnt` and asserts its first literal.
  void assertLearnt() { assign(learnt[0], learnt.size() > 1 ? addClause(learnt) : -1); }
  // Adds the clause that forbids the choices of `explanation` together and
  // returns its number.
  int forbid(std::span<const int> explanation);
  // Keeps the clauses that say how kinds split and the shorter half of the
  // learnt ones.  Only at level 0.
  void reduce();

 private:
  void bumpKind(int k);
};

}  // namespace tavoru::solver
