/*
 * Tests Picture, a raster of three-byte blue-green-red pixels with rows padded to four bytes,
 * together with the drawing functions that work on it. The tests cover memory layout, resizing
 * with reused memory, copying and moving, and the clipping of fills, blits, stretched blits and
 * lines. They also cover outlines, flood fill, channel scaling, text, conversion to and from
 * QImage, PNG writing and whole-file reading. Most checks read exact pixels back, relying on
 * pixels outside the picture reading as kBlack and writes there doing nothing.
 */
#include "graphics/picture.h"

#include <gtest/gtest.h>

#include <cstring>

#include <QImage>
#include <filesystem>
#include <fstream>

#include "support.h"

namespace tavoru {
namespace {

TEST(Picture, RowsAreBlueGreenRedPaddedToFourBytes) {
  Picture p(5, 2);
  // Five pixels take 15 bytes, rounded up to a stride of 16.
  EXPECT_EQ(p.stride(), 16);
  p.setPixel(1, 1, Rgb(10, 20, 30));
  const uint8_t* r = p.row(1);
  // Pixel 1 starts at byte 3 and stores blue first, so 30, 20, 10 appear in that order.
  EXPECT_EQ(r[3], 30);
  EXPECT_EQ(r[4], 20);
  EXPECT_EQ(r[5], 10);
  // The packed colour is 0x00BBGGRR: 30 = 0x1E, 20 = 0x14, 10 = 0x0A.
  EXPECT_EQ(p.pixel(1, 1), 0x1E140Au);  // 0x00BBGGRR
  // Outside reads black and writes nothing.
  p.setPixel(-1, 0, kWhite);
  p.setPixel(5, 0, kWhite);
  EXPECT_EQ(p.pixel(5, 0), kBlack);
  EXPECT_EQ(p.pixel(-1, -1), kBlack);
}

// A picture reused at the same size keeps its memory: resize must still
// clear it, and the unfilled form must still zero the row padding that
// files are written from.
TEST(Picture, ReusedMemoryIsClearedOrPaddedAsPromised) {
  Picture p(5, 3, kWhite);
  // Every byte is dirtied, padding included, so any byte that is not cleared shows up.
  std::memset(p.bits(), 0xAB, static_cast<size_t>(p.stride()) * p.height());
  // resize at the same size must zero every byte of every row.
  ASSERT_TRUE(p.resize(5, 3));
  for (int y = 0; y < 3; ++y)
    for (int i = 0; i < p.stride(); ++i) ASSERT_EQ(p.row(y)[i], 0) << y << " " << i;
  std::memset(p.bits(), 0xAB, static_cast<size_t>(p.stride()) * p.height());
  // resizeForOverwrite leaves the pixels unspecified but must zero the padding, here byte 15 of
  // each row.
  ASSERT_TRUE(p.resizeForOverwrite(5, 3));
  for (int y = 0; y < 3; ++y) EXPECT_EQ(p.row(y)[15], 0) << "padding of row " << y;
  ASSERT_TRUE(p.resizeForOverwrite(7, 2));
  // 7 * 3 = 21 bytes rounded up to 24; byte 21 of row 1 is its first padding byte.
  EXPECT_EQ(p.stride(), 24);
  EXPECT_EQ(p.row(1)[21], 0);
  // A refused size leaves the picture empty instead of keeping the old one.
  EXPECT_FALSE(p.resizeForOverwrite(40000, 10));
  EXPECT_TRUE(p.empty());
}

// Copies are whole and independent, whatever size the target had; a
// picture moved from is empty, not a size without pixels.  A new picture
// in a colour has its colour everywhere and zero padding.
TEST(Picture, CopiesAndMovesAndNewColouredPictures) {
  Picture a(5, 3, Rgb(1, 2, 3));
  for (int y = 0; y < 3; ++y) {
    EXPECT_EQ(a.row(y)[15], 0) << "padding of row " << y;
    for (int x = 0; x < 5; ++x) ASSERT_EQ(a.pixel(x, y), Rgb(1, 2, 3));
  }
  a.setPixel(4, 2, kWhite);
  // Each loop variable is a fresh copy of an empty, a same-sized or a larger picture, so
  // assignment is checked from each starting size.
  for (Picture target : {Picture(), Picture(5, 3), Picture(9, 9, kWhite)}) {
    target = a;
    EXPECT_TRUE(target.samePixels(a));
    // memcmp over the whole stride also compares the padding bytes.
    EXPECT_EQ(std::memcmp(target.bits(), a.bits(), static_cast<size_t>(a.stride()) * a.height()), 0);
    target.setPixel(0, 0, kWhite);
    EXPECT_EQ(a.pixel(0, 0), Rgb(1, 2, 3)) << "the copy shares the pixels";
  }
  Picture copy(a);
  EXPECT_TRUE(copy.samePixels(a));
  copy = Picture();
  EXPECT_TRUE(copy.empty());
  // copy is assigned from a and then moved from; afterwards it must report empty with width 0.
  Picture moved(std::move(copy = a));
  EXPECT_TRUE(moved.samePixels(a));
  EXPECT_TRUE(copy.empty());
  EXPECT_EQ(copy.width(), 0);
  Picture assigned;
  assigned = std::move(moved);
  EXPECT_TRUE(assigned.samePixels(a));
  EXPECT_EQ(moved.width(), 0);
  EXPECT_EQ(moved.bits(), nullptr);
}

TEST(Picture, RefusesAbsurdSizes) {
  Picture p;
  EXPECT_FALSE(p.resize(-1, 10));
  EXPECT_FALSE(p.resize(40000, 10));
  // 20000 * 20000 passes a per-side check but must fail on the pixel count.
  EXPECT_FALSE(p.resize(20000, 20000));  // 400 million pixels
  EXPECT_TRUE(p.empty());
  // A zero width is accepted yet still gives an empty picture.
  EXPECT_TRUE(p.resize(0, 7));
  EXPECT_TRUE(p.empty());
}

TEST(Picture, FillRectIsClipped) {
  Picture p(4, 3, Rgb(1, 2, 3));
  // Rect fields are left, top, right, bottom with right and bottom exclusive, so this clips to
  // columns 0 to 1 and rows 1 to 2.
  p.fillRect({-5, 1, 2, 99}, Rgb(9, 9, 9));
  EXPECT_EQ(p.pixel(0, 0), Rgb(1, 2, 3));
  EXPECT_EQ(p.pixel(1, 1), Rgb(9, 9, 9));
  EXPECT_EQ(p.pixel(1, 2), Rgb(9, 9, 9));
  EXPECT_EQ(p.pixel(2, 2), Rgb(1, 2, 3));
}

TEST(Blit, CombinesEveryChannelByTheOperation) {
  struct Case {
    RasterOp op;
    Color expected;
  };
  // Each expected colour is the operation applied to the whole packed value, which checks every
  // channel at once; only pixel (1, 1) may change.
  const Color d = 0x00F0CC0F, s = 0x003355AA;
  for (const Case& c : {Case{RasterOp::Copy, s}, Case{RasterOp::And, d & s}, Case{RasterOp::Or, d | s},
                        Case{RasterOp::Xor, d ^ s}}) {
    Picture dst(3, 3, d), src(1, 1, s);
    Blit(dst, 1, 1, src, c.op);
    EXPECT_EQ(dst.pixel(1, 1), c.expected) << static_cast<int>(c.op);
    EXPECT_EQ(dst.pixel(0, 0), d);
    EXPECT_EQ(dst.pixel(2, 2), d);
  }
}

TEST(Blit, ClipsSourceAndDestinationOnEverySide) {
  const Picture src = test::Noise(6, 5, 1);
  struct Case {
    int dx, dy;
    Rect from;
  };
  const Case cases[] = {
      {-2, -1, {0, 0, 6, 5}},      // off the top-left of the target
      {5, 3, {0, 0, 6, 5}},        // off the bottom-right
      {0, 0, {-3, -2, 4, 4}},      // source rectangle starts outside the source
      {1, 1, {2, 1, 100, 100}},    // and ends outside it
      {-1000000, 0, {0, 0, 6, 5}}, // nowhere near
      {2, 2, {4, 4, 2, 2}},        // empty rectangle
  };
  for (const Case& c : cases) {
    Picture dst(7, 6, kWhite);
    Blit(dst, c.dx, c.dy, src, c.from);
    // Every target pixel is either untouched or the matching source pixel.
    for (int y = 0; y < dst.height(); ++y)
      for (int x = 0; x < dst.width(); ++x) {
        // Maps a target pixel back to source coordinates; it is covered only inside both the
        // requested rectangle and the 6 x 5 source. Example: with offset 1, 1 and rectangle from
        // 2, 1, target (5, 1) maps to source (6, 1), past the width, so it stays white.
        const int sx = x - c.dx + c.from.left, sy = y - c.dy + c.from.top;
        const bool covered = sx >= std::max(0, c.from.left) && sy >= std::max(0, c.from.top) &&
                             sx < std::min(6, c.from.right) && sy < std::min(5, c.from.bottom);
        EXPECT_EQ(dst.pixel(x, y), covered ? src.pixel(sx, sy) : kWhite) << x << "," << y;
      }
  }
}

TEST(Blit, OntoItselfWithOverlap) {
  Picture p = test::Noise(8, 8, 3);
  const Picture before = p;
  // The source and destination overlap; the result must match a blit from an unchanged copy,
  // checked against before.
  Blit(p, 2, 1, p, Rect::XYWH(0, 0, 6, 6));
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(p.pixel(x + 2, y + 1), before.pixel(x, y));
}

TEST(StretchBlit, NearestPixelAndClipping) {
  Picture src(2, 2);
  src.setPixel(0, 0, Rgb(255, 0, 0));
  src.setPixel(1, 0, Rgb(0, 255, 0));
  src.setPixel(0, 1, Rgb(0, 0, 255));
  src.setPixel(1, 1, kWhite);
  Picture dst(4, 4);
  // Doubling a 2 x 2 source into 4 x 4 turns each source pixel into a 2 x 2 block.
  StretchBlit(dst, {0, 0, 4, 4}, src);
  EXPECT_EQ(dst.pixel(1, 1), Rgb(255, 0, 0));
  EXPECT_EQ(dst.pixel(2, 1), Rgb(0, 255, 0));
  EXPECT_EQ(dst.pixel(1, 2), Rgb(0, 0, 255));
  EXPECT_EQ(dst.pixel(3, 3), kWhite);
  // Partly outside the target: the visible part keeps its mapping.
  Picture part(4, 4);
  // The 4 x 4 rectangle starts at -2, -2, so only the bottom-right white source pixel lands on
  // target (0, 0) to (1, 1); pixel (2, 2) lies outside it and keeps its initial black.
  StretchBlit(part, {-2, -2, 2, 2}, src);
  EXPECT_EQ(part.pixel(0, 0), kWhite);
  EXPECT_EQ(part.pixel(2, 2), kBlack);
  // Shrinking XOR with white inverts (the "FILLED" picture over a face).
  Picture face = test::Noise(10, 10, 7), filled(40, 50, kWhite);
  const Picture original = face;
  // A 40 x 50 white picture shrunk into 8 x 8 and combined by XOR flips all 24 bits inside the
  // rectangle; pixel (0, 0) is outside and unchanged.
  StretchBlit(face, {1, 1, 9, 9}, filled, RasterOp::Xor);
  EXPECT_EQ(face.pixel(4, 4), original.pixel(4, 4) ^ 0xFFFFFFu);
  EXPECT_EQ(face.pixel(0, 0), original.pixel(0, 0));
}

TEST(FrameRect, ThreePixelPenCentredOnTheOutline) {
  Picture p(12, 12);
  // The outline runs along the last pixels inside the rectangle, and a 3-pixel pen centred there
  // covers columns and rows 2 to 4 and 7 to 9.
  FrameRect(p, {3, 3, 9, 9}, Rgb(255, 0, 0), 3);  // outline at x = 3 and 8, y = 3 and 8
  std::string rows;
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) rows += p.pixel(x, y) ? '#' : '.';
    rows += '\n';
  }
  EXPECT_EQ(rows,
            "............\n"
            "............\n"
            "..########..\n"
            "..########..\n"
            "..########..\n"
            "..###..###..\n"
            "..###..###..\n"
            "..########..\n"
            "..########..\n"
            "..########..\n"
            "............\n"
            "............\n");
}

