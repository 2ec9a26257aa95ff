// The 12 ms tick: the removal flight, the drifting pause words and the
// circling title letters.
#include <cmath>

#include "graphics/animations.h"
#include "painter_fixture.h"

namespace tavoru::testing {
namespace {

// The expected positions follow from + (to - from) * step / steps, rounded half to even. For
// example, 100 to -50 over 5 steps moves 30 a step, so step 1 gives 70, and 0 to 5 over 2 steps
// gives 2.5 at step 1, which rounds to 2. In this table, before and after change only with from
// and to, never with the step.
TEST(FlightCoordinate, RunsFromStartToTargetWithATrailingMargin) {
  struct Case {
    int from, to, steps, step;
    FlightAxis want;
  };
  const Case cases[] = {
      {100, -50, 5, 0, {100, 0, 31}},
      {100, -50, 5, 1, {70, 0, 31}},
      {100, -50, 5, 5, {-50, 0, 31}},
      {10, 700, 35, 1, {30, 20, 0}},  // 29.71 rounds up
      {10, 700, 35, 35, {700, 20, 0}},
      {0, 5, 2, 1, {2, 3, 0}},   // 2.5: halves go to even
      {0, 7, 2, 1, {4, 4, 0}},   // 3.5
      {40, 40, 12, 6, {40, 0, 1}},
  };
  for (const Case& c : cases) {
    const FlightAxis a = FlightCoordinate(c.from, c.to, c.steps, c.step);
    EXPECT_EQ(a.position, c.want.position) << c.from << "->" << c.to << " step " << c.step;
    EXPECT_EQ(a.before, c.want.before) << c.from << "->" << c.to;
    EXPECT_EQ(a.after, c.want.after) << c.from << "->" << c.to;
  }
}

// One call to present. The source is kept as an address, so tests can tell boardImage from
// animationImage by identity.
struct Shown {
  const Picture* source;
  Rect region;
};

// Whether a and b agree inside every rectangle.
bool SameIn(const Picture& a, const Picture& b, const std::vector<Rect>& rects) {
  // Each rect is half-open, so right and bottom are excluded. An empty list of rects gives true.
  for (const Rect& r : rects)
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (a.pixel(x, y) != b.pixel(x, y)) return false;
  return true;
}

class AnimationTest : public PainterTest {
 protected:
  Animations anims;
  std::vector<Shown> shown;
  // Records every presented picture and region in shown. Callers clear shown before each tick so
  // that only that tick's output is checked.
  Present present = [this](const Picture& source, const Rect& r) { shown.push_back({&source, r}); };

  // Two matching tiles (kind 0) taken off the board as the core does.
  void RemovePair(int a = 1, int b = 2) {
    // The option is switched on before the core starts the flight, and the test then takes the
    // pair the core handed to host.flights.
    core.options.set(Opt::AnimateTiles, true);
    core.StartRemovalFlight(a, b);
    ASSERT_FALSE(host.flights.empty());
    anims.StartFlight(core, host.flights.back().first, host.flights.back().second, painter, present);
    // The pair leaves the board only after the flight has started, and the full redraw that
    // follows gives the clean board that the flight steps restore.
    core.board.take(a);
    core.board.take(b);
    painter.FullRedraw(core);
    // RemovePair's own presents are dropped so that checks see the flight's ticks only.
    shown.clear();
  }
  // Ticks until nothing more is shown; returns how many ticks drew tiles.
  int RunFlight(bool animateTiles = true) {
    int drawn = 0;
    // The guard of 200 ticks ends the loop even if the flight never stops being pending. A tick
    // counts as drawn when its first present comes from animationImage.
    for (int guard = 0; guard < 200 && anims.flightPending(); ++guard) {
      shown.clear();
      anims.FlightStep(painter, animateTiles, present);
      if (!shown.empty() && shown[0].source == &painter.animationImage()) ++drawn;
    }
    return drawn;
  }
};

TEST_F(AnimationTest, EachSpeedTakesItsStepsAndThenPutsTheCleanBoardBack) {
  Place(1, 10, 5, 1);
  Place(2, 20, 9, 1);
  painter.FullRedraw(core);
  // Speed items 0 to 4 give these step counts, checked through flightSteps.
  const int steps[] = {60, 35, 20, 12, 5};
  for (int item = 0; item < 5; ++item) {
    SCOPED_TRACE(item);
    // RemovePair takes tiles 1 and 2 off the board, so each later speed puts them back first.
    if (!core.board.pos(1).onBoard()) Place(1, 10, 5, 1);
    if (!core.board.pos(2).onBoard()) Place(2, 20, 9, 1);
    anims.AniSpeedClick(core, item);
    EXPECT_EQ(core.animationSpeed, item);
    EXPECT_EQ(anims.flightSteps, steps[item]);
    RemovePair();
    int ticks = 0;
    // Reaching flightSteps takes exactly that many ticks, so each tick advances flightStep by one.
    while (anims.flightStep < anims.flightSteps) {
      shown.clear();
      anims.FlightStep(painter, true, present);
      ++ticks;
    }
    EXPECT_EQ(ticks, steps[item]);
    shown.clear();
    // The tick after the last step presents the whole board image once. The tick after that
    // presents nothing and the flight is no longer pending, so an N-step flight goes idle after N
    // + 2 ticks.
    anims.FlightStep(painter, true, present);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].source, &painter.boardImage());
    EXPECT_EQ(shown[0].region, painter.boardImage().bounds());
    shown.clear();
    anims.FlightStep(painter, true, present);
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(anims.flightPending());
  }
}

