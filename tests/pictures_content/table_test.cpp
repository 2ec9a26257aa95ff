// Every built-in picture the program loads exists with the size it expects,
// in a file form our own readers accept.
#include "picture_index.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace pictures_test;

namespace {

// A zero width or height leaves that dimension unchecked.
struct Expected {
  const char* name;
  int width, height;  // 0: the size is ours to choose
};

// The pictures the program asks for by name, with the sizes it relies on.
const Expected kExpected[] = {
    {"bitmap50.bmp", 0, 0},   {"bitmap1.bmp", 92, 0},    {"bitmap14.bmp", 92, 166},
    {"bitmap15.bmp", 92, 166}, {"bitmap16.bmp", 92, 166}, {"bitmap17.bmp", 92, 166},
    {"bitmap18.bmp", 92, 166}, {"bitmap19.bmp", 92, 166}, {"bitmap20.bmp", 92, 166},
    {"bitmap21.bmp", 92, 166}, {"bitmap22.bmp", 92, 166}, {"bitmap23.bmp", 92, 166},
    {"bitmap24.bmp", 92, 166}, {"bitmap25.bmp", 92, 166}, {"bitmap30.bmp", 92, 166},
    {"bitmap31.bmp", 92, 166}, {"bitmap32.bmp", 92, 166}, {"bitmap33.bmp", 92, 166},
    {"bitmap37.bmp", 92, 166}, {"bitmap38.bmp", 92, 166}, {"bitmap39.bmp", 92, 166},
    {"bitmap28.bmp", 320, 320}, {"bitmap29.bmp", 64, 144}, {"bitmap35.bmp", 0, 0},
    {"FILLED.bmp", 40, 50},    {"bitmap36.bmp", 156, 122}, {"bitmap51.bmp", 228, 80},
    {"bitmap4.bmp", 64, 32},   {"bitmap40.bmp", 64, 16},  {"bitmap41.bmp", 64, 16},
    {"bitmap42.bmp", 128, 32}, {"bitmap43.bmp", 64, 16},  {"bitmap100.bmp", 180, 44},
    {"minitile1.bmp", 13, 15}, {"minitile2.bmp", 13, 15}, {"NUAGES.jpg", 0, 0},
    {"VIOLET.jpg", 0, 0},      {"SCREEN1.jpg", 0, 0},     {"SCREEN2.jpg", 0, 0},
    {"SCREEN3.jpg", 0, 0},     {"SCREEN4.jpg", 0, 0},     {"SCREEN5.jpg", 0, 0},
    {"SCREEN6.jpg", 0, 0},     {"logo.bmp", 0, 0},        {"toolbar.bmp", 0, 0},
    {"HAND.png", 32, 32},      {"HAND2.png", 32, 32},     {"icon256.png", 256, 256},
    {"icon64.png", 64, 64},    {"icon32.png", 32, 32},
};

// This reads four bytes as a little-endian value, starting from the highest byte and shifting
// left. For example, bytes 01 02 00 00 give 0x201, which is 513. The caller must ensure at + 3 is
// inside b.
uint32_t Le32(const QByteArray& b, int at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
  return v;
}

}  // namespace

// Every name the program loads must be in the index. Only non-zero sizes are compared;
// bitmap1.bmp, for example, is checked for width alone.
TEST(PictureTable, EveryPictureTheProgramLoadsIsListedWithItsSize) {
  ASSERT_FALSE(Index().empty()) << "index.txt missing in " << Dir().toStdString();
  for (const Expected& e : kExpected) {
    SCOPED_TRACE(e.name);
    const auto it = Index().find(QString::fromLatin1(e.name));
    ASSERT_NE(it, Index().end());
    if (e.width) {
      EXPECT_EQ(it->second.width, e.width);
    }
    if (e.height) {
      EXPECT_EQ(it->second.height, e.height);
    }
  }
}

TEST(PictureTable, EveryListedFileDecodesAtTheListedSize) {
  for (const auto& [name, entry] : Index()) {
    SCOPED_TRACE(name.toStdString());
    const QImage img = Load(name);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.width(), entry.width);
    EXPECT_EQ(img.height(), entry.height);
  }
}

