/*
 * Holds the OpenGL-free arithmetic behind the 3D view: camera moves on a View3D from keys, wheel
 * and right-drag, tile box corners from grid positions, layer and hover colours, the vanish
 * curves, shadow-piece polygons, decoding of selection hit records, the title pose and the
 * frame-rate text. None of the functions keeps state between calls, so the GL scene may call them
 * in any order. The key and wheel handlers change the View3D in place and clamp its distance after
 * each change; the drag and contemplation switch leave distance alone.
 */
#include "graphics/scene3d.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tavoru {

// ---- the camera -----------------------------------------------------------------

float YawDegrees(const View3D& v, bool contemplation) {
  // Yaw is a step count; at the default 79 the normal view gives 3 * 79 + 123 = 360 degrees, and
  // in contemplation SetContemplation3D has made it 790, so 0.3 * 790 + 123 = 360 as well.
  return (contemplation ? 0.3f : 3.0f) * static_cast<float>(v.yaw) + 123.0f;
}

namespace {
// The step guards alone keep an in-range distance within 2..94 ('-' at 92 reaches 94, '+' at 4
// reaches 2); the clamp catches a view whose distance arrives out of range.
void ClampDistance(View3D& v) { v.distance = std::clamp(v.distance, kMinDistance3D, kMaxDistance3D); }
}  // namespace

Key3D ApplyKey3D(View3D& v, char key, bool contemplation) {
  switch (key) {
    case '4': ++v.yaw; break;
    case '6': --v.yaw; break;
    case '8': ++v.pitch; break;
    case '2': --v.pitch; break;
    case '-':
      if (v.distance <= 92) v.distance += 2;
      break;
    case '+':
      if (v.distance > 3) v.distance -= 2;
      break;
    case '/': ++v.roll; break;
    case '*': --v.roll; break;
    case '0': return Key3D::ToggleFaces;
    case '5':
      // Contemplation keeps its finer yaw through a reset; pitch, distance and roll always return
      // to their defaults.
      if (!contemplation) v.yaw = kDefaultYaw3D;
      v.pitch = 0;
      v.distance = 44;
      v.roll = 0;
      break;
    default: return Key3D::Ignored;
  }
  // Only keys that changed or reset the view get here; '0' returns before touching the view and
  // any other key returns Ignored.
  ClampDistance(v);
  return Key3D::Moved;
}

void ApplyWheel3D(View3D& v, int notchesUp, bool shift, bool wheelRolls) {
  const int steps = std::abs(notchesUp);
  for (int i = 0; i < steps; ++i) {
    const bool up = notchesUp > 0;
    // Shift inverts the middle-button toggle: exactly one of the two being set turns a notch into
    // roll, both or neither move the eye.
    if (shift != wheelRolls) {
      v.roll += up ? 2 : -2;
    } else if (up) {
      // Notches move the eye 4 units; the guards 90 and 5 keep each step within 2..94.
      if (v.distance <= 90) v.distance += 4;
    } else if (v.distance > 5) {
      v.distance -= 4;
    }
    ClampDistance(v);
  }
}

// Every 20 pixels of drag is one step, measured from the drag start; integer division truncates
// toward zero, so moves of -19..19 pixels change nothing.
void ApplyDrag3D(View3D& v, const View3D& start, int x0, int y0, int x, int y) {
  v.yaw = (x - x0) / 20 + start.yaw;
  v.pitch = (y - y0) / 20 + start.pitch;
}

void SetContemplation3D(View3D& v, bool on) {
  // Dividing back truncates, so fine steps made in contemplation are lost: 795 becomes 79.
  if (on)
    v.yaw *= 10;
  else
    v.yaw /= 10;
}

// ---- tiles --------------------------------------------------------------------------

