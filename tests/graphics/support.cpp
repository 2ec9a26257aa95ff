/*
 * Builds repeatable pictures and scratch places for the graphics tests. Noise runs a linear
 * congruential sequence and keeps the top byte of each step, so one seed always gives the same
 * bytes; Ramp grades each channel across the picture; SyntheticTileset paints one framed tile per
 * picture number into the sheet cell TilesetCell gives it.
 */
#include "support.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "graphics/tileset.h"

namespace tavoru::test {

Picture Noise(int width, int height, uint32_t seed) {
  Picture pic(width, height);
  uint32_t state = seed;
  for (int y = 0; y < height; ++y) {
    uint8_t* row = pic.row(y);
    for (int i = 0; i < width * 3; ++i) {
      // The state advances once per byte, so the three channels of one pixel differ.
      state = state * 134775813u + 1u;
      row[i] = static_cast<uint8_t>(state >> 24);
    }
  }
  return pic;
}

Picture Ramp(int width, int height) {
  Picture pic(width, height);
  // The max(1, ...) guards keep a one-pixel-wide or one-pixel-high ramp from dividing by zero.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pic.setPixel(x, y, Rgb((x * 255) / std::max(1, width - 1), (y * 255) / std::max(1, height - 1),
                             ((x + y) * 255) / std::max(1, width + height - 2)));
  return pic;
}

// The remainders keep every channel clear of black and white; picture 1 gives Rgb(77, 101, 163).
Color DiscColor(int p) { return Rgb(40 + (p * 37) % 180, 30 + (p * 71) % 160, 50 + (p * 113) % 170); }

Picture SyntheticTileset(int cellW, int cellH) {
  Picture file(cellW * kSheetColumns, cellH * kSheetRows, Rgb(90, 90, 90));
  for (int p = 1; p <= kTileBack; ++p) {
    const CellPos c = TilesetCell(p);
    const int x0 = c.column * cellW, y0 = c.row * cellH;
    const Color body = p == kTileBack ? Rgb(60, 110, 70) : Rgb(246, 238, 214);
    file.fillRect(Rect::XYWH(x0, y0, cellW, cellH), body);
    FrameRect(file, Rect::XYWH(x0 + 2, y0 + 2, cellW - 4, cellH - 4), Rgb(150, 120, 90), 1);
    if (p == kTileBack) continue;
    // The disc sits at 60% of the cell height with radius 0.3 of the width, testing pixel centres
    // (+ 0.5).
    const double cx = x0 + cellW / 2.0, cy = y0 + cellH * 0.6, r = cellW * 0.3;
    for (int y = y0; y < y0 + cellH; ++y)
      for (int x = x0; x < x0 + cellW; ++x)
        if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) < r) file.setPixel(x, y, DiscColor(p));
  }
  return file;
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tavoru-graphics-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  path_ = pattern + "/";
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

std::string LookDir() {
  const std::string dir = std::string(TAVORU_BINARY_DIR) + "/look/";
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace tavoru::test
