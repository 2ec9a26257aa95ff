#include "engine/solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <initializer_list>
#include <new>
#include <span>
#include <type_traits>

namespace tavoru {
namespace {

constexpr int kKinds = (kMaxTiles + 3) / 4;

// A set of tile indexes of one position (at most 144).
struct TileBits {
  std::array<uint64_t, 3> w{};
  void set(int i) { w[i >> 6] |= uint64_t{1} << (i & 63); }
  void reset(int i) { w[i >> 6] &= ~(uint64_t{1} << (i & 63)); }
  bool test(int i) const { return (w[i >> 6] >> (i & 63)) & 1; }
  TileBits& operator|=(const TileBits& o) {
    for (int i = 0; i < 3; ++i) w[i] |= o.w[i];
    return *this;
  }
  friend bool operator==(const TileBits&, const TileBits&) = default;
};

// A search state: the tiles removed and the pairing chosen for each kind
// (two bits a kind, 0 while it is open).
struct StateKey {
  TileBits removed;
  std::array<uint64_t, 2> pairings{};
  friend bool operator==(const StateKey&, const StateKey&) = default;
};

// Lost states.  The whole key is kept with each entry, so a hash collision
// can never turn a won state into a lost one; an entry may be overwritten,
// which only costs time.
class LostTable {
 public:
  // The slots come zeroed from the system, so only the pages a search
  // touches take memory.
  explicit LostTable(int bits)
      : slots_(static_cast<Slot*>(std::calloc(size_t{1} << bits, sizeof(Slot)))), mask_((size_t{1} << bits) - 1) {
    if (!slots_) throw std::bad_alloc();
  }
  void startSearch() {
    if (++generation_ == 0) {  // wrapped: old stamps could look current again
      for (size_t i = 0; i <= mask_; ++i) slots_[i].generation = 0;
      generation_ = 1;
    }
  }
  bool contains(uint64_t hash, const StateKey& key) const {
    for (size_t k = 0; k < kProbes; ++k) {
      const Slot& s = slots_[(hash + k) & mask_];
      if (s.generation == generation_ && s.key == key) return true;
    }
    return false;
  }
  void insert(uint64_t hash, const StateKey& key) {
    Slot* target = &slots_[hash & mask_];
    for (size_t k = 0; k < kProbes; ++k) {
      Slot& s = slots_[(hash + k) & mask_];
      if (s.generation != generation_) {
        target = &s;
        break;
      }
    }
    target->key = key;
    target->generation = generation_;
  }

 private:
  static constexpr size_t kProbes = 4;
  struct Slot {
    StateKey key;
    uint32_t generation;
  };
  static_assert(std::is_trivially_copyable_v<Slot>);
  struct Free {
    void operator()(Slot* p) const { std::free(p); }
  };
  std::unique_ptr<Slot[], Free> slots_;
  size_t mask_;
  uint32_t generation_ = 0;
};

// Zobrist keys: fixed, so that a search is exactly repeatable.
const std::array<uint64_t, kMaxTiles>& ZobristKeys() {
  static const std::array<uint64_t, kMaxTiles> keys = [] {
    std::array<uint64_t, kMaxTiles> k{};
    uint64_t s = 0x9E3779B97F4A7C15ull;
    for (auto& v : k) {  // splitmix64
      s += 0x9E3779B97F4A7C15ull;
      uint64_t z = s;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      v = z ^ (z >> 31);
    }
    return k;
  }();
  return keys;
}

// The three ways to split the four tiles of a kind into two pairs, as the
// partner of each of its slots.
constexpr std::array<std::array<uint8_t, 4>, 3> kPartner = {{{1, 0, 3, 2}, {2, 3, 0, 1}, {3, 2, 1, 0}}};

}  // namespace

std::vector<SolverTile> TilesOnBoard(const Board& board) {
  std::vector<SolverTile> tiles;
  const int n = std::clamp<int>(board.tilesInLayout, 0, kMaxTiles);
  for (int t = 1; t <= n; ++t)
    if (board.pos(t).onBoard()) tiles.push_back({t, board.pos(t)});
  return tiles;
}

// Lists of tiles, one for each tile, packed in one block.
class Links {
 public:
  void pack(const std::array<std::vector<uint8_t>, kMaxTiles>& lists, int n) {
    items_.clear();
    for (int t = 0; t < n; ++t) {
      start_[t] = static_cast<uint32_t>(items_.size());
      items_.insert(items_.end(), lists[t].begin(), lists[t].end());
    }
    start_[n] = static_cast<uint32_t>(items_.size());
  }
  std::span<const uint8_t> operator[](int t) const { return {items_.data() + start_[t], items_.data() + start_[t + 1]}; }

