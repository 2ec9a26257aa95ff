// A core, a painter drawing from a hand-made sheet, and a host that routes
// the core's repaint requests to the painter, as the window does.
#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "games/game_set.h"
#include "graphics/board_painter.h"
#include "support/fake_host.h"

namespace tavoru::testing {

// Every cell of the sheet is flat-coloured so that a pixel tells where it
// came from: the face by its cell, the two side faces by their own colours.
inline Color FaceColor(CellPos c) { return Rgb(100 + 12 * c.column, 90 + 30 * c.row, 160); }
inline constexpr Color kLeftSide = Rgb(200, 150, 130);
inline constexpr Color kBottomSide = Rgb(170, 120, 100);

// A 9 x 5 sheet with the shape the tileset builder gives every cell: face at
// (D, 0), left side face, bottom side face, black corner triangles, and the
// mask in cell (8, 4) white exactly there.
inline TilesetSheets MakeSheets(int W, int H, int D) {
  TilesetSheets s;
  s.tileWidth = W;
  s.tileHeight = H;
  s.edgeSize = D;
  s.image.resize(kSheetColumns * (W + D), kSheetRows * (H + D));
  const auto corner = [&](int x, int y) { return x + y <= D - 2 || x + (y - H) >= W + D; };
  for (int r = 0; r < kSheetRows; ++r)
    for (int c = 0; c < kSheetColumns; ++c) {
      const Rect cell = s.cell({c, r});
      const bool mask = CellPos{c, r} == kMaskCell;
      for (int y = 0; y < H + D; ++y)
        for (int x = 0; x < W + D; ++x) {
          Color v;
          if (mask)
            v = corner(x, y) ? kWhite : kBlack;
          else if (corner(x, y))
            v = kBlack;
          else if (y >= H)
            v = kBottomSide;
          else if (x < D)
            v = kLeftSide;
          else
            v = FaceColor({c, r});
          s.image.setPixel(cell.left + x, cell.top + y, v);
        }
    }
  return s;
}

inline Color Scaled(Color c, double f) {
  Picture p(1, 1, c);
  ScaleChannels(p, f);
  return p.pixel(0, 0);
}
inline Color Inverted(Color c) { return c ^ 0xFFFFFF; }
inline Color Darkened(Color c) {
  const auto d = [](int v) { return v > kShadowDarkening ? v - kShadowDarkening : 0; };
  return Rgb(d(RedOf(c)), d(GreenOf(c)), d(BlueOf(c)));
}

// A background where every pixel differs from its neighbours, so that a
// region copied to the wrong place shows.
inline Picture PatternBackground(int w, int h, int salt = 0) {
  Picture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.setPixel(x, y, Rgb((x + salt) & 0xFF, (y * 3) & 0xFF, (x + 2 * y + salt) & 0x7F));
  return p;
}

class PainterHost : public FakeHost {
 public:
  BoardPainter* painter = nullptr;
  Core* core = nullptr;
  std::vector<std::pair<int, bool>> paints;  // (tile, highlightOnly) in order
  std::vector<Rect> regions;

  void paintBoard(int tile, bool highlightOnly) override {
    FakeHost::paintBoard(tile, highlightOnly);
    paints.emplace_back(tile, highlightOnly);
    if (painter && core) regions.push_back(painter->paint(*core, tile, highlightOnly));
  }
};

class PainterTest : public ::testing::Test {
 protected:
  PainterHost host;
  Core core{host};
  // Every game, so that a mode set by hand answers with its game's traits.
  GameSet games{core};
  BoardPainter painter;

  PainterTest() { Setup(40, 50, 6, 704, 468); }

  // Tiles of W x H x D on a board area of bw x bh.
  void Setup(int W, int H, int D, int bw, int bh) {
    host.painter = &painter;
    host.core = &core;
    painter.setSize(bw, bh);
    painter.sheets() = MakeSheets(W, H, D);
    painter.backImage() = PatternBackground(bw, bh);
    core.boardWidth = bw;
    core.boardHeight = bh;
    painter.sheets().applyTo(core.geo);
    core.geo.SetMargeHaute(bw, bh);
    core.mode = Mode::Solitaire;
    core.options.set(Opt::Shadows, false);
  }

  void Place(int n, int x, int y, int z) {
    core.board.put(n, Pos{x, y, z});
    ++core.board.tilesLeft;
  }

  // Top-left corner of the face of the tile anchored at (x, y, z).
  int FaceX(int x, int z) const { return core.geo.CoordX(x - 1, z - 1); }
  int FaceY(int y, int z) const { return core.geo.CoordY(y - 1, z - 1); }
  Color At(int x, int y) const { return painter.boardImage().pixel(x, y); }
  Color FaceOf(int tile) const { return FaceColor(TilesetCell(faceOfTile(tile))); }
  Color Back(int x, int y) const { return painter.backImage().pixel(x, y); }

  // What a full repaint of the board as it stands gives.
  Picture FullPicture() {
    BoardPainter fresh;
    fresh.setSize(painter.width(), painter.height());
    fresh.sheets() = painter.sheets();
    fresh.backImage() = painter.backImage();
    fresh.highlightPen = painter.highlightPen;
    fresh.FullRedraw(core);
    return fresh.boardImage();
  }
};

}  // namespace tavoru::testing