TEST(Line, EndPointExcluded) {
  struct Case {
    int x0, y0, x1, y1;
    std::vector<std::pair<int, int>> pixels;
  };
  // Cases: horizontal, upward vertical, anti-diagonal, a shallow slope that steps down at x = 2,
  // and a zero-length line that draws nothing.
  const Case cases[] = {
      {1, 1, 4, 1, {{1, 1}, {2, 1}, {3, 1}}},
      {2, 4, 2, 1, {{2, 4}, {2, 3}, {2, 2}}},
      {3, 0, 0, 3, {{3, 0}, {2, 1}, {1, 2}}},
      {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}}},
      {2, 2, 2, 2, {}},
  };
  for (const Case& c : cases) {
    Picture p(6, 6);
    Line(p, c.x0, c.y0, c.x1, c.y1, kWhite);
    std::vector<std::pair<int, int>> set;
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 6; ++x)
        if (p.pixel(x, y)) set.emplace_back(x, y);
    auto expected = c.pixels;
    // Expected pixels are sorted by row, then column, the order in which the scan collects them.
    std::sort(expected.begin(), expected.end(), [](auto a, auto b) { return std::tie(a.second, a.first) < std::tie(b.second, b.first); });
    EXPECT_EQ(set, expected) << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
  }
  Picture p(4, 4);
  Line(p, -50, 2, 50, 2, kWhite);  // clipped, not refused
  EXPECT_EQ(p.pixel(0, 2), kWhite);
  EXPECT_EQ(p.pixel(3, 2), kWhite);
}