 private:
  std::array<uint32_t, kMaxTiles + 1> start_{};
  std::vector<uint8_t> items_;
};

struct Solver::Search {
  // The lists below as they are gathered.
  enum { kCovers, kCoveredBy, kSideA, kSideB, kNextA, kNextB };
  std::array<std::array<std::vector<uint8_t>, kMaxTiles>, 6> build;

  LostTable lost{17};

  // ---- the position, fixed during a search ----
  int n = 0;
  std::array<int, kMaxTiles> number{}, kind{}, slot{};
  // The tiles whose cover, first side or second side tile i belongs to.
  Links covers, sideA, sideB;
  // The tiles lying on tile i.
  Links coveredBy;
  // The tiles on each side of tile i.
  Links nextA, nextB;
  // Tiles that can only go after tile i: those it covers, and so on down.
  std::array<TileBits, kMaxTiles> below{};
  std::array<int32_t, kMaxTiles> weight{};  // how many tiles lie under it
  std::array<std::array<uint8_t, 4>, kKinds> kindTiles{};
  std::array<uint8_t, kKinds> kindSize{};

  // ---- the search state ----
  std::array<uint8_t, kMaxTiles> coverLeft{}, sideALeft{}, sideBLeft{};
  std::array<uint8_t, kKinds> kindLeft{};
  std::array<uint8_t, kKinds> pairing{};  // 0 open, else 1 + index into kPartner
  StateKey key;
  uint64_t hash = 0;
  int tilesLeft = 0;
  std::vector<std::pair<uint8_t, uint8_t>> line;
  std::vector<uint8_t> chosen;  // kinds whose pairing was chosen, in order
  std::array<uint32_t, kMaxTiles> stamp{};
  uint32_t stampNow = 0;

  uint64_t nodes = 0, nodeLimit = 0;
  // Each attempt of a search orders its choices a little differently (none
  // at all in the first) and gives up after its own share of nodes.
  uint64_t salt = 0, attemptLimit = 0;
  int32_t noise(int what, int32_t range) const {
    if (salt == 0) return 0;
    uint64_t z = (salt * 0x9E3779B97F4A7C15ull) ^ (uint64_t(what) * 0xBF58476D1CE4E5B9ull);
    z = (z ^ (z >> 31)) * 0x94D049BB133111EBull;
    return static_cast<int32_t>((z >> 33) % uint64_t(range));
  }
  const std::atomic<bool>* cancel = nullptr;
  bool aborted = false, cancelled = false;
  // Whether every pairing of every open kind is tried in the play above.
  bool lookAhead = true;

