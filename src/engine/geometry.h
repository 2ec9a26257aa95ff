// Pixel geometry of the 2D board: where a tile of a given cell and layer is
// drawn.  W is the face width (always even), H its height, D the thickness of
// the side faces and the shift of one layer.
#pragma once

#include <algorithm>
#include <cstdint>

namespace tavoru {

struct Geometry {
  int32_t tileWidth = 40;   // W
  int32_t tileHeight = 50;  // H
  int32_t edgeSize = 6;     // D
  int32_t boardLeft = 0;
  int32_t boardTop = 0;

  // a: 0-based column or row, b: 0-based layer.
  int32_t CoordX(int32_t a, int32_t b) const { return a * (tileWidth / 2) + b * edgeSize + boardLeft - 20; }
  int32_t CoordY(int32_t a, int32_t b) const { return a * (tileHeight / 2) - b * edgeSize + boardTop - 40; }

  // Centres the 34 x 20 half-cell area in a board picture of bw x bh pixels.
  // Clicks, Slider and Hashira keep both offsets at 0 (centred = false).
  void SetMargeHaute(int32_t bw, int32_t bh, bool centred = true) {
    boardLeft = 0;
    boardTop = 0;
    if (!centred) return;
    const int32_t x1 = CoordX(1, 1), y1 = CoordY(1, 1);
    const int32_t left = (bw - (CoordX(33, 1) - x1)) / 2 - x1 + 6;
    const int32_t top = (bh - (CoordY(20, 1) - y1)) / 2 - y1 + 10;
    boardLeft = left;
    boardTop = top;
    // Centred with its extra ten pixels, a board just ten tiles high would
    // put the bottom row's edge under the status bar: it moves up as far as
    // the top row allows.
    const int32_t overflow = CoordY(20, 0) + edgeSize - bh;
    if (overflow > 0) boardTop -= std::max(0, std::min(overflow, CoordY(0, 0)));
  }
};

}  // namespace tavoru
