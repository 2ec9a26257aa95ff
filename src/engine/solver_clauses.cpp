#include "engine/solver_clauses.h"

#include <algorithm>
#include <cstddef>

#include "engine/solver_topology.h"

namespace tavoru::solver {

void Clauses::reset(const Topology& topo) {
  // Fresh clauses for each position (and the memory of a long search back).
  if (lits.capacity() > (size_t{1} << 20)) std::vector<int>().swap(lits);
  if (clauses.capacity() > (size_t{1} << 18)) std::vector<Clause>().swap(clauses);
  lits.clear();
  clauses.clear();
  for (auto& w : watches) w.clear();
  value.fill(kUnknown);
  activity.fill(0);
  bump = 1;
  trail.clear();
  trailLim.clear();
  qhead = 0;
  firstLearnt = 0;
  for (int k = 0; k < kKinds; ++k) pairing[k] = topo.kindSize[k] == 2 ? PairingOf(0) : kOpen;
}

bool Clauses::encodeSplits(const Topology& topo) {
  for (int k : topo.searched) {
    std::array<int, kSplits> some;
    int count = 0;
    for (int p = 0; p < kSplits; ++p) {
      const auto& t = topo.kindTiles[k];
      const auto& q = kPartner[p];
      const int other = q[0] == 1 ? 2 : 1;
      if (topo.ordered(t[0], t[q[0]]) || topo.ordered(t[other], t[q[other]])) {
        assign(NegLit(SplitVar(k, p)), -1);
        continue;
      }
      some[count++] = PosLit(SplitVar(k, p));
      for (int r = p + 1; r < kSplits; ++r) {
        const int two[2] = {NegLit(SplitVar(k, p)), NegLit(SplitVar(k, r))};
        addClause(two);
      }
    }
    if (count == 0) return false;
    if (count == 1) assign(some[0], -1);
    else addClause(std::span<const int>(some.data(), count));
  }
  firstLearnt = clauses.size();
  return true;
}

void Clauses::assign(int lit, int why) {
  const int v = VarOf(lit);
  value[v] = ValueMaking(lit);
  level[v] = decisionLevel();
  reason[v] = why;
  trail.push_back(lit);
  if (!IsNegative(lit)) pairing[KindOfVar(v)] = PairingOf(SplitOfVar(v));
}

void Clauses::cancelUntil(int lvl) {
  for (size_t i = trail.size(); i-- > static_cast<size_t>(trailLim[lvl]);) {
    const int v = VarOf(trail[i]);
    if (value[v] == 1) pairing[KindOfVar(v)] = kOpen;
    value[v] = kUnknown;
  }
  trail.resize(trailLim[lvl]);
  trailLim.resize(lvl);
  qhead = trail.size();
}

int Clauses::addClause(std::span<const int> c) {
  const int id = static_cast<int>(clauses.size());
  clauses.push_back({static_cast<uint32_t>(lits.size()), static_cast<uint32_t>(c.size())});
  lits.insert(lits.end(), c.begin(), c.end());
  if (c.size() >= 2) {
    watches[c[0]].push_back({id, c[1]});
    watches[c[1]].push_back({id, c[0]});
  }
  return id;
}

// Each clause of two or more literals is watched on its first two; a
// literal turning false moves the watch to another literal that is not
// false, or makes the clause imply its other watched literal.
int Clauses::propagate() {
  while (qhead < trail.size()) {
    const int falseLit = Negate(trail[qhead++]);
    std::vector<Watch>& ws = watches[falseLit];
    size_t i = 0, j = 0;
    while (i < ws.size()) {
      const Watch w = ws[i++];
      if (litValue(w.blocker) == 1) {
        ws[j++] = w;
        continue;
      }
      int* c = lits.data() + clauses[w.clause].start;
      const uint32_t size = clauses[w.clause].size;
      if (c[0] == falseLit) std::swap(c[0], c[1]);
      if (litValue(c[0]) == 1) {
        ws[j++] = {w.clause, c[0]};
        continue;
      }
      bool moved = false;
      for (uint32_t k = 2; k < size; ++k) {
        if (litValue(c[k]) != 0) {
          std::swap(c[1], c[k]);
          watches[c[1]].push_back({w.clause, c[0]});
          moved = true;
          break;
        }
      }
      if (moved) continue;
      ws[j++] = w;
      if (litValue(c[0]) == 0) {
        while (i < ws.size()) ws[j++] = ws[i++];
        ws.resize(j);
        qhead = trail.size();
        return w.clause;
      }
      assign(c[0], w.clause);
    }
    ws.resize(j);
  }
  return -1;
}

void Clauses::bumpKind(int k) {
  activity[k] += bump;
  if (activity[k] > 1e100) {
    for (double& a : activity) a *= 1e-100;
    bump *= 1e-100;
  }
}

// So that a long search keeps to bounded memory.  At level 0 a clause is
// the reason of nothing but facts, which need none.
void Clauses::reduce() {
  // A clause of one literal was learnt as a fact at level 0 and is kept as
  // that: it has no second literal to watch.
  std::vector<int> keep;
  for (size_t c = firstLearnt; c < clauses.size(); ++c)
    if (clauses[c].size >= 2) keep.push_back(static_cast<int>(c));
  std::stable_sort(keep.begin(), keep.end(), [&](int a, int b) { return clauses[a].size < clauses[b].size; });
  keep.resize(keep.size() / 2);
  std::sort(keep.begin(), keep.end());
  const size_t staticLits = firstLearnt < clauses.size() ? clauses[firstLearnt].start : lits.size();
  std::vector<int> newLits(lits.begin(), lits.begin() + static_cast<std::ptrdiff_t>(staticLits));
  std::vector<Clause> newClauses(clauses.begin(), clauses.begin() + static_cast<std::ptrdiff_t>(firstLearnt));
  for (int c : keep) {
    newClauses.push_back({static_cast<uint32_t>(newLits.size()), clauses[c].size});
    const auto from = lits.begin() + clauses[c].start;
    newLits.insert(newLits.end(), from, from + clauses[c].size);
  }
  lits.swap(newLits);
  clauses.swap(newClauses);
  reason.fill(-1);
  // Watch two literals of each clause that are not false where there are
  // such, and go over the facts again: what they imply through the kept
  // clauses follows anew.
  for (auto& w : watches) w.clear();
  for (size_t c = 0; c < clauses.size(); ++c) {
    int* l = lits.data() + clauses[c].start;
    const uint32_t size = clauses[c].size;
    for (uint32_t w = 0; w < 2; ++w)
      for (uint32_t k = w; k < size; ++k)
        if (litValue(l[k]) != 0) {
          std::swap(l[w], l[k]);
          break;
        }
    watches[l[0]].push_back({static_cast<int>(c), l[1]});
    watches[l[1]].push_back({static_cast<int>(c), l[0]});
  }
  qhead = 0;
}

int Clauses::highestLevel(int c) const {
  int top = 0;
  for (int lit : literals(c)) top = std::max(top, level[VarOf(lit)]);
  return top;
}

// Walks the trail back from the conflict, replacing each literal of the
// current level by the reason that implied it, until one literal of this
// level is left: the first choice point that implies the conflict.
int Clauses::analyze(int conflict) {
  learnt.assign(1, 0);
  int pending = 0, p = -1;
  size_t index = trail.size();
  for (;;) {
    for (int q : literals(conflict)) {
      if (q == p) continue;  // the literal this clause implied
      const int v = VarOf(q);
      if (seen[v] || level[v] == 0) continue;
      seen[v] = 1;
      bumpKind(KindOfVar(v));
      if (level[v] == decisionLevel()) ++pending;
      else learnt.push_back(q);
    }
    while (!seen[VarOf(trail[--index])]) {
    }
    p = trail[index];
    seen[VarOf(p)] = 0;
    if (--pending == 0) break;
    conflict = reason[VarOf(p)];
  }
  learnt[0] = Negate(p);
  for (size_t i = 1; i < learnt.size(); ++i) seen[VarOf(learnt[i])] = 0;
  bump *= 1.05;
  if (learnt.size() == 1) return 0;
  // The literal of the highest level below goes second, where the clause
  // is watched: it is the last to be undone.
  size_t best = 1;
  for (size_t i = 2; i < learnt.size(); ++i)
    if (level[VarOf(learnt[i])] > level[VarOf(learnt[best])]) best = i;
  std::swap(learnt[1], learnt[best]);
  return level[VarOf(learnt[1])];
}

int Clauses::forbid(std::span<const int> explanation) {
  learnt.clear();
  for (int lit : explanation) learnt.push_back(Negate(lit));
  // The newest literals first, so the watches sit on the last two choices.
  std::sort(learnt.begin(), learnt.end(), [&](int x, int y) { return level[VarOf(x)] > level[VarOf(y)]; });
  return addClause(learnt);
}

}  // namespace tavoru::solver