  bool Load(const std::vector<SolverTile>& tiles, bool vertical);
  bool gone(int i) const { return key.removed.test(i); }
  // The tiles on the board that are free.
  TileBits freeNow;
  void markFree(int i) {
    if (coverLeft[i] == 0 && (sideALeft[i] == 0 || sideBLeft[i] == 0) && !gone(i)) freeNow.set(i);
    else freeNow.reset(i);
  }
  bool free(int i) const { return freeNow.test(i); }
  void remove(int i);
  void restore(int i);
  void takePair(int a, int b) {
    remove(a);
    remove(b);
    line.emplace_back(static_cast<uint8_t>(a), static_cast<uint8_t>(b));
  }
  // The pairing of kind k as the state key holds it (0 for none).
  void keyPairing(int k, int value) {
    uint64_t& bits = key.pairings[k / 32];
    bits = (bits & ~(uint64_t{3} << (2 * (k % 32)))) | uint64_t(value) << (2 * (k % 32));
  }
  void choose(int k, int p) {
    pairing[k] = static_cast<uint8_t>(p + 1);
    keyPairing(k, p + 1);
    chosen.push_back(static_cast<uint8_t>(k));
  }
  void undoTo(size_t lineMark, size_t chosenMark) {
    while (line.size() > lineMark) {
      restore(line.back().second);
      restore(line.back().first);
      line.pop_back();
    }
    while (chosen.size() > chosenMark) {
      const int k = chosen.back();
      keyPairing(k, 0);
      pairing[k] = 0;
      chosen.pop_back();
    }
  }
  int partner(int t) const { return kindTiles[kind[t]][kPartner[pairing[kind[t]] - 1][slot[t]]]; }
  bool ordered(int a, int b) const { return below[a].test(b) || below[b].test(a); }
  // The two pairs of kind k under pairing p: slot 0 and its partner, then
  // the first other slot and its partner.
  std::array<int, 4> pairsOf(int k, int p) const {
    const auto& t = kindTiles[k];
    const auto& q = kPartner[p];
    const int other = q[0] == 1 ? 2 : 1;
    return {t[0], t[q[0]], t[other], t[q[other]]};
  }
  bool pairingPossible(int k, int p) const {
    const auto [a, b, c, d] = pairsOf(k, p);
    return !ordered(a, b) && !ordered(c, d);
  }
  uint64_t stateHash() const {
    uint64_t h = hash ^ (key.pairings[0] * 0x9E3779B97F4A7C15ull) ^ (key.pairings[1] * 0xC2B2AE3D27D4EB4Full);
    return h ^ (h >> 29);
  }
  bool settle();
  TileBits reach(int from, bool towardA) const;
  template <bool record>
  bool stuckEvenUnpaired(int watch = -1);
  // A pairing proved lost stays lost below: only the pairings still alive
  // above are looked at.
  bool propagate(const std::array<uint8_t, kKinds>& alive);
  std::array<uint8_t, kKinds> viable{};  // bit p: pairing p not yet proved lost
  // What had to go before each tile came free, and before it went, in the
  // last play of stuckEvenUnpaired that recorded them.
  std::array<TileBits, kMaxTiles> needs{}, taken{};
  bool surelyViable(int k, int p) const;
  std::array<uint8_t, kMaxTiles> scratchCover{}, scratchA{}, scratchB{};
  int32_t gain(int a, int b);
  int32_t hold(int t) const;
  int chooseKind();
  bool Node(const std::array<uint8_t, kKinds>& above);
};

bool Solver::Search::Load(const std::vector<SolverTile>& tiles, bool vertical) {
  n = static_cast<int>(tiles.size());
  for (auto& lists : build)
    for (int i = 0; i < n; ++i) lists[i].clear();
  kindSize.fill(0);
  for (int i = 0; i < n; ++i) {
    number[i] = tiles[i].number;
    kind[i] = KindOf(tiles[i].number);
    coverLeft[i] = sideALeft[i] = sideBLeft[i] = 0;
    below[i] = TileBits{};
    uint8_t& size = kindSize[kind[i]];
    if (size == 4) return false;  // a tile number given twice
    slot[i] = size;
    kindTiles[kind[i]][size++] = static_cast<uint8_t>(i);
  }
  // The same neighbourhoods as the free rule: three cells on each side (left
  // and right, or above and below in the vertical form) and the nine cells
  // of the layer above.
  for (int i = 0; i < n; ++i) {
    const Pos& p = tiles[i].pos;
    for (int j = 0; j < n; ++j) {
      if (i == j) continue;
      const Pos& q = tiles[j].pos;
      const int dx = q.x - p.x, dy = q.y - p.y;
      if (q.z == p.z + 1 && p.z < kLayers && std::abs(dx) <= 1 && std::abs(dy) <= 1) {
        build[kCovers][j].push_back(static_cast<uint8_t>(i));
        build[kCoveredBy][i].push_back(static_cast<uint8_t>(j));
        ++coverLeft[i];
      } else if (q.z == p.z) {
        const int along = vertical ? dy : dx, across = vertical ? dx : dy;
        if (std::abs(across) > 1) continue;
        if (along == -2) {
          build[kSideA][j].push_back(static_cast<uint8_t>(i));
          build[kNextA][i].push_back(static_cast<uint8_t>(j));
          ++sideALeft[i];
        } else if (along == 2) {
          build[kSideB][j].push_back(static_cast<uint8_t>(i));
          build[kNextB][i].push_back(static_cast<uint8_t>(j));
          ++sideBLeft[i];
        }
      }
    }
  }
  covers.pack(build[kCovers], n);
  coveredBy.pack(build[kCoveredBy], n);
  sideA.pack(build[kSideA], n);
  sideB.pack(build[kSideB], n);
  nextA.pack(build[kNextA], n);
  nextB.pack(build[kNextB], n);
  // Closure of the cover relation, bottom layer first so that the tiles a
  // tile covers are complete before it gathers them.
  std::vector<int> order(n);
  for (int i = 0; i < n; ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](int a, int b) { return tiles[a].pos.z < tiles[b].pos.z; });
  for (int i : order) {
    for (int u : covers[i]) {
      below[i].set(u);
      below[i] |= below[u];
    }
  }
  for (int i = 0; i < n; ++i) {
    weight[i] = 0;
    for (uint64_t w : below[i].w) weight[i] += std::popcount(w);
  }
  kindLeft = kindSize;
  pairing.fill(0);
  key = StateKey{};
  hash = 0;
  freeNow = TileBits{};
  for (int i = 0; i < n; ++i) markFree(i);
  tilesLeft = n;
  line.clear();
  chosen.clear();
  // A kind of two has only one way to pair.
  for (int k = 0; k < kKinds; ++k)
    if (kindSize[k] == 2) pairing[k] = 1;
  return true;
}

