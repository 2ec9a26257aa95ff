#include "engine/solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdlib>
#include <span>

namespace tavoru {
namespace {

constexpr int kKinds = (kMaxTiles + 3) / 4;
// Variable 3k + p is true when kind k splits into pairs by pairing p.
constexpr int kVars = 3 * kKinds;

// A set of tile indexes of one position (at most 144).
struct TileBits {
  std::array<uint64_t, 3> w{};
  void set(int i) { w[i >> 6] |= uint64_t{1} << (i & 63); }
  bool test(int i) const { return (w[i >> 6] >> (i & 63)) & 1; }
  TileBits& operator|=(const TileBits& o) {
    for (int i = 0; i < 3; ++i) w[i] |= o.w[i];
    return *this;
  }
  template <class F>
  void forEach(F&& f) const {
    for (int i = 0; i < 3; ++i)
      for (uint64_t bits = w[i]; bits != 0; bits &= bits - 1) f(i * 64 + std::countr_zero(bits));
  }
};

// The three ways to split the four tiles of a kind into two pairs, as the
// partner of each of its slots.
constexpr std::array<std::array<uint8_t, 4>, 3> kPartner = {{{1, 0, 3, 2}, {2, 3, 0, 1}, {3, 2, 1, 0}}};

// The Luby sequence 1 1 2 1 1 2 4 1 1 2 1 1 2 4 8 ...: the length of the
// i-th attempt (from 0) in units.
uint64_t Luby(uint64_t i) {
  uint64_t size = 1;
  int seq = 0;
  while (size < i + 1) ++seq, size = 2 * size + 1;
  while (size - 1 != i) size = (size - 1) >> 1, --seq, i %= size;
  return uint64_t{1} << seq;
}

// How many tiles cover a tile and hold each of its sides, in one word.
constexpr uint32_t kByCover = 1, kBySideA = 1 << 8, kBySideB = 1 << 16;
constexpr uint32_t kCoverMask = 0xFF, kSideAMask = 0xFF00, kSideBMask = 0xFF0000;
constexpr bool FreeOf(uint32_t held) { return (held & kCoverMask) == 0 && ((held & kSideAMask) == 0 || (held & kSideBMask) == 0); }

// Literals: variable v true is 2v, false is 2v + 1.
constexpr int VarOf(int lit) { return lit >> 1; }
constexpr int PosLit(int var) { return 2 * var; }
constexpr int NegLit(int var) { return 2 * var + 1; }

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

// The search chooses how each kind splits into pairs.  Once every kind is
// split, removing any pair whose two tiles are free loses nothing, because
// removing tiles never makes another tile less free: one greedy play decides
// the position.  With some kinds still open, a looser play (below) shows
// that no split of the open kinds can clear the board; the choices it needed
// (splits chosen, and splits ruled out) are remembered as a forbidden
// combination, and the search learns from
// such combinations the way a clause-learning satisfiability solver does:
// each conflict teaches one combination that is never tried again, under any
// other choices, and the search jumps back to where it went wrong.
struct Solver::Search {
  // The lists below as they are gathered.
  enum { kCovers, kSideA, kSideB, kNextA, kNextB };
  std::array<std::array<std::vector<uint8_t>, kMaxTiles>, 5> build;
  // Which tile lies on each cell of the grid, with a margin, or -1.
  std::array<int16_t, (kLayers + 2) * (kRows + 4) * (kColumns + 4)> cell = [] {
    std::array<int16_t, (kLayers + 2) * (kRows + 4) * (kColumns + 4)> c;
    c.fill(-1);
    return c;
  }();

  // ---- the position, fixed during a search ----
  int n = 0;
  std::array<int, kMaxTiles> number{}, kind{}, slot{};
  // The tiles whose cover, first side or second side tile i belongs to.
  Links covers, sideA, sideB;
  // The tiles on each side of tile i.
  Links nextA, nextB;
  // Tiles that can only go after tile i: those it covers, and so on down.
  std::array<TileBits, kMaxTiles> below{};
  std::array<int32_t, kMaxTiles> weight{};  // how many tiles lie under it
  std::array<std::array<uint8_t, 4>, kKinds> kindTiles{};
  std::array<uint8_t, kKinds> kindSize{};
  // What covers each tile and holds each of its sides at the start.
  std::array<uint8_t, kMaxTiles> cover0{}, sideA0{}, sideB0{};
  std::array<uint32_t, kMaxTiles> held0{};
  TileBits free0;
  std::array<uint8_t, kKinds> freeOfKind0{};
  // Kinds of four whose split is searched for.
  std::vector<uint8_t> searched;

