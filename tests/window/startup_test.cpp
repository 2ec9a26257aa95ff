// Start-up with resources that cannot be read: the error is shown once, the
// start-up ends in the welcome panel without a game, and a deal is played on
// a board whose tiles can be seen.
#include "window/window_fixture.h"

#include <QAction>
#include <QPushButton>

namespace tavoru::testing {
namespace {

// Pixels of the board picture that differ from the bare background: the
// drawn tiles.
int DrawnPixels(TTavoru& w) {
  BoardPainter& p = w.boardView().painter();
  const Picture &board = p.boardImage(), &back = p.backImage();
  int n = 0;
  for (int y = 0; y < board.height(); y += 2)
    for (int x = 0; x < board.width(); x += 2) n += board.pixel(x, y) != back.pixel(x, y);
  return n;
}

struct Unreadable {
  const char* name;
  const char* emptyFile;    // made 0 bytes
  const char* removedFile;  // and its twin of the other format removed
};

class UnreadableDefaultTest : public WindowTest, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadableDefaultTest, StartsOnceAndPlaysOnAVisibleBoard) {
  PutFile(GetParam().emptyFile, "");
  fs::remove(dir / GetParam().removedFile);
  Start();
  ASSERT_TRUE(window->startupFinished());
  EXPECT_EQ(core().mode, Mode::Welcome);
  ASSERT_EQ(dialogs.size(), 1u) << "one error box";
  EXPECT_TRUE(dialogs[0].text.contains("cannot read")) << dialogs[0].text.toStdString();
  // No game was dealt behind the box, so nothing offers to play it again.
  const auto* again = window->findChild<QPushButton*>("SameGameButton");
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->isVisibleTo(window.get()));

  // Whatever size the board takes, the window stays usable.
  window->resize(900, 700);
  Pump(100);
  window->resize(1000, 760);
  Pump(100);
  EXPECT_EQ(dialogs.size(), 1u) << "a resize never opens a box";

  Trigger("RandomSolitaireGame1");
  ASSERT_TRUE(Until([this] { return core().mode == Mode::Solitaire; }));
  EXPECT_EQ(core().board.tilesLeft, 144);
  EXPECT_FALSE(window->boardView().sheets().image.empty());
  EXPECT_GT(DrawnPixels(*window), 1000);
}

INSTANTIATE_TEST_SUITE_P(Defaults, UnreadableDefaultTest,
                         ::testing::Values(Unreadable{"Background", "Backgrounds/Garden.jpg", "Backgrounds/Garden.bmp"},
                                           Unreadable{"Tileset", "Tilesets/Ivory.bmp", "Tilesets/Ivory.jpg"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavoru::testing
