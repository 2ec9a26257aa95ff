// The shadows the next layer up casts: which pieces fall for which
// neighbours, and the pixels they darken.
#include <initializer_list>

#include "painter_fixture.h"

namespace tavoru::testing {
namespace {

struct Offset {
  int dx, dy;
};

ShadowPieces Pieces(std::initializer_list<int> ks) {
  ShadowPieces s = 0;
  for (int k : ks) s = static_cast<ShadowPieces>(s | (1u << k));
  return s;
}

TEST(ProcessShadows, PiecesForNeighbourConfigurations) {
  struct Case {
    const char* what;
    int x;  // anchor column of the tile (row 8, layer 1)
    std::vector<Offset> above;
    ShadowPieces want;
  };
  const Case cases[] = {
      {"nothing above", 10, {}, 0},
      {"up-right", 10, {{1, -2}}, Pieces({0, 1})},
      {"straight up", 10, {{0, -2}}, Pieces({0, 1, 2, 3, 4})},
      {"up, half left", 10, {{-1, -2}}, Pieces({1, 2, 3, 4, 5})},
      {"up-left", 10, {{-2, -2}}, Pieces({4, 5})},
      {"up-left in column 1", 1, {{-2, -2}}, 0},
      {"half up, half right", 10, {{1, -1}}, Pieces({11, 12})},
      {"half up", 10, {{0, -1}}, Pieces({7, 11, 12, 13, 14})},
      {"half up, half left", 10, {{-1, -1}}, Pieces({1, 2, 7, 8, 10, 12, 13, 14})},
      {"half up, half left in column 1", 1, {{-1, -1}}, Pieces({7, 8, 12, 13, 14})},
      {"left, half up", 10, {{-2, -1}}, Pieces({4, 5, 6, 7, 8})},
      {"left, half down", 10, {{-2, 1}}, Pieces({8, 9})},
      {"left", 10, {{-2, 0}}, Pieces({5, 6, 7, 8, 9})},
      {"left in column 1", 1, {{-2, 0}}, 0},
      {"half left, half down", 10, {{-1, 1}}, Pieces({13, 15})},
      {"half left", 10, {{-1, 0}}, Pieces({2, 10, 12, 13, 15})},
      {"half left in column 1", 1, {{-1, 0}}, 0},
      {"up and left", 10, {{0, -2}, {-2, 0}}, Pieces({0, 1, 2, 3, 4, 5, 6, 7, 8, 9})},
      {"right and below cast nothing", 10, {{2, 0}, {0, 2}, {2, 2}, {1, 1}}, 0},
      {"three corners", 10, {{-1, -1}, {-1, 1}, {1, -1}}, Pieces({1, 2, 7, 8, 10, 11, 12, 13, 14, 15})},
      // Hidden by the layer above.
      {"covered", 10, {{0, 0}}, 0},
      {"covered with neighbours", 10, {{0, 0}, {0, -2}}, 0},
      {"both halves across", 10, {{-1, 0}, {1, 0}}, 0},
      {"both halves along", 10, {{0, -1}, {0, 1}}, 0},
      {"four corners", 10, {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}, 0},
  };
  for (const Case& c : cases) {
    Board b;
    b.setCell(c.x, 8, 1, 7);
    for (const Offset& o : c.above) b.setCell(c.x + o.dx, 8 + o.dy, 2, 9);
    // Tiles of the same layer cast nothing.
    b.setCell(c.x, 6, 1, 11);
    b.setCell(c.x - 2, 8, 1, 12);
    EXPECT_EQ(ProcessShadows(b, c.x, 8, 0), c.want) << c.what;
  }
}

class ShadowPixels : public PainterTest {};

// A tile straight above and one row up darkens a band below it, rows 0 to
// s of the lower face, starting at column i in row i: a slanted edge.
TEST_F(ShadowPixels, BandBelowAnUpperTileHasASlantedEdge) {
  const int W = 40, H = 50, s = H / 4;
  Place(5, 10, 8, 1);
  Place(9, 10, 6, 2);
  const int X = FaceX(10, 1), Y = FaceY(8, 1);
  const Color face = FaceOf(5), dark = Darkened(face);

  core.options.set(Opt::Shadows, false);
  painter.FullRedraw(core);
  EXPECT_EQ(At(X + W - 1, Y), face);

  core.options.set(Opt::Shadows, true);
  painter.FullRedraw(core);
  for (int i = 0; i <= s; ++i) {
    EXPECT_EQ(At(X + i, Y + i), dark) << "row " << i;
    EXPECT_EQ(At(X + W - 1, Y + i), dark) << "row " << i;
    if (i > 0) {
      EXPECT_EQ(At(X + i - 1, Y + i), face) << "row " << i;
    }
  }
  EXPECT_EQ(At(X + W - 1, Y + s + 1), face);
  EXPECT_EQ(At(X + W / 2, Y + H - 1), face);
  // The upper tile itself lies in the top layer of this board and is lit.
  EXPECT_EQ(At(FaceX(10, 2) + 2, FaceY(6, 2) + 2), FaceOf(9));
}

TEST_F(ShadowPixels, DarkeningStopsAtBlack) {
  // Face 1 (cell 0, 2) with channels below the darkening.
  TilesetSheets& sheets = painter.sheets();
  const Rect cell = sheets.cellOfPicture(1);
  sheets.image.fillRect(Rect::XYWH(cell.left + 6, cell.top, 40, 50), Rgb(30, 200, 61));
  Place(1, 10, 8, 1);
  Place(9, 10, 6, 2);
  core.options.set(Opt::Shadows, true);
  painter.FullRedraw(core);
  EXPECT_EQ(At(FaceX(10, 1) + 30, FaceY(8, 1) + 2), Rgb(0, 140, 1));
}

// A tile hanging over the left edge of the picture: its shadow is drawn
// from the first column of the picture on, and nothing wraps round to the
// row above.
TEST_F(ShadowPixels, ShadowsClipAtTheEdgesOfThePicture) {
  core.geo.boardLeft = -10;
  Place(5, 1, 8, 1);
  Place(9, 1, 6, 2);
  // And one hanging below the bottom edge.
  Place(13, 20, 19, 1);
  Place(17, 20, 17, 2);
  core.geo.boardTop += 60;
  core.options.set(Opt::Shadows, true);
  const int X = FaceX(1, 1), Y = FaceY(8, 1);
  ASSERT_LT(X, 0);
  ASSERT_GT(FaceY(19, 1) + 50, painter.height());
  painter.FullRedraw(core);
  const int w = painter.width();
  for (int i = 1; i <= 12; ++i) {
    EXPECT_EQ(At(0, Y + i), Darkened(FaceOf(5))) << "row " << i;
    EXPECT_EQ(At(w - 1, Y + i - 1), Back(w - 1, Y + i - 1)) << "row " << i;
  }
}

}  // namespace
}  // namespace tavoru::testing
