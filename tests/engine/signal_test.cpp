#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/signal.h"
#include "support/fake_host.h"

namespace tavoru {
namespace {

TEST(Signal, EveryListenerHearsInTheOrderConnected) {
  Signal<int> s;
  s(0);  // no listener: nothing to do
  std::vector<std::string> heard;
  s.connect([&](int n) { heard.push_back("a" + std::to_string(n)); });
  s.connect([&](int n) { heard.push_back("b" + std::to_string(n)); });
  s(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1"}));
}

TEST(Signal, AListenerConnectedWhileItRunsHearsTheNextOnly) {
  Signal<> s;
  int late = 0, early = 0;
  s.connect([&] {
    if (++early == 1)
      for (int i = 0; i < 64; ++i) s.connect([&] { ++late; });  // enough to move the list
  });
  s();
  EXPECT_EQ(late, 0);
  s();
  EXPECT_EQ(early, 2);
  EXPECT_EQ(late, 64);
}

// The core's clock reaches every part of the program that listens to it.
TEST(Signal, TheClockTickReachesEveryListener) {
  testing::FakeHost host;
  Core core(host);
  core.mode = Mode::Welcome;
  int music = 0, other = 0;
  core.clockTick.connect([&] { ++music; });
  core.clockTick.connect([&] { ++other; });
  core.Temps();
  core.Temps();
  EXPECT_EQ(music, 2);
  EXPECT_EQ(other, 2);
}

}  // namespace
}  // namespace tavoru
