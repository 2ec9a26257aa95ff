// Pictures drawn through masks or with black as transparency: the program
// ANDs the mask and ORs the picture, and the 3D view turns pure black into
// see-through, so these rules are what keeps them from smearing the board.
#include "picture_index.h"

#include <gtest/gtest.h>

using namespace pictures_test;

namespace {

// The sum of the three channels runs from 0 to 765. Labels count a pixel as lettering from 300 up,
// and a mini-tile face must exceed 600.
int Brightness(QRgb c) { return qRed(c) + qGreen(c) + qBlue(c); }

}  // namespace

// In each index entry flagged lower-half, the bottom half is the mask. Every mask pixel must be
// pure black or pure white. Wherever the mask is white, the art above it must be black.
TEST(MaskedPictures, MasksAreBlackAndWhiteAndCoverTheArtExactly) {
  int masked = 0;
  for (const auto& [name, entry] : Index()) {
    if (!entry.lowerHalfMask) continue;
    SCOPED_TRACE(name.toStdString());
    ++masked;
    const QImage img = Load(name);
    ASSERT_FALSE(img.isNull());
    // Art row y pairs with mask row y + h. For example, in a 122-row picture, art row 0 pairs with
    // mask row 61.
    const int h = img.height() / 2;
    int black = 0, white = 0, artOutside = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QRgb m = Rgb(img, x, y + h);
        ASSERT_TRUE(m == 0 || m == 0xffffffu) << "grey mask pixel at " << x << "," << y + h;
        if (m == 0) {
          ++black;
        } else {
          ++white;
          if (Rgb(img, x, y) != 0) ++artOutside;
        }
      }
    // Both colours must appear, so an all-black or all-white mask fails.
    EXPECT_GT(black, 0);
    EXPECT_GT(white, 0);
    EXPECT_EQ(artOutside, 0) << "picture pixels outside the mask would be OR-ed onto the board";
  }
  EXPECT_EQ(masked, 3);  // Pause, the title letters, the digits
}

// Each strip is a row of equal cells, with art in the upper half and the mask below. Between 12%
// and 95% of each cell's mask must be black. bitmap51.bmp has 6 cells of 38 by 40, so it is 228
// wide and 80 high.
TEST(MaskedPictures, EveryCellOfTheLetterAndDigitStripsHoldsAGlyph) {
  struct Strip { const char* name; int cells, cellW, cellH; };
  for (const Strip s : {Strip{"bitmap51.bmp", 6, 38, 40}, Strip{"bitmap100.bmp", 10, 18, 22}}) {
    SCOPED_TRACE(s.name);
    const QImage img = Load(QString::fromLatin1(s.name));
    ASSERT_EQ(img.height(), 2 * s.cellH);
    ASSERT_EQ(img.width(), s.cells * s.cellW);
    for (int c = 0; c < s.cells; ++c) {
      int covered = 0;
      for (int y = 0; y < s.cellH; ++y)
        for (int x = c * s.cellW; x < (c + 1) * s.cellW; ++x) covered += Rgb(img, x, y + s.cellH) == 0;
      const double share = covered / double(s.cellW * s.cellH);
      EXPECT_GT(share, 0.12) << "cell " << c;
      EXPECT_LT(share, 0.95) << "cell " << c;
    }
  }
}

// Only rows 61 to 121 of the 156-by-122 picture are counted here; 20% to 80% of them must be
// black.
TEST(MaskedPictures, PauseWordFillsItsUpperHalfOnly) {
  const QImage img = Load(QStringLiteral("bitmap36.bmp"));
  ASSERT_EQ(img.size(), QSize(156, 122));
  int covered = 0;
  for (int y = 61; y < 122; ++y)
    for (int x = 0; x < 156; ++x) covered += Rgb(img, x, y) == 0;
  const double share = covered / (156.0 * 61);
  EXPECT_GT(share, 0.2);
  EXPECT_LT(share, 0.8);
}

