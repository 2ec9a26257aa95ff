// The Slider and Hashira boxes are made when their game first needs them,
// not with the window; made late, they still show in the player's language
// and over the board.
#include "window/window_fixture.h"

#include <QLabel>

namespace tavoru::testing {
namespace {

struct LateView {
  const char* command;   // the menu command that starts the game
  Mode mode;
  const char* box;       // a widget of the game's own view
  const char* label;     // a translated caption of the view, or none
  const char* french;    // its French text
};

class GameViewsTest : public WindowTest, public ::testing::WithParamInterface<LateView> {};

TEST_P(GameViewsTest, MadeOnFirstUseTranslatedAndShown) {
  const LateView& c = GetParam();
  settings[0] = "Language=French";
  Start();
  EXPECT_EQ(window->findChild<QWidget*>("SliderBox"), nullptr) << "the Slider board was made at start-up";
  EXPECT_EQ(window->findChild<QWidget*>("ColumnsPanel"), nullptr) << "the Hashira panel was made at start-up";

  Trigger(c.command);
  ASSERT_TRUE(Until([&] { return core().mode == c.mode; }));
  auto* box = window->findChild<QWidget*>(c.box);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  if (c.label) {
    auto* label = window->findChild<QLabel*>(c.label);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QString::fromUtf8(c.french));
  }
}

INSTANTIATE_TEST_SUITE_P(Games, GameViewsTest,
                         ::testing::Values(LateView{"MahJonggSlider1", Mode::Slider, "SliderBox", nullptr, nullptr},
                                           LateView{"MahJonggColumns", Mode::Hashira, "ColumnsPanel", "Label22",
                                                    "Suivant"}),
                         [](const auto& info) { return info.param.mode == Mode::Slider ? "Slider" : "Hashira"; });

}  // namespace
}  // namespace tavoru::testing
