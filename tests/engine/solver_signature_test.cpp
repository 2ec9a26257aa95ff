// The solver's signature: what it answers and how many nodes it needs on a
// fixed set of "Traditional" deals.  The verdicts are facts about the deals;
// the node counts and the winning lines follow from the order in which the
// search tries things.  A change of that order, meant or not, shows here at
// once, while the other solver tests only see a wrong verdict.  When a change
// of order is meant, measure it (bench_solver) and pin the new numbers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/solver.h"
#include "layouts/layout_file.h"
#include "support/fake_host.h"

namespace tavoru {
namespace {

using testing::FakeHost;

struct Signature {
  int won = 0, lost = 0, unknown = 0;
  uint64_t nodes = 0;
  // FNV-1a over the seeds and tile numbers of every winning line.
  uint64_t lines = 0xcbf29ce484222325ull;

  void mix(uint64_t v) {
    for (int i = 0; i < 8; ++i) lines = (lines ^ ((v >> (8 * i)) & 0xFF)) * 0x100000001b3ull;
  }
  bool operator==(const Signature&) const = default;
};

void PrintTo(const Signature& s, std::ostream* os) {
  *os << "won " << s.won << " lost " << s.lost << " unknown " << s.unknown << " nodes " << s.nodes << " lines 0x"
      << std::hex << s.lines << std::dec;
}

// Seeds 1..seeds dealt plainly (as "Solitaire (Random)" deals), one solver
// for all, as the window and tavoru-cli use it.
Signature SolveDeals(const LayoutMap& map, int seeds, bool vertical, const SolveLimits& limits) {
  FakeHost host;
  Core core(host);
  core.board.layoutMap = map;
  core.options.set(Opt::AnimateTiles, false);
  core.options.set(Opt::Winnable, false);
  core.randomSeed = true;
  Solver solver;
  Signature s;
  for (int32_t seed = 1; seed <= seeds; ++seed) {
    core.seed = seed;
    EXPECT_TRUE(core.BeginGame()) << seed;
    const SolveResult r = solver.Solve(core.board, vertical, limits);
    s.nodes += r.nodes;
    switch (r.outcome) {
      case SolveOutcome::Won:
        ++s.won;
        s.mix(static_cast<uint64_t>(seed));
        for (auto [a, b] : r.line) s.mix(static_cast<uint64_t>(a) << 32 | static_cast<uint64_t>(b));
        break;
      case SolveOutcome::Lost:
        ++s.lost;
        break;
      case SolveOutcome::Unknown:
        ++s.unknown;
        break;
    }
  }
  return s;
}

TEST(SolverSignature, TraditionalDeals) {
  const LayoutRead layout = ReadLayFile(std::string(TAVORU_PROGRAM_DIR) + "/Layouts/Traditional.lay");
  ASSERT_TRUE(layout.ok());
  SolveLimits plain, tight, forgetful;
  tight.nodes = 100;
  // Starting over after every conflict and halving the learnt clauses each
  // time walks the restart and the clause reduction on every deal.
  forgetful.restartConflicts = 1;
  forgetful.learntClauses = 0;
  struct Case {
    const char* what;
    int seeds;
    bool vertical;
    SolveLimits limits;
    Signature expected;
  } cases[] = {
      {"plain", 300, false, plain, {293, 7, 0, 44951, 0x091ea2d234a6df03}},
      {"vertical rule", 100, true, plain, {97, 3, 0, 3439, 0xe491ae08c2a55bd9}},
      {"node limit 100", 100, false, tight, {59, 2, 39, 7091, 0xf59a4bff35ce5a73}},
      {"restart after each conflict", 50, false, forgetful, {49, 1, 0, 44715, 0x86518041323e8727}},
  };
  for (const Case& c : cases) EXPECT_EQ(SolveDeals(layout.map, c.seeds, c.vertical, c.limits), c.expected) << c.what;
}

}  // namespace
}  // namespace tavoru