TEST(FloodFill, ReplacesTheFourConnectedAreaOnly) {
  // A diagonal line keeps a 4-connected fill out, as on the tile side faces.
  Picture p(6, 6, Rgb(1, 1, 1));
  // With the end point excluded this draws (5, 0) to (0, 5); single diagonal pixels leave no
  // edge-to-edge gap, so a 4-connected fill cannot cross.
  Line(p, 5, 0, -1, 6, kBlack);  // the anti-diagonal x + y = 5
  FloodFill(p, 0, 0, Rgb(200, 0, 0));
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) {
      const Color expected = x + y < 5 ? Rgb(200, 0, 0) : x + y == 5 ? kBlack : Rgb(1, 1, 1);
      EXPECT_EQ(p.pixel(x, y), expected) << x << "," << y;
    }
  // Filling with the colour already there, or outside, changes nothing.
  const Picture before = p;
  // Refilling with the colour already there and filling from a seed outside the picture must both
  // change nothing.
  FloodFill(p, 0, 0, Rgb(200, 0, 0));
  FloodFill(p, 9, 9, kWhite);
  EXPECT_TRUE(p.samePixels(before));
}

TEST(FloodFill, LargeSpiralDoesNotRecurse) {
  Picture p(400, 400, kWhite);
  // Black bars on even columns leave a gap alternately at the bottom or the top row, so the white
  // area is one winding path of about 80,000 pixels, and (399, 399) is reached only at its far
  // end.
  for (int x = 0; x < 400; x += 2) p.fillRect({x, (x / 2) % 2 ? 1 : 0, x + 1, (x / 2) % 2 ? 400 : 399}, kBlack);
  FloodFill(p, 1, 0, Rgb(0, 0, 200));
  EXPECT_EQ(p.pixel(399, 399), Rgb(0, 0, 200));
}

