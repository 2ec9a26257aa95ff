// Menu commands of the real window: pause captions after every start,
// animation options, the chosen solid colour and font, the status fields,
// the language switch, the mouse-over mark and the shortcuts without a menu
// bar.
#include <QAction>
#include <QColorDialog>
#include <QFontDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QtTest/QTest>

#include "app/side_panel.h"
#include "games/clicks.h"
#include "persist/profile.h"
#include "window/window_fixture.h"

namespace tavoru::testing {
namespace {

QImage AsImage(const Picture& p) {
  // The copy detaches the image from the Picture's bytes.
  return QImage(p.bits(), p.width(), p.height(), p.stride(), QImage::Format_BGR888).copy();
}

class CommandsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The offscreen platform moves the focus about; no focus pause here.
    settings.push_back("PauseFocus=0");
  }

  BoardView& view() { return window->boardView(); }
  // What the board area shows now, painted by its widget (without the
  // panels over it).
  QImage Screen() {
    // The board widget is painted into an image the size of the view.
    auto* board = window->findChild<QWidget*>("Game2");
    QImage shown(view().width(), view().height(), QImage::Format_RGB32);
    board->render(&shown, QPoint(), QRegion(shown.rect()), QWidget::RenderFlags());
    // Pixels only: the painting may have tagged the picture with a colour space.
    const QImage bgr = shown.convertToFormat(QImage::Format_BGR888);
    // Rebuilding the image from the raw bytes gives one that compares equal to Board() when the
    // pixels match.
    return QImage(bgr.constBits(), bgr.width(), bgr.height(), bgr.bytesPerLine(), QImage::Format_BGR888).copy();
  }
  // The last animation frame shown, caught while it was on the screen.
  QImage frame;
  void WatchFrames() {
    // The original callback is wrapped and still called first. After it, every immediate change
    // takes a screenshot into frame.
    const auto show = view().changed;
    view().changed = [this, show](const Rect& r, bool now) {
      show(r, now);
      if (now) frame = Screen();
    };
  }
  // The painter's board image is what the screen must match once nothing is animating.
  QImage Board() { return AsImage(view().painter().boardImage()); }
  QString PauseButton() { return window->findChild<QToolButton*>("PauseButton")->text(); }

  // Takes the first hinted pair off the board, as two clicks would.
  void RemoveAPair() {
    core().IsItFree();
    core().Hint();
    ASSERT_NE(core().hintA, 0) << "no pair to remove";
    // A drop of exactly two tiles after the two picks confirms that the pair went.
    const int a = core().hintA, b = core().hintB, left = core().board.tilesLeft;
    core().ChoisitPai(a);
    core().ChoisitPai(b);
    ASSERT_EQ(core().board.tilesLeft, left - 2);
  }

  // The centre of a free tile, in board coordinates.
  QPoint FreeTileCentre() {
    core().IsItFree();
    // Tiles are numbered from 1. Off-board tiles and tiles that Dispo rejects are skipped.
    // Positions are 1-based, hence the -1 for CoordX and CoordY. With no free tile the result is
    // (0, 0).
    for (int n = 1; n <= kMaxTiles; ++n) {
      const Pos p = core().board.pos(n);
      if (!p.onBoard() || !core().Dispo(n)) continue;
      const Geometry& g = core().geo;
      return {g.CoordX(p.x - 1, p.z - 1) + g.tileWidth / 2, g.CoordY(p.y - 1, p.z - 1) + g.tileHeight / 2};
    }
    return {};
  }

