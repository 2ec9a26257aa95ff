#include <gtest/gtest.h>

#include "graphics/layout_preview.h"
#include "graphics/picture_file.h"

namespace tavoru {
namespace {

// Mini tiles told apart by colour, with a black (transparent) corner.
MiniTiles Coloured() {
  Picture a(13, 15, Rgb(200, 0, 0)), b(13, 15, Rgb(0, 0, 200));
  a.setPixel(0, 0, kBlack);
  b.setPixel(0, 0, kBlack);
  return MiniTiles::From(a, b);
}

TEST(LayoutPreview, TilesSitWhereTheChooserPutsThemAndHideTheirLowerEdge) {
  LayoutMap map;
  map.set(1, 1, 1, 1);   // at (14, 8)
  map.set(2, 3, 1, 1);   // at (19, 20): covers the lower edge of (1, 1, 1)
  map.set(10, 10, 2, 1); // at (14 + 45 + 3, 8 + 54 - 3)
  Picture out;
  const Picture back(kPreviewWidth, kPreviewHeight, kPreviewPurple);
  DrawLayoutPreview(out, back, map, Coloured());
  ASSERT_EQ(out.width(), kPreviewWidth);
  ASSERT_EQ(out.height(), kPreviewHeight);
  EXPECT_EQ(out.pixel(14, 8), kPreviewPurple);        // black is transparent
  EXPECT_EQ(out.pixel(15, 8), Rgb(0, 0, 200));        // second variant
  EXPECT_EQ(out.pixel(30, 30), Rgb(200, 0, 0));       // first variant, drawn before its left neighbour
  EXPECT_EQ(out.pixel(62 + 1, 59), Rgb(200, 0, 0));
  EXPECT_EQ(out.pixel(62 + 13, 59), kPreviewPurple);  // one past its right edge
  EXPECT_EQ(out.pixel(13, 9), kPreviewPurple);
}

TEST(LayoutPreview, BackgroundIsShrunkOrPurple) {
  const Picture purple = PreviewBackground(Picture());
  EXPECT_EQ(purple.width(), kPreviewWidth);
  EXPECT_EQ(purple.pixel(100, 100), kPreviewPurple);
  const Picture green = PreviewBackground(Picture(800, 500, Rgb(0, 160, 0)));
  ASSERT_EQ(green.width(), kPreviewWidth);
  ASSERT_EQ(green.height(), kPreviewHeight);
  EXPECT_EQ(green.pixel(100, 70), Rgb(0, 160, 0));
  // A full layout over the real mini tiles stays inside the picture.
  const std::string dir = std::string(TAVORU_BINARY_DIR) + "/resources/pictures/";
  const PictureResult a = LoadPicture(dir + "minitile1.bmp"), b = LoadPicture(dir + "minitile2.bmp");
  if (!a.ok() || !b.ok()) GTEST_SKIP() << "mini tiles not built: " << a.error;
  LayoutMap full;
  full.cells.fill(1);
  Picture out;
  DrawLayoutPreview(out, green, full, MiniTiles::From(a.picture, b.picture));
  EXPECT_EQ(out.width(), kPreviewWidth);
}

}  // namespace
}  // namespace tavoru
