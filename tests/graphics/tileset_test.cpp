/*
 * Checks how a tileset file becomes the sheet the board is drawn from: ComputeTileSize picks
 * source cell, tile and edge sizes from the file, the board and the options; TilesetCell places
 * each picture number; SourcePicture cuts one picture; ChangeTexture paints every face with its
 * left and bottom side faces, a mask cell and optional shading and labels. The later tests find
 * tileset files on disk and draw from a small tileset with ClickoDraw.
 */
#include "graphics/tileset.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/board.h"
#include "graphics/resample.h"
#include "support.h"

namespace tavoru {
namespace {

// With these options off, faces are copied or stretched unchanged and side faces are flat colours,
// so pixels can be compared exactly.
TilesetOptions Plain() {
  TilesetOptions o;
  o.highQuality = false;
  o.gradientTiles = false;
  o.showRomanized = false;
  return o;
}

TEST(TileSize, FromTheFileTheBoardAndTheOptions) {
  struct Case {
    const char* what;
    int fw, fh, bw, bh;
    bool stretch, keep, dbl;
    int stw, sth, w, h, d;
    bool old;
  };
  // Cells are file size / 9 by / 5 in integer division (369 gives 41, 568 gives 113) and odd tile
  // widths become even. With a kept ratio the height is fitted first: 40 x 60 cells in 680 x 500
  // give height 50 and width 33.3, widened to 34. Every edge here equals the tile width * 0.15
  // rounded, or * 0.2 with double height.
  const Case cases[] = {
      {"old form", 370, 568, 0, 0, false, true, false, 40, 50, 40, 50, 6, true},
      {"one pixel short of the old form", 369, 568, 0, 0, false, true, false, 41, 113, 42, 113, 6, false},
      {"odd cells are widened", 9 * 33, 5 * 40, 0, 0, false, true, false, 33, 40, 34, 40, 5, false},
      {"aspect kept, width trimmed", 360, 300, 680, 500, true, true, false, 40, 60, 34, 50, 5, false},
      {"double height", 360, 300, 680, 500, true, true, true, 40, 60, 34, 50, 7, false},
      {"aspect kept, height trimmed", 360, 250, 680, 1000, true, true, false, 40, 50, 40, 50, 6, false},
      {"wide board", 360, 250, 1700, 600, true, true, false, 40, 50, 48, 60, 7, false},
      {"aspect free", 360, 250, 1920, 1080, true, false, false, 40, 50, 112, 108, 17, false},
      {"tiny board", 360, 250, 16, 16, true, true, false, 40, 50, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    TilesetOptions o;
    o.stretchTileset = c.stretch;
    o.keepRatio = c.keep;
    o.doubleHeight = c.dbl;
    const TileSize s = ComputeTileSize(c.fw, c.fh, c.bw, c.bh, o);
    EXPECT_TRUE(s.valid()) << c.what;
    EXPECT_EQ(s.oldForm, c.old) << c.what;
    EXPECT_EQ(s.sourceTileWidth, c.stw) << c.what;
    EXPECT_EQ(s.sourceTileHeight, c.sth) << c.what;
    EXPECT_EQ(s.tileWidth, c.w) << c.what;
    EXPECT_EQ(s.tileHeight, c.h) << c.what;
    EXPECT_EQ(s.edgeSize, c.d) << c.what;
  }
  // A file 8 pixels wide has cells 0 wide, and one 4 high has cells 0 high; both are invalid,
  // while the tiny board above stays valid with 0-sized tiles.
  EXPECT_FALSE(ComputeTileSize(8, 100, 800, 600, TilesetOptions{}).valid());
  EXPECT_FALSE(ComputeTileSize(100, 4, 800, 600, TilesetOptions{}).valid());
}

TEST(TilesetCell, EveryPictureHasItsOwnCell) {
  // Pictures 1 to 27 fill rows 2, 1 and 0 in turn, 28 to 42 fill the first columns of rows 4 and
  // 3, 43 sits at (7, 4), and numbers outside 1 to 43 fall back to (8, 4).
  const std::pair<int, CellPos> cases[] = {
      {1, {0, 2}},  {9, {8, 2}},  {10, {0, 1}}, {18, {8, 1}}, {19, {0, 0}}, {27, {8, 0}}, {28, {0, 4}},
      {31, {3, 4}}, {32, {0, 3}}, {35, {3, 3}}, {36, {4, 4}}, {38, {6, 4}}, {39, {4, 3}}, {42, {7, 3}},
      {43, {7, 4}}, {0, {8, 4}},  {44, {8, 4}},
  };
  for (const auto& [p, cell] : cases) EXPECT_EQ(TilesetCell(p), cell) << p;
  std::set<std::pair<int, int>> seen;
  for (int p = 1; p <= kTileBack; ++p) seen.insert({TilesetCell(p).column, TilesetCell(p).row});
  EXPECT_EQ(seen.size(), 43u);
  EXPECT_FALSE(seen.count({8, 3}));
  EXPECT_FALSE(seen.count({8, 4}));
}

TEST(SourcePicture, OldFormIsBodyMaskAndFace) {
  Picture file(kOldFormWidth, kOldFormHeight, Rgb(90, 90, 90));
  const Color body = Rgb(240, 230, 200), ink = Rgb(200, 20, 20);
  // The shared tile body lies at (6, 256); cell (0, 2) of the face area starts at (1, 103) and of
  // the mask area at (1, 415), each half a face tall per band.
  file.fillRect(Rect::XYWH(6, 256, 40, 50), body);
  // Craks 1, cell (0, 2): ink on the lower half, transparent above.
  file.fillRect(Rect::XYWH(1, 103, 40, 25), kBlack);
  file.fillRect(Rect::XYWH(1, 128, 40, 25), ink);
  file.fillRect(Rect::XYWH(1, 415, 40, 25), kWhite);
  file.fillRect(Rect::XYWH(1, 440, 40, 25), kBlack);
  const TileSize size = ComputeTileSize(file.width(), file.height(), 0, 0, TilesetOptions{});
  ASSERT_TRUE(size.oldForm);
  const Picture craks = SourcePicture(file, 1, size);
  ASSERT_EQ(craks.width(), 40);
  ASSERT_EQ(craks.height(), 50);
  // Where the mask is white and the face black the body shows; where the mask is black the face
  // ink shows; the back is body everywhere.
  EXPECT_EQ(craks.pixel(10, 10), body);
  EXPECT_EQ(craks.pixel(10, 40), ink);
  const Picture back = SourcePicture(file, kTileBack, size);
  EXPECT_EQ(back.pixel(0, 0), body);
  EXPECT_EQ(back.pixel(39, 49), body);
}

// The side faces of a 26 x 8 tile (D = 4), pixel by pixel: '.' black corner,
// 'E' edge colour, 'B' border colour, ' ' the face (not compared).
TEST(Sheet, SideFacesOfCellZeroPixelByPixel) {
  TilesetOptions o = Plain();
  o.stretchTileset = false;
  o.borderEdgeColor = Rgb(0, 0, 160);
  TilesetSheets s;
  ASSERT_TRUE(ChangeTexture(test::SyntheticTileset(26, 8), 0, 0, o, s));
  ASSERT_EQ(s.tileWidth, 26);
  ASSERT_EQ(s.tileHeight, 8);
  ASSERT_EQ(s.edgeSize, 4);
  const std::string F(26, ' ');
  const std::vector<std::string> expected = {
      "...E" + F,
      "..EB" + F,
      ".EBB" + F,
      "EBBB" + F,
      "EBBB" + F,
      "EBBB" + F,
      "EBBB" + F,
      "EBBB" + F,
      "EBBE" + std::string(25, 'B') + "E",
      "EBBB" + std::string(24, 'B') + "E.",
      "EE" + std::string(26, 'B') + "..",
      std::string(27, 'E') + "...",
  };
  // The drawn cell is (W + D) by (H + D), 30 by 12, with the left face in columns 0 to 3 and the
  // bottom face in rows 8 to 11; each black corner triangle holds (D - 1) * D / 2 = 6 pixels.
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 30; ++x) {
      const char want = expected[y][x];
      if (want == ' ') continue;
      const Color c = want == '.' ? kBlack : want == 'E' ? o.borderEdgeColor : o.borderColor;
      EXPECT_EQ(s.image.pixel(x, y), c) << "(" << x << ", " << y << ") should be " << want;
    }

  // Every other tile cell carries the same side faces; the mask cell is
  // white exactly on the two black corners.
  for (int r = 0; r < kSheetRows; ++r)
    for (int c = 0; c < kSheetColumns; ++c) {
      const Rect cell = s.cell({c, r});
      for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 30; ++x) {
          // Columns left of D = 4 and rows from H = 8 down are the side faces; only those are
          // compared between cells.
          const bool side = x < 4 || y >= 8;
          if (CellPos{c, r} == kMaskCell) {
            const bool corner = expected[y][x] == '.';
            EXPECT_EQ(s.image.pixel(cell.left + x, cell.top + y), corner ? kWhite : kBlack) << x << "," << y;
          } else if (side) {
            EXPECT_EQ(s.image.pixel(cell.left + x, cell.top + y), s.image.pixel(x, y)) << c << "," << r;
          }
        }
    }
}

TEST(Sheet, FacesLandInTheirCellsUnchangedWhenNotScaled) {
  const Picture file = test::SyntheticTileset(40, 50);
  TilesetSheets s;
  std::vector<int> steps;
  // The callback runs once per picture in order from 1 to 43.
  ASSERT_TRUE(ChangeTexture(file, 680, 500, Plain(), s, [&](int p) { steps.push_back(p); }));
  ASSERT_EQ(s.tileWidth, 40);
  ASSERT_EQ(s.tileHeight, 50);
  ASSERT_EQ(s.edgeSize, 6);
  // Each cell is (40 + 6) by (50 + 6), nine across and five down.
  EXPECT_EQ(s.image.width(), 9 * 46);
  EXPECT_EQ(s.image.height(), 5 * 56);
  Picture shaded;
  s.shadedCell(s.cellOfPicture(12), kSelectedShade, shaded);
  EXPECT_EQ(shaded.width(), 46);
  EXPECT_EQ(shaded.height(), 56);
  ASSERT_EQ(steps.size(), 43u);
  EXPECT_EQ(steps.front(), 1);
  EXPECT_EQ(steps.back(), 43);
  const TileSize size = ComputeTileSize(file.width(), file.height(), 680, 500, Plain());
  for (int p = 1; p <= kTileBack; ++p) {
    const Picture source = SourcePicture(file, p, size);
    const Rect cell = s.cellOfPicture(p);
    Picture face(40, 50);
    // The face starts edgeSize pixels right of the cell's left edge, at its top.
    Blit(face, 0, 0, s.image, Rect::XYWH(cell.left + 6, cell.top, 40, 50));
    EXPECT_TRUE(face.samePixels(source)) << p;
  }
  Geometry g;
  s.applyTo(g);
  EXPECT_EQ(g.tileWidth, 40);
  EXPECT_EQ(g.edgeSize, 6);
}

TEST(Sheet, UnscaledOddCellsLeaveTheExtraColumnBlack) {
  TilesetOptions o = Plain();
  o.stretchTileset = false;
  TilesetSheets s;
  ASSERT_TRUE(ChangeTexture(test::SyntheticTileset(33, 40), 0, 0, o, s));
  ASSERT_EQ(s.tileWidth, 34);
  const Rect cell = s.cellOfPicture(5);
  // The 33-pixel source leaves column edgeSize + 33 of the widened 34-pixel face unpainted.
  for (int y = 0; y < 40; ++y) EXPECT_EQ(s.image.pixel(cell.left + s.edgeSize + 33, cell.top + y), kBlack);
}

TEST(Sheet, HighQualityFacesAreLanczos3Stretches) {
  const Picture file = test::SyntheticTileset(64, 80);
  TilesetOptions o = Plain();
  o.highQuality = true;
  TilesetSheets s;
  ASSERT_TRUE(ChangeTexture(file, 1920, 1080, o, s));
  ASSERT_EQ(s.tileWidth, 86);  // 108 / 80 * 64 = 86.4
  ASSERT_EQ(s.tileHeight, 108);
  ASSERT_EQ(s.edgeSize, 13);
  const TileSize size = ComputeTileSize(file.width(), file.height(), 1920, 1080, o);
  for (int p : {1, 27, 43}) {
    Picture expected(86, 108);
    // The expected face is the Lanczos3 stretch of the source picture itself, so the sheet must
    // match it pixel for pixel.
    ASSERT_TRUE(Stretch(SourcePicture(file, p, size), expected, Filter(FilterIndex::Lanczos3)).ok());
    const Rect cell = s.cellOfPicture(p);
    Picture face(86, 108);
    Blit(face, 0, 0, s.image, Rect::XYWH(cell.left + 13, cell.top, 86, 108));
    EXPECT_TRUE(face.samePixels(expected)) << p;
  }
}

// Wherever the mask is white the tile must be black, or OR-ing the tile
// over the masked background would tint it; and wherever the mask is black
// the tile covers the background.  Thin side faces included.
TEST(Sheet, MaskAndTileCornersAgreeAtEverySize) {
  // A width of 4 gives D = 1 and no corner pixels; larger widths and double height give thicker
  // side faces.
  for (bool dbl : {false, true})
    for (int w : {4, 14, 18, 20, 22, 24, 26, 40, 64}) {
      TilesetOptions o = Plain();
      o.stretchTileset = false;
      o.doubleHeight = dbl;
      o.gradientTiles = true;
      TilesetSheets s;
      ASSERT_TRUE(ChangeTexture(test::SyntheticTileset(w, w + 10), 0, 0, o, s));
      const Rect mask = s.cell(kMaskCell);
      int white = 0;
      for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x) {
          const Color m = s.image.pixel(mask.left + x, mask.top + y);
          ASSERT_TRUE(m == kWhite || m == kBlack);
          white += m == kWhite;
          if (m != kWhite) continue;
          for (int p = 1; p <= kTileBack; ++p) {
            const Rect cell = s.cellOfPicture(p);
            EXPECT_EQ(s.image.pixel(cell.left + x, cell.top + y), kBlack)
                << "W " << w << " D " << s.edgeSize << " picture " << p << " at " << x << "," << y;
          }
        }
      // Only the two corner triangles are transparent.
      const int d = s.edgeSize;
      // Two triangles of (D - 1) * D / 2 pixels each: D = 6 gives 15 * 2 = 30 white pixels.
      const int corners = d >= 2 ? (d - 1) * d / 2 * 2 : 0;
      EXPECT_EQ(white, corners) << "W " << w << " D " << d;
      // The key colour never survives.
      for (int y = 0; y < s.image.height(); ++y)
        for (int x = 0; x < s.image.width(); ++x) ASSERT_NE(s.image.pixel(x, y), kKeyColor) << x << "," << y;
    }
}

