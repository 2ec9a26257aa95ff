// The chooser's miniature of a layout: a 206 x 138 picture with one mini
// tile per tile, layers stacked three pixels up and right, over the board's
// background shrunk to that size or over plain purple.
#pragma once

#include "engine/board.h"
#include "graphics/picture.h"

namespace tavoru {

inline constexpr int kPreviewWidth = 206, kPreviewHeight = 138;
inline constexpr Color kPreviewPurple = Rgb(128, 0, 128);

// The two 13 x 15 mini tiles (the second one for a tile whose lower edge is
// hidden by the tile anchored one column right and two rows down) with
// their masks: black is transparent.
struct MiniTiles {
  Picture tile[2], mask[2];
  bool ok() const { return !tile[0].empty() && !tile[1].empty(); }
  static MiniTiles From(const Picture& first, const Picture& second);
  // The built-in pictures ":/pictures/minitile1.bmp" and "minitile2.bmp";
  // empty (ok() false) when the program was linked without them.
  static MiniTiles BuiltIn();
};

// The preview background: `board` (the board's background picture) shrunk
// to 206 x 138 with the background filter, or plain purple when it is empty.
Picture PreviewBackground(const Picture& board);

// `out` becomes `background` with the layout's tiles drawn on it.
void DrawLayoutPreview(Picture& out, const Picture& background, const LayoutMap& map, const MiniTiles& tiles);

}  // namespace tavoru
