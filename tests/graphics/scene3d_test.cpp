/*
 * Checks the 3D scene helpers against hand-worked numbers: tile box corners, camera keys, wheel
 * and drag, the contemplation yaw scale, the vanish fade, colours, shadow shapes, pick names and
 * nearest-hit picking, and the title pose. After the first namespace block closes, a second group
 * draws two game boards through SceneLog, a Canvas3D that only records each call in order, and
 * compares that record with the game's own state. No state is shared between tests; each one
 * builds its views, buffers or games afresh.
 */
#include "graphics/scene3d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "games/clicks.h"
#include "games/hashira.h"
#include "support/fake_host.h"

namespace tavoru {
namespace {

TEST(TileBox, CornersWithAndWithoutEmphasis) {
  struct Case {
    int x, y, z;
    float e;
    Vec3 centre;
  };
  // The expected centres follow X = x - 17 + e*z, Y = (20 - y) * 1.25 - 12.5 + e*z and Z = 1.2 *
  // z; in the third case e*z = 0.3 * 3 = 0.9, and (14 + 0.72) * 1.25 equals 17.5 + 0.9, so the
  // emphasis moves the centre by the same 0.9 in x and y.
  const Case cases[] = {
      {17, 20, 0, 0.0f, {0, -12.5f, 0}},
      {1, 1, 1, 0.0f, {-16, 11.25f, 1.2f}},
      {10, 6, 3, 0.3f, {-7 + 0.9f, (14 + 0.72f) * 1.25f - 12.5f, 3.6f}},
  };
  for (const Case& c : cases) {
    const TileBox b = TileBoxAt(c.x, c.y, c.z, c.e);
    EXPECT_NEAR(b.X, c.centre.x, 1e-4) << c.x;
    EXPECT_NEAR(b.Y, c.centre.y, 1e-4) << c.y;
    EXPECT_NEAR(b.Z, c.centre.z, 1e-4) << c.z;
    const auto top = b.top();
    // Top and bottom each give four corners, compared in the same order, so a change to the corner
    // order in one of them breaks the bottom-equals-shifted-top check below.
    const auto bottom = b.bottom();
    // Top: 2 wide, 2.5 deep, corners (+,+), (-,+), (-,-), (+,-) at Z + 0.6.
    const float sx[4] = {1, -1, -1, 1}, sy[4] = {1.25f, 1.25f, -1.25f, -1.25f};
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(top[i].x, b.X + sx[i], 1e-4);
      EXPECT_NEAR(top[i].y, b.Y + sy[i], 1e-4);
      EXPECT_NEAR(top[i].z, b.Z + 0.6f, 1e-4);
      // The bottom is the top shifted by the emphasis and 1.2 lower.
      EXPECT_NEAR(bottom[i].x, top[i].x - c.e, 1e-4);
      EXPECT_NEAR(bottom[i].y, top[i].y - c.e, 1e-4);
      EXPECT_NEAR(bottom[i].z, b.Z - 0.6f, 1e-4);
    }
  }
  // One half-cell step is 1 in x and 1.25 in y; one layer is 1.2.
  EXPECT_NEAR(TileBoxAt(5, 4, 2, 0).X - TileBoxAt(4, 4, 2, 0).X, 1.0f, 1e-5);
  EXPECT_NEAR(TileBoxAt(5, 4, 2, 0).Y - TileBoxAt(5, 5, 2, 0).Y, 1.25f, 1e-5);
  EXPECT_NEAR(TileBoxAt(5, 4, 3, 0).Z - TileBoxAt(5, 4, 2, 0).Z, 1.2f, 1e-5);
}

// The four fields read as yaw, a second angle, roll and distance: '4'/'6' turn the yaw by one,
// '8'/'2' move the second field by one, '/'/'*' roll by one, '-'/'+' move the distance by 2
// between 2 and 94, and '5' resets the view to 79, 0, 0, 44.
TEST(Camera, KeysMoveTheViewWithinTheirLimits) {
  struct Case {
    View3D before;
    char key;
    bool contemplation;
    View3D after;
    Key3D result;
  };
  // Stepping at a limit still reports Moved, a stored distance of 200 is brought back to 94 even
  // by a turning key, and in contemplation '5' keeps the scaled yaw of 1200 and resets only the
  // rest.
  const Case cases[] = {
      {{79, -3, 0, 44}, '4', false, {80, -3, 0, 44}, Key3D::Moved},
      {{79, -3, 0, 44}, '6', false, {78, -3, 0, 44}, Key3D::Moved},
      {{79, -3, 0, 44}, '8', false, {79, -2, 0, 44}, Key3D::Moved},
      {{79, -3, 0, 44}, '2', false, {79, -4, 0, 44}, Key3D::Moved},
      {{79, -3, 0, 44}, '/', false, {79, -3, 1, 44}, Key3D::Moved},
      {{79, -3, 0, 44}, '*', false, {79, -3, -1, 44}, Key3D::Moved},
      {{79, -3, 0, 44}, '-', false, {79, -3, 0, 46}, Key3D::Moved},
      {{79, -3, 0, 92}, '-', false, {79, -3, 0, 94}, Key3D::Moved},
      {{79, -3, 0, 94}, '-', false, {79, -3, 0, 94}, Key3D::Moved},
      {{79, -3, 0, 44}, '+', false, {79, -3, 0, 42}, Key3D::Moved},
      {{79, -3, 0, 4}, '+', false, {79, -3, 0, 2}, Key3D::Moved},
      {{79, -3, 0, 2}, '+', false, {79, -3, 0, 2}, Key3D::Moved},
      {{79, -3, 0, 200}, '4', false, {80, -3, 0, 94}, Key3D::Moved},  // a bad stored distance is pulled in
      {{12, 7, 5, 80}, '5', false, {79, 0, 0, 44}, Key3D::Moved},
      {{1200, 7, 5, 80}, '5', true, {1200, 0, 0, 44}, Key3D::Moved},
      {{79, -3, 0, 44}, '0', false, {79, -3, 0, 44}, Key3D::ToggleFaces},
      {{79, -3, 0, 44}, 'x', false, {79, -3, 0, 44}, Key3D::Ignored},
  };
  for (const Case& c : cases) {
    // Each case works on a copy, so the table's before values stay intact for the failure message.
    View3D v = c.before;
    EXPECT_EQ(ApplyKey3D(v, c.key, c.contemplation), c.result) << c.key;
    EXPECT_EQ(v, c.after) << c.key << " from distance " << c.before.distance;
  }
}

// One notch moves the distance by 4, so 44 with 3 notches gives 56; a move that would leave the
// range is refused whole rather than clamped (91 + 4 stays 91, 5 - 4 stays 5, 30 notches from
// either end do nothing). Shift or the rolls flag turns a notch into a roll of 2; both together
// cancel and the eye moves again.
TEST(Camera, WheelRollsOrMovesTheEyeAndNeverLeavesTheRange) {
  struct Case {
    int32_t distance;
    int notches;
    bool shift, rolls;
    int32_t wantDistance, wantRoll;
  };
  const Case cases[] = {
      {44, 1, false, false, 48, 0},  {44, -1, false, false, 40, 0}, {90, 1, false, false, 94, 0},
      {91, 1, false, false, 91, 0},  {6, -1, false, false, 2, 0},   {5, -1, false, false, 5, 0},
      {44, 3, false, false, 56, 0},  {44, 1, true, false, 44, 2},   {44, -1, true, false, 44, -2},
      {44, 1, false, true, 44, 2},   {44, 1, true, true, 48, 0},    {94, 30, false, false, 94, 0},
      {2, -30, false, false, 2, 0},
  };
  for (const Case& c : cases) {
    View3D v{79, -3, 0, c.distance};
    ApplyWheel3D(v, c.notches, c.shift, c.rolls);
    EXPECT_EQ(v.distance, c.wantDistance) << c.distance << " " << c.notches;
    EXPECT_EQ(v.roll, c.wantRoll);
    EXPECT_GE(v.distance, kMinDistance3D);
    EXPECT_LE(v.distance, kMaxDistance3D);
  }
}

// The drag is measured from the start view, not added to the current one: dx = 59 and dy = -39
// give 59 / 20 = 2 yaw steps and -39 / 20 = -1 (truncated toward zero), so 79 becomes 81 and -3
// becomes -4, and dragging back to the press point restores the start exactly.
TEST(Camera, DragTurnsByStepsOf20Pixels) {
  const View3D start{79, -3, 4, 44};
  View3D v = start;
  ApplyDrag3D(v, start, 100, 100, 159, 61);
  EXPECT_EQ(v, (View3D{81, -4, 4, 44}));
  ApplyDrag3D(v, start, 100, 100, 100, 100);
  EXPECT_EQ(v, start);
}

// Entering contemplation multiplies the yaw by 10 and YawDegrees divides it back, so the angle is
// unchanged; leaving divides by 10 with truncation toward zero, so 797 gives 79 and -35 gives -3.
TEST(Camera, ContemplationRescalesTheYaw) {
  View3D v{79, 0, 0, 44};
  SetContemplation3D(v, true);
  EXPECT_EQ(v.yaw, 790);
  EXPECT_FLOAT_EQ(YawDegrees(v, true), YawDegrees(View3D{79, 0, 0, 44}, false));
  v.yaw += 7;  // the turn went on for 7 ticks
  SetContemplation3D(v, false);
  EXPECT_EQ(v.yaw, 79);  // the last 2.1 degrees are lost
  View3D negative{-35, 0, 0, 44};
  SetContemplation3D(negative, false);
  EXPECT_EQ(negative.yaw, -3);
}

// Alpha falls strictly at every step from 255 at step 0 to 0 at kVanishSteps, passing 243 at step
// 1 and 128 at step 10, while the lift ends at 2.5.
TEST(Vanish, ThePairRisesAndFadesOut) {
  EXPECT_FLOAT_EQ(VanishLift(kVanishSteps), 2.5f);
  EXPECT_EQ(VanishAlpha(0), 255);
  EXPECT_EQ(VanishAlpha(1), 243);
  EXPECT_EQ(VanishAlpha(10), 128);
  EXPECT_EQ(VanishAlpha(kVanishSteps), 0);
  for (int s = 1; s <= kVanishSteps; ++s) EXPECT_LT(VanishAlpha(s), VanishAlpha(s - 1));
}

// Darker30 takes 30 from each channel and stops at 0, so 20 becomes 0 while 255 becomes 225; the
// coloured-tile highlight gets a black frame.
TEST(Colours, LayersHoverFrameAndDarkerSides) {
  EXPECT_EQ(LayerColor(1), (Rgb3{255, 255, 255}));
  EXPECT_EQ(LayerColor(2), (Rgb3{210, 240, 250}));
  EXPECT_EQ(LayerColor(5), (Rgb3{210, 250, 210}));
  EXPECT_EQ(Darker30({20, 100, 255}), (Rgb3{0, 70, 225}));
  EXPECT_EQ(HoverFrameColor(kHighlightRed), (Rgb3{225, 0, 0}));
  EXPECT_EQ(HoverFrameColor(kHighlightGreen), (Rgb3{0, 98, 0}));
  EXPECT_EQ(HoverFrameColor(kHighlightBlue), (Rgb3{0, 0, 225}));
  EXPECT_EQ(HoverFrameColor(kHighlightColoredTile), (Rgb3{0, 0, 0}));
}

// ShadowPieces is a 16-bit mask; one bit alone can give a square (bit 0) or a triangle (bits 4 and
// 13), bits 4 and 5 together merge into one square, and all 16 bits give 12 shapes.
TEST(Shadows, PiecesBecomeSquaresOrTriangles) {
  EXPECT_TRUE(ShadowShapes(0).empty());
  struct Case {
    ShadowPieces pieces;
    size_t shapes;
    size_t corners;  // of the first shape
  };
  const Case cases[] = {{1 << 0, 1, 4}, {(1 << 4) | (1 << 5), 1, 4}, {1 << 4, 1, 3}, {1 << 13, 1, 3},
                        {0xFFFF, 12, 4}};
  for (const Case& c : cases) {
    const auto shapes = ShadowShapes(c.pieces);
    ASSERT_EQ(shapes.size(), c.shapes) << c.pieces;
    EXPECT_EQ(shapes[0].points.size(), c.corners) << c.pieces;
  }
  const auto only4 = ShadowShapes(1 << 4)[0].points;
  EXPECT_EQ(only4[0], (std::array<float, 2>{-0.5f, 1.25f}));
  EXPECT_EQ(only4[1], (std::array<float, 2>{-1, 1.25f}));
  EXPECT_EQ(only4[2], (std::array<float, 2>{-0.5f, 0.625f}));
  const auto only13 = ShadowShapes(1 << 13)[0].points;
  EXPECT_EQ(only13[0], (std::array<float, 2>{0, -0.625f}));
  EXPECT_EQ(only13[2], (std::array<float, 2>{0, 0}));
  // Every piece stays on the tile top.
  for (const auto& s : ShadowShapes(0xFFFF))
    for (const auto& p : s.points) {
      EXPECT_LE(std::abs(p[0]), 1.0f);
      EXPECT_LE(std::abs(p[1]), 1.25f);
    }
}

TEST(SmallTiles, ClicksNamesAndHashiraPlaces) {
  // Pick names must round-trip for columns 2 to 19 and rows 2 to 13, and name 0 must decode to the
  // empty cell that tiles without a pick name carry.
  for (int r = 2; r <= 13; ++r)
    for (int c = 2; c <= 19; ++c) EXPECT_EQ(CellOfPickName(CellPickName(c, r)), (GridCell{c, r}));
  EXPECT_EQ(CellOfPickName(0), GridCell{});
  // A small box spans (n - 1) * 1.5 to n * 1.5 on each axis: column 2 gives 1.5 to 3 and row -1
  // gives -3 to -1.5.
  const SmallBox b = SmallBoxAt(2, -1);
  EXPECT_FLOAT_EQ(b.x0, 1.5f);
  EXPECT_FLOAT_EQ(b.x1, 3.0f);
  EXPECT_FLOAT_EQ(b.y0, -3.0f);
  EXPECT_FLOAT_EQ(b.y1, -1.5f);
  const Hashira::ScenePoint g = Hashira::SceneGrid(64, 96);
  EXPECT_FLOAT_EQ(g.gx, 0);
  EXPECT_FLOAT_EQ(g.gy, 3.5f);
  EXPECT_EQ(DigitsOf(0), "0");
  EXPECT_EQ(DigitsOf(-5), "0");
  EXPECT_EQ(DigitsOf(1207), "1207");
}

// The winner is the record with the smallest minimum depth compared unsigned, ties keep the
// earlier record, the last name of a record's stack is the one returned, and name 1000 alone
// counts as empty space. A hit count of -1 gives 0, and a record whose claimed names run past the
// buffer end ends the scan, so the parsed hits still count.
TEST(Picking, TheNearestNamedHitWins) {
  // Records: names, min depth, max depth, the names.
  struct Case {
    const char* what;
    std::vector<uint32_t> buffer;
    int hits;
    int want;
  };
  const Case cases[] = {
      {"no hit", {}, 0, 0},
      {"one tile", {1, 500, 600, 17}, 1, 17},
      {"nearer second", {1, 900, 950, 17, 1, 300, 400, 44}, 2, 44},
      {"equal depths: the first", {1, 300, 400, 17, 1, 300, 500, 44}, 2, 17},
      {"depths are unsigned", {1, 0x90000000u, 1, 5, 1, 0x10000000u, 1, 6}, 2, 6},
      {"only the base name: empty space", {1, 10, 20, 1000}, 1, 0},
      {"the base name never hides a tile", {1, 10, 20, 1000, 1, 500, 600, 9}, 2, 9},
      {"the top of the name stack counts", {2, 50, 60, 1000, 33}, 1, 33},
      {"overflow (-1 hits)", {1, 50, 60, 33}, -1, 0},
      {"a record running off the buffer", {1, 50, 60, 33, 7, 1, 2, 8}, 2, 33},
      {"more hits claimed than written", {1, 50, 60, 33}, 5, 33},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NearestPickName(c.buffer.data(), static_cast<int>(c.buffer.size()), c.hits), c.want) << c.what;
}

// At time 157 the position uses sin(-1.57) and the rotation sin(3.14), so the time is scaled by
// -0.01 for position and 0.02 for rotation around the pose at time 0.
TEST(Title, TurnsOnItsPathAndFpsReads) {
  const TitlePose p0 = TitlePoseAt(0);
  EXPECT_FLOAT_EQ(p0.position.x, -8);
  EXPECT_FLOAT_EQ(p0.position.y, 7);
  EXPECT_FLOAT_EQ(p0.rotation.x, 40);
  EXPECT_FLOAT_EQ(p0.rotation.y, 0);
  const TitlePose p = TitlePoseAt(157);
  EXPECT_NEAR(p.position.x, 10 * std::sin(-1.57) - 8, 1e-4);
  EXPECT_NEAR(p.rotation.y, 40 * std::sin(3.14), 1e-4);
  // A frame time of 0 reads as 1000 fps, 16 ms gives 62.5 shown as 63, 100 ms gives a whole 10,
  // and 400 ms gives 2.50 with two decimals.
  EXPECT_EQ(FpsText(0), "1000 fps");
  EXPECT_EQ(FpsText(16), "63 fps");
  EXPECT_EQ(FpsText(100), "10 fps");
  EXPECT_EQ(FpsText(400), "2.50 fps");
}

}  // namespace
}  // namespace tavoru