TEST(Sheet, TopEdgesColourTheSeams) {
  TilesetOptions o = Plain();
  o.stretchTileset = false;
  o.topEdges = true;
  o.borderEdgeColor = Rgb(0, 0, 160);
  TilesetSheets s;
  ASSERT_TRUE(ChangeTexture(test::SyntheticTileset(26, 8), 0, 0, o, s));
  // The seam between face and side faces, column 3 from row 1 and row 8 from column 4, takes the
  // edge colour; inner border pixels such as (2, 5) keep the border colour.
  for (int y = 1; y <= 8; ++y) EXPECT_EQ(s.image.pixel(3, y), o.borderEdgeColor) << y;
  for (int x = 4; x <= 29; ++x) EXPECT_EQ(s.image.pixel(x, 8), o.borderEdgeColor) << x;
  EXPECT_EQ(s.image.pixel(2, 5), o.borderColor);
}

TEST(Sheet, DoubleHeightShowsTheComplementOnTheOuterHalf) {
  for (int w : {26, 40}) {  // D = 5 (thin) and D = 8
    TilesetOptions o = Plain();
    o.stretchTileset = false;
    o.doubleHeight = true;
    TilesetSheets s;
    ASSERT_TRUE(ChangeTexture(test::SyntheticTileset(w, 50), 0, 0, o, s));
    const int d = s.edgeSize, h = s.tileHeight;
    ASSERT_EQ(d, w == 26 ? 5 : 8);
    // The complement of the border colour covers the outer half of each side face; the inner half
    // keeps the border colour.
    const Color c2 = 0xFFFFFF - o.borderColor;
    EXPECT_EQ(s.image.pixel(1, h / 2), c2) << w;
    EXPECT_EQ(s.image.pixel(d - 2, h / 2), o.borderColor) << w;
    EXPECT_EQ(s.image.pixel(w / 2, h + d - 2), c2) << w;
    EXPECT_EQ(s.image.pixel(w / 2, h + 1), o.borderColor) << w;
  }
}

