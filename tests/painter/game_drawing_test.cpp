// A game the painter has never heard of: it draws, marks and follows the
// pointer as the game's drawing traits say, whatever mode the game borrows.
#include "painter_fixture.h"

namespace tavoru::testing {
namespace {

// A game of the test only.  It borrows the Rivers mode (the real Rivers game
// leaves the core for it), and its traits and its own small tiles are the
// test's to set.
class SketchGame final : public Game {
 public:
  explicit SketchGame(Core& core) { core.AddGame(*this); }
  Mode mode() const override { return Mode::Rivers; }
  std::span<const GameLevel> levels() const override { return {}; }
  GameTraits traits() const override { return t; }
  void start(int) override {}
  void dump(std::ostream&) override {}
  // Its own board: the small tiles listed, each at a board-picture pixel.
  void draw2D(Canvas2D& canvas) const override {
    ++drawn;
    for (const auto& [x, y] : smallTiles) canvas.smallTile(x, y, 2);
  }
  bool tileAt2D(int px, int) const override { return px >= 300; }

  GameTraits t;
  std::vector<std::pair<int, int>> smallTiles;
  mutable int drawn = 0;
};

class GameDrawingTest : public PainterTest {
 protected:
  GameDrawingTest() {
    core.RemoveGame(games.rivers);
    core.mode = Mode::Rivers;
    Place(5, 10, 5, 1);
    Place(9, 20, 5, 1);
    core.settings.highlightMode = kHighlightGreen;
  }
  SketchGame game{core};
  const int X5 = FaceX(10, 1) + 5, Y5 = FaceY(5, 1) + 5, X9 = FaceX(20, 1) + 5;
};

TEST_F(GameDrawingTest, GridTilesFaceUpOrDownAsTheTraitsSay) {
  const Color back = FaceColor(TilesetCell(kTileBack));
  core.selA = 9;
  struct Case {
    const char* name;
    bool boardGrid, faceDown;
    Color tile5, tile9;
  } cases[] = {
      {"off the grid", false, false, Back(X5, Y5), Back(X9, Y5)},
      {"on the grid", true, false, FaceOf(5), Scaled(FaceOf(9), 0.78)},
      {"face down: the pick face up, not darkened", true, true, back, FaceOf(9)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game.t.boardGrid = c.boardGrid;
    game.t.faceDown = c.faceDown;
    painter.FullRedraw(core);
    EXPECT_EQ(At(X5, Y5), c.tile5);
    EXPECT_EQ(At(X9, Y5), c.tile9);
  }
}

TEST_F(GameDrawingTest, AGameOffTheGridDrawsItsOwnBoardInEveryRegion) {
  const Picture small(8 * 38, 38, kWhite);
  game.smallTiles = {{100, 100}, {400, 300}};
  // Without a small tileset there is nothing to draw with.
  painter.FullRedraw(core);
  EXPECT_EQ(game.drawn, 0);
  EXPECT_EQ(At(110, 110), Back(110, 110));

  painter.smallTileset = &small;
  painter.FullRedraw(core);
  EXPECT_EQ(game.drawn, 1);
  EXPECT_EQ(At(X5, Y5), Back(X5, Y5)) << "no grid tile under a game's own board";
  EXPECT_EQ(At(120, 120), kWhite);
  EXPECT_EQ(At(420, 320), kWhite);
  EXPECT_EQ(At(90, 90), Back(90, 90));
  // A region repaint draws the game's board at the region's origin.
  const Picture whole = painter.boardImage();
  painter.dirtyRect = DirtyRect::FromRegion(Rect::XYWH(390, 290, 30, 30));
  painter.Redraw(core);
  EXPECT_EQ(game.drawn, 2);
  EXPECT_TRUE(painter.boardImage().samePixels(whole));

  // A game with a box of its own leaves the board picture alone.
  game.t.boardPictureUnused = true;
  EXPECT_TRUE(painter.FullRedraw(core).empty());
  EXPECT_EQ(game.drawn, 2);
}

TEST_F(GameDrawingTest, ThePointerAsTheTraitsSay) {
  core.options.set(Opt::CoolMouse, true);
  const int x = FaceX(10, 1) + 20, y = FaceY(5, 1) + 25;
  // Not followed at all.
  EXPECT_EQ(FormMouseMove(core, x, y, BoardCursor::Normal).cursor, BoardCursor::Unchanged);
  EXPECT_EQ(core.hoverTile, 0);

  // On the grid: the mark and the hand; "None" keeps even the cursor when
  // the game asks for a highlight.
  game.t.followsPointer = game.t.boardGrid = true;
  EXPECT_EQ(FormMouseMove(core, x, y, BoardCursor::Normal).cursor, BoardCursor::Hand);
  EXPECT_EQ(core.hoverTile, 5);
  core.settings.highlightMode = kHighlightNone;
  game.t.pointerNeedsHighlight = true;
  EXPECT_EQ(FormMouseMove(core, 5, 5, BoardCursor::Hand).cursor, BoardCursor::Unchanged);
  core.settings.highlightMode = kHighlightGreen;

  // Off the grid the game says where its tiles are.
  game.t.boardGrid = false;
  EXPECT_EQ(FormMouseMove(core, 310, 10, BoardCursor::Normal).cursor, BoardCursor::Hand);
  EXPECT_EQ(FormMouseMove(core, 290, 10, BoardCursor::Hand).cursor, BoardCursor::Normal);
}

TEST_F(GameDrawingTest, TheThreeDViewShowsTheGamesThatSaySo) {
  EXPECT_FALSE(IAM3D(core));
  game.t.shownIn3D = true;
  EXPECT_TRUE(IAM3D(core));
  for (Mode m : {Mode::Welcome, Mode::Paused}) {
    core.mode = m;
    EXPECT_TRUE(IAM3D(core)) << static_cast<int>(m);
  }
  for (Mode m : {Mode::None, Mode::Editor, Mode::GameOver, Mode::FocusLost}) {
    core.mode = m;
    EXPECT_FALSE(IAM3D(core)) << static_cast<int>(m);
  }
}

}  // namespace
}  // namespace tavoru::testing
