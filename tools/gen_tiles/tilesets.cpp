#include "tilesets.h"

#include <QPainter>

#include "faces.h"

namespace gen_tiles {
namespace {

constexpr int kSuperSample = 2;
constexpr int kOldSuperSample = 4;
constexpr int kOldW = 40, kOldH = 50;
constexpr int kOldMaskShift = 312;
constexpr QPoint kOldBlankBody(6, 256);

void Blit(QImage& dst, const QImage& src, int x, int y) {
  QPainter p(&dst);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(x, y, src);
}

}  // namespace

QPoint CellOf(int picture) {
  if (picture <= 9) return {picture - 1, 2};
  if (picture <= 18) return {picture - 10, 1};
  if (picture <= 27) return {picture - 19, 0};
  if (picture <= 31) return {picture - 28, 4};
  if (picture <= 35) return {picture - 32, 3};
  if (picture <= 38) return {picture - 36 + 4, 4};
  if (picture <= 42) return {picture - 39 + 4, 3};
  return {7, 4};
}

QImage BuildSheet(const TileStyle& s) {
  QImage sheet(9 * s.cellW, 5 * s.cellH, QImage::Format_RGB888);
  sheet.fill(Qt::black);
  for (int picture = 1; picture <= kBackPicture; ++picture) {
    const QPoint c = CellOf(picture);
    Blit(sheet, RenderFace(s, picture, s.cellW, s.cellH, kSuperSample), c.x() * s.cellW,
         c.y() * s.cellH);
  }
  // The two cells nobody reads still get a plain tile, so that viewers of
  // the file see a tidy sheet.
  const QImage blank = RenderBlank(s, s.cellW, s.cellH, kSuperSample);
  Blit(sheet, blank, 8 * s.cellW, 3 * s.cellH);
  Blit(sheet, blank, 8 * s.cellW, 4 * s.cellH);
  return sheet;
}

QImage BuildOldForm(const TileStyle& s) {
  QImage out(370, 568, QImage::Format_RGB888);
  out.fill(Qt::black);
  {
    QPainter p(&out);
    p.setPen(QColor(96, 96, 96));
    for (int top : {0, kOldMaskShift}) {
      for (int c = 0; c <= 9; ++c) p.drawLine(41 * c, top, 41 * c, top + 255);
      for (int r = 0; r <= 5; ++r) p.drawLine(0, top + 51 * r, 369, top + 51 * r);
    }
  }
  const QImage body = RenderBlank(s, kOldW, kOldH, kOldSuperSample);
  Blit(out, body, kOldBlankBody.x(), kOldBlankBody.y());
  // The game composes body AND mask OR face.  The mask is white exactly where
  // the drawn tile equals the bare body, so that sum gives the tile back
  // pixel for pixel, anti-aliased edges included.
  for (int picture = 1; picture < kBackPicture; ++picture) {
    const QImage tile = RenderFace(s, picture, kOldW, kOldH, kOldSuperSample);
    QImage face(kOldW, kOldH, QImage::Format_RGB888);
    QImage mask(kOldW, kOldH, QImage::Format_RGB888);
    for (int y = 0; y < kOldH; ++y) {
      const uchar* t = tile.constScanLine(y);
      const uchar* b = body.constScanLine(y);
      uchar* f = face.scanLine(y);
      uchar* m = mask.scanLine(y);
      for (int x = 0; x < 3 * kOldW; x += 3) {
        const bool bare = t[x] == b[x] && t[x + 1] == b[x + 1] && t[x + 2] == b[x + 2];
        for (int c = 0; c < 3; ++c) {
          f[x + c] = bare ? 0 : t[x + c];
          m[x + c] = bare ? 255 : 0;
        }
      }
    }
    const QPoint c = CellOf(picture);
    Blit(out, face, 41 * c.x() + 1, 51 * c.y() + 1);
    Blit(out, mask, 41 * c.x() + 1, 51 * c.y() + 1 + kOldMaskShift);
  }
  // The back is the bare body: an all-white mask over a black picture.
  const QPoint back = CellOf(kBackPicture);
  QImage white(kOldW, kOldH, QImage::Format_RGB888);
  white.fill(Qt::white);
  Blit(out, white, 41 * back.x() + 1, 51 * back.y() + 1 + kOldMaskShift);
  return out;
}

}  // namespace gen_tiles