TEST_F(AnimationTest, WithoutAnimationTheFlightCountsButDrawsNothing) {
  Place(1, 10, 5, 1);
  Place(2, 20, 9, 1);
  // Speed 4 has 5 steps, yet flightStep ends at 6: the closing tick still advances the counter
  // even when nothing is drawn.
  anims.AniSpeedClick(core, 4);
  RemovePair();
  EXPECT_EQ(RunFlight(false), 0);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(anims.flightStep, 6);
}

TEST_F(AnimationTest, NewPairOrSettingChangeWipesARunningFlight) {
  Place(1, 10, 5, 1);
  Place(2, 20, 9, 1);
  Place(3, 12, 5, 1);
  Place(4, 22, 9, 1);
  anims.AniSpeedClick(core, 1);
  RemovePair(1, 2);
  // Two ticks into the 35-step flight of speed 1, starting another pair wipes the old flight by
  // presenting the whole board and resetting flightStep to 0.
  anims.FlightStep(painter, true, present);
  anims.FlightStep(painter, true, present);
  shown.clear();

  core.StartRemovalFlight(3, 4);
  anims.StartFlight(core, host.flights.back().first, host.flights.back().second, painter, present);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].region, painter.boardImage().bounds());
  EXPECT_EQ(anims.flightStep, 0);

  // Changing the animation type ends the flight by setting flightStep to flightSteps, so the next
  // tick only restores the board.
  anims.AnimTypeClick(core, AnimationType::Classic);
  EXPECT_EQ(core.animationType, AnimationType::Classic);
  EXPECT_EQ(anims.flightStep, anims.flightSteps);
  shown.clear();
  anims.FlightStep(painter, true, present);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].source, &painter.boardImage());

  // An idle flight has nothing to wipe.
  shown.clear();
  anims.StartFlight(core, host.flights.back().first, host.flights.back().second, painter, present);
  EXPECT_TRUE(shown.empty());
}

TEST_F(AnimationTest, AnimationOptionsRepaintWhatTheyAffect) {
  core.options.set(Opt::AnimateTiles, true);
  anims.AnimateTilesClick(core, painter, present);
  EXPECT_FALSE(core.options[Opt::AnimateTiles]);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].region, painter.boardImage().bounds());

  core.options.set(Opt::AnimatePause, false);
  // The returned rect is what to repaint: empty outside Paused, and the whole board in Paused. The
  // option toggles in both cases.
  EXPECT_TRUE(anims.AnimatePauseClick(core, painter).empty());  // Solitaire
  EXPECT_TRUE(core.options[Opt::AnimatePause]);
  core.mode = Mode::Paused;
  EXPECT_EQ(anims.AnimatePauseClick(core, painter), painter.boardImage().bounds());
  EXPECT_FALSE(core.options[Opt::AnimatePause]);
}

