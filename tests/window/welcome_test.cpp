// The welcome panel's level buttons, made from the games' level tables,
// start the level they name.
#include "window/window_fixture.h"

#include <QPushButton>

namespace tavoru::testing {
namespace {

// One welcome button by object name, the mode its click must bring, and the board code that level
// must set.
struct WelcomeButton {
  const char* name;
  Mode mode;
  // With 0, the check at the end is skipped, since that level has no fixed board number.
  int boardCode;  // 0: a layout of its own
};

class WelcomeButtonTest : public WindowTest, public ::testing::WithParamInterface<WelcomeButton> {};

// The mode may change only after the click is handled, so Until waits for it rather than reading
// it at once.
TEST_P(WelcomeButtonTest, StartsItsLevel) {
  Start();
  ASSERT_EQ(core().mode, Mode::Welcome);
  auto* button = window->findChild<QPushButton*>(GetParam().name);
  ASSERT_NE(button, nullptr);
  button->click();
  ASSERT_TRUE(Until([this] { return core().mode == GetParam().mode; }));
  if (GetParam().boardCode != 0) EXPECT_EQ(core().boardNumber, GetParam().boardCode);
}

// Each test case is named after its button's object name, so a failure names the button.
INSTANTIATE_TEST_SUITE_P(Welcome, WelcomeButtonTest,
                         ::testing::Values(WelcomeButton{"BitBtn1", Mode::Solitaire, 0},
                                           WelcomeButton{"BitBtn4", Mode::Rivers, board_code::kRiversHard},
                                           WelcomeButton{"BitBtn5", Mode::Memory, board_code::kMemoryEasy},
                                           WelcomeButton{"BitBtn10", Mode::Clicks, board_code::kClicksNormal},
                                           WelcomeButton{"SliderHard", Mode::Slider, board_code::kSliderHard},
                                           WelcomeButton{"Column", Mode::Hashira, board_code::kHashira}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavoru::testing
