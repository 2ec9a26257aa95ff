// The side-panel cast: colour-keyed pictures, some of them overlays that the
// program draws over a base picture to change a face.
#include "picture_index.h"

#include <gtest/gtest.h>

using namespace pictures_test;

namespace {

QImage Bitmap(int n) { return Load(QStringLiteral("bitmap%1.bmp").arg(n)); }

QRgb KeyOf(int n) {
  const auto it = Index().find(QStringLiteral("bitmap%1.bmp").arg(n));
  if (it == Index().end() || !it->second.key) return 0x1000000u;  // matches no pixel
  return it->second.key->rgb() & 0xffffffu;
}

double KeyShare(const QImage& img, QRgb key) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += Rgb(img, x, y) == key;
  return n / double(img.width() * img.height());
}

QImage DrawOver(QImage base, const QImage& over, QRgb key) {
  for (int y = 0; y < base.height(); ++y)
    for (int x = 0; x < base.width(); ++x)
      if (Rgb(over, x, y) != key) base.setPixel(x, y, over.pixel(x, y));
  return base;
}

}  // namespace

TEST(Cast, TransparentColoursAreTheOnesTheProgramUses) {
  struct Key { int first, last; QRgb rgb; };
  const Key keys[] = {{14, 25, qRgb(132, 255, 132)}, {30, 31, qRgb(124, 65, 123)}, {32, 32, qRgb(124, 66, 123)},
                      {33, 33, qRgb(124, 65, 123)},  {37, 39, qRgb(125, 64, 124)}};
  for (const Key& k : keys)
    for (int n = k.first; n <= k.last; ++n) {
      SCOPED_TRACE(n);
      EXPECT_EQ(KeyOf(n), k.rgb & 0xffffffu);
      const QImage img = Bitmap(n);
      ASSERT_EQ(img.size(), QSize(92, 166));
      // The corners are background, so the picture really is keyed with it.
      EXPECT_EQ(Rgb(img, 0, 0), KeyOf(n));
      EXPECT_EQ(Rgb(img, 91, 0), KeyOf(n));
    }
}

TEST(Cast, FullPicturesShowACharacterStandingOnTheBottom) {
  for (int n : {14, 17, 20, 23, 30, 31, 32, 33, 37}) {
    SCOPED_TRACE(n);
    const QImage img = Bitmap(n);
    const double share = KeyShare(img, KeyOf(n));
    EXPECT_GT(share, 0.25);
    EXPECT_LT(share, 0.75);
    // The panel draws the picture at its bottom edge: the feet reach it.
    bool onGround = false;
    for (int x = 0; x < 92; ++x) onGround |= Rgb(img, x, 163) != KeyOf(n);
    EXPECT_TRUE(onGround);
  }
}

TEST(Cast, OverlaysChangeOnlyTheFaceAndKeepTheOutline) {
  // {base, overlays drawn over it in turn}
  struct Chain { int base; std::vector<std::vector<int>> steps; };
  const Chain chains[] = {{14, {{15}, {15, 16}}}, {17, {{18}, {18, 19}}}, {20, {{21}, {21, 22}}},
                          {23, {{24}, {24, 25}}}, {37, {{38}, {39}}}};
  for (const Chain& c : chains) {
    const QRgb key = KeyOf(c.base);
    const QImage base = Bitmap(c.base);
    for (const auto& step : c.steps) {
      SCOPED_TRACE(::testing::Message() << c.base << " + " << step.back());
      QImage composed = base;
      for (int n : step) {
        const QImage over = Bitmap(n);
        const double share = KeyShare(over, key);
        EXPECT_GT(share, 0.85) << "an overlay should only hold the changed face";
        EXPECT_LT(share, 0.995) << "an overlay that changes nothing";
        composed = DrawOver(composed, over, key);
      }
      EXPECT_NE(composed, base);
      // Drawing an overlay can only add pixels, so the outline must stay put.
      for (int y = 0; y < 166; ++y)
        for (int x = 0; x < 92; ++x)
          ASSERT_EQ(Rgb(composed, x, y) == key, Rgb(base, x, y) == key) << x << "," << y;
    }
  }
}

TEST(Cast, TheFourCharactersAndTheAlternateSetAreDistinct) {
  const int pictures[] = {14, 17, 20, 23, 30, 31, 32, 33, 37};
  for (int a : pictures)
    for (int b : pictures)
      if (a < b) {
        EXPECT_NE(Bitmap(a), Bitmap(b)) << a << " and " << b;
      }
}