  std::string SavedSettings() {
    // The window is closed and destroyed before Tavoru.ini is read, so the test sees the settings
    // as they stand after shutdown.
    window->close();
    window.reset();
    std::ifstream f(dir / "Tavoru.ini");
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
};

TEST_F(CommandsTest, EveryStartFromThePausedBoardShowsPauseAgain) {
  Start();
  struct Path {
    const char* item;
    Mode mode;
  };
  // These are the start commands and the mode each one must leave.
  const Path paths[] = {
      {"RandomSolitaireGame1", Mode::Solitaire},
      {"NewSpecificGame1", Mode::Solitaire},
      {"LastPlayedGame1", Mode::Solitaire},
      {"MahJonggSolitaire2PlayerSingleComputer1", Mode::TwoPlayer},
      {"NewArcadeMahjonggGame1", Mode::Rivers},
      {"MahJonggRiversNewGameHard1", Mode::Rivers},
      {"MahJonggMemoryNewGame1", Mode::Memory},
      {"MahJonggMemoryNewGameHard1", Mode::Memory},
      {"MahJonggClicks1", Mode::Clicks},
      {"MahJonggClicksNormal1", Mode::Clicks},
      {"MahJonggClicksHard1", Mode::Clicks},
      {"MahJonggSlider1", Mode::Slider},
      {"SliderHard1", Mode::Slider},
      {"MahJonggColumns", Mode::Hashira},
  };
  // A game is running first, so that Pause1 has something to pause.
  Trigger("RandomSolitaireGame1");
  for (const Path& p : paths) {
    SCOPED_TRACE(p.item);
    Trigger("Pause1");
    ASSERT_EQ(core().mode, Mode::Paused);
    ASSERT_EQ(window->action("Pause1")->text(), "Continue");
    ASSERT_EQ(PauseButton(), "Play");
    Trigger(p.item);
    EXPECT_EQ(core().mode, p.mode);
    EXPECT_EQ(window->action("Pause1")->text(), "Pause");
    EXPECT_EQ(window->action("Pause2")->text(), "Pause");
    EXPECT_EQ(PauseButton(), "Pause");
  }
  // The new game pauses and goes on as any other.
  Trigger("Pause1");
  EXPECT_EQ(core().mode, Mode::Paused);
  Trigger("Pause1");
  // Continuing returns to the mode of the last start in the table, Hashira.
  EXPECT_EQ(core().mode, Mode::Hashira);
  EXPECT_EQ(PauseButton(), "Pause");
}

TEST_F(CommandsTest, AnimationSpeedSetsTheLengthOfEveryFlight) {
  settings.push_back("AnimationSpeed=4");
  settings.push_back("Winnable=1");
  Start();
  Animations& a = view().animations();
  // The saved speed 4 gives 5 steps, the same as AniLight below.
  EXPECT_EQ(a.flightSteps, 5) << "the saved speed is in force from the start";
  struct Speed {
    const char* item;
    int steps;
  };
  for (const Speed& s : {Speed{"AniSlow", 60}, Speed{"AniNormal", 35}, Speed{"AniFast", 20}, Speed{"AniUltra", 12},
                         Speed{"AniLight", 5}}) {
    SCOPED_TRACE(s.item);
    Trigger("RandomSolitaireGame1");
    ASSERT_EQ(core().mode, Mode::Solitaire);
    RemoveAPair();
    // Right after the removal the flight is at step 0.
    ASSERT_EQ(a.flightStep, 0) << "a flight is under way";
    // Choosing a speed ends the flight under way.
    Trigger(s.item);
    EXPECT_TRUE(window->action(s.item)->isChecked());
    // The flight is ended by moving its step to the last one.
    EXPECT_EQ(a.flightStep, a.flightSteps);
    RemoveAPair();
    int ticks = 0;
    // The 1000-tick cap keeps a flight that never ends from hanging the test.
    while (a.flightPending() && ticks < 1000) {
      a.FlightStep(view().painter(), true, view().presenter());
      ++ticks;
    }
    // One picture per step, then the clean board.
    EXPECT_EQ(ticks, s.steps + 1);
    EXPECT_EQ(Screen(), Board());
  }
  Trigger("AniClassic");
  EXPECT_EQ(core().animationType, AnimationType::Classic);
}

TEST_F(CommandsTest, SwitchingAnAnimationOffLeavesTheCleanBoard) {
  settings.push_back("AnimatePause=1");
  settings.push_back("Winnable=1");
  Start();
  ASSERT_EQ(core().mode, Mode::Welcome);
  WatchFrames();
  // One title step puts letters on the screen, and the frame catches them.
  view().animations().TitleStep(view().painter(), core().geo, view().presenter());
  ASSERT_NE(frame, Board()) << "the title letters are on the screen";
  Trigger("AnimatePause");
  EXPECT_FALSE(core().options[Opt::AnimatePause]);
  EXPECT_FALSE(window->action("AnimatePause")->isChecked());
  EXPECT_EQ(Screen(), Board()) << "a letter stayed on the screen";

  Trigger("RandomSolitaireGame1");
  RemoveAPair();
  // Three steps leave the pair in mid-flight.
  for (int i = 0; i < 3; ++i) view().animations().FlightStep(view().painter(), true, view().presenter());
  ASSERT_NE(frame, Board()) << "the pair is flying";
  Trigger("AnimateTiles");
  EXPECT_FALSE(core().options[Opt::AnimateTiles]);
  EXPECT_FALSE(window->action("AnimateTiles")->isChecked());
  EXPECT_EQ(Screen(), Board()) << "the flight was not wiped";
  Trigger("AnimateTiles");
  EXPECT_TRUE(core().options[Opt::AnimateTiles]);
}

TEST_F(CommandsTest, AnAnimatedDealShowsEachTileAsItIsPlaced) {
  Start();
  int shown = 0;
  const auto show = view().changed;
  // Every change shown is counted, while the original callback still draws.
  view().changed = [&](const Rect& r, bool now) {
    ++shown;
    show(r, now);
  };
  Trigger("RandomSolitaireGame1");
  EXPECT_LT(shown, 20) << "a plain deal is shown at once";

  Trigger("Animate");
  ASSERT_TRUE(core().options[Opt::Animate]);
  // The Winnable toggle at the end of the first pass makes the second pass deal with the other
  // setting.
  for (const char* winnable : {"off", "on"}) {
    SCOPED_TRACE(winnable);
    shown = 0;
    Trigger("RandomSolitaireGame1");
    EXPECT_EQ(core().board.tilesLeft, 144);
    // The tiles come one by one on a timer while the window stays live.
    EXPECT_TRUE(view().stepsPlaying());
    EXPECT_LT(shown, 20);
    EXPECT_TRUE(Until([this] { return !view().stepsPlaying(); }));
    // There must be at least one change per tile, 144 in all.
    EXPECT_GE(shown, 144);
    EXPECT_EQ(Screen(), Board());
    Trigger("Winnable");
  }
  // A specific game is dealt at once.
  shown = 0;
  Trigger("NewSpecificGame1");
  EXPECT_EQ(core().mode, Mode::Solitaire);
  EXPECT_LT(shown, 20);
}

TEST_F(CommandsTest, InputDuringAnAnimatedDealShowsTheWholeBoardFirst) {
  settings.push_back("Animate=1");
  Start();
  // Mid-deal, a click on the board, a command and a key each see the
  // dealt board at once and then act on it.
  const std::vector<std::pair<const char*, std::function<void()>>> inputs = {
      {"click", [this] { window->boardReleased(1, 1, Qt::LeftButton); }},
      {"command", [this] { Trigger("ShowTime"); }},
      {"key", [this] { QTest::keyClick(window.get(), Qt::Key_Shift); }},
  };
  for (const auto& [name, input] : inputs) {
    SCOPED_TRACE(name);
    Trigger("RandomSolitaireGame1");
    ASSERT_EQ(core().board.tilesLeft, 144);
    // Pumping events lets the deal timer place a few tiles, but not all 144.
    Pump(30);
    ASSERT_TRUE(view().stepsPlaying()) << "the deal was over too soon to be interrupted";
    EXPECT_NE(Screen(), Board());
    input();
    EXPECT_FALSE(view().stepsPlaying());
    EXPECT_EQ(Screen(), Board());
    // The click has to finish the deal without removing a tile.
    EXPECT_EQ(core().board.tilesLeft, 144);
  }
}

TEST_F(CommandsTest, AClicksPassIsShownStepByStepWhileTheGameIsAlreadyPast) {
  settings.push_back("AnimateClicks=1");
  Start();
  Trigger("MahJonggClicks1");
  ASSERT_EQ(core().mode, Mode::Clicks);
  auto* clicks = dynamic_cast<Clicks*>(core().Playing());
  ASSERT_NE(clicks, nullptr);
  // A cell with a neighbour of its kind to its right: a group to remove.
  for (int r = Clicks::kFirstRow; r <= Clicks::kLastRow; ++r)
    for (int c = Clicks::kFirstCol; c < Clicks::kLastCol; ++c) {
      if (clicks->cell(c, r) == 0 || clicks->cell(c, r) != clicks->cell(c + 1, r)) continue;
      const int before = core().board.tilesLeft;
      // Cells count from 1 from the origin. For example, c = 1 gives OriginX() + kCell / 2, the
      // centre of the first cell.
      window->boardReleased(clicks->OriginX() + Clicks::kCell * (c - 1) + Clicks::kCell / 2,
                            clicks->OriginY() + Clicks::kCell * (r - 1) + Clicks::kCell / 2, Qt::LeftButton);
      ASSERT_LT(core().board.tilesLeft, before) << "the group was not taken";
      EXPECT_TRUE(view().stepsPlaying()) << "the passes were not shown in steps";
      EXPECT_TRUE(Until([this] { return !view().stepsPlaying(); }));
      EXPECT_EQ(Screen(), Board());
      // Only the first group is clicked. The FAIL below is reached only if no group was found.
      return;
    }
  FAIL() << "no group on the field";
}

TEST_F(CommandsTest, EveryCommandRowHasAHandlerAndEveryLevelStartsItsGame) {
  Start();
  const ActionRegistry& handlers = window->commandHandlers();
  // All three command tables are covered: the main menu, the popup and the editor menu.
  for (const auto* table : {&CommandTable(), &PopupTable(), &EditorMenuTable()})
    for (const CommandDef& row : *table) {
      // Menus, separators, and the radio rows whose check mark is all they do.
      if (row.act == Act::None) continue;
      EXPECT_TRUE(handlers.handles(row)) << row.name;
    }
  // Each level row starts the game of its level table, from the welcome panel.
  for (Game* game : core().games)
    for (const GameLevel& level : game->levels()) {
      // Rows marked kSameLevel are skipped.
      if (level.boardCode == kSameLevel) continue;
      SCOPED_TRACE(level.command);
      // Stop brings the core back to the welcome panel, so every level starts from the same place.
      core().Stop();
      ASSERT_EQ(core().mode, Mode::Welcome);
      for (const CommandDef& row : CommandTable())
        if (row.name == level.command) window->runCommand(row, window->action(level.command));
      EXPECT_EQ(core().mode, game->mode());
      EXPECT_EQ(core().current, game);
    }
}

TEST_F(CommandsTest, RedrawKeepsTheSelectionOnlyWhereItIsTheGamesState) {
  Start();
  // Memory's face-up tiles are its state; elsewhere a selection is only a mark.
  for (Game* game : core().games)
    for (const GameLevel& level : game->levels()) {
      if (level.boardCode == kSameLevel) continue;
      SCOPED_TRACE(level.command);
      window->action(level.command)->trigger();
      ASSERT_EQ(core().mode, game->mode());
      core().selA = 1;
      core().selB = 2;
      for (const CommandDef& row : PopupTable())
        if (row.act == Act::Redraw) window->runCommand(row, nullptr);
      EXPECT_EQ(core().selA != 0, game->traits().keepsSelection);
      core().selA = core().selB = 0;
      // Only the first real level of each game is checked.
      break;
    }
}

TEST_F(CommandsTest, TheSolidBackgroundTakesTheChosenColourAndKeepsIt) {
  settings.push_back("Gradient=0");
  Start();
  onModal = [](QWidget* w) {
    if (auto* d = qobject_cast<QColorDialog*>(w)) {
      d->setCurrentColor(QColor(10, 200, 30));
      d->accept();
    }
  };
  Trigger("None1");
  EXPECT_TRUE(window->action("None1")->isChecked());
  // The colour is packed red, green, blue from the low byte up: 10 + 200 * 256 + 30 * 65536 =
  // 2017290.
  const int32_t chosen = 10 | (200 << 8) | (30 << 16);
  EXPECT_EQ(core().settings.solidColor, chosen);
  const Picture& back = view().backImage();
  const Color c = back.pixel(back.width() / 2, back.height() / 2);
  // The middle of the back image has to carry the packed colour.
  EXPECT_EQ(c, static_cast<Color>(chosen));
  // Cancelled, the colour stays.
  onModal = nullptr;
  Trigger("None1");
  EXPECT_EQ(core().settings.solidColor, chosen);
  EXPECT_NE(SavedSettings().find("ColorBackground=" + std::to_string(chosen)), std::string::npos);
}

TEST_F(CommandsTest, TheMainFontAndTheTextStylesReachTheCaptions) {
  Start();
  auto* newButton = window->findChild<QToolButton*>("ExplorerButton1");
  auto* exitButton = window->findChild<QToolButton*>("ExitButton");
  ASSERT_TRUE(newButton && exitButton);
  EXPECT_EQ(newButton->palette().color(QPalette::ButtonText), QColor(0, 0, 128));
  EXPECT_EQ(exitButton->palette().color(QPalette::ButtonText), QColor(128, 0, 0));
  EXPECT_TRUE(window->findChild<QLabel*>("TimePanel")->font().bold());

  onModal = [](QWidget* w) {
    if (auto* d = qobject_cast<QFontDialog*>(w)) {
      d->setCurrentFont(QFont("DejaVu Serif", 14));
      d->accept();
    }
  };
  Trigger("SetMainFont");
  EXPECT_EQ(window->font().family(), "DejaVu Serif");
  EXPECT_EQ(newButton->font().family(), "DejaVu Serif");
  EXPECT_EQ(newButton->font().pointSize(), 14);
  // The bold from the caption style survives the font change.
  EXPECT_TRUE(newButton->font().bold());
  EXPECT_EQ(window->findChild<QLabel*>("StatusPanel")->font().family(), "DejaVu Serif");

  // "Cool Window Background" papers the welcome panel with the logo.
  auto* welcome = window->findChild<QWidget*>("Welcome");
  // The welcome panel starts with the logo as its texture. The action turns it off, and the
  // setting is saved as CoolBack=0.
  EXPECT_FALSE(welcome->palette().window().texture().isNull());
  Trigger("CoolBackgr");
  EXPECT_TRUE(welcome->palette().window().texture().isNull());

  const std::string saved = SavedSettings();
  EXPECT_NE(saved.find("FontName=DejaVu Serif"), std::string::npos);
  EXPECT_NE(saved.find("FontSize=14"), std::string::npos);
  EXPECT_NE(saved.find("CoolBack=0"), std::string::npos);
}

TEST_F(CommandsTest, ClickingTheTimeOrMovesFieldShowsOrHidesIt) {
  Start();
  Trigger("RandomSolitaireGame1");
  struct Field {
    const char* caption;
    Opt option;
    const char* item;
  };
  for (const Field& f : {Field{"TimePanel", Opt::ShowTime, "ShowTime"}, Field{"MovesLeftPanel", Opt::Moves, "Moves"}}) {
    SCOPED_TRACE(f.caption);
    auto* caption = window->findChild<QLabel*>(f.caption);
    ASSERT_NE(caption, nullptr);
    const bool before = core().options[f.option];
    // A click on the caption toggles the option and the menu check together, and a second click
    // restores both.
    QTest::mouseClick(caption, Qt::LeftButton);
    EXPECT_EQ(core().options[f.option], !before);
    EXPECT_EQ(window->action(f.item)->isChecked(), !before);
    QTest::mouseClick(caption, Qt::LeftButton);
    EXPECT_EQ(core().options[f.option], before);
  }
}

TEST_F(CommandsTest, ALanguageChangeRepaintsAtOnce) {
  Start();
  Trigger("RandomSolitaireGame1");
  Trigger("Pause1");
  auto* panel = window->findChild<SidePanel*>("HofBox");
  ASSERT_NE(panel, nullptr);
  // The side panel is snapshotted so that the repaint can be detected.
  const QImage before = AsImage(panel->saveHof());
  QAction* french = nullptr;
  for (QAction* a : window->findChildren<QAction*>())
    if (a->objectName().startsWith("LanguageItem") && a->text().toLower() == "french") french = a;
  ASSERT_NE(french, nullptr);
  french->trigger();
  EXPECT_EQ(core().GetMessage("Continue"), "Continuer");
  EXPECT_EQ(core().GetMessage("CONTINUE"), "Continuer") << "keys are found without regard to case";
  EXPECT_NE(AsImage(panel->saveHof()), before) << "the side panel still shows the old language";
  EXPECT_EQ(window->action("Pause1")->text(), "Continuer");
}

TEST_F(CommandsTest, AFailedFirstWriteOfTheLanguageIsReported) {
  // The settings file is a link into a "directory" that is a plain file:
  // every write is refused, even to root, and nothing can be read.
  std::ofstream(dir / "plain") << "x";
  // The link points through a regular file, so the path can neither be opened nor created.
  fs::create_symlink(dir / "plain" / "Tavoru.ini", dir / "Tavoru.ini");
  Start();
  const std::string path = (dir / "Tavoru.ini").string();
  int refused = 0;
  // Only dialogs with exactly this message are counted.
  for (const SeenDialog& d : dialogs) refused += d.text == QString::fromStdString("Unable to write to " + path);
  // Once for the launch count, once for the language.
  EXPECT_EQ(refused, 2);
  // Closed while the boxes are still answered.
  window->close();
  window.reset();
}

TEST_F(CommandsTest, TheMouseOverMarkGoesWithThePointer) {
  settings.push_back("Winnable=1");
  Start();
  Trigger("RandomSolitaireGame1");
  auto hover = [this] {
    // The pointer is moved to the centre of a free tile, and the test checks that it gets marked.
    const QPoint at = FreeTileCentre();
    window->boardMoved(at.x(), at.y());
    return core().hoverTile != 0;
  };
  auto* board = window->findChild<QWidget*>("Game2");
  ASSERT_TRUE(hover());
  QEvent leave(QEvent::Leave);
  // Leaving the board has to clear the mark and leave the clean board on the screen.
  QApplication::sendEvent(board, &leave);
  EXPECT_EQ(core().hoverTile, 0) << "left the board";
  EXPECT_EQ(Screen(), Board());

  RemoveAPair();
  ASSERT_TRUE(hover());
  Trigger("Undo1");
  EXPECT_EQ(core().hoverTile, 0) << "after Back";

  ASSERT_TRUE(hover());
  QAction* other = nullptr;
  for (QAction* a : window->findChildren<QAction*>())
    if (a->objectName().startsWith("TilesetItem") && !a->isChecked()) other = a;
  ASSERT_NE(other, nullptr);
  other->trigger();
  EXPECT_EQ(core().hoverTile, 0) << "after a tileset change";
  EXPECT_TRUE(hover()) << "the next move marks again";
}

TEST_F(CommandsTest, ShortcutsWorkWithoutTheMenuBar) {
  settings.push_back("ShowMenu=0");
  Start();
  window->activateWindow();
  // Key clicks reach the shortcuts only once the window is active, so the test waits for that.
  ASSERT_TRUE(Until([this] { return window->isActiveWindow(); }));
  QMenuBar* bar = window->menuBar();
  ASSERT_FALSE(bar->isVisible());
  QTest::keyClick(window.get(), Qt::Key_F2);
  EXPECT_EQ(core().mode, Mode::Solitaire) << "F2 did not deal";
  QTest::keyClick(window.get(), Qt::Key_E, Qt::ControlModifier);
  EXPECT_TRUE(core().options[Opt::ShowMenu]);
  EXPECT_TRUE(bar->isVisible()) << "Ctrl+E did not bring the menu back";
  QTest::keyClick(window.get(), Qt::Key_F3);
  EXPECT_EQ(core().mode, Mode::Rivers) << "shortcuts with the menu bar shown";

  // Ctrl+Insert switches total immersion on, which hides the menu bar, while F2 still has to deal.
  QTest::keyClick(window.get(), Qt::Key_Insert, Qt::ControlModifier);
  EXPECT_TRUE(core().options[Opt::Total]);
  EXPECT_FALSE(bar->isVisible());
  QTest::keyClick(window.get(), Qt::Key_F2);
  EXPECT_EQ(core().mode, Mode::Solitaire) << "F2 in total immersion";
  QTest::keyClick(window.get(), Qt::Key_Insert, Qt::ControlModifier);
  EXPECT_FALSE(core().options[Opt::Total]);
  EXPECT_TRUE(bar->isVisible()) << "Ctrl+Insert did not bring the menu back";
}

}  // namespace
}  // namespace tavoru::testing
