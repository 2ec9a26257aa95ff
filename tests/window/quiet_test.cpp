// A window left alone does nothing: the 12 ms tick runs only while
// something on the board moves and the slow tick falls back to the clock's
// seconds; a deal in a started window neither resizes the board nor builds
// the tile sheet again.
#include "window/window_fixture.h"

#include <QAction>

namespace tavoru::testing {
namespace {

struct Still {
  const char* name;
  const char* command;  // the menu command that brings the mode, or none for the welcome panel
  bool animatePause;    // "Animate Pause and Start screens"
  bool paused;          // then paused with F12
  bool moves;           // something on the board keeps moving
};

class QuietTest : public WindowTest, public ::testing::WithParamInterface<Still> {};

TEST_P(QuietTest, FastTickRunsOnlyWhileSomethingMoves) {
  const Still& c = GetParam();
  settings.push_back(std::string("AnimatePause=") + (c.animatePause ? "1" : "0"));
  settings.push_back("AnimateTiles=1");
  Start();
  ASSERT_TRUE(window->startupFinished());
  if (c.command) Trigger(c.command);
  if (c.paused) {
    ASSERT_TRUE(Until([this] { return core().IsGameMode(); }));
    Trigger("Pause1");
  }
  // The state the mode settles in, held for a while.
  ASSERT_TRUE(Until([&] { return window->fastTickActive() == c.moves; }, 3000))
      << "mode " << static_cast<int>(core().mode);
  Pump(300);
  EXPECT_EQ(window->fastTickActive(), c.moves) << "mode " << static_cast<int>(core().mode);
  EXPECT_EQ(window->fastTickNeeded(), c.moves);
  if (!c.moves) {
    // Once the player's last act has been seen to, the slow tick comes
    // when the game clock's second turns, no sooner, and stands without one.
    const bool clock = core().mode >= Mode::Solitaire && core().mode <= Mode::Memory;
    EXPECT_TRUE(Until([&] { return clock ? window->classicTickInterval() > 100 : window->classicTickInterval() == 0; },
                      3000))
        << window->classicTickInterval();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, QuietTest,
    ::testing::Values(Still{"WelcomeStill", nullptr, false, false, false},
                      Still{"WelcomeLetters", nullptr, true, false, true},
                      Still{"SolitaireStill", "RandomSolitaireGame1", true, false, false},
                      Still{"PausedStill", "RandomSolitaireGame1", false, true, false},
                      Still{"PausedWords", "RandomSolitaireGame1", true, true, true},
                      Still{"Rivers", "NewArcadeMahjonggGame1", true, false, false},
                      Still{"Memory", "MahJonggMemoryNewGame1", true, false, false},
                      Still{"Clicks", "MahJonggClicksNormal1", true, false, false},
                      Still{"Slider", "MahJonggSlider1", true, false, false},
                      Still{"Hashira", "MahJonggColumns", false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A removed pair flies on the fast tick, which stops when it has landed;
// without "Animate Tiles" nothing flies and the tick never starts.
TEST_F(WindowTest, FlightRunsTheFastTickUntilItLands) {
  for (const bool animate : {true, false}) {
    settings.push_back(std::string("AnimateTiles=") + (animate ? "1" : "0"));
    Start();
    Trigger("RandomSolitaireGame1");
    ASSERT_TRUE(Until([this] { return core().mode == Mode::Solitaire && core().movesCount > 0; }));
    Trigger("GiveHint");
    ASSERT_TRUE(Until([this] { return core().hintA != 0 && core().hintB != 0; }));
    ASSERT_TRUE(Until([this] { return !window->fastTickActive(); }));
    core().StartRemovalFlight(core().hintA, core().hintB);
    EXPECT_EQ(window->fastTickActive(), animate);
    EXPECT_TRUE(Until([this] { return !window->fastTickActive(); }, 3000));
    if (animate) {
      EXPECT_FALSE(window->boardView().animations().flightPending());
    }
    // The flight's picture went with it.
    EXPECT_FALSE(window->boardView().painter().scratchHeld());
    window->close();
    window.reset();
    settings.pop_back();
  }
}

// Dealing in a started window: the board keeps its size and its tile sheet,
// whatever the status line (with the winnable field) and the side panel show now.
TEST_F(WindowTest, DealKeepsTheBoardSizeAndTheTileSheet) {
  settings.push_back("Winnable=1");
  for (const char* size : {"first", "small", "large"}) {
    Start();
    if (size[0] != 'f') window->resize(size[0] == 's' ? 800 : 1280, size[0] == 's' ? 576 : 960);
    Pump(200);
    const int builds = window->sheetBuilds(), resizes = window->boardResizes();
    const int w = window->boardView().width(), h = window->boardView().height();
    EXPECT_GE(builds, 1) << size;
    for (const char* game : {"RandomSolitaireGame1", "RandomSolitaireGame1", "MahJonggMemoryNewGame1"}) {
      Trigger(game);
      ASSERT_TRUE(Until([this] { return core().IsGameMode(); }));
      Pump(300);
      EXPECT_EQ(window->boardView().width(), w) << size << " " << game;
      EXPECT_EQ(window->boardView().height(), h) << size << " " << game;
      EXPECT_EQ(window->boardResizes(), resizes) << size << " " << game;
      EXPECT_EQ(window->sheetBuilds(), builds) << size << " " << game;
    }
    // A real change of size builds the sheet again.
    window->resize(window->width() + 200, window->height() + 150);
    ASSERT_TRUE(Until([&] { return window->boardView().height() != h; }));
    Pump(100);
    EXPECT_EQ(window->boardResizes(), resizes + 1) << size;
    EXPECT_EQ(window->sheetBuilds(), builds + 1) << size;
    window->close();
    window.reset();
  }
}

// The tileset file is not kept once the sheet is built: a later resize
// reads it again; gone from the disk meanwhile, the sheet in use stays.
TEST_F(WindowTest, AResizeLongAfterStartReadsTheTilesetAgain) {
  for (const bool removed : {false, true}) {
    Start();
    Trigger("RandomSolitaireGame1");
    ASSERT_TRUE(Until([this] { return core().IsGameMode(); }));
    const int builds = window->sheetBuilds(), tileWidth = window->boardView().sheets().tileWidth;
    Pump(2300);  // the file read at start-up is let go
    if (removed)
      for (const auto& e : fs::directory_iterator(dir / "Tilesets")) fs::remove(e.path());
    const int h = window->boardView().height();
    window->resize(window->width() + 300, window->height() + 250);
    ASSERT_TRUE(Until([&] { return window->boardView().height() != h; }));
    Pump(100);
    const TilesetSheets& s = window->boardView().sheets();
    EXPECT_FALSE(s.image.empty()) << removed;
    EXPECT_EQ(window->sheetBuilds(), removed ? builds : builds + 1) << removed;
    if (removed)
      EXPECT_EQ(s.tileWidth, tileWidth) << "the sheet in use stays";
    else
      EXPECT_GT(s.tileWidth, tileWidth) << "the sheet was not built for the larger board";
    EXPECT_EQ(core().geo.tileWidth, s.tileWidth) << removed;
    window->close();
    window.reset();
  }
}

}  // namespace
}  // namespace tavoru::testing
