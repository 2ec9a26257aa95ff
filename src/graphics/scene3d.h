// The arithmetic of the 3D view, free of OpenGL: where a tile's box lies,
// how the camera answers keys, the wheel and a right-drag, the rise and fade
// of a vanishing pair, the shadow pieces as shapes on a tile top, and which
// tile a selection-mode hit list names.  The GL scene (graphics/gl) draws
// from these; tests check them without a context.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/board_painter.h"

namespace tavoru {

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend bool operator==(const Vec3&, const Vec3&) = default;
};

// ---- the camera -----------------------------------------------------------------

inline constexpr int32_t kMinDistance3D = 2, kMaxDistance3D = 94;
inline constexpr int32_t kDefaultYaw3D = 79;

struct View3D {
  int32_t yaw = kDefaultYaw3D, pitch = -3, roll = 0, distance = 44;
  friend bool operator==(const View3D&, const View3D&) = default;
};

// The turn about the upright axis: contemplation keeps yaw ten times finer.
float YawDegrees(const View3D& v, bool contemplation);

// What a key does to the view.  '0' asks the caller to flip "Textured Tile
// Faces"; every handled key renders.
enum class Key3D { Ignored, Moved, ToggleFaces };
Key3D ApplyKey3D(View3D& v, char key, bool contemplation);

// One notch of the wheel (up > 0): rolls while Shift differs from the
// middle-button toggle, else moves the eye.
void ApplyWheel3D(View3D& v, int notchesUp, bool shift, bool wheelRolls);

// A right-drag from (x0, y0), where the view was `start`, now at (x, y).
void ApplyDrag3D(View3D& v, const View3D& start, int x0, int y0, int x, int y);

// Switching contemplation on keeps the angle in a ten times finer yaw.
void SetContemplation3D(View3D& v, bool on);

// ---- tiles --------------------------------------------------------------------------

// A solitaire tile's box: the top face at Z + 0.6, the bottom at Z - 0.6,
// slanted by the emphasis.  Corners run (+x, +y), (-x, +y), (-x, -y), (+x, -y).
struct TileBox {
  float X = 0, Y = 0, Z = 0, e = 0;
  std::array<Vec3, 4> top() const;
  std::array<Vec3, 4> bottom() const;
};
// Emphasis 0.3 with "Emphasize 3D effect", else 0.
TileBox TileBoxAt(int x, int y, int z, float emphasis);

// The colour "Colored Layers" gives the tiles of layer z (white on layer 1).
struct Rgb3 {
  uint8_t r = 255, g = 255, b = 255;
  friend bool operator==(const Rgb3&, const Rgb3&) = default;
};
Rgb3 LayerColor(int z);
// A colour made darker by 30 on every channel, not below 0 (tile bottoms,
// untextured faces, the hover frame).
Rgb3 Darker30(Rgb3 c);
Rgb3 FromColor(Color c);

// The vanish animation runs 20 steps: the pair rises 2.5 units while fading
// out and tilting about (1, 1, 1).
inline constexpr int kVanishSteps = 20;
float VanishLift(int step);
uint8_t VanishAlpha(int step);
float VanishTilt(int step);

// The shadow pieces cast on a tile top as polygons of (dx, dy) offsets from
// its centre: squares as four corners, the half pieces as triangles.
struct ShadowShape {
  std::vector<std::array<float, 2>> points;
};
std::vector<ShadowShape> ShadowShapes(ShadowPieces pieces);

// The hover frame's colour for a highlight mode (None keeps red).
Rgb3 HoverFrameColor(int highlightMode);

// ---- the boards games draw themselves ---------------------------------------------------

// A small tile's top square: x from 1.5 gx - 1.5 to 1.5 gx, likewise y.
struct SmallBox {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
SmallBox SmallBoxAt(float gx, float gy);
// The pick names of the cells of a game's own grid.
inline int CellPickName(int column, int row) { return column + 20 * row; }
struct GridCell {
  int column = 0, row = 0;
  friend bool operator==(const GridCell&, const GridCell&) = default;
};
GridCell CellOfPickName(int name);
// The digits of a number, most significant first ("0" for 0 and below).
std::string DigitsOf(int32_t value);

// ---- picking ------------------------------------------------------------------------

// Selection records hold a name count, the minimum and maximum depth, then
// the names.  The name of the nearest hit whose name is a real one (not the
// base name everything unnamed carries), or 0 for none.  Reads no further
// than `size` words whatever the records claim.
inline constexpr uint32_t kPickBaseName = 1000;
inline constexpr int kPickBufferSize = 1024;
int NearestPickName(const uint32_t* buffer, int size, int hits);

// ---- the title text and the status line -------------------------------------------------

struct TitlePose {
  Vec3 position, rotation;
};
// Where the turning "Tavoru"/"Pause" title stands at a phase of the 12 ms tick.
TitlePose TitlePoseAt(int phase);

// "Show Benchmark": frames per second from one frame's milliseconds.
std::string FpsText(int64_t frameMillis);

}  // namespace tavoru
