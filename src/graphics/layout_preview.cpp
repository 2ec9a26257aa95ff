/*
 * Builds the layout chooser's miniature: a background shrunk from the board's picture, then one
 * masked mini tile blitted for each occupied place.
 */
#include "graphics/layout_preview.h"

#include <QImage>

#include "graphics/background.h"
#include "graphics/resample.h"

namespace tavoru {

namespace {

// The mask is white where the tile is black and black elsewhere. ANDing it keeps the background
// under the tile's transparent pixels and clears the rest, which the OR of the tile then fills.
Picture MaskOf(const Picture& tile) {
  Picture mask(tile.width(), tile.height(), kBlack);
  for (int y = 0; y < tile.height(); ++y)
    for (int x = 0; x < tile.width(); ++x)
      if (tile.pixel(x, y) == kBlack) mask.setPixel(x, y, kWhite);
  return mask;
}

}  // namespace

MiniTiles MiniTiles::From(const Picture& first, const Picture& second) {
  MiniTiles m;
  m.tile[0] = first;
  m.tile[1] = second;
  m.mask[0] = MaskOf(first);
  m.mask[1] = MaskOf(second);
  return m;
}

MiniTiles MiniTiles::BuiltIn() {
  const QImage a(QStringLiteral(":/pictures/minitile1.bmp")), b(QStringLiteral(":/pictures/minitile2.bmp"));
  // If either picture is missing, default tiles come back; their ok() is false, so previews show
  // only the background.
  if (a.isNull() || b.isNull()) return {};
  return From(FromQImage(a), FromQImage(b));
}

Picture PreviewBackground(const Picture& board) {
  Picture out(kPreviewWidth, kPreviewHeight, kPreviewPurple);
  if (board.empty()) return out;
  const ResampleFilter& f = Filter(BackgroundFilter(board.width(), board.height(), kPreviewWidth, kPreviewHeight));
  const Resampler shrink(board.width(), board.height(), kPreviewWidth, kPreviewHeight, f.weight, f.support);
  Picture scaled;
  // Falls back to a nearest-pixel stretch over purple when the resampler fails or returns another
  // size.
  if (shrink.apply(board, scaled).ok() && scaled.width() == kPreviewWidth && scaled.height() == kPreviewHeight)
    return scaled;
  StretchBlit(out, out.bounds(), board);
  return out;
}

void DrawLayoutPreview(Picture& out, const Picture& background, const LayoutMap& map, const MiniTiles& tiles) {
  out = background;
  if (!tiles.ok()) return;
  // Draws layers bottom up, columns right to left and rows top down, so later tiles overlap
  // earlier ones.
  for (int z = 1; z <= kLayers; ++z)
    for (int x = kColumns; x >= 1; --x)
      for (int y = 1; y <= kRows; ++y) {
        if (!map.at(x, y, z)) continue;
        const bool covered = x + 1 <= kColumns && y + 2 <= kRows && map.at(x + 1, y + 2, z);
        const int v = covered ? 1 : 0;
        // Each layer moves 3 px right and 3 px up: x=1, y=1 lands at (14, 8) on layer 1 and at
        // (17, 5) on layer 2.
        const int px = 14 + 5 * (x - 1) + 3 * (z - 1), py = 8 + 6 * (y - 1) - 3 * (z - 1);
        Blit(out, px, py, tiles.mask[v], RasterOp::And);
        Blit(out, px, py, tiles.tile[v], RasterOp::Or);
      }
}

}  // namespace tavoru