void Solver::Search::remove(int i) {
  key.removed.set(i);
  hash ^= ZobristKeys()[i];
  --tilesLeft;
  // Once a pair of a kind is gone, the last two can only pair together: the
  // pairing chosen for it no longer tells states apart.
  const int k = kind[i];
  if (--kindLeft[k] == 3 && pairing[k] != 0) keyPairing(k, 0);
  freeNow.reset(i);
  for (uint8_t u : covers[i]) --coverLeft[u], markFree(u);
  for (uint8_t u : sideA[i]) --sideALeft[u], markFree(u);
  for (uint8_t u : sideB[i]) --sideBLeft[u], markFree(u);
}

void Solver::Search::restore(int i) {
  key.removed.reset(i);
  hash ^= ZobristKeys()[i];
  ++tilesLeft;
  const int k = kind[i];
  if (++kindLeft[k] == 4 && pairing[k] != 0) keyPairing(k, pairing[k]);
  for (uint8_t u : covers[i]) ++coverLeft[u], markFree(u);
  for (uint8_t u : sideA[i]) ++sideALeft[u], markFree(u);
  for (uint8_t u : sideB[i]) ++sideBLeft[u], markFree(u);
  markFree(i);
}

// The search branches on how each kind splits into pairs, never on the order
// of removal: once the pairs are fixed, removing any pair whose two tiles are
// free loses nothing, because removing tiles never makes another tile less
// free.  So this takes every such pair, all four tiles of an open kind when
// they are free together, and fixes the pairing of a kind that has only one
// left.  False when some kind can no longer be paired at all.
bool Solver::Search::settle() {
  for (bool again = true; again;) {
    again = false;
    for (int k = 0; k < kKinds; ++k) {
      const int left = kindLeft[k];
      if (left == 0) continue;
      if (left % 2 != 0) return false;
      const auto& t = kindTiles[k];
      if (pairing[k] != 0) {
        for (int s = 0; s < kindSize[k]; ++s) {
          const int a = t[s], b = partner(a);
          if (a < b && !gone(a) && free(a) && free(b)) {
            takePair(a, b);
            again = true;
          }
        }
        continue;
      }
      if (free(t[0]) && free(t[1]) && free(t[2]) && free(t[3])) {
        takePair(t[0], t[1]);
        takePair(t[2], t[3]);
        again = true;
        continue;
      }
      int possible = 0, only = 0;
      for (int p = 0; p < 3; ++p)
        if (pairingPossible(k, p)) ++possible, only = p;
      if (possible == 0) return false;
      if (possible == 1) {
        choose(k, only);
        again = true;
      }
    }
  }
  return true;
}

// The tiles still on the board reached from a tile by stepping along one
// side again and again: the rest of its row that way.
TileBits Solver::Search::reach(int from, bool towardA) const {
  TileBits seen;
  std::array<uint8_t, kMaxTiles> todo;
  int top = 0;
  todo[top++] = static_cast<uint8_t>(from);
  while (top > 0) {
    const int t = todo[--top];
    for (uint8_t u : towardA ? nextA[t] : nextB[t])
      if (!gone(u) && !seen.test(u)) {
        seen.set(u);
        todo[top++] = u;
      }
  }
  return seen;
}