TileBox TileBoxAt(int x, int y, int z, float e) {
  TileBox b;
  b.e = e;
  // Emphasis shifts each layer by e * z in both X and Y (0.8 * 1.25 = 1); at x = 17, y = 20, z = 0
  // the box centre is (0, -12.5, 0).
  b.X = static_cast<float>(x) + e * static_cast<float>(z) - 17.0f;
  b.Y = (20.0f - static_cast<float>(y) + 0.8f * e * static_cast<float>(z)) * 1.25f - 12.5f;
  b.Z = 1.2f * static_cast<float>(z);
  return b;
}

std::array<Vec3, 4> TileBox::top() const {
  const float z = Z + 0.6f;
  return {{{X + 1, Y + 1.25f, z}, {X - 1, Y + 1.25f, z}, {X - 1, Y - 1.25f, z}, {X + 1, Y - 1.25f, z}}};
}

std::array<Vec3, 4> TileBox::bottom() const {
  const float z = Z - 0.6f;
  // The bottom face is offset by -e on x and y against the top, which gives the slant.
  return {{{X + 1 - e, Y + 1.25f - e, z},
           {X - 1 - e, Y + 1.25f - e, z},
           {X - 1 - e, Y - 1.25f - e, z},
           {X + 1 - e, Y - 1.25f - e, z}}};
}

Rgb3 LayerColor(int z) {
  switch (z) {
    case 2: return {210, 240, 250};
    case 3: return {250, 210, 250};
    case 4: return {250, 250, 210};
    case 5: return {210, 250, 210};
    default: return {255, 255, 255};
  }
}

Rgb3 Darker30(Rgb3 c) {
  // v - 30 is worked in int, so a channel of 20 becomes 0 instead of wrapping round.
  auto d = [](uint8_t v) { return static_cast<uint8_t>(std::max(0, v - 30)); };
  return {d(c.r), d(c.g), d(c.b)};
}

Rgb3 FromColor(Color c) {
  return {static_cast<uint8_t>(RedOf(c)), static_cast<uint8_t>(GreenOf(c)), static_cast<uint8_t>(BlueOf(c))};
}

float VanishLift(int step) { return 0.125f * static_cast<float>(step); }

uint8_t VanishAlpha(int step) {
  // Alpha falls 12.75 per step: step 10 gives 255 - 127 = 128, step 20 gives 0; the clamp covers
  // steps beyond 20 or below 0.
  const int a = 255 - static_cast<int>(0.05 * step * 255);
  return static_cast<uint8_t>(std::clamp(a, 0, 255));
}

float VanishTilt(int step) { return static_cast<float>(std::sin(0.1 * step)); }

std::vector<ShadowShape> ShadowShapes(ShadowPieces p) {
  std::vector<ShadowShape> out;
  // Bit k of the mask selects piece k; these single bits are quarter squares, half a unit wide and
  // 0.625 high on the 2 x 2.5 top.
  auto has = [p](int k) { return (p >> k) & 1; };
  auto square = [&out](float x0, float x1, float y0, float y1) {
    out.push_back({{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}});
  };
  auto triangle = [&out](std::array<float, 2> a, std::array<float, 2> b, std::array<float, 2> c) {
    out.push_back({{a, b, c}});
  };
  if (has(0)) square(0.5f, 1, 0.625f, 1.25f);
  if (has(3)) square(-0.5f, 0, 0.625f, 1.25f);
  if (has(6)) square(-1, -0.5f, 0, 0.625f);
  if (has(9)) square(-1, -0.5f, -1.25f, -0.625f);
  if (has(10)) square(0, 0.5f, 0, 0.625f);
  if (has(11)) square(0.5f, 1, -0.625f, 0);
  if (has(14)) square(-0.5f, 0, -0.625f, 0);
  if (has(15)) square(0, 0.5f, -1.25f, -0.625f);
  // Half pieces: two halves make the square, one alone a triangle.
  struct Pair {
    int a, b;
    float x0, x1, y0, y1;
  };
  static const Pair pairs[] = {{4, 5, -1, -0.5f, 0.625f, 1.25f},
                               {1, 2, 0, 0.5f, 0.625f, 1.25f},
                               {7, 8, -1, -0.5f, -0.625f, 0},
                               {12, 13, 0, 0.5f, -0.625f, 0}};
  // Bit a alone keeps the triangle with the right angle at (x1, y1), bit b alone the one at (x0,
  // y0); both together make the whole square.
  for (const Pair& q : pairs) {
    if (has(q.a) && has(q.b))
      square(q.x0, q.x1, q.y0, q.y1);
    else if (has(q.a))
      triangle({q.x1, q.y1}, {q.x0, q.y1}, {q.x1, q.y0});
    else if (has(q.b))
      triangle({q.x0, q.y0}, {q.x1, q.y0}, {q.x0, q.y1});
  }
  return out;
}

