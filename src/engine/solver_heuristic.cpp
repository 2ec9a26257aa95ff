#include "engine/solver_heuristic.h"

#include <algorithm>
#include <array>
#include <span>

namespace tavoru::solver {

// How many tiles a pair sets free on the board of the strict play.
int32_t Heuristic::gain(int a, int b) {
  int32_t freed = 0;
  PlayState& r = play_.real();
  auto wasFree = [&](int u) { return FreeOf(r.held[u]); };
  std::array<uint8_t, 16> touched;
  int count = 0;
  auto lift = [&](int i, int sign) {
    for (uint8_t u : topo_.covers[i]) r.held[u] += sign * kByCover;
    for (uint8_t u : topo_.sideA[i]) r.held[u] += sign * kBySideA;
    for (uint8_t u : topo_.sideB[i]) r.held[u] += sign * kBySideB;
  };
  auto look = [&](int i) {
    for (const std::span<const uint8_t> list : {topo_.covers[i], topo_.sideA[i], topo_.sideB[i]})
      for (uint8_t u : list)
        if (count < 16 && std::find(touched.begin(), touched.begin() + count, u) == touched.begin() + count) touched[count++] = u;
  };
  look(a);
  look(b);
  bool before[16];
  for (int i = 0; i < count; ++i) before[i] = wasFree(touched[i]);
  lift(a, -1);
  lift(b, -1);
  for (int i = 0; i < count; ++i)
    if (!before[i] && wasFree(touched[i]) && touched[i] != a && touched[i] != b) ++freed;
  lift(a, 1);
  lift(b, 1);
  return freed;
}

// How many tiles of its row a tile free on one side only holds back.
int32_t Heuristic::hold(int t) const {
  const PlayState& r = play_.real();
  const bool openA = (r.held[t] & kSideAMask) == 0, openB = (r.held[t] & kSideBMask) == 0;
  if (openA == openB) return 0;
  TileBits seenTiles;
  std::array<uint8_t, kMaxTiles> stack;
  int depth = 0, c = 0;
  stack[depth++] = static_cast<uint8_t>(t);
  while (depth > 0) {
    const int x = stack[--depth];
    for (uint8_t u : openA ? topo_.nextB[x] : topo_.nextA[x])
      if (!r.gone.test(u) && !seenTiles.test(u)) {
        seenTiles.set(u);
        stack[depth++] = u;
        ++c;
      }
  }
  return c;
}

// The open kind to split next: where the fewest splits are left, the most
// tiles are free and they hold back the most, and that took part in recent
// conflicts.  Only kinds with two free tiles on the board of the strict play
// are split: they are the moves of a real line.
int Heuristic::chooseKind() {
  double maxAct = 0;
  for (int k : topo_.searched) maxAct = std::max(maxAct, clauses_.activity[k]);
  // First without what the free tiles hold back, which costs most to count
  // and can add at most `bound` for each free tile: it is counted only for
  // the kinds it could still bring to the top.
  struct Candidate {
    int kind;
    double score;
  };
  std::array<Candidate, kKinds> candidates;
  int count = 0;
  double top = 0;
  const int32_t bound = 2 * topo_.n;
  for (int k : topo_.searched) {
    if (clauses_.pairing[k] != kOpen) continue;
    int freeCount = 0;
    for (uint8_t t : topo_.kindTiles[k]) freeCount += play_.realFree(t);
    if (freeCount < 2) continue;
    int possible = 0;
    for (int p = 0; p < kSplits; ++p) possible += clauses_.value[SplitVar(k, p)] == kUnknown;
    double score = (4 - possible) * 100000 + freeCount * 10000 + noise(k, 5000);
    if (maxAct > 0) score += 300000 * clauses_.activity[k] / maxAct;
    candidates[count++] = {k, score};
    top = std::max(top, score);
  }
  int best = -1;
  double bestScore = 0;
  for (int i = 0; i < count; ++i) {
    auto [k, score] = candidates[i];
    if (score + 4 * bound <= top) continue;
    for (uint8_t t : topo_.kindTiles[k])
      if (play_.realFree(t)) score += topo_.weight[t] + hold(t);
    if (best < 0 || score > bestScore) best = k, bestScore = score;
  }
  return best;
}

// The split to try first: the one that takes the best free pair at once.
int Heuristic::chooseSplit(int k) {
  int best = -1;
  int32_t bestScore = 0;
  const auto& t = topo_.kindTiles[k];
  for (int p = 0; p < kSplits; ++p) {
    if (clauses_.value[SplitVar(k, p)] != kUnknown) continue;
    int32_t score = -1;
    for (int s = 0; s < 4; ++s) {
      const int a = t[s], b = t[kPartner[p][s]];
      if (a < b && play_.realFree(a) && play_.realFree(b))
        score = std::max(score, gain(a, b) * 256 + topo_.weight[a] + topo_.weight[b] + hold(a) + hold(b) + noise(SplitVar(k, p), 1024));
    }
    if (best < 0 || score > bestScore) best = p, bestScore = score;
  }
  return best;
}

}  // namespace tavoru::solver