// A proof that the chosen pairings lose: let every tile of a kind still open
// go as soon as it is free and another tile of its kind is free or gone, and
// the chosen pairs together when both are free.  Every real line removes a
// tile of an open kind together with a free tile of its kind, and removing
// never blocks anything, so this play takes at least what any real line
// takes, in any order; when even it leaves tiles behind, no line clears them.
template <bool record>
bool Solver::Search::stuckEvenUnpaired(int watch) {
  scratchCover = coverLeft;
  scratchA = sideALeft;
  scratchB = sideBLeft;
  // Scheduled tiles are gone or about to go.
  TileBits scheduled = key.removed;
  std::array<uint8_t, kMaxTiles> todo;
  int top = 0, left = tilesLeft;
  // Tiles of each open kind free so far (all four are still on the board).
  std::array<uint8_t, kKinds> freeOfKind{};
  auto isFree = [&](int t) { return scratchCover[t] == 0 && (scratchA[t] == 0 || scratchB[t] == 0); };
  auto gather = [&](TileBits& into, std::span<const uint8_t> from) {
    for (uint8_t x : from)
      if (!key.removed.test(x))
        into |= taken[x];
  };
  auto schedule = [&](int t) {
    scheduled.set(t);
    todo[top++] = static_cast<uint8_t>(t);
  };
  // A tile of an open kind goes with any other free tile of its kind.
  auto scheduleAlone = [&](int t) {
    if constexpr (record) {
      const int k = kind[t];
      int companion = -1;
      for (int r = 0; r < 4 && companion < 0; ++r) {
        const int c = kindTiles[k][r];
        if (c != t && isFree(c)) companion = c;
      }
      taken[t] = needs[t];
      taken[t] |= needs[companion];
      taken[t].set(t);
    }
    schedule(t);
  };
  auto schedulePair = [&](int t, int mate) {
    if constexpr (record) {
      TileBits both = needs[t];
      both |= needs[mate];
      both.set(t);
      both.set(mate);
      taken[t] = taken[mate] = both;
    }
    schedule(t);
    schedule(mate);
  };
  // Tile t is free: it goes when its partner or a companion is free too.
  auto offer = [&](int t) {
    const int k = kind[t];
    if (pairing[k] != 0) {
      const int mate = partner(t);
      if (!scheduled.test(mate) && isFree(mate)) schedulePair(t, mate);
    } else if (freeOfKind[k] >= 2) {
      for (int s = 0; s < 4; ++s) {
        const int u = kindTiles[k][s];
        if (!scheduled.test(u) && isFree(u)) scheduleAlone(u);
      }
    }
  };
  // Tile u has just come free.
  auto freed = [&](int u) {
    if constexpr (record) {
      // What lay on it, and the side that emptied.
      needs[u] = TileBits{};
      gather(needs[u], coveredBy[u]);
      gather(needs[u], scratchA[u] == 0 ? nextA[u] : nextB[u]);
    }
    if (pairing[kind[u]] == 0) ++freeOfKind[kind[u]];
    offer(u);
  };
  auto forEachFree = [&](auto&& f) {
    for (int w = 0; w < 3; ++w)
      for (uint64_t bits = freeNow.w[w]; bits != 0; bits &= bits - 1) f(w * 64 + std::countr_zero(bits));
  };
  forEachFree([&](int t) {
    if constexpr (record) needs[t] = TileBits{};
    if (pairing[kind[t]] == 0) ++freeOfKind[kind[t]];
  });
  forEachFree([&](int t) {
    if (!scheduled.test(t)) offer(t);
  });
  // Once the watched kind is gone, the rest plays as it did without its
  // pairing, and that play cleared the board.
  int watched = watch >= 0 ? 4 : -1;
  while (top > 0) {
    const int t = todo[--top];
    --left;
    if (kind[t] == watch && --watched == 0) return false;
    for (uint8_t u : covers[t])
      if (--scratchCover[u] == 0 && (scratchA[u] == 0 || scratchB[u] == 0)) freed(u);
    for (uint8_t u : sideA[t])
      if (--scratchA[u] == 0 && scratchCover[u] == 0 && scratchB[u] != 0) freed(u);
    for (uint8_t u : sideB[t])
      if (--scratchB[u] == 0 && scratchCover[u] == 0 && scratchA[u] != 0) freed(u);
  }
  return left > 0;
}

