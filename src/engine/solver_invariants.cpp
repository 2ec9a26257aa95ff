/*
 * Recounts from scratch what the solver keeps step by step and asserts that the two agree: the
 * position's counts, the trail and `pairing`, the watches, the strict play's board and line,
 * conflict clauses and learnt clauses. Every check returns true, so it can sit inside `assert`,
 * and the whole body exists only when NDEBUG is not defined. `HeldBy` rebuilds the held counts for
 * whichever tiles a predicate says are still there, and both the position check and the
 * strict-play check use it.
 */
#include "engine/solver_invariants.h"

#include <cassert>
#include <vector>

// Checks run only where asserts do.
#ifndef NDEBUG

namespace tavoru::solver {
namespace {

// What covers each tile and holds each of its sides, counted afresh over
// the tiles still there.
template <class There>
std::vector<uint32_t> HeldBy(const Topology& topo, There there) {
  // The result is a sum, so the order of tiles does not matter; `there` picks the tiles counted:
  // every tile for the start position, the tiles not gone for the strict play.
  std::vector<uint32_t> held(topo.n, 0);
  for (int t = 0; t < topo.n; ++t) {
    if (!there(t)) continue;
    for (uint8_t u : topo.covers[t]) held[u] += kByCover;
    for (uint8_t u : topo.sideA[t]) held[u] += kBySideA;
    for (uint8_t u : topo.sideB[t]) held[u] += kBySideB;
  }
  return held;
}

}  // namespace

bool TopologyHolds(const Topology& topo) {
  std::array<int, kKinds> size{};
  for (int t = 0; t < topo.n; ++t) {
    assert(topo.kindTiles[topo.kind[t]][topo.slot[t]] == t);  // T1
    ++size[topo.kind[t]];
  }
  // `searched` is walked in step with the kinds of four in ascending order, so it must list
  // exactly those kinds in that order; the check at 351 rules out extra entries.
  size_t searched = 0;
  for (int k = 0; k < kKinds; ++k) {
    assert(size[k] == topo.kindSize[k]);  // T1
    if (size[k] == 4) {
      assert(searched < topo.searched.size() && topo.searched[searched] == k);  // T1
      ++searched;
    }
  }
  assert(searched == topo.searched.size());  // T1
  const std::vector<uint32_t> held = HeldBy(topo, [](int) { return true; });
  std::array<uint8_t, kKinds> freeOfKind{};
  for (int t = 0; t < topo.n; ++t) {
    assert(held[t] == topo.held0[t]);                     // T2
    assert(topo.free0.test(t) == FreeOf(topo.held0[t]));  // T2
    if (FreeOf(held[t]) && topo.kindSize[topo.kind[t]] == 4) ++freeOfKind[topo.kind[t]];
  }
  for (int k : topo.searched) assert(freeOfKind[k] == topo.freeOfKind0[k]);  // T2
  for (int t = 0; t < topo.n; ++t) {
    assert(!topo.below[t].test(t));  // T3
    int weight = 0;
    // The weight is recounted by visiting every member of below[t].
    topo.below[t].forEach([&](int) { ++weight; });
    assert(weight == topo.weight[t]);  // T3
    // One step of closure for each cover: u is below t, and so is everything below u; taken over
    // all t, this makes `below` closed downwards.
    for (uint8_t u : topo.covers[t]) {
      assert(topo.below[t].test(u));  // T3
      topo.below[u].forEach([&](int w) { assert(topo.below[t].test(w)); });  // T3
    }
  }
  return true;
}

bool AssignmentHolds(const Topology& topo, const Clauses& clauses) {
  std::array<uint8_t, kVars> onTrail{};
  int lvl = 0;
  for (size_t i = 0; i < clauses.trail.size(); ++i) {
    const int lit = clauses.trail[i], v = VarOf(lit);
    // A while rather than an if, so that several levels starting at the same trail position are
    // all stepped over.
    while (lvl < clauses.decisionLevel() && i == static_cast<size_t>(clauses.trailLim[lvl])) {
      ++lvl;
      assert(clauses.reason[v] == -1);  // A1: a level starts with a choice
    }
    assert(!onTrail[v]);                             // A1
    assert(clauses.litValue(lit) == 1);              // A1
    assert(clauses.level[v] == lvl);                 // A1
    onTrail[v] = 1;
    // A reason clause lists its implied literal first; the others must be false at levels no
    // higher than the implied one.
    if (const int c = clauses.reason[v]; c >= 0) {
      const auto lits = clauses.literals(c);
      assert(lits[0] == lit);  // A3
      for (size_t j = 1; j < lits.size(); ++j) {
        assert(clauses.litValue(lits[j]) == 0);                   // A3
        assert(clauses.level[VarOf(lits[j])] <= clauses.level[v]);  // A3
      }
    }
  }
  for (int v = 0; v < kVars; ++v) assert(onTrail[v] == (clauses.value[v] != kUnknown));  // A1
  for (int k = 0; k < kKinds; ++k) {
    // A kind of two has no split to choose, so its pairing is always PairingOf(0).
    if (topo.kindSize[k] == 2) {
      assert(clauses.pairing[k] == PairingOf(0));  // A2
      continue;
    }
    // For example, if only SplitVar(k, 1) is true, the expected pairing is PairingOf(1) = 2; a
    // second true split trips the assert.
    uint8_t pairing = kOpen;
    for (int p = 0; p < kSplits; ++p) {
      if (clauses.value[SplitVar(k, p)] != 1) continue;
      assert(pairing == kOpen);  // A2: one split a kind
      pairing = PairingOf(p);
    }
    assert(clauses.pairing[k] == pairing);  // A2
  }
  assert(clauses.qhead == clauses.trail.size());  // A4
  return true;
}

bool WatchesHold(const Clauses& clauses) {
  // Each clause of two or more literals must appear exactly twice across all watch lists, and a
  // unit clause never.
  std::vector<int> watched(clauses.clauses.size(), 0);
  for (int lit = 0; lit < kLits; ++lit)
    for (const Clauses::Watch& w : clauses.watches[lit]) {
      const auto lits = clauses.literals(w.clause);
      assert(lits.size() >= 2 && (lits[0] == lit || lits[1] == lit));  // W
      ++watched[w.clause];
    }
  for (size_t c = 0; c < clauses.clauses.size(); ++c)
    assert(watched[c] == (clauses.clauses[c].size >= 2 ? 2 : 0));  // W
  return true;
}

bool StrictPlayHolds(const Topology& topo, const Clauses& clauses, const Play& play) {
  const int level = clauses.decisionLevel();
  assert(play.strictValid() == level + 1);  // P1
  for (int l = 0; l < play.strictValid(); ++l) {
    // For a lower level, the saved play may only have read the trail up to where the next level
    // starts; for the current level, up to the trail's end.
    const size_t end = l < level ? static_cast<size_t>(clauses.trailLim[l]) : clauses.trail.size();
    assert(play.strictAt(l).trailPos <= end);  // P1
    if (l > 0) assert(play.strictAt(l - 1).lineLen <= play.strictAt(l).lineLen);  // P1
  }
  const PlayState& st = play.state();
  int left = 0;
  for (int t = 0; t < topo.n; ++t) left += !st.gone.test(t);
  const std::vector<uint32_t> held = HeldBy(topo, [&](int t) { return !st.gone.test(t); });
  assert(st.left == left);  // P2
  for (int t = 0; t < topo.n; ++t)
    if (!st.gone.test(t)) assert(st.held[t] == held[t]);  // P2
  // The pairs of the line must be disjoint, two distinct tiles of one kind each, and together they
  // must make up exactly the gone set, compared word by word.
  TileBits inLine;
  for (auto [a, b] : play.line()) {
    assert(!inLine.test(a) && !inLine.test(b) && a != b);  // P3
    inLine.set(a);
    inLine.set(b);
    assert(topo.kind[a] == topo.kind[b]);  // P3
  }
  assert(inLine.w == st.gone.w);  // P3
  auto freeHere = [&](int t) { return !st.gone.test(t) && FreeOf(st.held[t]); };
  // If both tiles of a chosen pair are still free, the strict play stopped before it should have.
  for (int t = 0; t < topo.n; ++t) {
    const uint8_t pairing = clauses.pairing[topo.kind[t]];
    if (pairing != kOpen) assert(!(freeHere(t) && freeHere(topo.partnerOf(t, SplitOfPairing(pairing)))));  // P4
  }
  // An open kind with all four tiles free should already have been played.
  for (int k : topo.searched) {
    if (clauses.pairing[k] != kOpen) continue;
    int free = 0;
    for (uint8_t t : topo.kindTiles[k]) free += freeHere(t);
    assert(free < 4);  // P4
  }
  return true;
}

bool ConflictHolds(const Clauses& clauses, int conflict) {
  for (int lit : clauses.literals(conflict)) assert(clauses.litValue(lit) == 0);  // L1
  return true;
}

bool LearntAsserts(const Clauses& clauses) {
  const std::vector<int>& learnt = clauses.learnt;
  assert(!learnt.empty() && clauses.litValue(learnt[0]) == kUnknown);  // L2
  for (size_t i = 1; i < learnt.size(); ++i) assert(clauses.litValue(learnt[i]) == 0);  // L2
  if (learnt.size() > 1) assert(clauses.level[VarOf(learnt[1])] == clauses.decisionLevel());  // L2
  return true;
}

}  // namespace tavoru::solver

#endif  // NDEBUG
