// How the solver names its choices.  The search decides, for each kind of
// four tiles, which of the three ways to split it into two pairs the board
// is cleared by; everything else follows from those splits.  One boolean
// variable per kind and split, and literals over them as a clause-learning
// satisfiability solver has them.  Only this file knows the numbers.
#pragma once

#include <array>
#include <cstdint>

#include "engine/board.h"

namespace tavoru::solver {

inline constexpr int kKinds = (kMaxTiles + 3) / 4;
// The three ways to split the four tiles of a kind into two pairs, as the
// partner of each of its slots.
inline constexpr int kSplits = 3;
inline constexpr std::array<std::array<uint8_t, 4>, kSplits> kPartner = {{{1, 0, 3, 2}, {2, 3, 0, 1}, {3, 2, 1, 0}}};

// Variable SplitVar(k, p) is true when kind k splits into pairs by split p.
inline constexpr int kVars = kSplits * kKinds;
constexpr int SplitVar(int kind, int split) { return kSplits * kind + split; }
constexpr int KindOfVar(int var) { return var / kSplits; }
constexpr int SplitOfVar(int var) { return var % kSplits; }

// Literals: variable v true is 2v, false is 2v + 1.  A positive literal
// chooses a split, a negative one rules it out.
inline constexpr int kLits = 2 * kVars;
constexpr int VarOf(int lit) { return lit >> 1; }
constexpr int PosLit(int var) { return 2 * var; }
constexpr int NegLit(int var) { return 2 * var + 1; }
constexpr int Negate(int lit) { return lit ^ 1; }
constexpr bool IsNegative(int lit) { return (lit & 1) != 0; }
constexpr int KindOfLit(int lit) { return KindOfVar(VarOf(lit)); }
constexpr int SplitOfLit(int lit) { return SplitOfVar(VarOf(lit)); }

// The value of a variable: unknown, false or true.  A literal's value is
// its variable's, flipped when the literal is negative.
inline constexpr int8_t kUnknown = -1;
constexpr int LitValue(int8_t varValue, int lit) { return varValue < 0 ? -1 : varValue ^ (lit & 1); }
constexpr int8_t ValueMaking(int lit) { return static_cast<int8_t>((lit & 1) ^ 1); }

// The split a kind follows in the plays, one byte a kind: kOpen while no
// split is chosen, else PairingOf(split).  A kind of two tiles has only the
// split PairingOf(0), which pairs its two slots.
inline constexpr uint8_t kOpen = 0;
constexpr uint8_t PairingOf(int split) { return static_cast<uint8_t>(split + 1); }
constexpr int SplitOfPairing(uint8_t pairing) { return pairing - 1; }

}  // namespace tavoru::solver
