// Writes the prepared sheets and backgrounds as PNG files into
// <build>/look/ for a person to open; the real tilesets and backgrounds of the
// program directory are used when the content has been built, synthetic ones
// otherwise.  The assertions only guard the writing itself.
#include <gtest/gtest.h>

#include <filesystem>

#include "graphics/background.h"
#include "graphics/picture_file.h"
#include "graphics/tileset.h"
#include "support.h"

namespace tavoru {
namespace {

Picture LoadOr(const std::string& path, const Picture& fallback) {
  if (!std::filesystem::exists(path)) return fallback;
  PictureResult r = LoadPicture(path);
  return r.ok() ? r.picture : fallback;
}

// A few tiles on a background, drawn the way the board is: AND the mask
// cell, then OR the tile's cell, back to front, one tile a layer higher.
Picture Tabletop(const TilesetSheets& s, const Picture& back) {
  Picture board = back;
  const Rect mask = s.cell(kMaskCell);
  const int w = s.tileWidth, d = s.edgeSize;
  struct Tile {
    int picture, column, row, layer;
    bool dark;
  };
  const Tile tiles[] = {{19, 4, 0, 0, false}, {20, 3, 0, 0, false}, {1, 4, 1, 0, false}, {10, 3, 1, 0, true},
                        {36, 2, 1, 0, false}, {43, 2, 0, 0, false}, {39, 3, 0, 1, false}, {28, 1, 1, 0, false}};
  for (const Tile& t : tiles) {
    const Rect cell = s.cellOfPicture(t.picture);
    const int x = 40 + t.column * w + t.layer * d, y = 40 + t.row * s.tileHeight - t.layer * d;
    Blit(board, x, y, s.image, mask, RasterOp::And);
    Picture dark;
    if (t.dark) s.shadedCell(cell, kSelectedShade, dark);
    Blit(board, x, y, t.dark ? dark : s.image, t.dark ? dark.bounds() : cell, RasterOp::Or);
  }
  return board;
}

TEST(Look, WritesSheetsAndBackgroundsToLookAt) {
  EnsureTextRendering();
  const std::string out = test::LookDir();
  const std::string program = std::string(TAVORU_PROGRAM_DIR) + "/";
  const Picture tileset = LoadOr(program + "Tilesets/Ivory.bmp", test::SyntheticTileset(64, 80));
  const Picture garden = LoadOr(program + "Backgrounds/Garden.jpg", test::Ramp(1280, 960));

  TilesetOptions options;
  TilesetSheets s;
  ASSERT_TRUE(ChangeTexture(tileset, 1920, 1080, options, s));
  EXPECT_TRUE(WritePng(s.image, out + "sheet.png").ok());
  Picture dark, bright;
  s.shadedCell(s.image.bounds(), kSelectedShade, dark);
  s.shadedCell(s.image.bounds(), kHintedShade, bright);
  EXPECT_TRUE(WritePng(dark, out + "sheet_dark.png").ok());
  EXPECT_TRUE(WritePng(bright, out + "sheet_bright.png").ok());

  TilesetOptions variant = options;
  variant.doubleHeight = true;
  variant.topEdges = true;
  TilesetSheets v;
  ASSERT_TRUE(ChangeTexture(tileset, 800, 600, variant, v));
  EXPECT_TRUE(WritePng(v.image, out + "sheet_double_top_edges.png").ok());

  const Picture back = ComposeBackground(garden, 1024, 700, BackgroundOptions{});
  EXPECT_TRUE(WritePng(back, out + "background_stretched.png").ok());
  BackgroundOptions tiled;
  tiled.stretch = false;
  EXPECT_TRUE(WritePng(ComposeBackground(test::Ramp(90, 60), 400, 200, tiled), out + "background_tiled.png").ok());
  EXPECT_TRUE(WritePng(SolidBackground(kDefaultSolidColor, 400, 300, true), out + "background_fade.png").ok());

  TilesetSheets small;
  ASSERT_TRUE(ChangeTexture(tileset, 1024, 700, options, small));
  EXPECT_TRUE(WritePng(Tabletop(small, back), out + "tabletop.png").ok());
}

}  // namespace
}  // namespace tavoru
