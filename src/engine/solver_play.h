// Playing the position under the splits chosen so far.  Once every kind is
// split, removing any pair whose two tiles are free loses nothing, because
// removing tiles never makes another tile less free: one greedy play (the
// strict play) decides the position.  With some kinds still open, a looser
// play shows that no split of the open kinds can clear the board; the
// choices it needed are what the search learns from.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/solver_clauses.h"
#include "engine/solver_topology.h"

namespace tavoru::solver {

// One play of the position.
struct PlayState {
  // What still covers each tile and holds each of its sides, one byte
  // each (kByCover, kBySideA, kBySideB).
  std::array<uint32_t, kMaxTiles> held;
  TileBits gone;  // removed, or about to be
  // Tiles of each open kind that have been free.
  std::array<uint8_t, kKinds> freeOfKind;
  // The splits each open kind may still take, in the loose play, one bit a split.
  std::array<uint8_t, kKinds> dom;
  int left;
  uint32_t lineLen;   // pairs of the strict play so far
  uint32_t trailPos;  // choices the strict play has taken in
};

class Play {
 public:
  // The play follows the splits of `clauses.pairing`; `explain` opens kinds
  // there for a while and puts them back.
  Play(const Topology& topo, Clauses& clauses) : topo_(topo), clauses_(clauses), pairing_(clauses.pairing) {}

  void reset() {
    strictValid_ = 0;
    looseClear_ = -1;
  }
  // The choices above level `lvl` were undone, leaving `trailSize` of them.
  void cutBack(int lvl, size_t trailSize) {
    strictValid_ = std::min(strictValid_, lvl + 1);
    looseClear_ = std::min(looseClear_, static_cast<int>(trailSize));
  }

  // The strict play with the splits chosen so far; it clears the board only
  // when the position is won, along `line`.
  void playStrict();
  // Goes on from the strict play more loosely; returns the tiles left
  // (0 when the loose play clears the board or stops early, see there).
  int playLoose();
  // After a loose play clears the board at the current trail.
  void looseCleared() { looseClear_ = static_cast<int>(clauses_.trail.size()); }
  // After a loose play got stuck: the choices it needed, as literals of the
  // trail, newest first.
  std::span<const int> explain();

  int left() const { return st_.left; }
  // The pairs of the strict play, as tile indexes, in playing order.
  const std::vector<std::pair<uint8_t, uint8_t>>& line() const { return line_; }

  // The board of the strict play at the current level.
  PlayState& real() { return strict_[clauses_.decisionLevel()]; }
  const PlayState& real() const { return strict_[clauses_.decisionLevel()]; }
  bool realFree(int t) const {
    const PlayState& r = real();
    return !r.gone.test(t) && FreeOf(r.held[t]);
  }

  // What the invariant checks look at.
  const PlayState& state() const { return st_; }
  int strictValid() const { return strictValid_; }
  int looseClear() const { return looseClear_; }
  const PlayState& strictAt(int lvl) const { return strict_[lvl]; }

 private:
  bool isFree(int t) const { return FreeOf(st_.held[t]); }
  int partner(int t) const { return topo_.partnerOf(t, SplitOfPairing(pairing_[topo_.kind[t]])); }
  void scheduleOne(int t) {
    st_.gone.set(t);
    todo_[top_++] = static_cast<uint8_t>(t);
  }
  void schedulePair(int t, int u) {
    scheduleOne(t);
    scheduleOne(u);
    if (!relaxing_) line_.emplace_back(static_cast<uint8_t>(t), static_cast<uint8_t>(u));
  }
  // In the loose play, a free tile of an open kind goes when a tile it may
  // still pair with is free or gone.
  bool mayGo(int k, int s, int splits) const {
    const int t = topo_.kindTiles[k][s];
    if (st_.gone.test(t) || !isFree(t)) return false;
    for (int p = 0; p < kSplits; ++p) {
      if (!(splits >> p & 1)) continue;
      const int u = topo_.kindTiles[k][kPartner[p][s]];
      if (st_.gone.test(u) || isFree(u)) return true;
    }
    return false;
  }
  void loosen(int k) {
    for (int s = 0; s < 4; ++s)
      if (mayGo(k, s, st_.dom[k])) scheduleOne(topo_.kindTiles[k][s]);
  }
  void offer(int t);
  void offerKind(int k) {
    for (uint8_t t : topo_.kindTiles[k])
      if (isFree(t)) offer(t);
  }
  void freed(int u) {
    const int k = topo_.kind[u];
    if (pairing_[k] != kOpen) offer(u);
    else if (relaxing_) loosen(k);
    else if (++st_.freeOfKind[k] == 4) offer(u);
  }
  void drain();

  const Topology& topo_;
  const Clauses& clauses_;
  std::array<uint8_t, kKinds>& pairing_;

  PlayState st_;
  // The strict play at each choice level, kept so that a new choice goes on
  // from the one before instead of playing from the start.
  std::array<PlayState, kKinds + 1> strict_;
  int strictValid_ = 0;  // levels 0 .. strictValid_ - 1 are up to date
  std::array<uint8_t, kMaxTiles> todo_{};
  int top_ = 0;
  bool relaxing_ = false;
  std::vector<std::pair<uint8_t, uint8_t>> line_;
  // Trail length of the last loose play that cleared the board, or -1.
  int looseClear_ = -1;
  int watchLeft_ = -1;
  std::array<uint8_t, kKinds> watched_{};
  std::vector<uint8_t> freshKinds_;

  // Learning from a stuck play.
  std::vector<int> explanation_;
  PlayState snap_;
};

}  // namespace tavoru::solver