// For each label, both corners must be black. Pixels with a brightness of 300 or more must cover
// 8% to 70% of the picture. The order of their summed channels picks the tint; for example, Pink
// needs r > b > g.
TEST(BlackIsTransparent, LabelsAreColouredLetteringOnBlack) {
  // Which way the lettering leans decides whether labels got swapped.
  enum class Tint { Pink, PaleBlue, Green };
  struct Label { const char* name; Tint tint; };
  const Label labels[] = {{"bitmap40.bmp", Tint::Pink}, {"bitmap41.bmp", Tint::PaleBlue},
                          {"bitmap42.bmp", Tint::Pink}, {"bitmap43.bmp", Tint::Green},
                          {"bitmap100.bmp", Tint::PaleBlue}};
  for (const Label& l : labels) {
    SCOPED_TRACE(l.name);
    QImage img = Load(QString::fromLatin1(l.name));
    ASSERT_FALSE(img.isNull());
    // When the index marks the label as masked, only its upper art half is checked, so the mask
    // does not count as lettering.
    if (Index().at(QString::fromLatin1(l.name)).lowerHalfMask) img = img.copy(0, 0, img.width(), img.height() / 2);
    for (QPoint corner : {QPoint(0, 0), QPoint(img.width() - 1, img.height() - 1)})
      EXPECT_EQ(Rgb(img, corner.x(), corner.y()), 0u);
    // Only pixels at or above the brightness threshold add to the sums, so dim pixels do not
    // affect the channel order.
    long r = 0, g = 0, b = 0;
    int lit = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QRgb c = img.pixel(x, y);
        if (Brightness(c) < 300) continue;
        ++lit;
        r += qRed(c); g += qGreen(c); b += qBlue(c);
      }
    const double share = lit / double(img.width() * img.height());
    EXPECT_GT(share, 0.08);
    EXPECT_LT(share, 0.7);
    switch (l.tint) {
      case Tint::Pink: EXPECT_TRUE(r > b && b > g) << r << " " << g << " " << b; break;
      case Tint::PaleBlue: EXPECT_TRUE(b > g && g > r) << r << " " << g << " " << b; break;
      case Tint::Green: EXPECT_TRUE(g > r && g > b) << r << " " << g << " " << b; break;
    }
  }
}

// The two 13-by-15 tiles must match in rows 0 to 11 and differ somewhere in rows 12 to 14.
TEST(BlackIsTransparent, MiniTilesDifferOnlyAtTheLowerEdge) {
  const QImage a = Load(QStringLiteral("minitile1.bmp")), b = Load(QStringLiteral("minitile2.bmp"));
  ASSERT_EQ(a.size(), QSize(13, 15));
  ASSERT_EQ(b.size(), QSize(13, 15));
  bool differ = false;
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 13; ++x) {
      if (y < 12) {
        ASSERT_EQ(a.pixel(x, y), b.pixel(x, y)) << x << "," << y;
      } else {
        differ |= a.pixel(x, y) != b.pixel(x, y);
      }
    }
  EXPECT_TRUE(differ);
  // Transparent corners where the raised block leaves the cell empty...
  EXPECT_EQ(Rgb(a, 0, 0), 0u);
  EXPECT_EQ(Rgb(a, 12, 14), 0u);
  // ... a light face, and a darker edge on the left and below it.
  const QRgb face = a.pixel(8, 5), left = a.pixel(1, 8), below = a.pixel(6, 13);
  EXPECT_GT(Brightness(face), 600);
  for (QRgb edge : {left, below}) {
    EXPECT_NE(edge & 0xffffffu, 0u);
    EXPECT_LT(Brightness(edge), Brightness(face) / 2);
  }
  // No face pixel is pure black, or the chooser would punch holes in it.
  for (int y = 0; y < 12; ++y)
    for (int x = 3; x < 13; ++x) EXPECT_NE(Rgb(a, x, y), 0u) << x << "," << y;
}
