#include "engine/solver_play.h"

namespace tavoru::solver {

// Tile t is free: in the strict play it goes with its partner when that is
// free too, and all four tiles of an open kind go when they are free
// together.
void Play::offer(int t) {
  if (st_.gone.test(t)) return;
  const int k = topo_.kind[t];
  if (pairing_[k] != kOpen) {
    const int mate = partner(t);
    if (!st_.gone.test(mate) && isFree(mate)) schedulePair(t, mate);
  } else if (st_.freeOfKind[k] == 4) {
    const auto& q = topo_.kindTiles[k];
    schedulePair(q[0], q[1]);
    schedulePair(q[2], q[3]);
  }
}

void Play::drain() {
  while (top_ > 0) {
    const int t = todo_[--top_];
    --st_.left;
    if (watchLeft_ > 0 && watched_[topo_.kind[t]] && --watchLeft_ == 0) {
      top_ = 0;
      return;
    }
    // Each check below is true only for the step that frees the tile.
    for (uint8_t u : topo_.covers[t]) {
      if (FreeOf(st_.held[u] -= kByCover)) freed(u);
    }
    for (uint8_t u : topo_.sideA[t]) {
      const uint32_t h = st_.held[u] -= kBySideA;
      if ((h & (kCoverMask | kSideAMask)) == 0 && (h & kSideBMask) != 0) freed(u);
    }
    for (uint8_t u : topo_.sideB[t]) {
      const uint32_t h = st_.held[u] -= kBySideB;
      if ((h & (kCoverMask | kSideBMask)) == 0 && (h & kSideAMask) != 0) freed(u);
    }
  }
}

// The strict play with the splits chosen so far: a chosen pair goes as soon
// as both its tiles are free, and an open kind when all four of its tiles
// are free together.  This is a real line of play, and loses nothing: when
// it clears the board, the position is won.  It goes on from the strict
// play of the level before, taking in the splits chosen since, and leaves
// its board in `st` and in `real()`.
void Play::playStrict() {
  const int level = clauses_.decisionLevel();
  relaxing_ = false;
  const int from = std::min(strictValid_ - 1, level);
  if (from < 0) {
    st_.held = topo_.held0;
    st_.gone = TileBits{};
    st_.freeOfKind = topo_.freeOfKind0;
    st_.left = topo_.n;
    line_.clear();
    topo_.free0.forEach([&](int t) { offer(t); });
  } else {
    st_ = strict_[from];
    line_.resize(st_.lineLen);
    for (size_t i = st_.trailPos; i < clauses_.trail.size(); ++i)
      if (!IsNegative(clauses_.trail[i])) offerKind(KindOfLit(clauses_.trail[i]));
  }
  drain();
  st_.trailPos = static_cast<uint32_t>(clauses_.trail.size());
  st_.lineLen = static_cast<uint32_t>(line_.size());
  strict_[level] = st_;
  strictValid_ = level + 1;
}

// Goes on from the strict play more loosely: a free tile of an open kind
// may go as soon as a tile it may still pair with (under a split not ruled
// out) is free or gone.  A real line, under any of those splits, takes a
// tile together with its partner while both are free, so this looser play
// takes at least all a real line could take, and no later; when it leaves
// tiles behind, no allowed split of the open kinds clears the board.
// Returns the tiles left.
//
// The loose play of the choices up to `looseClear` in the trail cleared the
// board.  Choices made since only take moves away from their kinds, so once
// the tiles of those kinds have gone, the rest goes as it went then: the
// play stops there.
int Play::playLoose() {
  relaxing_ = true;
  watchLeft_ = -1;
  if (looseClear_ >= 0) {
    watched_.fill(0);
    for (size_t i = looseClear_; i < clauses_.trail.size(); ++i) watched_[KindOfLit(clauses_.trail[i])] = 1;
    watchLeft_ = 0;
    for (int k : topo_.searched)
      if (watched_[k])
        for (uint8_t t : topo_.kindTiles[k]) watchLeft_ += !st_.gone.test(t);
    if (watchLeft_ == 0) return 0;
  }
  for (int k : topo_.searched) {
    if (pairing_[k] != kOpen) continue;
    st_.dom[k] = 0;
    for (int p = 0; p < kSplits; ++p)
      if (clauses_.value[SplitVar(k, p)] != 0) st_.dom[k] |= static_cast<uint8_t>(1 << p);
    // A tile goes with a free one: none of an open kind has gone yet.
    if (st_.freeOfKind[k] >= 2) loosen(k);
  }
  drain();
  const bool early = watchLeft_ == 0;
  watchLeft_ = -1;
  return early ? 0 : st_.left;
}

// After a loose play that got stuck: the choices it needed, as literals of
// the trail, newest first.  Each choice (a split chosen for a kind, or one a
// still open kind may not take) is undone in turn on the stuck board and the
// loose play goes on from there (undoing a choice only adds moves, so it
// never has to start again); the choice stays undone when the play gets
// stuck again, and is needed when it clears the board.  A choice whose undoing
// would not move a tile is undone without trying.
std::span<const int> Play::explain() {
  // The choices, newest first: a split chosen for a kind, or a split a
  // still open kind may not take.
  explanation_.clear();
  for (size_t i = clauses_.trail.size(); i-- > 0;) {
    const int v = VarOf(clauses_.trail[i]), k = KindOfVar(v);
    if (clauses_.level[v] == 0) continue;
    if (clauses_.value[v] == 1 || pairing_[k] == kOpen) explanation_.push_back(clauses_.trail[i]);
  }
  // The kinds with choices since the loose play last cleared the board.
  watched_.fill(0);
  freshKinds_.clear();
  for (size_t i = std::max(looseClear_, 0); i < clauses_.trail.size(); ++i) {
    const int k = KindOfLit(clauses_.trail[i]);
    if (!watched_[k]) watched_[k] = 1, freshKinds_.push_back(static_cast<uint8_t>(k));
  }
  const std::array<uint8_t, kKinds> saved = pairing_;
  relaxing_ = true;
  // The splits a kind opened here may take: all but those ruled out for good.
  auto everySplit = [&](int k) {
    uint8_t splits = 0;
    for (int p = 0; p < kSplits; ++p)
      if (clauses_.value[SplitVar(k, p)] != 0 || clauses_.level[SplitVar(k, p)] > 0) splits |= static_cast<uint8_t>(1 << p);
    return splits;
  };
  size_t kept = 0;
  for (size_t i = 0; i < explanation_.size(); ++i) {
    const int lit = explanation_[i], k = KindOfLit(lit);
    const bool chosen = !IsNegative(lit);
    const uint8_t splits = chosen ? everySplit(k) : static_cast<uint8_t>(st_.dom[k] | 1 << SplitOfLit(lit));
    bool moves = false;
    for (int s = 0; s < 4 && !moves; ++s) moves = mayGo(k, s, splits);
    if (!moves) {
      // Nothing more can go: still stuck without this choice.
      pairing_[k] = kOpen;
      st_.dom[k] = splits;
      if (chosen) watched_[k] = 0;
      continue;
    }
    const uint8_t wasWatched = watched_[k];
    // The choices before `looseClear` cleared the board: the test ends when
    // the tiles of the kinds chosen since are gone.
    if (looseClear_ >= 0) {
      if (chosen) watched_[k] = 0;
      watchLeft_ = 0;
      for (int o : freshKinds_)
        if (watched_[o])
          for (uint8_t t : topo_.kindTiles[o]) watchLeft_ += !st_.gone.test(t);
      if (watchLeft_ == 0) {
        explanation_[kept++] = lit;
        watched_[k] = wasWatched;
        continue;
      }
    }
    snap_ = st_;
    pairing_[k] = kOpen;
    st_.dom[k] = splits;
    loosen(k);
    drain();
    const bool clears = st_.left == 0 || watchLeft_ == 0;
    watchLeft_ = -1;
    if (clears) {
      st_ = snap_;
      pairing_[k] = saved[k];
      watched_[k] = wasWatched;
      explanation_[kept++] = lit;
    }
  }
  explanation_.resize(kept);
  pairing_ = saved;
  return explanation_;
}

}  // namespace tavoru::solver
