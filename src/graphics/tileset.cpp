#include "graphics/tileset.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <utility>

#include "engine/board.h"
#include "graphics/resample.h"

namespace tavoru {

TilesetOptions TilesetOptions::From(const Options& o, Color border, Color edge) {
  TilesetOptions t;
  t.stretchTileset = o[Opt::StretchTileset];
  t.keepRatio = o[Opt::KeepRatio];
  t.highQuality = o[Opt::HighQuality];
  t.doubleHeight = o[Opt::DeuxEtages];
  t.topEdges = o[Opt::EnableTopEdges];
  t.gradientTiles = o[Opt::GradientTiles];
  t.showRomanized = o[Opt::ShowRomanized];
  t.borderColor = border;
  t.borderEdgeColor = edge;
  return t;
}

CellPos TilesetCell(int p) {
  if (p >= 1 && p <= 9) return {p - 1, 2};     // Craks
  if (p >= 10 && p <= 18) return {p - 10, 1};  // Bamboos
  if (p >= 19 && p <= 27) return {p - 19, 0};  // Dots
  if (p >= 28 && p <= 31) return {p - 28, 4};  // Flowers
  if (p >= 32 && p <= 35) return {p - 32, 3};  // Seasons
  if (p >= 36 && p <= 38) return {p - 32, 4};  // Dragons
  if (p >= 39 && p <= 42) return {p - 35, 3};  // Winds
  if (p == kTileBack) return {7, 4};
  return kMaskCell;
}

void TilesetSheets::applyTo(Geometry& g) const {
  g.tileWidth = tileWidth;
  g.tileHeight = tileHeight;
  g.edgeSize = edgeSize;
}

TileSize ComputeTileSize(int fileWidth, int fileHeight, int boardWidth, int boardHeight, const TilesetOptions& o) {
  TileSize s;
  s.sourceTileWidth = std::max(0, fileWidth) / kSheetColumns;
  s.sourceTileHeight = std::max(0, fileHeight) / kSheetRows;
  if (!s.valid()) return s;
  if (fileWidth == kOldFormWidth && fileHeight == kOldFormHeight) {
    s.oldForm = true;
    s.sourceTileWidth = 40;
    s.sourceTileHeight = 50;
  }
  const int64_t sw = s.sourceTileWidth, sh = s.sourceTileHeight;
  int64_t w = sw, h = sh;
  if (o.stretchTileset) {
    w = std::max(0, boardWidth) / 17;
    h = std::max(0, boardHeight) / 10;
    // The ratios are compared and the side scaled in exact integers: the
    // same answers as real arithmetic gives, without its rounding slips and
    // without dividing by a zero height on a tiny board.
    if (o.keepRatio) {
      if (w * sh > sw * h)
        w = h * sw / sh;
      else
        h = w * sh / sw;
    }
  }
  if (w % 2 != 0) ++w;
  s.tileWidth = static_cast<int>(w);
  s.tileHeight = static_cast<int>(h);
  // round(W * 0.2) and round(W * 2 / 13): neither can meet a tie for an even W.
  s.edgeSize = static_cast<int>(o.doubleHeight ? (2 * w + 5) / 10 : (4 * w + 13) / 26);
  return s;
}

Picture SourcePicture(const Picture& file, int picture, const TileSize& size) {
  Picture cell(size.sourceTileWidth, size.sourceTileHeight);
  const CellPos c = TilesetCell(picture);
  if (!size.oldForm) {
    Blit(cell, 0, 0, file, Rect::XYWH(c.column * size.sourceTileWidth, c.row * size.sourceTileHeight,
                                      size.sourceTileWidth, size.sourceTileHeight));
    return cell;
  }
  Blit(cell, 0, 0, file, Rect::XYWH(6, 256, 40, 50));
  if (picture == kTileBack) return cell;
  const int x = 41 * c.column + 1, y = 51 * c.row + 1;
  Blit(cell, 0, 0, file, Rect::XYWH(x, y + 312, 40, 50), RasterOp::And);
  Blit(cell, 0, 0, file, Rect::XYWH(x, y, 40, 50), RasterOp::Or);
  return cell;
}

namespace {

// Flood-fills the first seed that lies where the fill is meant to go: on
// `expected` and inside the region `inside` describes.  The first seed is
// the usual fill point, good for every tile of ordinary size; on tiles with
// very thin side faces it can land on an outline or in a corner triangle, and
// filling there would recolour the outline or paint the transparent corner,
// so a seed known to be inside is tried next.
template <class Inside>
void FillInside(Picture& pic, std::initializer_list<std::pair<int, int>> seeds, Color expected, Color fill,
                Inside inside) {
  for (const auto& [x, y] : seeds) {
    if (!pic.contains(x, y) || pic.pixel(x, y) != expected || !inside(x, y)) continue;
    FloodFill(pic, x, y, fill);
    return;
  }
}

// A pen that draws polylines as the window system does: each segment stops
// one pixel short, and the next one starts there.
class PolyPen {
 public:
  explicit PolyPen(Picture& pic) : pic_(pic) {}
  void moveTo(int x, int y) { x_ = x, y_ = y; }
  void lineTo(int x, int y, Color c) {
    Line(pic_, x_, y_, x, y, c);
    moveTo(x, y);
  }

