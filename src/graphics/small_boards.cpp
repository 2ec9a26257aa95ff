/*
 * Composes the boards of the small-tile games into Pictures. Each Compose function first sizes its
 * output and lays down a background picture or a fill colour, then draws tiles through the game's
 * redraw callbacks, with SmallTileAt turning a tile's top-left corner into the matching ClickoDraw
 * call for the bordered or bare style. SmallTileCanvas lets the Clicks game draw through its
 * Canvas2D interface, shifted by an origin. An empty small tileset skips the tiles but still
 * leaves a full-size picture.
 */
#include "graphics/small_boards.h"

#include <cmath>
#include <string>

#include "graphics/tileset.h"

namespace tavoru {

namespace {

// A small tile whose picture (the bordered cell, or the bare face) has its
// top-left corner at (x, y).
void SmallTileAt(Picture& canvas, const Picture& small, int x, int y, int kind0, bool small3D) {
  // ClickoDraw takes x, then the kind, then y; the bare face is drawn 3 pixels up and left of the
  // given corner.
  if (small3D)
    ClickoDraw(canvas, small, x, kind0, y, true);
  else
    ClickoDraw(canvas, small, x - 3, kind0, y - 3, false);
}

void CopyOrFill(Picture& out, int w, int h, const Picture& back, Color fill) {
  // Resizing with the fill first means a missing or smaller background still leaves the full size,
  // filled where the background does not reach.
  out.resize(w, h, fill);
  if (!back.empty()) Blit(out, 0, 0, back);
}

}  // namespace

// ---- Clicks ---------------------------------------------------------------------

void DrawClicksField(Picture& canvas, int originX, int originY, const Clicks& clicks, const Picture& small,
                     bool small3D) {
  // Without a small tileset the Clicks field leaves the canvas untouched.
  if (small.empty()) return;
  SmallTileCanvas field(canvas, originX, originY, small, small3D);
  clicks.draw2D(field);
}

void SmallTileCanvas::smallTile(int x, int y, int kind0) {
  ClickoDraw(canvas_, small_, x + originX_, kind0, y + originY_, small3D_);
}

ClicksCell ClicksCellAt(const Clicks& clicks, int px, int py) { return clicks.CellAt(px, py); }

// ---- Slider ---------------------------------------------------------------------

void ComposeSliderBoard(Picture& out, const Picture& grid, const Slider& slider, const Picture& small,
                        const Options& options, Color pen) {
  const bool small3D = options[Opt::Small3D];
  CopyOrFill(out, kSliderBoardSize, kSliderBoardSize, grid, Rgb(24, 72, 80));
  if (!small.empty()) {
    // XOR with white inverts each pixel of the face; in 3D the face starts 6 pixels right of the
    // cell corner.
    const Picture white(kSmallFace, kSmallFace, kWhite);
    slider.RedrawSlider([&](int x, int y, int kind0, bool selected) {
      SmallTileAt(out, small, x, y, kind0, small3D);
      // Only the face is inverted, the border keeps its shading; no later
      // tile reaches over a face, so the inversion stays whole.
      if (selected) Blit(out, small3D ? x + 6 : x, y, white, RasterOp::Xor);
    });
  }
  const Slider::Cell h = slider.sliderHover;
  if (options[Opt::HighlightSlider] && !h.none() && Slider::OnBoard(h.i, h.j)) {
    Rect r = Rect::XYWH(32 * h.i - 16, 32 * h.j - 16, 32, 32);
    // An occupied 3D cell's frame is moved 6 up and made 6 larger to take in the raised border:
    // cell (3, 4) gives 80, 106, 38 x 38 instead of 80, 112, 32 x 32.
    if (small3D && slider.cell(h.i, h.j) != 0) r = Rect::XYWH(32 * h.i - 16, 32 * h.j - 22, 38, 38);
    FrameRect(out, r, pen, 2);
  }
}

void ComposeSliderNext(Picture& out, const Picture& back, const Slider& slider, const Picture& small,
                       const Options& options) {
  const bool small3D = options[Opt::Small3D];
  CopyOrFill(out, kSliderNextWidth, kSliderNextHeight, back, Rgb(24, 72, 80));
  if (small.empty()) return;
  slider.RedrawSliderNext([&](int x, int y, int kind0) { SmallTileAt(out, small, x, y, kind0, small3D); });
}

void ComposeScorePanel(Picture& out, const Picture& back, int32_t score) {
  CopyOrFill(out, kScorePanelWidth, kScorePanelHeight, back, Rgb(250, 240, 210));
  TextStyle style;
  style.points = 14;
  style.bold = true;
  style.color = Rgb(0, 0, 128);
  const std::string text = std::to_string(score);
  const auto [w, h] = TextExtent(text, style);
  // Centred by integer halving: a 40-pixel-wide score in the 96-pixel panel starts at x 28.
  DrawText(out, (kScorePanelWidth - w) / 2, (kScorePanelHeight - h) / 2, text, style);
}

// ---- Hashira ----------------------------------------------------------------------

void ComposeHashiraWell(Picture& well, Hashira& hashira, const Picture& background, const Picture& small,
                        const Picture& digits, bool small3D, bool animateBackground) {
  well.resize(Hashira::kWellWidth, Hashira::kWellHeight, kBlack);
  if (animateBackground && !background.empty()) {
    const int bw = background.width(), bh = background.height();
    // Tiling starts `scroll` pixels left of the edge and repeats every bw and bh pixels until the
    // well is covered.
    const int scroll = hashira.BackgroundScroll(bw) % bw;
    // Wrap round both ways: a narrow or low background repeats.
    for (int y = 0; y < well.height(); y += bh)
      for (int x = -scroll; x < well.width(); x += bw) Blit(well, x, y, background);
  }
  if (!small.empty()) {
    hashira.RedrawHashira([&](const Hashira::Piece& p) {
      // Both styles land on the same corner: the bare call passes (p.x + 3, y - 19), and
      // SmallTileAt takes 3 off each, giving (p.x, y - 22) as in 3D.
      const int y = static_cast<int>(std::floor(p.y));
      if (small3D)
        SmallTileAt(well, small, p.x, y - 22, p.kind, true);
      else
        SmallTileAt(well, small, p.x + 3, y - 19, p.kind, false);
    });
  }
  // Points are drawn only when the strip holds all ten glyphs and the row below them.
  if (digits.width() < 10 * kDigitWidth || digits.height() < 2 * kDigitHeight) return;
  for (const Hashira::Glyph& g : hashira.PointsGlyphs()) {
    if (g.digit < 0 || g.digit > 9) continue;
    // AND with the lower row first, then OR with the upper row: the glyph goes onto the well
    // through its mask.
    Blit(well, g.x, g.y, digits, Rect::XYWH(g.digit * kDigitWidth, kDigitHeight, kDigitWidth, kDigitHeight),
         RasterOp::And);
    Blit(well, g.x, g.y, digits, Rect::XYWH(g.digit * kDigitWidth, 0, kDigitWidth, kDigitHeight), RasterOp::Or);
  }
}

void ComposeHashiraNext(Picture& out, const Hashira& hashira, const Picture& small, bool showNext) {
  out.resize(kHashiraNextWidth, kHashiraNextHeight, kSilver);
  if (!showNext || small.empty()) return;
  // Each of the three next kinds is cut from its cell, 6 pixels in to skip the border, and stacked
  // one face height apart.
  for (int n = 0; n < 3; ++n)
    Blit(out, 0, kSmallFace * n, small,
         Rect::XYWH(hashira.hashiraNext[n] * kSmallCell + 6, 0, kSmallFace, kSmallFace));
}

}  // namespace tavoru
