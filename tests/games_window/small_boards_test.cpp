// The pictures of the small-tile games: where each tile lands on the Clicks
// field, the Slider board and next box, the Hashira well, and what the
// selection, the hover frame, the blinking and the points display change.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "graphics/small_boards.h"
#include "graphics/tileset.h"
#include "support/fake_host.h"

namespace tavoru {
namespace {

using testing::FakeHost;

// A small tileset whose every part has its own colour: side faces of kind k
// in Side(k), its face in Face(k); the mask is black with one white pixel in
// each corner a tile leaves open.
Color Face(int k) { return Rgb(40 + 20 * k, 200 - 20 * k, 10 + k); }
Color Side(int k) { return Rgb(5 + k, 90, 150 + 10 * k); }
constexpr Color kCanvas = Rgb(77, 66, 55);

Picture SmallSheet() {
  Picture p(8 * kSmallCell, kSmallCell, kBlack);
  for (int k = 0; k < kSmallKinds; ++k) {
    p.fillRect(Rect::XYWH(k * kSmallCell, 0, kSmallCell, kSmallCell), Side(k));
    p.fillRect(Rect::XYWH(k * kSmallCell + 6, 0, kSmallFace, kSmallFace), Face(k));
    p.setPixel(k * kSmallCell, 0, kBlack);  // the open corners are black in a cell
    p.setPixel(k * kSmallCell + 37, 37, kBlack);
  }
  p.setPixel(7 * kSmallCell, 0, kWhite);
  p.setPixel(7 * kSmallCell + 37, 37, kWhite);
  return p;
}

class SmallBoardsTest : public ::testing::Test {
 protected:
  FakeHost host;
  Core core{host};
  Clicks clicks{core};
  Slider slider{core};
  Hashira hashira{core};
  Picture small = SmallSheet();