// ---- the boards the games draw themselves in 3D --------------------------------------------

namespace tavoru {
namespace {

// What a game draws through the 3D canvas, in order.
struct SceneLog final : Canvas3D {
  // One small tile as drawn: its kind, its grid position and the cell it can be picked by.
  struct Tile {
    int kind;
    float gx, gy;
    GridCell cell;
  };
  std::vector<Tile> tiles;
  // Walls and labels are only counted; numbers keep their values in call order so the test can
  // check which counter is drawn when.
  int walls = 0, labels = 0;
  std::vector<int32_t> numbers;
  void smallTile(int kind, float gx, float gy, int column, int row) override {
    tiles.push_back({kind, gx, gy, {column, row}});
  }
  void wall(float, float, float, float) override { ++walls; }
  void label(int, float, float, float, float) override { ++labels; }
  void number(int32_t value, float) override { numbers.push_back(value); }
};

// Every drawn tile must sit at gx = column - 10 and gy = 8 - row, hold the kind stored in its
// cell, and carry a cell whose pick name decodes back to it.
TEST(GameBoards3D, ClicksNamesEveryTileByItsCellAndAClickOnAGroupPlaysIt) {
  testing::FakeHost host;
  Core core(host);
  Clicks clicks(core);
  clicks.MahJonggClicks(Clicks::Level::Normal);
  SceneLog log;
  clicks.draw3D(log);
  ASSERT_EQ(static_cast<int>(log.tiles.size()), clicks.CountTiles());
  for (const SceneLog::Tile& t : log.tiles) {
    EXPECT_EQ(t.kind, clicks.cell(t.cell.column, t.cell.row));
    EXPECT_EQ(t.gx, static_cast<float>(t.cell.column - 10));
    EXPECT_EQ(t.gy, static_cast<float>(8 - t.cell.row));
    EXPECT_EQ(CellOfPickName(CellPickName(t.cell.column, t.cell.row)), t.cell);
  }
  // Right to left: a bordered tile lies over its right neighbour, as in 2D.
  EXPECT_EQ(log.tiles.front().cell.column, Clicks::kLastCol);

  // A click on a cell of a group in 3D plays it, as in 2D.
  const int before = clicks.CountTiles();
  // The scan stops at the first non-empty cell with an equal right or lower neighbour, a group of
  // at least two, and returns right after clicking it, so the failure line is reached only when no
  // such pair exists on the board.
  for (int c = Clicks::kFirstCol; c <= Clicks::kLastCol; ++c)
    for (int r = Clicks::kFirstRow; r <= Clicks::kLastRow; ++r)
      if (const int v = clicks.cell(c, r); v != 0 && (clicks.cell(c + 1, r) == v || clicks.cell(c, r + 1) == v)) {
        clicks.click3D(c, r);
        EXPECT_LT(clicks.CountTiles(), before);
        return;
      }
  FAIL() << "no group to click";
}

TEST(GameBoards3D, HashiraDrawsItsWellNextColumnAndCounts) {
  testing::FakeHost host;
  Core core(host);
  Hashira hashira(core);
  hashira.hashiraNext = {1, 2, 3};
  // Both settings run on the same Hashira object, so the second pass checks that the drawing
  // depends on the option and not on anything left from the first draw.
  for (const bool showNext : {false, true}) {
    core.options.set(Opt::ShowNext, showNext);
    SceneLog log;
    hashira.draw3D(log);
    EXPECT_EQ(log.walls, 4);
    EXPECT_EQ(log.labels, 4);
    // The three numbers must come in this order: score, tiles removed this game, level.
    EXPECT_EQ(log.numbers, (std::vector<int32_t>{hashira.score(), hashira.removedThisGame(), hashira.level()}));
    // Nothing of Hashira is clicked in 3D.
    for (const SceneLog::Tile& t : log.tiles) EXPECT_EQ(t.cell, GridCell{});
    // The next column is told apart by its x position of 5.8; with ShowNext on it holds one tile
    // for each of the three entries set in hashiraNext.
    const int next = static_cast<int>(std::count_if(log.tiles.begin(), log.tiles.end(),
                                                    [](const SceneLog::Tile& t) { return t.gx == 5.8f; }));
    EXPECT_EQ(next, showNext ? 3 : 0);
  }
}

}  // namespace
}  // namespace tavoru