TEST(Sheet, CoolBordersShadeBySineAndDistance) {
  TilesetOptions o = Plain();
  o.gradientTiles = true;
  TilesetSheets s;
  ASSERT_TRUE(ChangeTexture(test::SyntheticTileset(40, 50), 680, 500, o, s));
  ASSERT_EQ(s.edgeSize, 6);
  // Left face, row 20, column 2: f = (20 sin(0.5) + 120 - 40) / 100.
  EXPECT_EQ(s.image.pixel(2, 20), Rgb(185, 133, 125));
  // Bottom face, row H + 2, column 20: f = (20 sin(25 / 7) + 120 - 30) / 100.
  EXPECT_EQ(s.image.pixel(20, 52), Rgb(168, 121, 114));
  // The dark and bright cells scale the shaded pixel.
  Picture dark, bright;
  // A shaded cell is the cell with every pixel scaled; the selected shade darkens and the hinted
  // shade brightens.
  s.shadedCell(s.cell({0, 0}), kSelectedShade, dark);
  s.shadedCell(s.cell({0, 0}), kHintedShade, bright);
  EXPECT_EQ(dark.pixel(2, 20), Rgb(144, 104, 98));
  EXPECT_EQ(bright.pixel(2, 20), Rgb(218, 157, 148));
  // The mask cell is not shaded: black stays black and the white corners stay white.
  s.shadedCell(s.cell(kMaskCell), kHintedShade, bright);
  EXPECT_EQ(bright.pixel(20, 20), kBlack);
  EXPECT_EQ(bright.pixel(0, 0), kWhite);
}