  void SetUp() override {
    core.boardWidth = 700;
    core.boardHeight = 500;
  }
};

// ---- Clicks -----------------------------------------------------------------------

TEST_F(SmallBoardsTest, ClicksTilesSitOnTheirCellsWithAndWithoutBorders) {
  clicks.setCell(2, 2, 1);   // kind 0 at the top left
  clicks.setCell(19, 13, 6); // kind 5 at the bottom right
  const int ox = clicks.OriginX(), oy = clicks.OriginY();  // 30, 26
  for (const bool borders : {false, true}) {
    SCOPED_TRACE(borders);
    Picture canvas(700, 500, kCanvas);
    DrawClicksField(canvas, 0, 0, clicks, small, borders);
    // Cell (c, r) is drawn at x = ox - 6 + 32 (c - 1), y = oy + 32 (r - 1).
    const int x2 = ox - 6 + 32, y2 = oy + 32;
    const int x19 = ox - 6 + 32 * 18, y13 = oy + 32 * 12;
    if (borders) {
      EXPECT_EQ(canvas.pixel(x2 + 6, y2), Face(0));
      EXPECT_EQ(canvas.pixel(x2 + 1, y2 + 5), Side(0));
      EXPECT_EQ(canvas.pixel(x2, y2), kCanvas);  // the mask keeps the open corner
      EXPECT_EQ(canvas.pixel(x19 + 37, y13 + 37), kCanvas);
      EXPECT_EQ(canvas.pixel(x19 + 37, y13 + 31), Face(5));
    } else {
      EXPECT_EQ(canvas.pixel(x2 + 3, y2 + 3), Face(0));
      EXPECT_EQ(canvas.pixel(x2 + 34, y2 + 34), Face(0));
      EXPECT_EQ(canvas.pixel(x2 + 2, y2 + 3), kCanvas);
      EXPECT_EQ(canvas.pixel(x2 + 35, y2 + 35), kCanvas);
      EXPECT_EQ(canvas.pixel(x19 + 3, y13 + 3), Face(5));
    }
    EXPECT_EQ(canvas.pixel(x2 + 40, y2 + 10), kCanvas);  // (3, 2) is empty
  }
}

TEST_F(SmallBoardsTest, ClicksLeftNeighboursLieOverTheirRightNeighbours) {
  clicks.setCell(4, 5, 1);
  clicks.setCell(5, 5, 2);
  Picture canvas(700, 500, kCanvas);
  DrawClicksField(canvas, 0, 0, clicks, small, true);
  // The bordered cell of (4, 5) reaches 6 pixels into (5, 5)'s cell, where
  // (5, 5) has its left side face: column 4 is drawn later and wins.
  const int x5 = clicks.OriginX() - 6 + 32 * 4, y5 = clicks.OriginY() + 32 * 4;
  EXPECT_EQ(canvas.pixel(x5 + 3, y5 + 10), Face(0));
  EXPECT_EQ(canvas.pixel(x5 + 7, y5 + 10), Face(1));
}

TEST_F(SmallBoardsTest, ClicksFieldIsPlacedByTheRegionOrigin) {
  clicks.setCell(2, 2, 3);
  const int x2 = clicks.OriginX() - 6 + 32 + 3, y2 = clicks.OriginY() + 32 + 3;
  // A repaint region starting at (50, 40): board pixel (0, 0) is at (-50, -40).
  Picture region(100, 100, kCanvas);
  DrawClicksField(region, -50, -40, clicks, small, false);
  EXPECT_EQ(region.pixel(x2 - 50, y2 - 40), Face(2));
  EXPECT_EQ(region.pixel(x2 - 51, y2 - 40), kCanvas);
}

TEST_F(SmallBoardsTest, ClicksCellUnderABoardPixel) {
  const int ox = clicks.OriginX(), oy = clicks.OriginY();
  struct Case {
    int px, py, c, r;
  } cases[] = {
      {ox + 32, oy + 32, 2, 2},          {ox + 63, oy + 63, 2, 2},
      {ox + 64, oy + 32, 3, 2},          {ox + 32 * 18 + 31, oy + 32 * 12 + 31, 19, 13},
      {ox, oy, 1, 1},                    {ox - 31, oy - 31, 1, 1},  // truncation toward zero
      {ox - 33, oy + 40, 0, 0},          {ox + 32 * 20, oy + 40, 0, 0},
      {ox + 40, oy + 32 * 15, 0, 0},
  };
  for (const Case& k : cases) {
    const ClicksCell got = ClicksCellAt(clicks, k.px, k.py);
    EXPECT_EQ(std::make_pair(got.c, got.r), std::make_pair(k.c, k.r)) << k.px << "," << k.py;
  }
}

// ---- Slider -----------------------------------------------------------------------

TEST_F(SmallBoardsTest, SliderTilesSelectionAndHoverFrame) {
  const Picture grid(kSliderBoardSize, kSliderBoardSize, kCanvas);
  const Color pen = Rgb(255, 255, 0);
  slider.setCell(1, 1, 1);
  slider.setCell(9, 9, 4);
  slider.setCell(5, 5, 2);
  slider.sliderSelected = {5, 5};
  Picture out;
  core.options.set(Opt::Small3D, false);
  ComposeSliderBoard(out, grid, slider, small, core.options, pen);
  ASSERT_EQ(out.width(), kSliderBoardSize);
  EXPECT_EQ(out.pixel(16, 16), Face(0));  // cell (1, 1) covers 16..47
  EXPECT_EQ(out.pixel(47, 47), Face(0));
  EXPECT_EQ(out.pixel(15, 16), kCanvas);
  EXPECT_EQ(out.pixel(272, 272), Face(3));
  EXPECT_EQ(out.pixel(144, 144), Face(1) ^ kWhite);  // the selected face is inverted

  core.options.set(Opt::Small3D, true);
  ComposeSliderBoard(out, grid, slider, small, core.options, pen);
  EXPECT_EQ(out.pixel(16 + 6, 10), Face(0));  // the bordered tile stands 6 pixels higher
  EXPECT_EQ(out.pixel(16 + 2, 45), Side(0));
  EXPECT_EQ(out.pixel(150, 138), Face(1) ^ kWhite);  // its face alone is inverted
  EXPECT_EQ(out.pixel(147, 150), Side(1));
  slider.sliderSelected = {};
  ComposeSliderBoard(out, grid, slider, small, core.options, pen);
  EXPECT_EQ(out.pixel(150, 138), Face(1));

  // The frame goes round the bordered tile on a tile, round the cell elsewhere.
  core.options.set(Opt::HighlightSlider, true);
  slider.sliderHover = {9, 9};
  ComposeSliderBoard(out, grid, slider, small, core.options, pen);
  EXPECT_EQ(out.pixel(272, 266), pen);
  EXPECT_EQ(out.pixel(272 + 37, 290), pen);
  slider.sliderHover = {2, 3};
  ComposeSliderBoard(out, grid, slider, small, core.options, pen);
  EXPECT_EQ(out.pixel(48, 80), pen);
  EXPECT_EQ(out.pixel(79, 111), pen);
  EXPECT_EQ(out.pixel(64, 96), kCanvas);
  core.options.set(Opt::HighlightSlider, false);
  ComposeSliderBoard(out, grid, slider, small, core.options, pen);
  EXPECT_EQ(out.pixel(48, 80), kCanvas);
}

TEST_F(SmallBoardsTest, SliderNextBoxShowsTheAnnouncedTiles) {
  const Picture back(kSliderNextWidth, kSliderNextHeight, kCanvas);
  slider.sliderNext = {4, 0, 6};
  Picture out;
  core.options.set(Opt::Small3D, false);
  ComposeSliderNext(out, back, slider, small, core.options);
  EXPECT_EQ(out.pixel(16, 32), Face(4));
  EXPECT_EQ(out.pixel(47, 95), Face(0));
  EXPECT_EQ(out.pixel(16, 96), Face(6));
  EXPECT_EQ(out.pixel(16, 31), kCanvas);
  core.options.set(Opt::Small3D, true);
  ComposeSliderNext(out, back, slider, small, core.options);
  EXPECT_EQ(out.pixel(22, 26), Face(4));
  core.options.set(Opt::ShowNext, false);
  ComposeSliderNext(out, back, slider, small, core.options);
  EXPECT_TRUE(out.samePixels(back));
}

TEST_F(SmallBoardsTest, ScorePanelCentresTheScore) {
  EnsureTextRendering();
  const Picture back(kScorePanelWidth, kScorePanelHeight, kWhite);
  Picture out;
  ComposeScorePanel(out, back, 1234);
  int left = kScorePanelWidth, right = -1;
  for (int y = 0; y < kScorePanelHeight; ++y)
    for (int x = 0; x < kScorePanelWidth; ++x)
      if (out.pixel(x, y) != kWhite) left = std::min(left, x), right = std::max(right, x);
  ASSERT_GE(right, 0) << "no score drawn";
  EXPECT_NEAR(left, kScorePanelWidth - 1 - right, 3);
}

// ---- Hashira ----------------------------------------------------------------------

class HashiraWellTest : public SmallBoardsTest {
 protected:
  Picture digits{10 * kDigitWidth, 2 * kDigitHeight, kBlack};

