// The about box's launch statistics in each of their three forms.
#include <gtest/gtest.h>

#include "engine/launch_statistics.h"

namespace tavoru {
namespace {

// LaunchStatisticsText has three forms: first time, "twice", and a count. Only 1 and 2 get words,
// so 0 and 12345 both take the count form. The shout lookup wraps each phrase it is given in angle
// brackets. For 7, the count form therefore looks up two separate phrases and places the bare
// number between them.
TEST(LaunchStatistics, ThreeFormsThroughTheLanguageLookup) {
  const auto english = [](std::string_view s) { return std::string(s); };
  const auto shout = [](std::string_view s) { return "<" + std::string(s) + ">"; };
  const std::tuple<int, bool, std::string> cases[] = {
      {1, false, "You launched Tavoru for the first time ! ;-)"},
      {2, false, "You launched Tavoru twice ! ;-)"},
      {3, false, "You launched Tavoru 3 times ! ;-)"},
      {0, false, "You launched Tavoru 0 times ! ;-)"},
      {12345, false, "You launched Tavoru 12345 times ! ;-)"},
      {2, true, "<You launched Tavoru twice ! ;-)>"},
      {7, true, "<You launched Tavoru> 7 <times ! ;-)>"},
  };
  for (const auto& [n, translated, text] : cases)
    EXPECT_EQ(translated ? LaunchStatisticsText(n, shout) : LaunchStatisticsText(n, english), text) << n;
}

}  // namespace
}  // namespace tavoru