TEST(Sheet, ChangeBordersRedrawsOnlyTheSideFaces) {
  TilesetSheets s;
  ASSERT_TRUE(ChangeTexture(test::SyntheticTileset(40, 50), 680, 500, Plain(), s));
  // The copy keeps the faces so the loop below can prove ChangeBorders leaves columns 6 to 45
  // untouched.
  const TilesetSheets before = s;
  TilesetOptions o = Plain();
  o.borderColor = Rgb(20, 120, 40);
  ChangeBorders(s, o);
  const Rect cell = s.cellOfPicture(12);
  EXPECT_EQ(s.image.pixel(cell.left + 2, cell.top + 20), o.borderColor);
  for (int y = 0; y < 50; ++y)
    for (int x = 6; x < 46; ++x)
      ASSERT_EQ(s.image.pixel(cell.left + x, cell.top + y), before.image.pixel(cell.left + x, cell.top + y));
  Picture dark;
  s.shadedCell(cell, kSelectedShade, dark);
  // Shaded cells are taken from the repainted border, not from the old one.
  EXPECT_EQ(dark.pixel(2, 20), Rgb(16, 94, 31));
}

TEST(Sheet, LabelsOnFacesButNotOnTheBack) {
  // Text rendering must be set up before the labelled sheet is built.
  EnsureTextRendering();
  const Picture file = test::SyntheticTileset(64, 80);
  TilesetSheets plain, labelled;
  TilesetOptions o = Plain();
  ASSERT_TRUE(ChangeTexture(file, 1920, 1080, o, plain));
  o.showRomanized = true;
  ASSERT_TRUE(ChangeTexture(file, 1920, 1080, o, labelled));
  const int w = plain.tileWidth, h = plain.tileHeight, d = plain.edgeSize;
  auto changed = [&](int p, Rect* box) {
    const Rect cell = plain.cellOfPicture(p);
    // The box starts inverted (left w, top h, right and bottom 0), so the first changed pixel sets
    // it and the box grows to cover every changed pixel.
    int n = 0;
    *box = {w, h, 0, 0};
    for (int y = 0; y < h + d; ++y)
      for (int x = 0; x < w + d; ++x)
        if (plain.image.pixel(cell.left + x, cell.top + y) != labelled.image.pixel(cell.left + x, cell.top + y)) {
          ++n;
          *box = {std::min(box->left, x), std::min(box->top, y), std::max(box->right, x + 1),
                  std::max(box->bottom, y + 1)};
        }
    return n;
  };
  Rect box;
  EXPECT_EQ(changed(kTileBack, &box), 0);
  // Each label must change more than 5 pixels and stay right of the left face, below the top row,
  // in the upper third and left of two thirds of the face.
  for (int p : {1, 28, 42}) {
    EXPECT_GT(changed(p, &box), 5) << faceLabel(p);
    EXPECT_GE(box.left, d + 1) << faceLabel(p);
    EXPECT_GE(box.top, 1);
    EXPECT_LT(box.bottom, h / 3);
    EXPECT_LT(box.right, d + w * 2 / 3);
  }
}

