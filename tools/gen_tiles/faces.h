// The pictures of one tileset.  Picture numbers follow the game's faces:
// 1-9 Craks, 10-18 Bamboos, 19-27 Dots, 28-31 Flowers (bamboo, plum,
// chrysanthemum, orchid), 32-35 Seasons (winter, spring, summer, autumn),
// 36-38 Dragons (red, green, white), 39-42 Winds (N, S, E, W), 43 the back.
#pragma once

#include <QImage>
#include <QPainter>

#include "style.h"

namespace gen_tiles {

constexpr int kBackPicture = 43;

// Draws into the logical 80 x 100 box; the caller sets the transform.
void DrawFace(QPainter& p, const TileStyle& s, int picture);
// The tile's top with nothing on it.
void DrawBlank(QPainter& p, const TileStyle& s);

// Renders at w x h, drawn `supersample` times larger and averaged down.
QImage RenderFace(const TileStyle& s, int picture, int w, int h, int supersample = 1);
QImage RenderBlank(const TileStyle& s, int w, int h, int supersample = 1);

// Box-filter reduction by an integer factor.
QImage Shrink(const QImage& src, int factor);

}  // namespace gen_tiles