  // ---- the split of each kind: 0 open, else 1 + index into kPartner ----
  std::array<uint8_t, kKinds> pairing{};
  int partner(int t) const { return kindTiles[kind[t]][kPartner[pairing[kind[t]] - 1][slot[t]]]; }

  // ---- one play of the position ----
  struct PlayState {
    // What still covers each tile and holds each of its sides, one byte
    // each (kByCover, kBySideA, kBySideB).
    std::array<uint32_t, kMaxTiles> held;
    TileBits gone;  // removed, or about to be
    // Tiles of each open kind that have been free.
    std::array<uint8_t, kKinds> freeOfKind;
    // The splits each open kind may still take, in the loose play.
    std::array<uint8_t, kKinds> dom;
    int left;
    uint32_t lineLen;   // pairs of the strict play so far
    uint32_t trailPos;  // choices the strict play has taken in
  };
  PlayState st;
  // The strict play at each choice level, kept so that a new choice goes on
  // from the one before instead of playing from the start.
  std::array<PlayState, kKinds + 1> strict;
  int strictValid = 0;  // levels 0 .. strictValid - 1 are up to date
  std::array<uint8_t, kMaxTiles> todo{};
  int top = 0;
  bool relaxing = false;
  std::vector<std::pair<uint8_t, uint8_t>> line;
  bool isFree(int t) const { return FreeOf(st.held[t]); }
  void scheduleOne(int t) {
    st.gone.set(t);
    todo[top++] = static_cast<uint8_t>(t);
  }
  void schedulePair(int t, int u) {
    scheduleOne(t);
    scheduleOne(u);
    if (!relaxing) line.emplace_back(static_cast<uint8_t>(t), static_cast<uint8_t>(u));
  }
  // In the loose play, a free tile of an open kind goes when a tile it may
  // still pair with is free or gone.
  bool mayGo(int k, int s, int splits) const {
    const int t = kindTiles[k][s];
    if (st.gone.test(t) || !isFree(t)) return false;
    for (int p = 0; p < 3; ++p) {
      if (!(splits >> p & 1)) continue;
      const int u = kindTiles[k][kPartner[p][s]];
      if (st.gone.test(u) || isFree(u)) return true;
    }
    return false;
  }
  void loosen(int k) {
    for (int s = 0; s < 4; ++s)
      if (mayGo(k, s, st.dom[k])) scheduleOne(kindTiles[k][s]);
  }
  void offer(int t);
  void offerKind(int k) {
    for (uint8_t t : kindTiles[k])
      if (isFree(t)) offer(t);
  }
  void freed(int u) {
    const int k = kind[u];
    if (pairing[k] != 0) offer(u);
    else if (relaxing) loosen(k);
    else if (++st.freeOfKind[k] == 4) offer(u);
  }
  void drain();
  void playStrict();
  int playLoose();
  // Trail length of the last loose play that cleared the board, or -1.
  int looseClear = -1;
  int watchLeft = -1;
  std::array<uint8_t, kKinds> watched{};
  std::vector<uint8_t> freshKinds;
  // The board of the strict play at the current level.
  PlayState& real() { return strict[decisionLevel()]; }
  const PlayState& real() const { return strict[decisionLevel()]; }
  bool realFree(int t) const {
    const PlayState& r = real();
    return !r.gone.test(t) && FreeOf(r.held[t]);
  }