// The header is read at fixed offsets: file size at 2, pixel-data offset at 10, width at 18,
// height at 22, bits per pixel at 28 and compression at 30.
TEST(PictureTable, BitmapsAreUncompressed24BitBottomUp) {
  for (const auto& [name, entry] : Index()) {
    if (!name.endsWith(QLatin1String(".bmp"))) continue;
    SCOPED_TRACE(name.toStdString());
    QFile f(Dir() + name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    // 54 bytes is the 14-byte file header plus the 40-byte info header whose fields are read
    // below.
    ASSERT_GE(b.size(), 54);
    EXPECT_EQ(b.left(2), QByteArray("BM"));
    EXPECT_EQ(Le32(b, 2), static_cast<uint32_t>(b.size()));
    EXPECT_EQ(static_cast<int32_t>(Le32(b, 18)), entry.width);
    EXPECT_EQ(static_cast<int32_t>(Le32(b, 22)), entry.height);  // positive: bottom-up
    EXPECT_EQ(static_cast<uint8_t>(b[28]), 24);
    EXPECT_EQ(Le32(b, 30), 0u);  // BI_RGB
    // Each 24-bit row is padded to a multiple of four bytes: width 13 needs 39 bytes, padded to
    // 40, while width 92 needs 276, already aligned. The file must end exactly after the last row.
    const uint32_t stride = (entry.width * 3 + 3) & ~3u;
    EXPECT_EQ(static_cast<uint32_t>(b.size()), Le32(b, 10) + stride * entry.height);
  }
}

TEST(PictureTable, JpegsAreBaselineJpeg) {
  for (const auto& [name, entry] : Index()) {
    if (!name.endsWith(QLatin1String(".jpg"))) continue;
    SCOPED_TRACE(name.toStdString());
    QFile f(Dir() + name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    ASSERT_GE(b.size(), 4);
    // FF D8 is the JPEG start-of-image marker, and it must open the file.
    EXPECT_EQ(static_cast<uint8_t>(b[0]), 0xFF);
    EXPECT_EQ(static_cast<uint8_t>(b[1]), 0xD8);
    // Start of frame 0 (baseline): readers without progressive support cope.
    EXPECT_TRUE(b.contains(QByteArray("\xFF\xC0", 2)));
    EXPECT_FALSE(b.contains(QByteArray("\xFF\xC2", 2)));
  }
}

TEST(PictureTable, SplashLeavesAFlatDarkRedBandWhereTheVersionIsWritten) {
  // The program writes "v9.42" at (228, 138), white on a brush of RGB(132, 0, 0).
  const QImage splash = Load(QStringLiteral("bitmap50.bmp"));
  ASSERT_FALSE(splash.isNull());
  // The rectangle from x 224 to 278 and y 135 to 156 must be exactly RGB(132, 0, 0), so the
  // version text written there shows no picture behind it.
  for (int y = 135; y <= 156; ++y)
    for (int x = 224; x <= 278; ++x) ASSERT_EQ(Rgb(splash, x, y), qRgb(132, 0, 0) & 0xffffffu) << x << "," << y;
  // ... and only there: the rest of the picture is not one colour.
  EXPECT_NE(Rgb(splash, 100, 40), Rgb(splash, 300, 190));
}

TEST(PictureTable, FilledIsSolidWhite) {
  const QImage filled = Load(QStringLiteral("FILLED.bmp"));
  ASSERT_FALSE(filled.isNull());
  for (int y = 0; y < filled.height(); ++y)
    for (int x = 0; x < filled.width(); ++x) ASSERT_EQ(Rgb(filled, x, y), 0xffffffu);
}

// Each row of cursors.txt is a name, x and y. The hotspot must lie inside the picture and on a
// pixel with alpha above 128. top counts the leading rows with no such pixel; a top of 3 allows y
// up to 5.
TEST(PictureTable, CursorHotspotsSitOnTheFingertip) {
  QFile f(Dir() + QStringLiteral("cursors.txt"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  int cursors = 0;
  for (const QByteArray& line : f.readAll().split('\n')) {
    if (line.isEmpty() || line.startsWith('#')) continue;
    const QList<QByteArray> cols = line.split('\t');
    ASSERT_EQ(cols.size(), 3);
    const QImage img = Load(QString::fromLatin1(cols[0]));
    ASSERT_FALSE(img.isNull()) << cols[0].toStdString();
    const int x = cols[1].toInt(), y = cols[2].toInt();
    ASSERT_TRUE(img.rect().contains(x, y));
    // The hotspot is on the drawn hand, at most two rows below its top.
    EXPECT_GT(qAlpha(img.pixel(x, y)), 128) << cols[0].toStdString();
    int top = 0;
    // The lambda is true while row top has no opaque pixel. The loop stops at the first row with
    // one, or at the height.
    while (top < img.height() && [&] {
      for (int c = 0; c < img.width(); ++c)
        if (qAlpha(img.pixel(c, top)) > 128) return false;
      return true;
    }()) ++top;
    EXPECT_GE(top, y - 2) << cols[0].toStdString();
    ++cursors;
  }
  EXPECT_EQ(cursors, 2);
}

TEST(PictureTable, PapersRepeatWithoutVisibleSeams) {
  // Tiled pictures: the step across the wrap is no larger than the usual
  // step between neighbouring rows or columns.
  struct Paper { const char* name; bool across, down; };
  const Paper papers[] = {{"bitmap1.bmp", false, true}, {"logo.bmp", true, true}, {"toolbar.bmp", true, true}};
  // The difference sums the absolute channel differences, so it runs from 0 to 765.
  auto diff = [](QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
  };
  for (const Paper& p : papers) {
    SCOPED_TRACE(p.name);
    const QImage img = Load(QString::fromLatin1(p.name));
    ASSERT_FALSE(img.isNull());
    const int w = img.width(), h = img.height();
    if (p.down) {
      double inside = 0, wrap = 0;
      for (int x = 0; x < w; ++x) {
        for (int y = 0; y + 1 < h; ++y) inside += diff(img.pixel(x, y), img.pixel(x, y + 1));
        wrap += diff(img.pixel(x, h - 1), img.pixel(x, 0));
      }
      // The average step across the wrap must not exceed twice the average step between
      // neighbouring rows, plus 6. An inside average of 10 allows a wrap average up to 26.
      EXPECT_LE(wrap / w, 2.0 * inside / (w * (h - 1.0)) + 6);
    }
    if (p.across) {
      double inside = 0, wrap = 0;
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x + 1 < w; ++x) inside += diff(img.pixel(x, y), img.pixel(x + 1, y));
        wrap += diff(img.pixel(w - 1, y), img.pixel(0, y));
      }
      // The same rule applies across, averaged over the w-1 neighbouring column pairs of each row.
      EXPECT_LE(wrap / h, 2.0 * inside / (h * (w - 1.0)) + 6);
    }
  }
}