 private:
  Picture& pic_;
  int x_ = 0, y_ = 0;
};

uint8_t Shade(uint8_t v, double f) {
  return static_cast<uint8_t>(std::clamp(std::nearbyint(v * f), 0.0, 255.0));
}

void ShadePixel(Picture& pic, int x, int y, double f) {
  if (!pic.contains(x, y)) return;
  uint8_t* p = pic.row(y) + 3 * x;
  for (int ch = 0; ch < 3; ++ch) p[ch] = Shade(p[ch], f);
}

// The side faces of cell (0, 0): the left one [0, D) x [0, H + D) and the
// bottom one [0, W + D) x [H, H + D), outlined with slanted ends.
void DrawSideFaces(Picture& s, int W, int H, int D, const TilesetOptions& o) {
  s.fillRect({0, 0, D, H + D}, kKeyColor);
  s.fillRect({0, H, W + D, H + D}, kKeyColor);

  const Color border = o.borderColor, edge = o.borderEdgeColor;
  const Color seam = o.topEdges ? edge : border;
  PolyPen pen(s);
  pen.moveTo(D - 1, H);
  pen.lineTo(D - 1, 0, seam);
  pen.lineTo(0, D - 1, edge);
  pen.lineTo(0, H + D - 1, edge);
  pen.lineTo(D, H - 1, edge);
  pen.moveTo(D, H);
  pen.lineTo(W + D - 1, H, seam);
  pen.lineTo(W, H + D - 1, edge);
  pen.lineTo(0, H + D - 1, edge);

  // Strictly inside the outlines drawn above.
  const auto insideLeft = [=](int x, int y) { return x >= 1 && x <= D - 2 && x + y >= D && x + y <= H + D - 2; };
  const auto insideBottom = [=](int x, int y) {
    return y >= H + 1 && y <= H + D - 2 && x + (y - H) >= D && x + (y - H) <= W + D - 2;
  };
  FillInside(s, {{D - 2, D - 2}, {1, D - 1}}, kKeyColor, border, insideLeft);
  FillInside(s, {{W + 1, H + 1}, {D, H + 1}}, kKeyColor, border, insideBottom);

  // The second storey: the outer halves of both side faces.
  const Color c2 = o.doubleHeight ? (0xFFFFFF - border) : border;
  pen.moveTo(D / 2, D / 2);
  pen.lineTo(D / 2, H + D / 2, c2);
  pen.lineTo(W + D / 2, H + D / 2, c2);
  FillInside(s, {{2, D - 2}, {1, D - 1}}, border, c2, [=](int x, int y) { return insideLeft(x, y) && x < D / 2; });
  FillInside(s, {{D + 1, H + D - 2}}, border, c2,
             [=](int x, int y) { return insideBottom(x, y) && y > H + D / 2; });

  if (o.gradientTiles && D > 0) {
    for (int i = 0; i <= H + D - 1; ++i)
      for (int j = std::max(0, D - 1 - i); j <= std::min(D - 1, H + D - 1 - i); ++j)
        ShadePixel(s, j, i, (20.0 * std::sin((i - 15) * 0.1) + 120.0 - (6.0 / D) * 10.0 * (D - j)) * 0.01);
    for (int t = 0; t <= D - 1; ++t)
      for (int k = D - t; k <= W + D - 1 - t; ++k)
        ShadePixel(s, k, H + t, (20.0 * std::sin((k + 5) / 7.0) + 120.0 - (6.0 / D) * 15.0 * t) * 0.01);
  }

  // The corners a tile does not cover: black, so that OR-ing the tile over
  // the masked background leaves the background there.
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{W + D - 1, H + D - 1}})
    if (s.contains(x, y) && s.pixel(x, y) == kKeyColor) FloodFill(s, x, y, kBlack);
}

// White exactly where a tile does not cover its cell: the triangle above the
// left side face and the one right of the bottom side face.  Outlining the
// triangles and filling them from fixed points would turn the whole mask
// white on tiles narrower than about 24 pixels, where those points fall
// outside the triangles; on larger tiles both ways give the same mask.
void DrawMask(Picture& s, Rect cell, int W, int H, int D) {
  s.fillRect(cell, kBlack);
  for (int y = 0; y < cell.height(); ++y)
    for (int x = 0; x < cell.width(); ++x)
      if (x + y <= D - 2 || x + (y - H) >= W + D) s.setPixel(cell.left + x, cell.top + y, kWhite);
}

}  // namespace

