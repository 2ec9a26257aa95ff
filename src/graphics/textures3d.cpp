/*
 * Builds the pictures behind the 3D textures and turns pictures into the bytes OpenGL receives.
 * BuildTexturePictures cuts every tile face from the tileset and resamples it to 64 x 64 with one
 * shared Lanczos Resampler, then fills the maroon, marble, background, small-tile, label and digit
 * slots, using TextureSlotSize for the sizes it resamples to. TextureBytes turns any built picture
 * into the rotated RGB or RGBA layout for upload.
 */
#include "graphics/textures3d.h"

#include "engine/board.h"
#include "graphics/resample.h"

namespace tavoru {

TextureSize TextureSlotSize(int slot, bool antiAlias) {
  // Anti-aliasing doubles the marble in each direction and quadruples the background; slot 55
  // ("TILES REMOVED") is the wide label, and slots outside 0..66 get 0 x 0.
  if (slot >= 0 && slot <= kSlotBack) return {64, 64};
  if (slot == kSlotMarble) return antiAlias ? TextureSize{64, 32} : TextureSize{32, 16};
  if (slot == kSlotBackground) return antiAlias ? TextureSize{256, 256} : TextureSize{64, 64};
  if (slot == kSlotMaroon) return {64, 64};
  if (slot >= kSlotSmallFirst && slot < kSlotLabelFirst) return {32, 32};
  if (slot == kSlotLabelFirst + 2) return {128, 32};
  if (slot >= kSlotLabelFirst && slot < kSlotDigitFirst) return {64, 16};
  if (slot >= kSlotDigitFirst && slot < kSlotsUsed) return {32, 32};
  return {};
}

std::vector<uint8_t> TextureBytes(const Picture& pic, bool alpha) {
  const int w = pic.width(), h = pic.height(), n = alpha ? 4 : 3;
  std::vector<uint8_t> out(static_cast<size_t>(w) * h * n);
  for (int r = 0; r < h; ++r) {
    const uint8_t* src = pic.row(r);
    for (int c = 0; c < w; ++c) {
      // Writing at the mirrored index turns the picture by 180 degrees: in 64 x 64, source (0, 0)
      // lands at pixel 63 * 64 + 63.
      uint8_t* d = out.data() + (static_cast<size_t>(h - 1 - r) * w + (w - 1 - c)) * n;
      // Source pixels are stored blue, green, red; the output puts red first.
      const uint8_t b = src[3 * c], g = src[3 * c + 1], red = src[3 * c + 2];
      d[0] = red;
      d[1] = g;
      d[2] = b;
      if (alpha) d[3] = (red | g | b) == 0 ? 0 : 255;
    }
  }
  return out;
}

namespace {

const ResampleFilter& Lanczos() { return Filter(FilterIndex::Lanczos3); }

Picture Resampled(const Picture& source, TextureSize size) {
  Picture out(size.width, size.height);
  // Stretch's status is dropped: an empty source leaves a blank picture of the slot size.
  if (!source.empty()) (void)Stretch(source, out, Lanczos());
  return out;
}

void TileFaces(const Picture& file, const TileSize& size, const TextureOptions& o, std::array<Picture, kSlotsUsed>& out) {
  TextStyle label;
  label.face = "Small Fonts";
  label.points = o.tileWidth < 40 ? 5 : 6;
  label.color = kBlack;
  // The contributor lists are made once for every face, and face p fills slot p - 1, the back
  // last.
  const Resampler resampler(size.sourceTileWidth, size.sourceTileHeight, 64, 64, Lanczos().weight, Lanczos().support);
  for (int p = 1; p <= kTileBack; ++p) {
    Picture& face = out[p - 1];
    (void)resampler.apply(SourcePicture(file, p, size), face);
    // The back never gets a label, and a face whose label is empty gets no text.
    if (o.showRomanized && p != kTileBack) {
      const std::string text = faceLabel(p);
      if (!text.empty()) DrawText(face, 1, 1, text, label);
    }
  }
}

Picture MaroonSquare() {
  Picture p(64, 64, Rgb(128, 0, 0));
  FrameRect(p, p.bounds(), kBlack);
  return p;
}

}  // namespace

void BuildSmallTexturePictures(const Picture& small, std::array<Picture, kSlotsUsed>& out) {
  for (int k = 0; k < kSmallKinds; ++k) out[kSlotSmallFirst + k] = small.empty() ? Picture(32, 32) : SmallFace(small, k);
}

bool BuildTexturePictures(const TextureSources& in, const TextureOptions& o, std::array<Picture, kSlotsUsed>& out) {
  if (!in.tileset) return false;
  TilesetOptions sizing;
  // The cell size is worked out against a 640 x 480 sheet with default options; an invalid size
  // returns before any slot is written.
  const TileSize size = ComputeTileSize(in.tileset->width(), in.tileset->height(), 640, 480, sizing);
  if (!size.valid()) return false;
  TileFaces(*in.tileset, size, o, out);
  out[kSlotMaroon] = MaroonSquare();
  out[kSlotMarble] = in.marble ? Resampled(*in.marble, TextureSlotSize(kSlotMarble, o.antiAlias)) : Picture();
  out[kSlotBackground] =
      in.background ? Resampled(*in.background, TextureSlotSize(kSlotBackground, o.antiAlias)) : Picture();
  if (in.smallTileset) BuildSmallTexturePictures(*in.smallTileset, out);
  // A missing label leaves an empty picture.
  for (int i = 0; i < 4; ++i) out[kSlotLabelFirst + i] = in.labels[i] ? *in.labels[i] : Picture();
  for (int d = 0; d < 10; ++d) {
    // Each digit comes from the upper row of the strip at x = 18 * d and is resampled from 18 x 22
    // to 32 x 32.
    Picture cell(18, 22);
    if (in.digits) Blit(cell, 0, 0, *in.digits, Rect::XYWH(18 * d, 0, 18, 22));
    out[kSlotDigitFirst + d] = Resampled(cell, {32, 32});
  }
  return true;
}

}  // namespace tavoru