TEST(Sheet, TooSmallAFileLeavesTheSheetsAlone) {
  TilesetSheets s;
  s.image = test::Noise(5, 5, 1);
  s.tileWidth = 7;
  EXPECT_FALSE(ChangeTexture(Picture(8, 40), 800, 600, TilesetOptions{}, s));
  EXPECT_FALSE(ChangeTexture(Picture(), 800, 600, TilesetOptions{}, s));
  // A failed change leaves the old picture and tile width as they were.
  EXPECT_TRUE(s.image.samePixels(test::Noise(5, 5, 1)));
  EXPECT_EQ(s.tileWidth, 7);
  // A board too small for any tile still gives consistent, empty sheets.
  EXPECT_TRUE(ChangeTexture(test::SyntheticTileset(40, 50), 16, 16, TilesetOptions{}, s));
  EXPECT_TRUE(s.image.empty());
}

TEST(TilesetFiles, MenuItemsFindTheirFilesPreferringBitmaps) {
  test::TempDir dir;
  std::filesystem::create_directories(dir.path() + "Tilesets");
  std::filesystem::create_directories(dir.path() + "Small");
  for (const char* name : {"Tilesets/Ivory.bmp", "Tilesets/Ivory.jpg", "Tilesets/Ebony.jpg", "Small/Kanji.bmp"})
    std::ofstream(dir.path() + name) << "x";
  // With both .bmp and .jpg present the .bmp wins; a name with no file gives an empty path.
  EXPECT_EQ(TilesetPath(dir.path(), "Ivory"), dir.path() + "Tilesets/Ivory.bmp");
  EXPECT_EQ(TilesetPath(dir.path(), "Ebony"), dir.path() + "Tilesets/Ebony.jpg");
  EXPECT_EQ(TilesetPath(dir.path(), "Sorbet"), "");
  EXPECT_EQ(SmallTilesetPath(dir.path(), "Kanji"), dir.path() + "Small/Kanji.bmp");
  EXPECT_EQ(SmallTilesetPath(dir.path(), "Gems"), "");
}

