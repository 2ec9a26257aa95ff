/*
 * Two commands, deal and moves, read the same arguments into a DealArgs, load the layout file into
 * a fresh Core run by a CliHost, and deal it as the numbered game. deal prints the tile count,
 * then each tile number with its x y z position. moves also sets the Vertical option after
 * dealing, calls IsItFree and prints the free tile list and the move count. Each run builds its
 * own host and core, so nothing is kept between runs.
 */
#include <iostream>

#include "cli_host.h"
#include "command.h"

namespace tavoru::cli {

namespace {

struct DealArgs {
  std::string layout;
  int32_t seed;
  bool winnable, vertical;
};

// deal passes false, so --vertical is never read for it. The seed must lie between 0 and
// 2147483647, the whole non-negative int32_t range, so the cast cannot narrow it. Exactly one
// positional word, the layout file, is accepted.
DealArgs ParseDealArgs(const Args& args, bool allowVertical) {
  ArgReader r(args);
  DealArgs d;
  std::string seed;
  if (!r.option("--seed", seed)) Fail("missing --seed N");
  d.seed = static_cast<int32_t>(ParseInt(seed, "--seed", 0, 2147483647));
  d.winnable = r.flag("--winnable");
  d.vertical = allowVertical && r.flag("--vertical");
  const auto pos = r.positional();
  if (pos.size() != 1) Fail("expected one LAYOUT_FILE");
  d.layout = pos[0];
  return d;
}

int RunDeal(const Args& args) {
  const DealArgs d = ParseDealArgs(args, false);
  CliHost host;
  Core core(host);
  LoadLayoutOrFail(core, d.layout);
  DealOrFail(core, d.seed, d.winnable);
  std::string out = std::to_string(core.board.tilesInLayout) + "\n";
  // Tile numbers run from 1 to tilesInLayout inclusive. The whole text is built first and written
  // to standard output in one go.
  for (int n = 1; n <= core.board.tilesInLayout; ++n) {
    const Pos& p = core.board.pos(n);
    out += std::to_string(n) + " " + std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z) + "\n";
  }
  std::cout << out;
  return 0;
}

int RunMoves(const Args& args) {
  const DealArgs d = ParseDealArgs(args, true);
  CliHost host;
  Core core(host);
  LoadLayoutOrFail(core, d.layout);
  DealOrFail(core, d.seed, d.winnable);
  // Set only after DealOrFail, so the deal itself runs before the option changes. The counts
  // printed below are read right after IsItFree.
  core.options.set(Opt::Vertical, d.vertical);
  core.IsItFree();
  std::cout << "free";
  // freeList is read from index 1 to freeCount. Each entry is cast to int, so it prints as a
  // number even if its type is a character type.
  for (int k = 1; k <= core.freeCount; ++k) std::cout << " " << int(core.freeList[k]);
  std::cout << "\nmoves " << core.movesCount << "\n";
  return 0;
}

}  // namespace

TAVORU_CLI_COMMAND("deal",
                   "  deal LAYOUT_FILE --seed N [--winnable]\n"
                   "      Deals the layout as the specific game N and prints the tile count,\n"
                   "      then 'n x y z' for every tile number n.",
                   RunDeal);
TAVORU_CLI_COMMAND("moves",
                   "  moves LAYOUT_FILE --seed N [--winnable] [--vertical]\n"
                   "      Deals the same way and prints 'free' with the free tile numbers,\n"
                   "      then 'moves M'.",
                   RunMoves);

}  // namespace tavoru::cli
