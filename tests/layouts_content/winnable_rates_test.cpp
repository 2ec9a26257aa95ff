// The shipped layouts as a player meets them: plain deals ("Solitaire
// (Random)") solved exactly with the normal free rule.  A layout most of
// whose deals cannot be cleared loses the player every game, and the
// winnable indicator tells him so from the first move.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/winnable_rate.h"
#include "layouts/layout_file.h"
#include "layouts_content/layout_grid.h"

namespace fs = std::filesystem;

namespace tavoru {
namespace {

// Games 1 to kDeals of each layout: enough to tell 50 % from 40 %, few
// enough to rate the whole catalogue in seconds on two cores.
constexpr int kDeals = 300;

struct Rate {
  std::string name;
  int won = 0, deals = 0;
  double percent() const { return deals > 0 ? 100.0 * won / deals : 0.0; }
};

TEST(ShippedLayouts, EveryLayoutIsWinnableWithPlainDeals) {
  const auto names = layout_test::ShippedNames();
  ASSERT_FALSE(names.empty());
  std::vector<Rate> rates;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const fs::path path = fs::path(TAVORU_PROGRAM_DIR) / "Layouts" / name;
    const LayoutRead read = name.ends_with(".shp") ? ReadShpFile(path.string()) : ReadLayFile(path.string());
    ASSERT_TRUE(read.ok()) << read.error;
    WinnableCounts counts;
    ASSERT_TRUE(CountWinnable(read.map, 1, kDeals, 0, nullptr, nullptr, counts));
    rates.push_back({name, counts.won, counts.deals()});
  }
  std::printf("%-24s %s\n", "layout", "won of plain deals");
  for (const Rate& r : rates) std::printf("%-24s %5.1f %%\n", r.name.c_str(), r.percent());

  for (const Rate& r : rates)
    EXPECT_GE(2 * r.won, r.deals) << r.name << ": " << r.won << " of " << r.deals << " deals won";
  std::vector<double> sorted;
  for (const Rate& r : rates) sorted.push_back(r.percent());
  std::sort(sorted.begin(), sorted.end());
  const size_t n = sorted.size();
  const double median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
  EXPECT_GE(median, 90.0) << "the median layout";
}

}  // namespace
}  // namespace tavoru
