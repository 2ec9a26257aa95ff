/*
 * Builds three review images from lists of ContactEntry and writes them out as PNG files. The
 * tileset sheet shows every tileset as 40 x 50 tiles with raised side faces over the default
 * background. The small sheet composites each small tile strip into a mock playing field. The
 * background sheet shows each background with a few sample tiles laid on it. Picture cuts one tile
 * out of either tileset layout, WithSides adds the side faces, and GroundFor supplies the
 * background crop that the tile and small sheets paint onto. WriteContactSheets is the only entry
 * point, and it builds and writes each sheet only when that sheet's list is non-empty.
 */
#include "contact.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygon>
#include <cstdio>
#include <filesystem>

#include "backgrounds.h"
#include "fonts.h"
#include "image_io.h"
#include "small_tiles.h"
#include "tilesets.h"

namespace gen_tiles {
namespace {

// Fills each sheet before anything is drawn, so it also shows in the gaps between blocks.
const QColor kSheetColour(46, 48, 54);
// Base colour for both side-face gradients in WithSides, lightened on the lit edge and darkened on
// the far one.
const QColor kBorder(206, 148, 140);  // the game's default side colour

// One picture of a tileset file as the game would take it.
QImage Picture(const ContactEntry& e, int picture) {
  // Gives the cell (column, row) for the picture number in the tileset grid; both layouts below
  // index by it.
  const QPoint c = CellOf(picture);
  if (!e.oldForm) {
    // New-form files are a 9 x 5 grid of equal cells, so the cell size comes from dividing the
    // file's size; a 360 x 250 file gives 40 x 50 cells.
    const int cw = e.picture.width() / 9, ch = e.picture.height() / 5;
    return e.picture.copy(c.x() * cw, c.y() * ch, cw, ch);
  }
  // Old-form files hold a blank body at (6, 256), a face grid on a 41 x 51 pitch starting at (1,
  // 1), and a mask grid 312 pixels below the face grid; picture 43 is the body alone.
  QImage body = e.picture.copy(6, 256, 40, 50).convertToFormat(QImage::Format_RGB888);
  if (picture == 43) return body;
  // For cell (2, 1) the face is cut at (83, 52) and its mask at (83, 364).
  const QImage face = e.picture.copy(41 * c.x() + 1, 51 * c.y() + 1, 40, 50).convertToFormat(QImage::Format_RGB888);
  const QImage mask = e.picture.copy(41 * c.x() + 1, 51 * c.y() + 313, 40, 50).convertToFormat(QImage::Format_RGB888);
  for (int y = 0; y < 50; ++y) {
    uchar* b = body.scanLine(y);
    const uchar* f = face.constScanLine(y);
    const uchar* m = mask.constScanLine(y);
    // Each row is 40 pixels of three bytes, so 120 bytes. The body is ANDed with the mask and then
    // ORed with the face, so body bits survive only where mask bits are set.
    for (int x = 0; x < 120; ++x) b[x] = (b[x] & m[x]) | f[x];
  }
  return body;
}

// A face with the game's raised side faces, on a transparent ground.
QImage WithSides(const QImage& face, int w, int h) {
  // Side depth is 2/13 of the face width, rounded: 6 for a 40-wide face, 15 for 96, 7 for 48.
  const int d = static_cast<int>(std::lround(w * 2.0 / 13));
  // The face sits at the top right of the output, with a d-wide strip on the left and a d-high
  // strip below for the sides; corners outside the two parallelograms stay transparent.
  QImage out(w + d, h + d, QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  QPainter p(&out);
  // The side parallelograms are drawn with hard edges; smoothing is turned on only later, for
  // scaling the face.
  p.setRenderHint(QPainter::Antialiasing, false);
  const QPolygon left({QPoint(d, 0), QPoint(0, d), QPoint(0, h + d), QPoint(d, h)});
  const QPolygon bottom({QPoint(d, h), QPoint(w + d, h), QPoint(w, h + d), QPoint(0, h + d)});
  // The left side shades from light at its inner edge (x = d) to dark at its outer edge (x = 0).
  QLinearGradient lg(d, 0, 0, 0);
  lg.setColorAt(0, kBorder.lighter(118));
  lg.setColorAt(1, kBorder.darker(112));
  p.setPen(Qt::black);
  p.setBrush(lg);
  p.drawPolygon(left);
  // The bottom side darkens from the face edge downward, over a wider range than the left side.
  QLinearGradient bg(0, h, 0, h + d);
  bg.setColorAt(0, kBorder.lighter(105));
  bg.setColorAt(1, kBorder.darker(125));
  p.setBrush(bg);
  p.drawPolygon(bottom);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // The face is scaled only when its size differs from w x h, so 40 x 50 cells are drawn as they
  // are.
  p.drawImage(QRect(d, 0, w, h), face.width() == w && face.height() == h
                                     ? face
                                     : face.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  return out;
}

void Label(QPainter& p, int x, int y, const QString& text, int size = 18) {
  p.setPen(QColor(236, 232, 222));
  p.setFont(Font(FontFace::SansBold, size));
  p.drawText(x, y, text);
}

// The default background is drawn once at full size, because the image is static and built on the
// first call. Every later call only crops it.
QImage GroundFor(int w, int h) {
  // The default background behind the tiles, so that they are judged where
  // they will be played.
  static const QImage garden = Backgrounds().front().draw(kBackgroundW, kBackgroundH);
  // The crop is centred: a 438 x 304 request from 1280 x 960 starts at (421, 328).
  return garden.copy((kBackgroundW - w) / 2, (kBackgroundH - h) / 2, w, h);
}

QImage TilesetSheet(const std::vector<ContactEntry>& sets) {
  constexpr int kTileW = 40, kTileH = 50, kD = 6;
  // The grid holds 9 x 5 cells at tile size plus side depth, with a 12-pixel margin on each side:
  // 414 + 24 = 438 wide and 280 + 24 = 304 high.
  constexpr int kGridW = 9 * (kTileW + kD) + 2 * 12, kGridH = 5 * (kTileH + kD) + 2 * 12;
  // Each block adds 40 for the label and 20 of spacing to the grid height, giving 364.
  constexpr int kBlockH = kGridH + 40 + 20;
  // Picture numbers shown enlarged. The list includes 43, which for old-form files is the bare
  // body.
  const int samples[] = {10, 19, 5, 36, 37, 38, 29, 35, 39, 43};
  constexpr int kSampleW = 96;
  // The grid column plus five 96-wide samples with 20-pixel gaps comes to 1078 pixels.
  const int width = 20 + kGridW + 20 + 5 * (kSampleW + 20) + 20;
  QImage sheet(width, 20 + static_cast<int>(sets.size()) * kBlockH, QImage::Format_RGB888);
  sheet.fill(kSheetColour);
  QPainter p(&sheet);
  int y = 20;
  for (const ContactEntry& e : sets) {
    Label(p, 20, y + 22, e.name + (e.oldForm ? "  (370 x 568, 40 x 50 cells)" : ""));
    const int gy = y + 36;
    p.drawImage(20, gy, GroundFor(kGridW, kGridH));
    // Each of pictures 1 to 43 goes to the grid cell that CellOf gives, matching its place in the
    // tileset file.
    for (int picture = 1; picture <= 43; ++picture) {
      const QPoint c = CellOf(picture);
      p.drawImage(20 + 12 + c.x() * (kTileW + kD), gy + 12 + c.y() * (kTileH + kD),
                  WithSides(Picture(e, picture), kTileW, kTileH));
    }
    // Larger samples at 96 x 120, in two rows of five.
    const int sx = 20 + kGridW + 20;
    for (int k = 0; k < 10; ++k) {
      const QImage face = Picture(e, samples[k]);
      // Sample height keeps the 4 : 5 tile shape, so 96 gives 120. The two sample rows are 144
      // apart.
      const int sh = kSampleW * 5 / 4;
      const QImage big = WithSides(face, kSampleW, sh);
      p.drawImage(sx + (k % 5) * (kSampleW + 20), gy + (k / 5) * (sh + 24), big);
    }
    y += kBlockH;
  }
  return sheet;
}

QImage SmallSheet(const std::vector<ContactEntry>& sets) {
  // Small tiles are shown four times larger. The mock field is 12 x 6 cells on a 32-pixel pitch,
  // with a 10-pixel border.
  constexpr int kZoom = 4;
  constexpr int kFieldCols = 12, kFieldRows = 6;
  const int fieldW = kFieldCols * 32 + 20, fieldH = kFieldRows * 32 + 20;
  const int blockH = 40 + kSmallCell * kZoom + 20 + fieldH + 30;
  const int width = std::max(8 * kSmallCell * kZoom + 40, 2 * fieldW + 60);
  QImage sheet(width, 20 + static_cast<int>(sets.size()) * blockH, QImage::Format_RGB888);
  sheet.fill(kSheetColour);
  QPainter p(&sheet);
  int y = 20;
  for (const ContactEntry& e : sets) {
    Label(p, 20, y + 22, e.name);
    // The strip holds eight cells side by side; the field code below reads cells 0 to 6 as tiles
    // and cell 7 as the mask.
    p.drawImage(QRect(20, y + 36, 8 * kSmallCell * kZoom, kSmallCell * kZoom), e.picture);
    const int fy = y + 36 + kSmallCell * kZoom + 20;
    // A Clicks field: AND the mask, OR the tile, as the game does; once
    // with the side faces and once with the bare faces.
    for (int variant = 0; variant < 2; ++variant) {
      const int fx = 20 + variant * (fieldW + 20);
      QImage field = GroundFor(fieldW, fieldH).convertToFormat(QImage::Format_RGB888);
      // The seed is reset for each variant so both fields show the same arrangement of tiles.
      uint32_t seed = 12345;
      // Seen from the lower left, a tile hides the side faces of its
      // neighbours to the right and above: paint those first.
      for (int r = 0; r < kFieldRows; ++r)
        for (int c = kFieldCols - 1; c >= 0; --c) {
          // A 32-bit linear congruential step; the unsigned arithmetic wraps modulo 2^32.
          seed = seed * 134775813u + 1;
          // Takes the high word of seed * 7, which maps the 32-bit seed onto 0..6 and picks one of
          // the seven tile cells.
          const int kind = static_cast<int>((static_cast<uint64_t>(seed) * 7) >> 32);
          // Cell (c, r) has its face at (10 + 32 c, 10 + 32 r), its side
          // faces reaching 6 pixels left of it, as in Clicks.
          const int x0 = 10 + 32 * c - kSmallEdge, y0 = 10 + 32 * r;
          for (int yy = 0; yy < kSmallCell; ++yy) {
            // The bare variant drops the rows from kSmallFace down and the columns left of
            // kSmallEdge, leaving only the face.
            if (variant == 1 && yy >= kSmallFace) continue;
            uchar* dst = field.scanLine(y0 + yy);
            // The strip is indexed as three bytes per pixel, the same layout as field, so
            // e.picture has to be in that form.
            const uchar* tile = e.picture.constScanLine(yy);
            for (int xx = 0; xx < kSmallCell; ++xx) {
              if (variant == 1 && xx < kSmallEdge) continue;
              const int dx = x0 + xx;
              // The side faces of column 0 would start left of the field; those pixels are
              // skipped.
              if (dx < 0 || dx >= fieldW) continue;
              for (int ch = 0; ch < 3; ++ch) {
                const uchar m = tile[3 * (7 * kSmallCell + xx) + ch];
                const uchar t = tile[3 * (kind * kSmallCell + xx) + ch];
                dst[3 * dx + ch] = variant == 0 ? static_cast<uchar>((dst[3 * dx + ch] & m) | t) : t;
              }
            }
          }
        }
      p.drawImage(fx, fy, field);
    }
    y += blockH;
  }
  return sheet;
}

// When given, tiles supplies the sample tiles laid on each full-size crop; null leaves the crops
// bare.
QImage BackgroundSheet(const std::vector<ContactEntry>& sets, const ContactEntry* tiles) {
  constexpr int kThumbW = 320, kThumbH = 240;
  const int blockH = 40 + kThumbH + 20;
  QImage sheet(20 + 2 * (kThumbW + 20), 20 + static_cast<int>(sets.size()) * blockH, QImage::Format_RGB888);
  sheet.fill(kSheetColour);
  QPainter p(&sheet);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  int y = 20;
  for (const ContactEntry& e : sets) {
    Label(p, 20, y + 22, e.name);
    p.drawImage(QRect(20, y + 36, kThumbW, kThumbH),
                e.picture.scaled(kThumbW, kThumbH, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // A piece at full size with a few tiles on it.
    const QImage crop = e.picture.copy((e.picture.width() - kThumbW) / 2, (e.picture.height() - kThumbH) / 2,
                                       kThumbW, kThumbH);
    // The centre crop is drawn at full scale beside the thumbnail, showing the real pixel size the
    // tiles are played on.
    p.drawImage(40 + kThumbW, y + 36, crop);
    if (tiles) {
      // Eight pictures drawn at 48 x 60 with side faces, four to a row, 70 pixels apart across and
      // 90 down.
      const int pictures[] = {1, 10, 19, 36, 39, 43, 30, 33};
      for (int k = 0; k < 8; ++k)
        p.drawImage(40 + kThumbW + 24 + (k % 4) * 70, y + 36 + 34 + (k / 4) * 90,
                    WithSides(Picture(*tiles, pictures[k]), 48, 60));
    }
    y += blockH;
  }
  return sheet;
}

}  // namespace

bool WriteContactSheets(const ContactSheets& sheets, const std::string& dir) {
  const std::filesystem::path d(dir);
  bool ok = true;
  // Reports each path that fails to write and clears ok, but keeps going so the other sheets are
  // still written.
  auto write = [&](const QImage& img, const char* name) {
    const std::string path = (d / name).string();
    if (!WritePng(img, path)) {
      std::fprintf(stderr, "gen_tiles: cannot write %s\n", path.c_str());
      ok = false;
    }
  };
  if (!sheets.tilesets.empty()) write(TilesetSheet(sheets.tilesets), "tilesets.png");
  if (!sheets.small.empty()) write(SmallSheet(sheets.small), "small.png");
  // The background sheet borrows the first tileset for its sample tiles, or uses none when there
  // are no tilesets.
  if (!sheets.backgrounds.empty())
    write(BackgroundSheet(sheets.backgrounds, sheets.tilesets.empty() ? nullptr : &sheets.tilesets.front()),
          "backgrounds.png");
  return ok;
}

}  // namespace gen_tiles