// How many tiles a pair sets free.
int32_t Solver::Search::gain(int a, int b) {
  ++stampNow;
  int32_t freed = 0;
  remove(a);
  remove(b);
  auto look = [&](int i) {
    for (const std::span<const uint8_t> list : {covers[i], sideA[i], sideB[i]})
      for (uint8_t u : list) {
        if (stamp[u] == stampNow) continue;
        stamp[u] = stampNow;
        if (free(u)) ++freed;
      }
  };
  look(a);
  look(b);
  restore(b);
  restore(a);
  return freed;
}

// How many tiles of its row a tile free on one side only holds back.
int32_t Solver::Search::hold(int t) const {
  const bool openA = sideALeft[t] == 0, openB = sideBLeft[t] == 0;
  if (openA == openB) return 0;
  int32_t c = 0;
  for (uint64_t w : reach(t, openA ? false : true).w) c += std::popcount(w);
  return c;
}

// The open kind to split next, where the fewest pairings are left and the
// free tiles hold back the most: one with at least two free tiles, or in
// every other attempt also a buried one with two pairings left.  -1 when no
// kind has two free tiles: no move is left.
int Solver::Search::chooseKind() {
  int best = -1;
  int32_t bestScore = 0;
  bool anyMove = false;
  // Every other attempt that looks ahead may also split a kind buried under
  // others, when few of its pairings are left: a lost position is often
  // proved much sooner there.
  const bool deep = lookAhead && salt % 2 == 0;
  for (int k = 0; k < kKinds; ++k) {
    if (kindLeft[k] != 4 || pairing[k] != 0) continue;
    int freeCount = 0;
    int32_t held = 0;
    for (uint8_t t : kindTiles[k])
      if (free(t)) ++freeCount, held += weight[t] + hold(t);
    if (freeCount >= 2) anyMove = true;
    const int possible = std::popcount(viable[k]);
    if (freeCount < 2 && (!deep || possible > 2)) continue;
    const int32_t score = (4 - possible) * 100000 + freeCount * 10000 + held + noise(k, 5000);
    if (best < 0 || score > bestScore) best = k, bestScore = score;
  }
  return anyMove ? best : -1;
}

// True when the last play of stuckEvenUnpaired shows that kind k paired as
// p still clears the board: one of its pairs came free without any of the
// kind's four tiles going first, and the other pair without its own two.
// Everything those needed can go in the same order with the kind paired, so
// the pairs can go one after the other and the rest of the play follows.
bool Solver::Search::surelyViable(int k, int p) const {
  const auto [a, b, c, d] = pairsOf(k, p);
  auto hits = [&](int x, int y, std::initializer_list<int> tiles) {
    for (int i : tiles)
      if (needs[x].test(i) || needs[y].test(i)) return true;
    return false;
  };
  return (!hits(a, b, {a, b, c, d}) && !hits(c, d, {c, d})) || (!hits(c, d, {a, b, c, d}) && !hits(a, b, {a, b}));
}

// Looks one pairing ahead on every open kind: a pairing that the play above
// proves lost is dropped, a kind left with none loses, and a kind left with
// one takes it.  False when the position is lost.
bool Solver::Search::propagate(const std::array<uint8_t, kKinds>& alive) {
  if (stuckEvenUnpaired<true>()) return false;
  bool forced = false;
  for (int k = 0; k < kKinds; ++k) {
    viable[k] = 0;
    if (kindLeft[k] != 4 || pairing[k] != 0) continue;
    int count = 0, only = 0;
    for (int p = 0; p < 3; ++p) {
      if (!(alive[k] >> p & 1) || !pairingPossible(k, p)) continue;
      if (!lookAhead || surelyViable(k, p)) {
        viable[k] |= 1 << p;
        ++count;
        only = p;
        continue;
      }
      const size_t mark = chosen.size();
      choose(k, p);
      const bool ok = !stuckEvenUnpaired<false>(k);
      undoTo(line.size(), mark);
      if (ok) {
        viable[k] |= 1 << p;
        ++count;
        only = p;
      }
    }
    if (count == 0) return false;
    if (count == 1) {
      choose(k, only);
      forced = true;
    }
  }
  if (!forced) return true;
  if (!settle()) return false;
  // One round is enough: a pairing proved lost stays lost below, and
  // another round over every kind costs more than it saves.
  return tilesLeft == 0 || !stuckEvenUnpaired<true>();
}