Picture SmallTileset() {
  Picture small(8 * kSmallCell, kSmallCell);
  // Each of the seven tiles is a 38-pixel cell in the side colour with a 32 by 32 face 6 pixels in
  // from the left at the top; the eighth cell, at x 266, is the mask: black with one white corner.
  for (int k = 0; k < 7; ++k) {
    small.fillRect(Rect::XYWH(38 * k, 0, 38, 38), Rgb(30 * k, 100, 200));
    small.fillRect(Rect::XYWH(38 * k + 6, 0, 32, 32), Rgb(30 * k, 200, 100));
    small.setPixel(38 * k, 0, kBlack);  // a corner a tile does not cover
  }
  small.fillRect(Rect::XYWH(266, 0, 38, 38), kBlack);
  small.setPixel(266, 0, kWhite);
  return small;
}

TEST(SmallTiles, ClickoDrawWithAndWithoutBorders) {
  const Picture small = SmallTileset();
  const Color bg = Rgb(9, 9, 9);
  Picture canvas(100, 100, bg);
  // The tile is drawn at x 10, y 20 from cell 3; its corner pixel is white in the mask and black
  // in the tile, so the background stays there.
  ClickoDraw(canvas, small, 10, 3, 20, true);
  EXPECT_EQ(canvas.pixel(10, 20), bg);                   // mask white, tile black
  EXPECT_EQ(canvas.pixel(11, 20), Rgb(90, 100, 200));    // side face
  EXPECT_EQ(canvas.pixel(30, 30), Rgb(90, 200, 100));    // face
  EXPECT_EQ(canvas.pixel(48, 58), bg);                   // just outside the cell

  Picture flat(100, 100, bg);
  // Without borders the 32-pixel face is centred in the cell, 3 pixels in: columns 13 to 44.
  ClickoDraw(flat, small, 10, 2, 20, false);
  EXPECT_EQ(flat.pixel(13, 23), Rgb(60, 200, 100));
  EXPECT_EQ(flat.pixel(44, 54), Rgb(60, 200, 100));
  EXPECT_EQ(flat.pixel(12, 23), bg);
  EXPECT_EQ(flat.pixel(45, 54), bg);
  Picture slider(100, 100, bg);
  // The extra true puts the face at the cell's left edge and 6 pixels down.
  ClickoDraw(slider, small, 10, 2, 20, false, true);
  EXPECT_EQ(slider.pixel(10, 26), Rgb(60, 200, 100));
  EXPECT_EQ(slider.pixel(10, 25), bg);

  Picture untouched(100, 100, bg);
  // Kind 7 is the mask cell and -1 is out of range; neither draws anything.
  ClickoDraw(untouched, small, 10, 7, 20, true);
  ClickoDraw(untouched, small, 10, -1, 20, false);
  EXPECT_TRUE(untouched.samePixels(Picture(100, 100, bg)));

  // SmallFace cuts just the 32 by 32 face of a kind.
  const Picture face = SmallFace(small, 6);
  EXPECT_EQ(face.width(), 32);
  EXPECT_EQ(face.pixel(0, 0), Rgb(180, 200, 100));
  EXPECT_EQ(face.pixel(31, 31), Rgb(180, 200, 100));
}

}  // namespace
}  // namespace tavoru