  // ---- the clauses: each forbids a combination of splits ----
  struct Clause {
    uint32_t start;
    uint32_t size;
  };
  std::vector<int> lits;
  std::vector<Clause> clauses;
  struct Watch {
    int clause;
    int blocker;
  };
  std::array<std::vector<Watch>, 2 * kVars> watches;
  std::array<int8_t, kVars> value{};  // -1 unknown, 0 false, 1 true
  std::array<int, kVars> level{}, reason{};
  std::array<uint8_t, kVars> seen{};
  std::array<double, kKinds> activity{};
  double bump = 1;
  std::vector<int> trail, trailLim;
  size_t qhead = 0;
  int litValue(int lit) const {
    const int v = value[VarOf(lit)];
    return v < 0 ? -1 : v ^ (lit & 1);
  }
  int decisionLevel() const { return static_cast<int>(trailLim.size()); }
  void assign(int lit, int why);
  void cancelUntil(int lvl);
  int addClause(std::span<const int> c);
  int propagate();
  bool resolve(int conflict);
  size_t firstLearnt = 0;  // clauses before it say how kinds split
  void reduce();
  void bumpKind(int k);

  // ---- learning from a stuck play ----
  std::vector<int> explanation;
  std::vector<int> clause;  // the clause being learnt
  PlayState snap;
  void explain();
  int learnStuck();

  // ---- choices ----
  uint64_t nodes = 0, nodeLimit = 0;
  uint64_t salt = 0;
  int32_t noise(int what, int32_t range) const {
    if (salt == 0) return 0;
    uint64_t z = (salt * 0x9E3779B97F4A7C15ull) ^ (uint64_t(what) * 0xBF58476D1CE4E5B9ull);
    z = (z ^ (z >> 31)) * 0x94D049BB133111EBull;
    return static_cast<int32_t>((z >> 33) % uint64_t(range));
  }
  int32_t gain(int a, int b);
  int32_t hold(int t) const;
  int chooseKind();
  int chooseSplit(int k);

  const std::atomic<bool>* cancel = nullptr;