bool Solver::Search::Node(const std::array<uint8_t, kKinds>& above) {
  ++nodes;
  if (nodes > attemptLimit || (cancel && (nodes & 255) == 1 && cancel->load(std::memory_order_relaxed))) {
    aborted = true;
    cancelled = nodes <= attemptLimit;
    return false;
  }
  const size_t lineMark = line.size(), chosenMark = chosen.size();
  bool alive = settle();
  if (alive && tilesLeft == 0) return true;
  // Known by what was settled so far: what follows only draws conclusions.
  const StateKey seen = key;
  const uint64_t h = stateHash();
  if (alive && lost.contains(h, seen)) {
    undoTo(lineMark, chosenMark);
    return false;
  }
  alive = alive && propagate(above);
  if (alive && tilesLeft == 0) return true;
  if (alive) {
    const int k = chooseKind();
    if (k >= 0) {
      // The pairings that take a free pair at once come first, the best
      // pair first; the ones that wait come last.
      std::array<std::pair<int32_t, int>, 3> order;
      int count = 0;
      const auto& t = kindTiles[k];
      for (int p = 0; p < 3; ++p) {
        if (!(viable[k] >> p & 1)) continue;
        int32_t score = -1;
        for (int s = 0; s < 4; ++s) {
          const int a = t[s], b = t[kPartner[p][s]];
          if (a < b && free(a) && free(b))
            score = std::max(score, gain(a, b) * 256 + weight[a] + weight[b] + hold(a) + hold(b) + noise(k * 3 + p, 1024));
        }
        order[count++] = {score, p};
      }
      std::stable_sort(order.begin(), order.begin() + count, [](auto& x, auto& y) { return x.first > y.first; });
      const std::array<uint8_t, kKinds> known = viable;
      for (int i = 0; i < count; ++i) {
        const size_t before = chosen.size();
        choose(k, order[i].second);
        if (Node(known)) return true;
        undoTo(line.size(), before);
        if (aborted) {
          undoTo(lineMark, chosenMark);
          return false;
        }
      }
    }
  }
  lost.insert(h, seen);
  undoTo(lineMark, chosenMark);
  return false;
}

Solver::Solver() : search_(std::make_unique<Search>()) {}
Solver::~Solver() = default;

SolveResult Solver::Solve(const std::vector<SolverTile>& tiles, bool vertical, const SolveLimits& limits) {
  SolveResult result;
  Search& s = *search_;
  if (tiles.size() > static_cast<size_t>(kMaxTiles) || !s.Load(tiles, vertical)) return result;
  s.lost.startSearch();
  s.nodes = 0;
  s.nodeLimit = limits.nodes;
  s.cancel = limits.cancel;
  // A search that goes astray early can spend long proving a lost corner:
  // attempts with other orders and half as many nodes again each time,
  // keeping the lost states already proved, find most wins sooner.
  bool won = false;
  uint64_t share = std::max<uint64_t>(1, limits.firstAttempt);
  for (s.salt = limits.firstAttempt == 0 ? 1 : 0;; ++s.salt, share += s.salt == 1 ? 0 : std::max<uint64_t>(1, share / 2)) {
    s.aborted = false;
    // The first attempt is quick, without looking ahead: most deals need
    // no more.
    s.lookAhead = s.salt != 0;
    s.attemptLimit = std::min(s.nodeLimit, s.nodes + share);
    std::array<uint8_t, kKinds> all;
    all.fill(7);
    won = s.Node(all);
    if (won || !s.aborted || s.nodes > s.nodeLimit || s.cancelled) break;
    s.undoTo(0, 0);
  }
  result.nodes = s.nodes;
  if (won) {
    result.outcome = SolveOutcome::Won;
    for (auto [a, b] : s.line) result.line.emplace_back(s.number[a], s.number[b]);
  } else {
    result.outcome = s.aborted ? SolveOutcome::Unknown : SolveOutcome::Lost;
  }
  return result;
}

}  // namespace tavoru