TEST(ScaleChannels, RoundsAndCaps) {
  Picture p(3, 1);
  p.setPixel(0, 0, Rgb(200, 255, 100));
  p.setPixel(1, 0, Rgb(0, 1, 2));
  Picture dark = p, bright = p;
  // 200 * 0.78 = 156, 255 * 0.78 = 198.9 rounds to 199, 100 * 0.78 = 78; brightening caps 255 *
  // 1.18 at 255, and 1.18 and 2.36 round back to 1 and 2.
  ScaleChannels(dark, 0.78);
  ScaleChannels(bright, 1.18);
  EXPECT_EQ(dark.pixel(0, 0), Rgb(156, 199, 78));
  EXPECT_EQ(bright.pixel(0, 0), Rgb(236, 255, 118));
  EXPECT_EQ(bright.pixel(1, 0), Rgb(0, 1, 2));
}

TEST(Text, DrawsOnATransparentBackground) {
  EnsureTextRendering();
  Picture p(60, 20, Rgb(0, 0, 200));
  TextStyle style;
  style.face = "DejaVu Sans";
  style.points = 9;
  style.color = kWhite;
  // Only glyph pixels may change: some must be fully white, more than 30 touched in all with
  // smoothing, and over half left as they were.
  ASSERT_TRUE(DrawText(p, 2, 2, "BAM", style));
  int lit = 0, untouched = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 60; ++x) {
      lit += p.pixel(x, y) == kWhite;
      untouched += p.pixel(x, y) == Rgb(0, 0, 200);
    }
  EXPECT_GT(lit, 5);
  EXPECT_GT(60 * 20 - untouched, 30);
  EXPECT_GT(untouched, 60 * 20 / 2);
  // The text starts at its cell's top-left: nothing above or left of it.
  for (int x = 0; x < 60; ++x) EXPECT_EQ(p.pixel(x, 0), Rgb(0, 0, 200));
  for (int y = 0; y < 20; ++y) EXPECT_EQ(p.pixel(0, y), Rgb(0, 0, 200));
  const auto [w, h] = TextExtent("BAM", style);
  EXPECT_GT(w, 10);
  EXPECT_GT(h, 8);
}

