// The window at its design size and below: no field of the status bar is
// drawn over another, and a tall layout keeps its bottom row on the board.
#include "window/window_fixture.h"

#include <QLabel>
#include <QStatusBar>

namespace tavoru::testing {
namespace {

struct Size {
  const char* language;
  int width, height;
};

class SmallWindowTest : public WindowTest, public ::testing::WithParamInterface<Size> {};

TEST_P(SmallWindowTest, StatusFieldsAndTheBoardFit) {
  settings.push_back(std::string("Language=") + GetParam().language);
  settings.push_back("LayoutFile=Whale.lay");
  Start();
  window->resize(GetParam().width, GetParam().height);
  Pump(100);
  Trigger("RandomSolitaireGame1");
  ASSERT_TRUE(Until([this] { return core().mode == Mode::Solitaire; }));
  ASSERT_EQ(core().layoutFile.substr(core().layoutFile.size() - 9), "Whale.lay");
  // The start message and the winnable answer both show.
  auto* winnable = window->findChild<QLabel*>("WinnablePanel");
  ASSERT_NE(winnable, nullptr);
  ASSERT_TRUE(Until([&] { return winnable->isVisible() && !winnable->text().isEmpty(); }, 20000));
  Pump(100);

  QList<QLabel*> shown;
  for (QLabel* l : window->statusBar()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
    if (l->isVisible()) shown << l;
  ASSERT_GE(shown.size(), 9);
  for (int i = 0; i < shown.size(); ++i)
    for (int j = i + 1; j < shown.size(); ++j)
      EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
          << shown[i]->objectName().toStdString() << " and " << shown[j]->objectName().toStdString() << " overlap";
  for (QLabel* l : shown) EXPECT_LE(l->geometry().right(), window->statusBar()->width()) << l->objectName().toStdString();

  // Every tile, its lower edge included, lies inside the board picture: in
  // the game and in the editor.
  const auto expectBoardFits = [this](const char* where) {
    const Geometry& g = core().geo;
    for (int t = 1; t <= kMaxTiles; ++t) {
      const Pos p = core().board.pos(t);
      if (!p.onBoard()) continue;
      const int top = g.CoordY(p.y - 1, p.z - 1), bottom = top + g.tileHeight + g.edgeSize;
      EXPECT_GE(top, 0) << where << ": tile " << t;
      EXPECT_LE(bottom, core().boardHeight) << where << ": tile " << t << " at row " << p.y;
    }
  };
  expectBoardFits("game");
  window->Editlayout1Click();
  ASSERT_EQ(core().mode, Mode::Editor);
  expectBoardFits("editor");
}

INSTANTIATE_TEST_SUITE_P(Sizes, SmallWindowTest,
                         ::testing::Values(Size{"English", 800, 576}, Size{"french", 800, 576},
                                           Size{"french", 640, 456}, Size{"german", 640, 456}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                           return std::string(info.param.language) + std::to_string(info.param.width);
                         });

}  // namespace
}  // namespace tavoru::testing