// On a large board the pair takes off from exactly where it lay, flies to
// the targets the core chose, and each step restores the board it leaves.
TEST_F(AnimationTest, TilesFlyFromTheirPlaceToTheTargetOverTheCleanBoard) {
  // The face is 112 by 140 with a side depth of 17, on a board of 1920 by 1400.
  Setup(112, 140, 17, 1920, 1400);
  core.animationType = AnimationType::Classic;
  Place(1, 8, 5, 2);
  Place(2, 26, 11, 1);
  const int D = 17;
  // A flight point is the cell's left edge, which lies D left of the face, at the face's top.
  const FlightPoint start1{FaceX(8, 2) - D, FaceY(5, 2)}, start2{FaceX(26, 1) - D, FaceY(11, 1)};
  painter.FullRedraw(core);
  anims.AniSpeedClick(core, 3);  // 12 steps
  RemovePair();

  EXPECT_EQ(anims.flightFrom[0], start1);
  EXPECT_EQ(anims.flightFrom[1], start2);
  // "Classic": each keeps its row and leaves by the nearer side.
  EXPECT_EQ(anims.flightTo[0], (FlightPoint{-112 - D, start1.y}));
  // Tile 1 leaves to the left by a full cell width of 112 + D, so it ends wholly off the board,
  // and tile 2 leaves to x = 1920.
  EXPECT_EQ(anims.flightTo[1], (FlightPoint{1920, start2.y}));
  EXPECT_EQ(anims.flightFace[0], faceOfTile(1));

  const Picture& anim = painter.animationImage();
  for (int step = 1; step <= 12; ++step) {
    shown.clear();
    anims.FlightStep(painter, true, present);
    // The expected x at each of the 12 steps comes from the same FlightCoordinate that the flight
    // uses, going to -112 - D.
    const FlightAxis x = FlightCoordinate(start1.x, -112 - D, 12, step);
    ASSERT_FALSE(shown.empty());
    const Rect box = shown[0].region;
    // The tile where it now is, the clean board everywhere else in its box.
    for (int yy = box.top; yy < box.bottom; yy += 7)
      for (int xx = box.left; xx < box.right; xx += 5) {
        const bool onFace = xx >= x.position + D && xx < x.position + D + 112 && yy >= start1.y && yy < start1.y + 140;
        // Pixels inside the cell but off the face belong to the side faces and are not checked.
        const bool inCell = xx >= x.position && xx < x.position + 112 + D && yy >= start1.y && yy < start1.y + 140 + D;
        if (onFace) {
          ASSERT_EQ(anim.pixel(xx, yy), FaceOf(1)) << xx << "," << yy << " step " << step;
        } else if (!inCell) {
          ASSERT_EQ(anim.pixel(xx, yy), painter.boardImage().pixel(xx, yy)) << xx << "," << yy << " step " << step;
        }
      }
  }
  shown.clear();
  anims.FinishFlight(painter, true, present);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].source, &painter.boardImage());
  EXPECT_FALSE(anims.flightPending());
}

TEST_F(AnimationTest, PauseWordsDriftAndLeaveTheBackgroundClean) {
  core.mode = Mode::Paused;
  core.options.set(Opt::AnimatePause, true);
  painter.FullRedraw(core);
  // The top kPauseWordHeight rows are the word: black with a red block at (10, 10), 40 by 30. The
  // rows below are its mask, which is black under the block and white elsewhere.
  Picture word(kPausePictureWidth, kPausePictureHeight, kWhite);
  word.fillRect(Rect::XYWH(0, 0, kPausePictureWidth, kPauseWordHeight), kBlack);
  word.fillRect(Rect::XYWH(10, 10, 40, 30), Rgb(255, 0, 0));
  word.fillRect(Rect::XYWH(10, 10 + kPauseWordHeight, 40, 30), kBlack);
  ASSERT_TRUE(anims.setPausePicture(word));
  // A 10 by 10 picture is rejected.
  EXPECT_FALSE(anims.setPausePicture(Picture(10, 10)));

  std::vector<Color> seen;
  Present look = [&](const Picture& source, const Rect& r) {
    shown.push_back({&source, r});
    // The region starts 20 left of and above its copy. For copy 2 at (275, 205), the sample at
    // (290, 220) is word pixel (15, 15), which lies inside the red block.
    seen.push_back(source.pixel(r.left + 20 + 15, r.top + 20 + 15));
  };
  const std::vector<Rect> rects = anims.Timer1timer(core, painter, 480, look);
  EXPECT_EQ(anims.textPhase, 2);
  // s = 2: copy 1 at (274, 393), copy 2 at (275, 205); copy 2 is shown first.
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0], Rect::XYWH(255, 185, 196, 101));
  // The bottom is cut at 468, where 373 + 101 would reach 474.
  EXPECT_EQ(rects[1], (Rect{254, 373, 450, 468}));
  EXPECT_EQ(seen, (std::vector<Color>{Rgb(255, 0, 0), Rgb(255, 0, 0)}));
  // The red is read at present time, yet inside every rect workImage equals the background again
  // afterwards.
  EXPECT_TRUE(SameIn(painter.workImage(), painter.backImage(), rects));

  // Whatever workImage held before, the words are drawn over the background.
  painter.workImage().fill(Rgb(1, 2, 3));
  for (int t = 0; t < 50; ++t) {
    seen.clear();
    const std::vector<Rect> r = anims.Timer1timer(core, painter, 480, look);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(SameIn(painter.workImage(), painter.backImage(), r));
  }
  // Fifty ticks take the phase from 2 to 102, which is 2 per tick.
  EXPECT_EQ(anims.textPhase, 102);

  core.options.set(Opt::AnimatePause, false);
  // With the option off, the tick returns no rect.
  EXPECT_TRUE(anims.Timer1timer(core, painter, 480, look).empty());
}

