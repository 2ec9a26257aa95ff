// The pointer over the board: which tiles the hover mark moves between,
// what the cursor and the side panel do, and what reaches the screen.
#include "painter_fixture.h"

namespace tavoru::testing {
namespace {

class MouseOverTest : public PainterTest {
 protected:
  // A row of three touching tiles: 5 and 9 are free, 13 between them is not.
  MouseOverTest() {
    Place(5, 10, 5, 1);
    Place(13, 12, 5, 1);
    Place(9, 14, 5, 1);
    core.settings.highlightMode = kHighlightGreen;
    painter.FullRedraw(core);
  }
  // A point on tile t's face, nudged by (dx, dy).
  std::pair<int, int> On(int t, int dx = 0, int dy = 0) const {
    const Pos p = core.board.pos(t);
    return {FaceX(p.x, p.z) + 20 + dx, FaceY(p.y, p.z) + 25 + dy};
  }
  MouseOver Move(std::pair<int, int> at, BoardCursor current = BoardCursor::Normal) {
    return FormMouseMove(core, at.first, at.second, current);
  }
  std::pair<int, int> Nowhere() const { return {5, 5}; }
};

TEST_F(MouseOverTest, MarkFollowsThePointerFromTileToTile) {
  MouseOver m = Move(On(5));
  EXPECT_EQ(m.repaint, std::vector<int>{5});
  EXPECT_EQ(core.hoverTile, 5);
  EXPECT_EQ(core.hoverNow, 5);
  EXPECT_EQ(m.cursor, BoardCursor::Hand);

  m = Move(On(5, 7, -9), BoardCursor::Hand);
  EXPECT_TRUE(m.repaint.empty()) << "moving within one tile repaints nothing";
  EXPECT_EQ(m.cursor, BoardCursor::Unchanged);

  m = Move(On(13));
  EXPECT_EQ(m.repaint, (std::vector<int>{5, 13})) << "the old tile first";
  EXPECT_EQ(core.hoverTile, 13);
  EXPECT_EQ(core.hoverBefore, 5);

  m = Move(Nowhere());
  EXPECT_EQ(m.repaint, std::vector<int>{13});
  EXPECT_EQ(core.hoverTile, 0);
  EXPECT_EQ(core.hoverNow, 0);
  EXPECT_EQ(core.hoverBefore, 0);
  EXPECT_EQ(m.cursor, BoardCursor::Normal);

  m = Move(Nowhere());
  EXPECT_TRUE(m.repaint.empty());
}

TEST_F(MouseOverTest, HighlightNoneNeverMarks) {
  for (Mode mode : {Mode::Solitaire, Mode::Rivers, Mode::Memory}) {
    core.mode = mode;
    core.settings.highlightMode = kHighlightNone;
    for (const auto& at : {On(5), On(13), Nowhere(), On(9)}) {
      const MouseOver m = Move(at);
      EXPECT_TRUE(m.repaint.empty());
      EXPECT_EQ(core.hoverTile, 0);
    }
  }
}

TEST_F(MouseOverTest, OnlyPossibleMovesMarksFreeTilesOnly) {
  core.options.set(Opt::OnlyPossibleMoves, true);
  Move(On(5));
  EXPECT_EQ(core.hoverTile, 5);
  const MouseOver m = Move(On(13));
  EXPECT_EQ(m.repaint, std::vector<int>{5});
  EXPECT_EQ(core.hoverTile, 0);
  // In Memory every tile can be turned.
  core.mode = Mode::Memory;
  Move(On(13));
  EXPECT_EQ(core.hoverTile, 13);
}

TEST_F(MouseOverTest, ModesWithoutABoardIgnoreThePointer) {
  core.hoverTile = 0;
  for (Mode mode : {Mode::None, Mode::Slider, Mode::Hashira, Mode::Paused, Mode::FocusLost, Mode::GameOver}) {
    core.mode = mode;
    const MouseOver m = Move(On(5));
    EXPECT_EQ(m.cursor, BoardCursor::Unchanged);
    EXPECT_TRUE(m.repaint.empty());
    EXPECT_EQ(core.hoverTile, 0);
  }
  core.mode = Mode::Welcome;
  EXPECT_EQ(Move(On(5)).cursor, BoardCursor::Normal);
  EXPECT_EQ(core.hoverTile, 0);
}

TEST_F(MouseOverTest, CursorDependsOnCoolMouse) {
  core.options.set(Opt::CoolMouse, false);
  EXPECT_EQ(Move(On(5)).cursor, BoardCursor::Unchanged);
  EXPECT_EQ(Move(Nowhere()).cursor, BoardCursor::Unchanged);

  core.options.set(Opt::CoolMouse, true);
  core.mode = Mode::Clicks;
  // Over a tile of the field the hand, over an empty cell the arrow.
  games.clicks.setCell(5, 4, 3);
  const int x = games.clicks.OriginX() + 4 * Clicks::kCell + 10, y = games.clicks.OriginY() + 3 * Clicks::kCell + 10;
  EXPECT_EQ(FormMouseMove(core, x, y, BoardCursor::Normal).cursor, BoardCursor::Hand);
  EXPECT_EQ(FormMouseMove(core, x + Clicks::kCell, y, BoardCursor::Hand).cursor, BoardCursor::Normal);
}

TEST_F(MouseOverTest, EditorMovesItsGhostInsideTheGrid) {
  core.mode = Mode::Editor;
  const int bl = core.geo.boardLeft, bt = core.geo.boardTop;
  MouseOver m = FormMouseMove(core, bl + 30, bt + 40, BoardCursor::Normal);
  EXPECT_TRUE(m.moveEditorGhost);
  EXPECT_EQ(m.ghostX, 30);
  EXPECT_EQ(m.ghostY, 40);
  for (const auto& [x, y] : {std::pair{bl - 1, bt + 5}, std::pair{bl + 35 * 20, bt + 5}, std::pair{bl + 5, bt + 21 * 25}}) {
    m = FormMouseMove(core, x, y, BoardCursor::Normal);
    EXPECT_FALSE(m.moveEditorGhost) << x << "," << y;
    EXPECT_TRUE(m.repaint.empty());
  }
}

TEST_F(MouseOverTest, SidePanelShowsTheTileUnderThePointer) {
  core.options.set(Opt::ShowCurrentTile, true);
  core.options.set(Opt::ShowHallFame, true);
  core.options.set(Opt::Total, false);
  MouseOver m = Move(On(9));
  EXPECT_EQ(m.panel, MouseOver::Panel::Show);
  EXPECT_EQ(m.panelTile, 9);
  // A tile with another straight on top of it is not shown.
  Place(17, 10, 5, 2);
  const auto uncovered = On(5, -23, 28);  // left of and below the tile on top
  ASSERT_EQ(core.board.WhatTileThere(uncovered.first - core.geo.boardLeft, uncovered.second - core.geo.boardTop,
                                     core.geo),
            5);
  m = Move(uncovered);
  EXPECT_EQ(m.panel, MouseOver::Panel::Clear);
  EXPECT_EQ(Move(Nowhere()).panel, MouseOver::Panel::Clear);
  core.options.set(Opt::Total, true);
  EXPECT_EQ(Move(On(9)).panel, MouseOver::Panel::Unchanged);
}

// Through the window's path: the core's repaint requests reach the painter,
// and the board picture ends as a full repaint would draw it.
TEST_F(MouseOverTest, RepaintsLeaveTheBoardAsAFullRepaintWould) {
  ApplyRepaints(core, Move(On(5)));
  EXPECT_EQ(host.paints, (std::vector<std::pair<int, bool>>{{5, true}}));
  EXPECT_EQ(At(FaceX(10, 1), FaceY(5, 1) + 25), Rgb(0, 128, 0));
  ApplyRepaints(core, Move(On(13)));
  EXPECT_EQ(host.paints, (std::vector<std::pair<int, bool>>{{5, true}, {5, true}, {13, true}}));
  EXPECT_EQ(At(FaceX(10, 1), FaceY(5, 1) + 25), FaceOf(5));
  EXPECT_TRUE(painter.boardImage().samePixels(FullPicture()));
}

}  // namespace
}  // namespace tavoru::testing