Rgb3 HoverFrameColor(int highlightMode) {
  // With no highlight the frame is red darkened to (225, 0, 0).
  const Color c = highlightMode == kHighlightNone ? Rgb(255, 0, 0) : HighlightPenColor(highlightMode);
  return Darker30(FromColor(c));
}

// ---- the boards games draw themselves ---------------------------------------------------

SmallBox SmallBoxAt(float gx, float gy) { return {1.5f * gx - 1.5f, 1.5f * gy - 1.5f, 1.5f * gx, 1.5f * gy}; }

GridCell CellOfPickName(int name) {
  // The inverse of CellPickName: 45 gives column 5, row 2; names of 0 and below give cell (0, 0).
  if (name <= 0) return {};
  const int row = name / 20, column = name % 20;
  return {column, row};
}

std::string DigitsOf(int32_t value) { return value <= 0 ? "0" : std::to_string(value); }

// ---- picking ------------------------------------------------------------------------

int NearestPickName(const uint32_t* buffer, int size, int hits) {
  int best = 0;
  uint32_t bestDepth = 0;
  bool found = false;
  int i = 0;
  for (int h = 0; h < hits; ++h) {
    // Each record needs its three header words; a hit count larger than the buffer holds stops the
    // walk here.
    if (i + 3 > size) break;
    const uint32_t names = buffer[i];
    const uint32_t minDepth = buffer[i + 1];
    if (names > static_cast<uint32_t>(size - i - 3)) break;
    // Names start at i + 3, so i + 2 + names is the record's last name; a record without names
    // counts as the base name and is skipped.
    const uint32_t name = names > 0 ? buffer[i + 2 + names] : kPickBaseName;
    i += 3 + static_cast<int>(names);
    if (name == kPickBaseName) continue;
    // Strict less-than keeps the earlier hit when depths tie.
    if (!found || minDepth < bestDepth) {
      found = true;
      bestDepth = minDepth;
      best = static_cast<int>(name);
    }
  }
  return best;
}

// ---- the title text and the status line -------------------------------------------------

TitlePose TitlePoseAt(int phase) {
  const double t = phase;
  TitlePose p;
  p.position = {static_cast<float>(10 * std::sin(-0.01 * t) - 8), static_cast<float>(8 * std::cos(0.01 * t) - 1), 0};
  p.rotation = {static_cast<float>(40 * std::cos(0.01 * t)), static_cast<float>(40 * std::sin(0.02 * t)), 0};
  return p;
}

std::string FpsText(int64_t frameMillis) {
  const int64_t ms = std::max<int64_t>(1, frameMillis);
  // Frames over 100 ms (under 10 fps) show two decimals; faster ones round, so 16 ms gives 62.5,
  // shown as 63, and 0 ms is read as 1 ms, 1000 fps.
  if (ms > 100) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f fps", 1000.0 / static_cast<double>(ms));
    return buf;
  }
  return std::to_string(std::lround(1000.0 / static_cast<double>(ms))) + " fps";
}

}  // namespace tavoru