TEST_F(AnimationTest, TitleLettersCircleOnlyOnATallEnoughBoard) {
  core.mode = Mode::Welcome;
  core.options.set(Opt::AnimatePause, true);
  painter.FullRedraw(core);
  std::vector<Rect> rects = anims.Timer1timer(core, painter, 400, present);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(anims.textPhase, 1);
  EXPECT_TRUE(SameIn(painter.workImage(), painter.backImage(), rects));
  // Letter 5 - i of the picture at q = phase + 11 i + 1: the box holds all six.
  for (int i = 0; i < kTitleLetters; ++i) {
    const double q = 11 * i + 1;
    // For i = 0, q = 1: sin(-0.01) * 392 gives -3.92, which truncates to -3. Adding 332 gives 329,
    // which is made even as 328. For y, cos(0.01) * 234 truncates to 233, and adding 209 gives
    // 442.
    int x = static_cast<int>(std::sin(-0.01 * q) * (704 / 2 + 40)) + (704 - 40) / 2;
    x = 2 * (x / 2);
    const int y = static_cast<int>(std::cos(0.01 * q) * (468 / 2)) + (468 - 50) / 2;
    EXPECT_LE(rects[0].left, x);
    // The box reaches the letter's width plus 10, but never beyond the 704-pixel picture.
    EXPECT_GE(rects[0].right, std::min(704, x + kTitleLetterWidth + 10));
    EXPECT_LE(rects[0].top, y);
    EXPECT_GE(rects[0].bottom, std::min(468, y + kTitleLetterHeight + 10));
  }
  // Nine more ticks take the phase from 1 to 10, which is one per tick.
  for (int t = 0; t < 9; ++t) anims.Timer1timer(core, painter, 400, present);
  EXPECT_EQ(anims.textPhase, 10);

  // Called with 469 instead of 400, the tick returns nothing and the phase does not move.
  EXPECT_TRUE(anims.Timer1timer(core, painter, 469, present).empty());
  EXPECT_EQ(anims.textPhase, 10);
}

TEST(DrawnPictures, WordsSitOverTheirMasks) {
  EnsureTextRendering();
  struct Case {
    Picture pic;
    int half;
  };
  // Each picture is two halves of equal height: the drawing on top and its mask below.
  for (const Case& c : {Case{DrawnPausePicture(), kPauseWordHeight}, Case{DrawnTitlePicture(), kTitleLetterHeight}}) {
    int ink = 0;
    for (int y = 0; y < c.half; ++y)
      for (int x = 0; x < c.pic.width(); ++x) {
        const bool drawn = c.pic.pixel(x, y) != kBlack;
        ink += drawn;
        // A mask pixel is black under any drawn pixel and white under black.
        ASSERT_EQ(c.pic.pixel(x, y + c.half), drawn ? kBlack : kWhite) << x << "," << y;
      }
    // The ink must cover more than a tenth of the top half, so a blank drawing fails.
    EXPECT_GT(ink, c.pic.width() * c.half / 10);
  }
}

}  // namespace
}  // namespace tavoru::testing
