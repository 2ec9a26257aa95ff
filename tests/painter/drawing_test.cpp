// Where tiles land, how a tile meets the one in front of it, which mode draws
// what, and which tiles a partial repaint touches.
#include "painter_fixture.h"

namespace tavoru::testing {
namespace {

TEST_F(PainterTest, TileLandsWhereTheGeometryPutsItAndIsHitThere) {
  struct Case {
    int W, H, D;
    int x, y, z;
  };
  // The hit box starts 6 pixels left of the face whatever the edge is.
  for (const Case c : {Case{40, 50, 6, 1, 1, 1}, Case{40, 50, 6, 17, 9, 3}, Case{60, 76, 9, 33, 19, 5},
                       Case{60, 76, 9, 2, 1, 2}}) {
    SCOPED_TRACE(::testing::Message() << c.W << "x" << c.H << "x" << c.D << " at " << c.x << "," << c.y << "," << c.z);
    core.board.clearGrid();
    core.board.clearPositions();
    Setup(c.W, c.H, c.D, 1400, 900);
    Place(5, c.x, c.y, c.z);
    painter.FullRedraw(core);
    const int X = FaceX(c.x, c.z), Y = FaceY(c.y, c.z);
    EXPECT_EQ(At(X, Y), FaceOf(5));
    EXPECT_EQ(At(X + c.W - 1, Y + c.H - 1), FaceOf(5));
    EXPECT_EQ(At(X - 1, Y + c.H / 2), kLeftSide);
    EXPECT_EQ(At(X + c.W / 2, Y + c.H), kBottomSide);
    EXPECT_EQ(At(X + c.W, Y + c.H / 2), Back(X + c.W, Y + c.H / 2));
    EXPECT_EQ(At(X + c.W / 2, Y + c.H + c.D), Back(X + c.W / 2, Y + c.H + c.D));

    const Geometry& g = core.geo;
    const int left = X - g.boardLeft - 6, top = Y - g.boardTop;
    EXPECT_EQ(core.board.WhatTileThere(left, top, g), 5);
    EXPECT_EQ(core.board.WhatTileThere(left + c.W + c.D - 1, top + c.H + c.D - 1, g), 5);
    EXPECT_EQ(core.board.WhatTileThere(left - 1, top, g), 0);
    EXPECT_EQ(core.board.WhatTileThere(left, top - 1, g), 0);
    EXPECT_EQ(core.board.WhatTileThere(left + c.W + c.D, top, g), 0);
    EXPECT_EQ(core.board.WhatTileThere(left, top + c.H + c.D, g), 0);
  }
}

// A tile whose front neighbour (+1 column, +2 rows, same layer) is already
// drawn keeps only the left part of its bottom side face, ending in a
// slanted corner; without that neighbour the whole side face shows.
TEST_F(PainterTest, BottomSideFaceStopsWhereTheTileInFrontBegins) {
  const int W = 40, H = 50, D = 6;
  Place(1, 10, 5, 1);
  const int X = FaceX(10, 1), Y = FaceY(5, 1);
  painter.FullRedraw(core);
  EXPECT_EQ(At(X + W - 2, Y + H + 1), kBottomSide);
  EXPECT_EQ(At(X + W / 2 + 2, Y + H + 1), kBottomSide);

  Place(9, 11, 7, 1);
  painter.FullRedraw(core);
  EXPECT_EQ(At(X, Y + H + 1), kBottomSide);            // left part, copied
  EXPECT_EQ(At(X + W / 2 + 2, Y + H + 1), FaceOf(9));  // the front tile's face
  EXPECT_EQ(At(X + W - 2, Y + H + 1), FaceOf(9));
  // The corner: the front tile's left side face below the slant, the back
  // tile's bottom face above it.
  EXPECT_EQ(At(X + W / 2 - 1, Y + H + D - 1), kLeftSide);
  EXPECT_EQ(At(X + W / 2 - D, Y + H), kBottomSide);
  // The front tile itself is whole.
  EXPECT_EQ(At(X + W / 2 + W - 1, Y + H), FaceOf(9));

  // Drawn whole, the tile behind would paint its side face over the front
  // tile's top rows: the pixels above show that it did not.
}

TEST_F(PainterTest, ModesChooseWhatIsDrawn) {
  Place(5, 10, 5, 1);
  Place(9, 20, 5, 1);
  core.board.setCell(14, 9, 1, kPlaceholder);
  const int X5 = FaceX(10, 1) + 5, Y5 = FaceY(5, 1) + 5, X9 = FaceX(20, 1) + 5;
  const int Xp = FaceX(14, 1) + 5, Yp = FaceY(9, 1) + 5;
  struct Case {
    Mode mode;
    Color tile5, tile9;
  };
  const Color back = FaceColor(TilesetCell(kTileBack)), plain = FaceColor({0, 0});
  const Color dark9 = Scaled(FaceOf(9), 0.78);
  const Case cases[] = {
      {Mode::Solitaire, FaceOf(5), dark9},
      {Mode::TwoPlayer, FaceOf(5), dark9},
      {Mode::Rivers, FaceOf(5), dark9},
      {Mode::Memory, back, FaceOf(9)},  // tile 9 is face up, and not darkened
      {Mode::Editor, plain, plain},
      {Mode::Welcome, Back(X5, Y5), Back(X9, Y5)},
      {Mode::Paused, Back(X5, Y5), Back(X9, Y5)},
      {Mode::GameOver, Back(X5, Y5), Back(X9, Y5)},
      {Mode::Hashira, Back(X5, Y5), Back(X9, Y5)},
  };
  core.selA = 9;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    core.mode = c.mode;
    painter.FullRedraw(core);
    EXPECT_EQ(At(X5, Y5), c.tile5);
    EXPECT_EQ(At(X9, Y5), c.tile9);
    EXPECT_EQ(At(Xp, Yp), Back(Xp, Yp)) << "a placeholder is never drawn";
  }
}

TEST_F(PainterTest, EditorGhostIsDrawnOnAnEmptyCellAndCutsTheTileBehind) {
  core.mode = Mode::Editor;
  core.editorCursor = Pos{7, 9, 0};  // anchor (8, 10, 1), empty
  painter.FullRedraw(core);
  const int X = FaceX(8, 1), Y = FaceY(10, 1);
  EXPECT_EQ(At(X + 3, Y + 3), FaceColor({0, 0}));
  EXPECT_EQ(At(X - 2, Y + 10), kLeftSide);

  // The tile half a column left and a row up has the ghost in front of it:
  // its bottom side face stops where the ghost begins.
  Place(3, 7, 8, 1);
  painter.FullRedraw(core);
  EXPECT_EQ(At(X + 40 / 2 - 2, Y + 1), FaceColor({0, 0}));
  EXPECT_EQ(At(X - 40 / 2 + 1, Y + 1), kBottomSide);

  // Outside the editor the cursor means nothing.
  core.mode = Mode::Solitaire;
  painter.FullRedraw(core);
  EXPECT_EQ(At(X + 3, Y + 20), Back(X + 3, Y + 20));
  EXPECT_EQ(At(X + 40 / 2 - 2, Y + 1), kBottomSide);
}

TEST_F(PainterTest, FocusLostAndSliderLeaveTheBoardPictureAlone) {
  Place(5, 10, 5, 1);
  painter.FullRedraw(core);
  const Picture before = painter.boardImage();
  core.board.take(5);
  for (Mode m : {Mode::FocusLost, Mode::Slider}) {
    core.mode = m;
    EXPECT_TRUE(painter.FullRedraw(core).empty());
    EXPECT_TRUE(painter.boardImage().samePixels(before));
  }
}

TEST_F(PainterTest, ClicksModeHandsTheRegionToTheField) {
  core.mode = Mode::Clicks;
  // A white small tileset: each tile of the field shows as white.
  const Picture small(8 * 38, 38, kWhite);
  painter.smallTileset = &small;
  games.clicks.setCell(5, 4, 3);
  int x = 0, y = 0;
  games.clicks.RedrawClicks([&](int cx, int cy, int) { x = cx, y = cy; });
  painter.FullRedraw(core);
  EXPECT_EQ(At(x + 20, y + 20), kWhite);
  EXPECT_EQ(At(x - 20, y + 20), Back(x - 20, y + 20));
  // A region is drawn with its own origin, pixel for pixel as the whole.
  const Picture whole = painter.boardImage();
  painter.dirtyRect = DirtyRect::FromRegion(Rect::XYWH(x - 5, y - 5, 30, 30));
  painter.Redraw(core);
  EXPECT_TRUE(painter.boardImage().samePixels(whole));
}

// ShowIt skips a tile whose box misses the repaint region, and draws one
// that reaches it by a single pixel.
TEST_F(PainterTest, CullingKeepsExactlyTheTilesThatTouchTheRegion) {
  Place(5, 10, 5, 2);
  const int X = FaceX(10, 2), Y = FaceY(5, 2), W = 40, H = 50, D = 6;
  const Rect box{X - D, Y, X + W, Y + H + D};
  struct Case {
    Rect region;
    bool drawn;
  };
  const Case cases[] = {
      {Rect{box.right, box.top, box.right + 20, box.bottom}, false},  // right of it
      {Rect{box.right - 1, box.top, box.right + 20, box.bottom}, true},
      {Rect{box.left - 20, box.top, box.left, box.bottom}, false},    // left of it
      {Rect{box.left - 20, box.top, box.left + 1, box.bottom}, true},
      {Rect{box.left, box.bottom, box.right, box.bottom + 20}, false},  // below
      {Rect{box.left, box.bottom - 1, box.right, box.bottom + 20}, true},
      {Rect{box.left, box.top - 20, box.right, box.top}, false},        // above
      {Rect{box.left, box.top - 20, box.right, box.top + 1}, true},
  };
  for (const Case& c : cases) {
    BoardPainter p;
    p.setSize(704, 468);
    p.sheets() = painter.sheets();
    p.dirtyRect = DirtyRect::FromRegion(c.region);
    p.ShowIt(core, 9, 4, 1, 5);
    const bool drawn = p.workImage().pixel(X + 1, Y + 1) == FaceOf(5);
    EXPECT_EQ(drawn, c.drawn) << c.region.left << "," << c.region.top << "-" << c.region.right << "," << c.region.bottom;
  }
}

// A partial repaint renews its region only, and inside it gives exactly
// the pixels a full repaint gives; at large tile sizes too, where the
// neighbourhood the program always used is too small for a tile.
TEST_F(PainterTest, TileRepaintsMatchAFullRepaintAndStayInTheirRegion) {
  struct Size {
    int W, H, D, bw, bh;
  };
  for (const Size s : {Size{40, 50, 6, 704, 468}, Size{112, 140, 17, 1920, 1400}, Size{80, 100, 16, 1400, 1000}}) {
    SCOPED_TRACE(s.W);
    core.board.clearGrid();
    core.board.clearPositions();
    Setup(s.W, s.H, s.D, s.bw, s.bh);
    core.options.set(Opt::Shadows, true);
    // A small pyramid: the removed top tile shadows the tiles below it.
    int n = 1;
    for (int x = 8; x <= 14; x += 2)
      for (int y = 4; y <= 10; y += 2) Place(n++, x, y, 1);
    Place(n++, 10, 6, 2);
    Place(n++, 12, 6, 2);
    Place(n++, 10, 8, 2);
    const int top = n;
    Place(top, 11, 7, 3);
    painter.FullRedraw(core);

    // Drawn later, a changed background tells what the repaint renewed.
    painter.backImage() = PatternBackground(s.bw, s.bh, 77);
    const Picture before = painter.boardImage();
    core.board.take(top);  // the core clears the anchor before asking
    const Rect region = painter.RedrawTile(core, top);
    ASSERT_FALSE(region.empty());
    EXPECT_LT(region.width() * region.height(), s.bw * s.bh / 4);
    // The place the tile left, with the shadow it cast, is renewed.
    const int X = FaceX(11, 3), Y = FaceY(7, 3);
    EXPECT_LE(region.left, X - s.D);
    EXPECT_LE(region.top, Y);
    EXPECT_GE(region.right, X + s.W + s.H / 4 - s.D + 1);
    EXPECT_GE(region.bottom, Y + s.H + s.D + s.H / 4 + 1);
    const Picture full = FullPicture();
    for (int y = 0; y < s.bh; ++y)
      for (int x = 0; x < s.bw; ++x) {
        const bool inside = x >= region.left && x < region.right && y >= region.top && y < region.bottom;
        const Color want = inside ? full.pixel(x, y) : before.pixel(x, y);
        if (painter.boardImage().pixel(x, y) != want) {
          ADD_FAILURE() << "pixel " << x << "," << y << (inside ? " inside" : " outside") << " the region";
          return;
        }
      }

    // Wherever the tile was, nothing of it is left once repainted after
    // the background went back.
    painter.backImage() = PatternBackground(s.bw, s.bh);
    painter.FullRedraw(core);
    core.selA = 1;
    painter.HLRedrawTile(core, 1);
    EXPECT_TRUE(painter.boardImage().samePixels(FullPicture()));
    core.selA = 0;
  }
}

}  // namespace
}  // namespace tavoru::testing