void ChangeBorders(TilesetSheets& sheets, const TilesetOptions& o) {
  Picture& s = sheets.image;
  const int W = sheets.tileWidth, H = sheets.tileHeight, D = sheets.edgeSize;
  if (s.empty()) return;
  if (D > 0) {
    // Drawn on a copy of cell (0, 0) so that no fill can run into a
    // neighbouring cell; only the two strips are copied out of it.
    Picture model(W + D, H + D);
    Blit(model, 0, 0, s, sheets.cell({0, 0}));
    DrawSideFaces(model, W, H, D, o);
    for (int r = 0; r < kSheetRows; ++r)
      for (int c = 0; c < kSheetColumns; ++c) {
        const CellPos pos{c, r};
        if (pos == kMaskCell) continue;
        const Rect cell = sheets.cell(pos);
        Blit(s, cell.left, cell.top, model, Rect::XYWH(0, 0, D, H + D));
        Blit(s, cell.left, cell.top + H, model, Rect::XYWH(0, H, W + D, D));
      }
  }
  DrawMask(s, sheets.cell(kMaskCell), W, H, D);
}

void TilesetSheets::shadedCell(const Rect& cell, double shade, Picture& out) const {
  out.resize(cell.width(), cell.height(), kBlack);
  Blit(out, 0, 0, image, cell);
  ScaleChannels(out, shade);
}

bool ChangeTexture(const Picture& file, int boardWidth, int boardHeight, const TilesetOptions& o, TilesetSheets& sheets,
                   const std::function<void(int)>& progress) {
  const TileSize size = ComputeTileSize(file.width(), file.height(), boardWidth, boardHeight, o);
  if (!size.valid()) return false;
  const int W = size.tileWidth, H = size.tileHeight, D = size.edgeSize;
  TilesetSheets next;
  next.tileWidth = W;
  next.tileHeight = H;
  next.edgeSize = D;
  next.sourceTileWidth = size.sourceTileWidth;
  next.sourceTileHeight = size.sourceTileHeight;
  if (!next.image.resize(kSheetColumns * (W + D), kSheetRows * (H + D))) return false;

  std::optional<Resampler> hq;
  if (o.stretchTileset && o.highQuality) {
    const ResampleFilter& lanczos = Filter(FilterIndex::Lanczos3);
    hq.emplace(size.sourceTileWidth, size.sourceTileHeight, W, H, lanczos.weight, lanczos.support);
  }
  TextStyle label;
  label.face = "Small Fonts";
  label.points = W < 40 ? 5 : 6;
  label.color = kBlack;

  Picture scaled;
  for (int p = 1; p <= kTileBack; ++p) {
    const Picture source = SourcePicture(file, p, size);
    scaled.resize(W, H);
    if (!o.stretchTileset)
      Blit(scaled, 0, 0, source);
    else if (hq)
      (void)hq->apply(source, scaled);  // a face that cannot be scaled stays as far as it got
    else
      StretchBlit(scaled, scaled.bounds(), source);
    const Rect cell = next.cellOfPicture(p);
    Blit(next.image, cell.left + D, cell.top, scaled);
    if (o.showRomanized) {
      const std::string text = faceLabel(p);
      if (!text.empty()) DrawText(next.image, cell.left + D + 1, cell.top + 1, text, label);
    }
    if (progress) progress(p);
  }
  ChangeBorders(next, o);
  sheets = std::move(next);
  return true;
}

namespace {

std::string ExistingFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec) ? path : std::string();
}

std::string InFolder(const std::string& programDir, const char* folder, const std::string& name) {
  return programDir + folder + static_cast<char>(std::filesystem::path::preferred_separator) + name;
}

}  // namespace

std::string TilesetPath(const std::string& programDir, const std::string& caption) {
  const std::string base = InFolder(programDir, "Tilesets", caption);
  if (std::string bmp = ExistingFile(base + ".bmp"); !bmp.empty()) return bmp;
  return ExistingFile(base + ".jpg");
}

std::string SmallTilesetPath(const std::string& programDir, const std::string& caption) {
  return ExistingFile(InFolder(programDir, "Small", caption) + ".bmp");
}

void ClickoDraw(Picture& canvas, const Picture& small, int x, int kind, int y, bool small3D, bool slider) {
  if (kind < 0 || kind >= kSmallKinds) return;
  if (small3D) {
    Blit(canvas, x, y, small, Rect::XYWH(kSmallKinds * kSmallCell, 0, kSmallCell, kSmallCell), RasterOp::And);
    Blit(canvas, x, y, small, Rect::XYWH(kind * kSmallCell, 0, kSmallCell, kSmallCell), RasterOp::Or);
    return;
  }
  const Rect face = Rect::XYWH(kind * kSmallCell + 6, 0, kSmallFace, kSmallFace);
  if (slider)
    Blit(canvas, x, y + 6, small, face);
  else
    Blit(canvas, x + 3, y + 3, small, face);
}

Picture SmallFace(const Picture& small, int kind) {
  Picture face(kSmallFace, kSmallFace);
  if (kind >= 0 && kind < kSmallKinds) Blit(face, 0, 0, small, Rect::XYWH(kind * kSmallCell + 6, 0, kSmallFace, kSmallFace));
  return face;
}

}  // namespace tavoru