  void SetUp() override {
    SmallBoardsTest::SetUp();
    core.mode = Mode::Hashira;
    core.options.set(Opt::AnimateChain, true);
    // Digit d: glyph filled with Rgb(d, 250, 250) over a mask black in its
    // left half, white in its right half.
    for (int d = 0; d < 10; ++d) {
      digits.fillRect(Rect::XYWH(d * kDigitWidth, 0, kDigitWidth, kDigitHeight), Rgb(d, 250, 250));
      digits.fillRect(Rect::XYWH(d * kDigitWidth + kDigitWidth / 2, 0, kDigitWidth / 2, kDigitHeight), kBlack);
      digits.fillRect(Rect::XYWH(d * kDigitWidth + kDigitWidth / 2, kDigitHeight, kDigitWidth / 2, kDigitHeight),
                      kWhite);
    }
  }
  void Put(int x, double y, int kind, int state = Hashira::kInPlay) {
    hashira.hashiraPieces.push_back({x, y, state, kind});
  }
};

TEST_F(HashiraWellTest, PiecesLandOnTheirCells) {
  Put(0, 352, 2);
  Put(160, 320, 5);
  Put(64, 100.7, 1);  // falling, between rows
  Picture well;
  ComposeHashiraWell(well, hashira, Picture(), small, digits, false, false);
  ASSERT_EQ(well.width(), Hashira::kWellWidth);
  ASSERT_EQ(well.height(), Hashira::kWellHeight);
  // The face of (x, y) at (x + 3, y - 19).
  EXPECT_EQ(well.pixel(3, 333), Face(2));
  EXPECT_EQ(well.pixel(34, 364), Face(2));
  EXPECT_EQ(well.pixel(2, 333), kBlack);
  EXPECT_EQ(well.pixel(163, 301), Face(5));
  EXPECT_EQ(well.pixel(67, 81), Face(1));
  EXPECT_EQ(well.pixel(67, 80), kBlack);
  ComposeHashiraWell(well, hashira, Picture(), small, digits, true, false);
  // The bordered tile at (x, y - 22), its face 6 pixels in.
  EXPECT_EQ(well.pixel(6, 330), Face(2));
  EXPECT_EQ(well.pixel(2, 360), Side(2));
}

TEST_F(HashiraWellTest, MarkedTilesBlinkAndThePointsWave) {
  Put(0, 352, 3, Hashira::kMarked);
  hashira.hashiraPhase = Hashira::kFlashing;
  hashira.hashiraPoints = 700;  // " 700 ": digits at positions 2, 3, 4
  hashira.hashiraTick = 0;
  Picture well;
  for (const int blink : {2, 3}) {
    SCOPED_TRACE(blink);
    hashira.hashiraBlink = blink;
    ComposeHashiraWell(well, hashira, Picture(), small, digits, false, false);
    EXPECT_EQ(well.pixel(3, 333), blink % 2 ? kBlack : Face(3));
    const std::vector<Hashira::Glyph> glyphs = hashira.PointsGlyphs();
    ASSERT_EQ(glyphs.size(), 3u);
    for (const Hashira::Glyph& g : glyphs) {
      EXPECT_EQ(well.pixel(g.x + 1, g.y + 1), Rgb(g.digit, 250, 250));
      // The right half of the glyph is masked out: the well shows through.
      EXPECT_EQ(well.pixel(g.x + kDigitWidth - 1, g.y + 1), kBlack);
    }
    EXPECT_EQ(glyphs[0].digit, 7);
    EXPECT_EQ(glyphs[0].x, 34 + 19 * 2);
  }
  core.options.set(Opt::AnimateChain, false);
  hashira.hashiraBlink = 2;
  ComposeHashiraWell(well, hashira, Picture(), small, digits, false, false);
  EXPECT_EQ(well.pixel(34 + 38 + 1, 62 + 8 + 1), kBlack);
}

TEST_F(HashiraWellTest, TheBackgroundScrollsLeftAndWrapsRound) {
  Picture background(100, 50, kBlack);
  for (int x = 0; x < 100; ++x) background.fillRect(Rect::XYWH(x, 0, 1, 50), Rgb(x, 0, 0));
  background.fillRect(Rect::XYWH(0, 40, 100, 10), Rgb(0, 0, 99));
  Picture well;
  hashira.hashiraTick = 4 * 30;  // scrolled 30 pixels
  ComposeHashiraWell(well, hashira, background, small, digits, false, true);
  EXPECT_EQ(well.pixel(0, 0), Rgb(30, 0, 0));
  EXPECT_EQ(well.pixel(69, 0), Rgb(99, 0, 0));
  EXPECT_EQ(well.pixel(70, 0), Rgb(0, 0, 0));  // wrapped round
  EXPECT_EQ(well.pixel(75, 51), Rgb(5, 0, 0));  // and repeated downwards
  EXPECT_EQ(well.pixel(75, 45), Rgb(0, 0, 99));
  hashira.hashiraTick = 4 * 100;  // a whole width: the counter starts again
  ComposeHashiraWell(well, hashira, background, small, digits, false, true);
  EXPECT_EQ(hashira.hashiraTick, 0);
  EXPECT_EQ(well.pixel(1, 0), Rgb(1, 0, 0));
  hashira.hashiraTick = 4 * 30;
  ComposeHashiraWell(well, hashira, background, small, digits, false, false);
  EXPECT_EQ(well.pixel(10, 10), kBlack);
}

TEST_F(HashiraWellTest, NextColumnIsSilverWithThreeFaces) {
  hashira.hashiraNext = {5, 0, 3};
  Picture next;
  ComposeHashiraNext(next, hashira, small, true);
  ASSERT_EQ(next.width(), kHashiraNextWidth);
  EXPECT_EQ(next.pixel(0, 0), Face(5));
  EXPECT_EQ(next.pixel(31, 63), Face(0));
  EXPECT_EQ(next.pixel(10, 95), Face(3));
  ComposeHashiraNext(next, hashira, small, false);
  EXPECT_EQ(next.pixel(10, 40), kSilver);
}

}  // namespace
}  // namespace tavoru