  bool Load(const std::vector<SolverTile>& tiles, bool vertical);
  SolveOutcome Run(const SolveLimits& limits);
};

bool Solver::Search::Load(const std::vector<SolverTile>& tiles, bool vertical) {
  n = static_cast<int>(tiles.size());
  for (auto& lists : build)
    for (int i = 0; i < n; ++i) lists[i].clear();
  kindSize.fill(0);
  for (int i = 0; i < n; ++i) {
    number[i] = tiles[i].number;
    kind[i] = KindOf(tiles[i].number);
    cover0[i] = sideA0[i] = sideB0[i] = 0;
    below[i] = TileBits{};
    uint8_t& size = kindSize[kind[i]];
    if (size == 4) return false;  // a tile number given twice
    slot[i] = size;
    kindTiles[kind[i]][size++] = static_cast<uint8_t>(i);
  }
  // The same neighbourhoods as the free rule: three cells on each side (left
  // and right, or above and below in the vertical form) and the nine cells
  // of the layer above.
  auto link = [&](int i, int j) {
    const Pos& p = tiles[i].pos;
    const Pos& q = tiles[j].pos;
    const int dx = q.x - p.x, dy = q.y - p.y;
    if (q.z == p.z + 1 && p.z < kLayers && std::abs(dx) <= 1 && std::abs(dy) <= 1) {
      build[kCovers][j].push_back(static_cast<uint8_t>(i));
      ++cover0[i];
    } else if (q.z == p.z) {
      const int along = vertical ? dy : dx, across = vertical ? dx : dy;
      if (std::abs(across) > 1) return;
      if (along == -2) {
        build[kSideA][j].push_back(static_cast<uint8_t>(i));
        build[kNextA][i].push_back(static_cast<uint8_t>(j));
        ++sideA0[i];
      } else if (along == 2) {
        build[kSideB][j].push_back(static_cast<uint8_t>(i));
        build[kNextB][i].push_back(static_cast<uint8_t>(j));
        ++sideB0[i];
      }
    }
  };
  // Tiles on the board's grid are found through it; any other position is
  // compared with every tile.
  auto cellOf = [](const Pos& p) { return (p.z * (kRows + 4) + p.y + 2) * (kColumns + 4) + p.x + 2; };
  bool onGrid = true;
  for (int i = 0; i < n && onGrid; ++i) {
    const Pos& p = tiles[i].pos;
    onGrid = Board::InPlay(p.x, p.y, p.z) && cell[cellOf(p)] < 0;
    if (onGrid) cell[cellOf(p)] = static_cast<int16_t>(i);
  }
  if (onGrid) {
    for (int i = 0; i < n; ++i) {
      const Pos& p = tiles[i].pos;
      // The nine cells above, and three at two steps on each side in
      // either direction (`link` keeps those of the free rule in force).
      static constexpr std::array<std::array<int8_t, 3>, 21> kNear = {{
          {-1, -1, 1}, {0, -1, 1}, {1, -1, 1}, {-1, 0, 1}, {0, 0, 1}, {1, 0, 1}, {-1, 1, 1}, {0, 1, 1}, {1, 1, 1},
          {-2, -1, 0}, {-2, 0, 0}, {-2, 1, 0}, {2, -1, 0}, {2, 0, 0}, {2, 1, 0},
          {-1, -2, 0}, {0, -2, 0}, {1, -2, 0}, {-1, 2, 0}, {0, 2, 0}, {1, 2, 0},
      }};
      for (const auto& d : kNear) {
        const int j = cell[cellOf({p.x + d[0], p.y + d[1], p.z + d[2]})];
        if (j >= 0) link(i, j);
      }
    }
  } else {
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j)
        if (i != j) link(i, j);
  }
  for (int i = 0; i < n; ++i) {
    const Pos& p = tiles[i].pos;
    if (Board::InPlay(p.x, p.y, p.z)) cell[cellOf(p)] = -1;
  }
  covers.pack(build[kCovers], n);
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
  free0 = TileBits{};
  freeOfKind0.fill(0);
  for (int i = 0; i < n; ++i) {
    held0[i] = cover0[i] * kByCover + sideA0[i] * kBySideA + sideB0[i] * kBySideB;
    if (FreeOf(held0[i])) free0.set(i), ++freeOfKind0[kind[i]];
  }
  // A kind of two has only one way to pair; a kind of four is searched.
  pairing.fill(0);
  searched.clear();
  for (int k = 0; k < kKinds; ++k) {
    if (kindSize[k] == 2) {
      pairing[k] = 1;
      freeOfKind0[k] = 0;
    } else if (kindSize[k] == 4) {
      searched.push_back(static_cast<uint8_t>(k));
    }
  }
  return true;
}

// Tile t is free: in the strict play it goes with its partner when that is
// free too, and all four tiles of an open kind go when they are free
// together.
void Solver::Search::offer(int t) {
  if (st.gone.test(t)) return;
  const int k = kind[t];
  if (pairing[k] != 0) {
    const int mate = partner(t);
    if (!st.gone.test(mate) && isFree(mate)) schedulePair(t, mate);
  } else if (st.freeOfKind[k] == 4) {
    const auto& q = kindTiles[k];
    schedulePair(q[0], q[1]);
    schedulePair(q[2], q[3]);
  }
}

void Solver::Search::drain() {
  while (top > 0) {
    const int t = todo[--top];
    --st.left;
    if (watchLeft > 0 && watched[kind[t]] && --watchLeft == 0) {
      top = 0;
      return;
    }
    // Each check below is true only for the step that frees the tile.
    for (uint8_t u : covers[t]) {
      if (FreeOf(st.held[u] -= kByCover)) freed(u);
    }
    for (uint8_t u : sideA[t]) {
      const uint32_t h = st.held[u] -= kBySideA;
      if ((h & (kCoverMask | kSideAMask)) == 0 && (h & kSideBMask) != 0) freed(u);
    }
    for (uint8_t u : sideB[t]) {
      const uint32_t h = st.held[u] -= kBySideB;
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
void Solver::Search::playStrict() {
  const int level = decisionLevel();
  relaxing = false;
  const int from = std::min(strictValid - 1, level);
  if (from < 0) {
    st.held = held0;
    st.gone = TileBits{};
    st.freeOfKind = freeOfKind0;
    st.left = n;
    line.clear();
    free0.forEach([&](int t) { offer(t); });
  } else {
    st = strict[from];
    line.resize(st.lineLen);
    for (size_t i = st.trailPos; i < trail.size(); ++i)
      if ((trail[i] & 1) == 0) offerKind(VarOf(trail[i]) / 3);
  }
  drain();
  st.trailPos = static_cast<uint32_t>(trail.size());
  st.lineLen = static_cast<uint32_t>(line.size());
  strict[level] = st;
  strictValid = level + 1;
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
int Solver::Search::playLoose() {
  relaxing = true;
  watchLeft = -1;
  if (looseClear >= 0) {
    watched.fill(0);
    for (size_t i = looseClear; i < trail.size(); ++i) watched[VarOf(trail[i]) / 3] = 1;
    watchLeft = 0;
    for (int k : searched)
      if (watched[k])
        for (uint8_t t : kindTiles[k]) watchLeft += !st.gone.test(t);
    if (watchLeft == 0) return 0;
  }
  for (int k : searched) {
    if (pairing[k] != 0) continue;
    st.dom[k] = 0;
    for (int p = 0; p < 3; ++p)
      if (value[3 * k + p] != 0) st.dom[k] |= static_cast<uint8_t>(1 << p);
    // A tile goes with a free one: none of an open kind has gone yet.
    if (st.freeOfKind[k] >= 2) loosen(k);
  }
  drain();
  const bool early = watchLeft == 0;
  watchLeft = -1;
  return early ? 0 : st.left;
}

void Solver::Search::assign(int lit, int why) {
  const int v = VarOf(lit);
  value[v] = static_cast<int8_t>((lit & 1) ^ 1);
  level[v] = decisionLevel();
  reason[v] = why;
  trail.push_back(lit);
  if ((lit & 1) == 0) pairing[v / 3] = static_cast<uint8_t>(v % 3 + 1);
}

void Solver::Search::cancelUntil(int lvl) {
  if (decisionLevel() <= lvl) return;
  for (size_t i = trail.size(); i-- > static_cast<size_t>(trailLim[lvl]);) {
    const int v = VarOf(trail[i]);
    if (value[v] == 1) pairing[v / 3] = 0;
    value[v] = -1;
  }
  trail.resize(trailLim[lvl]);
  trailLim.resize(lvl);
  qhead = trail.size();
  strictValid = std::min(strictValid, lvl + 1);
  looseClear = std::min(looseClear, static_cast<int>(trail.size()));
}

// Adds a clause and watches its first two literals; returns its number.
int Solver::Search::addClause(std::span<const int> c) {
  const int id = static_cast<int>(clauses.size());
  clauses.push_back({static_cast<uint32_t>(lits.size()), static_cast<uint32_t>(c.size())});
  lits.insert(lits.end(), c.begin(), c.end());
  if (c.size() >= 2) {
    watches[c[0]].push_back({id, c[1]});
    watches[c[1]].push_back({id, c[0]});
  }
  return id;
}

// Unit propagation over two watched literals of each clause.  Returns a
// clause all of whose literals are false, or -1.
int Solver::Search::propagate() {
  while (qhead < trail.size()) {
    const int falseLit = trail[qhead++] ^ 1;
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

void Solver::Search::bumpKind(int k) {
  activity[k] += bump;
  if (activity[k] > 1e100) {
    for (double& a : activity) a *= 1e-100;
    bump *= 1e-100;
  }
}

// Keeps the clauses that say how kinds split and the shorter half of the
// learnt ones, so that a long search keeps to bounded memory.  Only at level
// 0, where a clause is the reason of nothing but facts, which need none.
void Solver::Search::reduce() {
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

// Learns from a clause all of whose literals are false: finds the first
// choice point that implies the conflict, learns the clause that forbids it
// and jumps back to where that clause forces the opposite.  False when the
// conflict holds without any choice: the position is lost.
bool Solver::Search::resolve(int conflict) {
  {
    // A clause learnt from a play may be false already at an earlier level.
    const Clause& cl = clauses[conflict];
    int top = 0;
    for (uint32_t i = 0; i < cl.size; ++i) top = std::max(top, level[VarOf(lits[cl.start + i])]);
    if (top == 0) return false;
    cancelUntil(top);
  }
  std::vector<int>& learnt = clause;
  learnt.assign(1, 0);
  int pending = 0, p = -1;
  size_t index = trail.size();
  for (;;) {
    const Clause& cl = clauses[conflict];
    for (uint32_t i = 0; i < cl.size; ++i) {
      const int q = lits[cl.start + i];
      if (q == p) continue;  // the literal this clause implied
      const int v = VarOf(q);
      if (seen[v] || level[v] == 0) continue;
      seen[v] = 1;
      bumpKind(v / 3);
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
  learnt[0] = p ^ 1;
  for (size_t i = 1; i < learnt.size(); ++i) seen[VarOf(learnt[i])] = 0;
  bump *= 1.05;
  int back = 0;
  if (learnt.size() > 1) {
    size_t best = 1;
    for (size_t i = 2; i < learnt.size(); ++i)
      if (level[VarOf(learnt[i])] > level[VarOf(learnt[best])]) best = i;
    std::swap(learnt[1], learnt[best]);
    back = level[VarOf(learnt[1])];
  }
  cancelUntil(back);
  assign(learnt[0], learnt.size() > 1 ? addClause(learnt) : -1);
  return true;
}

// After a loose play that got stuck: the choices it needed, as literals of
// the trail, newest first.  Each choice (a split chosen for a kind, or one a
// still open kind may not take) is undone in turn on the stuck board and the
// loose play goes on from there (undoing a choice only adds moves, so it
// never has to start again); the choice stays undone when the play gets
// stuck again, and is needed when it clears the board.  A choice whose undoing
// would not move a tile is undone without trying.
void Solver::Search::explain() {
  // The choices, newest first: a split chosen for a kind, or a split a
  // still open kind may not take.
  explanation.clear();
  for (size_t i = trail.size(); i-- > 0;) {
    const int v = VarOf(trail[i]), k = v / 3;
    if (level[v] == 0) continue;
    if (value[v] == 1 || pairing[k] == 0) explanation.push_back(trail[i]);
  }
  // The kinds with choices since the loose play last cleared the board.
  watched.fill(0);
  freshKinds.clear();
  for (size_t i = std::max(looseClear, 0); i < trail.size(); ++i) {
    const int k = VarOf(trail[i]) / 3;
    if (!watched[k]) watched[k] = 1, freshKinds.push_back(static_cast<uint8_t>(k));
  }
  const std::array<uint8_t, kKinds> saved = pairing;
  relaxing = true;
  // The splits a kind opened here may take: all but those ruled out for good.
  auto everySplit = [&](int k) {
    uint8_t splits = 0;
    for (int p = 0; p < 3; ++p)
      if (value[3 * k + p] != 0 || level[3 * k + p] > 0) splits |= static_cast<uint8_t>(1 << p);
    return splits;
  };
  size_t kept = 0;
  for (size_t i = 0; i < explanation.size(); ++i) {
    const int lit = explanation[i], k = VarOf(lit) / 3;
    const bool chosen = (lit & 1) == 0;
    const uint8_t splits = chosen ? everySplit(k) : static_cast<uint8_t>(st.dom[k] | 1 << (VarOf(lit) % 3));
    bool moves = false;
    for (int s = 0; s < 4 && !moves; ++s) moves = mayGo(k, s, splits);
    if (!moves) {
      // Nothing more can go: still stuck without this choice.
      pairing[k] = 0;
      st.dom[k] = splits;
      if (chosen) watched[k] = 0;
      continue;
    }
    const uint8_t wasWatched = watched[k];
    // The choices before `looseClear` cleared the board: the test ends when
    // the tiles of the kinds chosen since are gone.
    if (looseClear >= 0) {
      if (chosen) watched[k] = 0;
      watchLeft = 0;
      for (int o : freshKinds)
        if (watched[o])
          for (uint8_t t : kindTiles[o]) watchLeft += !st.gone.test(t);
      if (watchLeft == 0) {
        explanation[kept++] = lit;
        watched[k] = wasWatched;
        continue;
      }
    }
    snap = st;
    pairing[k] = 0;
    st.dom[k] = splits;
    loosen(k);
    drain();
    const bool clears = st.left == 0 || watchLeft == 0;
    watchLeft = -1;
    if (clears) {
      st = snap;
      pairing[k] = saved[k];
      watched[k] = wasWatched;
      explanation[kept++] = lit;
    }
  }
  explanation.resize(kept);
  pairing = saved;
}

// The loose play is stuck: learn the clause that forbids the choices it
// needed, and return it.
int Solver::Search::learnStuck() {
  explain();
  std::vector<int>& c = clause;
  c.clear();
  for (int lit : explanation) c.push_back(lit ^ 1);
  // The newest literals first, so the watches sit on the last two choices.
  std::sort(c.begin(), c.end(), [&](int x, int y) { return level[VarOf(x)] > level[VarOf(y)]; });
  return addClause(c);
}

// How many tiles a pair sets free on the board of the strict play.
int32_t Solver::Search::gain(int a, int b) {
  int32_t freed = 0;
  PlayState& r = real();
  auto wasFree = [&](int u) { return FreeOf(r.held[u]); };
  std::array<uint8_t, 16> touched;
  int count = 0;
  auto lift = [&](int i, int sign) {
    for (uint8_t u : covers[i]) r.held[u] += sign * kByCover;
    for (uint8_t u : sideA[i]) r.held[u] += sign * kBySideA;
    for (uint8_t u : sideB[i]) r.held[u] += sign * kBySideB;
  };
  auto look = [&](int i) {
    for (const std::span<const uint8_t> list : {covers[i], sideA[i], sideB[i]})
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
int32_t Solver::Search::hold(int t) const {
  const PlayState& r = real();
  const bool openA = (r.held[t] & kSideAMask) == 0, openB = (r.held[t] & kSideBMask) == 0;
  if (openA == openB) return 0;
  TileBits seenTiles;
  std::array<uint8_t, kMaxTiles> stack;
  int depth = 0, c = 0;
  stack[depth++] = static_cast<uint8_t>(t);
  while (depth > 0) {
    const int x = stack[--depth];
    for (uint8_t u : openA ? nextB[x] : nextA[x])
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
int Solver::Search::chooseKind() {
  double maxAct = 0;
  for (int k : searched) maxAct = std::max(maxAct, activity[k]);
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
  const int32_t bound = 2 * n;
  for (int k : searched) {
    if (pairing[k] != 0) continue;
    int freeCount = 0;
    for (uint8_t t : kindTiles[k]) freeCount += realFree(t);
    if (freeCount < 2) continue;
    int possible = 0;
    for (int p = 0; p < 3; ++p) possible += value[3 * k + p] == -1;
    double score = (4 - possible) * 100000 + freeCount * 10000 + noise(k, 5000);
    if (maxAct > 0) score += 300000 * activity[k] / maxAct;
    candidates[count++] = {k, score};
    top = std::max(top, score);
  }
  int best = -1;
  double bestScore = 0;
  for (int i = 0; i < count; ++i) {
    auto [k, score] = candidates[i];
    if (score + 4 * bound <= top) continue;
    for (uint8_t t : kindTiles[k])
      if (realFree(t)) score += weight[t] + hold(t);
    if (best < 0 || score > bestScore) best = k, bestScore = score;
  }
  return best;
}

// The split to try first: the one that takes the best free pair at once.
int Solver::Search::chooseSplit(int k) {
  int best = -1;
  int32_t bestScore = 0;
  const auto& t = kindTiles[k];
  for (int p = 0; p < 3; ++p) {
    if (value[3 * k + p] != -1) continue;
    int32_t score = -1;
    for (int s = 0; s < 4; ++s) {
      const int a = t[s], b = t[kPartner[p][s]];
      if (a < b && realFree(a) && realFree(b))
        score = std::max(score, gain(a, b) * 256 + weight[a] + weight[b] + hold(a) + hold(b) + noise(k * 3 + p, 1024));
    }
    if (best < 0 || score > bestScore) best = p, bestScore = score;
  }
  return best;
}

SolveOutcome Solver::Search::Run(const SolveLimits& limits) {
  // Fresh clauses for each position (and the memory of a long search back).
  if (lits.capacity() > (size_t{1} << 20)) std::vector<int>().swap(lits);
  if (clauses.capacity() > (size_t{1} << 18)) std::vector<Clause>().swap(clauses);
  lits.clear();
  clauses.clear();
  for (auto& w : watches) w.clear();
  value.fill(-1);
  activity.fill(0);
  bump = 1;
  trail.clear();
  trailLim.clear();
  qhead = 0;
  strictValid = 0;
  looseClear = -1;
  nodes = 0;
  nodeLimit = limits.nodes;
  cancel = limits.cancel;
  for (int k = 0; k < kKinds; ++k)
    if (kindSize[k] % 2 != 0) return SolveOutcome::Lost;
  // Each kind splits one way; a pair with one tile under the other never goes.
  for (int k : searched) {
    std::array<int, 3> some;
    int count = 0;
    for (int p = 0; p < 3; ++p) {
      const auto& t = kindTiles[k];
      const auto& q = kPartner[p];
      const int other = q[0] == 1 ? 2 : 1;
      auto ordered = [&](int a, int b) { return below[a].test(b) || below[b].test(a); };
      if (ordered(t[0], t[q[0]]) || ordered(t[other], t[q[other]])) {
        assign(NegLit(3 * k + p), -1);
        continue;
      }
      some[count++] = PosLit(3 * k + p);
      for (int r = p + 1; r < 3; ++r) {
        const int two[2] = {NegLit(3 * k + p), NegLit(3 * k + r)};
        addClause(two);
      }
    }
    if (count == 0) return SolveOutcome::Lost;
    if (count == 1) assign(some[0], -1);
    else addClause(std::span<const int>(some.data(), count));
  }
  firstLearnt = clauses.size();
  // Restarts keep what was learnt and order the choices a little
  // differently each time: a search that went astray early starts over.
  const uint64_t unit = limits.restartConflicts;
  uint64_t conflicts = 0, restarts = 0, restartAt = unit;
  salt = 0;
  for (;;) {
    const int conflict = propagate();
    if (conflict >= 0) {
      ++conflicts;
      if (!resolve(conflict)) return SolveOutcome::Lost;
      continue;
    }
    if (nodes >= nodeLimit || (cancel && cancel->load(std::memory_order_relaxed))) return SolveOutcome::Unknown;
    ++nodes;
    playStrict();
    if (st.left == 0) return SolveOutcome::Won;
    if (playLoose() > 0) {
      ++conflicts;
      if (!resolve(learnStuck())) return SolveOutcome::Lost;
      continue;
    }
    looseClear = static_cast<int>(trail.size());
    if (unit > 0 && conflicts >= restartAt) {
      restartAt = conflicts + unit * Luby(++restarts);
      ++salt;
      cancelUntil(0);
      if (clauses.size() - firstLearnt > limits.learntClauses) reduce();
      continue;
    }
    const int k = chooseKind();
    if (k < 0) {
      // Cannot happen: a board where no open kind has two free tiles
      // leaves the loose play stuck.
      return SolveOutcome::Unknown;
    }
    const int split = chooseSplit(k);
    trailLim.push_back(static_cast<int>(trail.size()));
    assign(PosLit(3 * k + split), -1);
  }
}

Solver::Solver() : search_(std::make_unique<Search>()) {}
Solver::~Solver() = default;

SolveResult Solver::Solve(const std::vector<SolverTile>& tiles, bool vertical, const SolveLimits& limits) {
  SolveResult result;
  Search& s = *search_;
  if (tiles.size() > static_cast<size_t>(kMaxTiles) || !s.Load(tiles, vertical)) return result;
  result.outcome = s.Run(limits);
  result.nodes = s.nodes;
  if (result.outcome == SolveOutcome::Won)
    for (auto [a, b] : s.line) result.line.emplace_back(s.number[a], s.number[b]);
  return result;
}

}  // namespace tavoru