TEST(QImageConversion, RoundTripAndPng) {
  const Picture p = test::Noise(7, 5, 11);
  const QImage image = ToQImage(p);
  ASSERT_EQ(image.width(), 7);
  // QImage pixels are 0xAARRGGBB, so alpha is masked off and the expected value puts red high, the
  // reverse of Picture's 0x00BBGGRR.
  EXPECT_EQ(image.pixel(3, 2) & 0xFFFFFF,
            static_cast<QRgb>((RedOf(p.pixel(3, 2)) << 16) | (GreenOf(p.pixel(3, 2)) << 8) | BlueOf(p.pixel(3, 2))));
  EXPECT_TRUE(FromQImage(image).samePixels(p));

  test::TempDir dir;
  const std::string png = dir.path() + "p.png";
  ASSERT_TRUE(WritePng(p, png).ok());
  EXPECT_TRUE(FromQImage(QImage(QString::fromStdString(png))).samePixels(p));
  // No .part file may be left beside the written PNG.
  EXPECT_FALSE(std::filesystem::exists(png + ".part"));
  const Status failed = WritePng(p, dir.path() + "no/such/dir/p.png");
  EXPECT_FALSE(failed.ok());
  EXPECT_NE(failed.error.find("cannot write"), std::string::npos);
}

TEST(Files, ReadWholeFileRefusesMissingAndOversized) {
  test::TempDir dir;
  std::vector<uint8_t> bytes;
  // A missing file's error must mention that it cannot be opened.
  EXPECT_NE(ReadWholeFile(dir.path() + "none", bytes).error.find("cannot open"), std::string::npos);
  std::ofstream(dir.path() + "big", std::ios::binary) << std::string(1000, 'x');
  // A 1000-byte file over a 999-byte limit is refused and leaves the vector empty; a limit equal
  // to the size is accepted, so the limit is inclusive.
  EXPECT_FALSE(ReadWholeFile(dir.path() + "big", bytes, 999).ok());
  EXPECT_TRUE(bytes.empty());
  EXPECT_TRUE(ReadWholeFile(dir.path() + "big", bytes, 1000).ok());
  EXPECT_EQ(bytes.size(), 1000u);
}

}  // namespace
}  // namespace tavoru
