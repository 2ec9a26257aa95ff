/*
 * Draws the tick-driven animations over the board: the flight of a removed pair, the two drifting
 * pause words and the circling title letters. It also holds the option handlers that reset them
 * and the lazily built pictures they use. StartFlight records the start, target and face of both
 * tiles and sets flightStep to 0. Each FlightStep then advances the counter and copies the board
 * under both tiles from boardImage into animationImage. It draws the tiles there and presents both
 * boxes, until one last tick presents the whole board. PauseStep and TitleStep share textPhase as
 * their clock and restore workImage to the bare background before returning.
 */
#include "graphics/animations.h"

#include <QFile>

#include <algorithm>
#include <cmath>

#include "graphics/picture_file.h"

namespace tavoru {

namespace {

// Intersects r with the picture's bounds; when nothing is left, the result is the default Rect,
// which Show skips.
Rect Clipped(Rect r, const Picture& pic) {
  const Rect c{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, pic.width()), std::min(r.bottom, pic.height())};
  return c.empty() ? Rect{} : c;
}

// Hands the visible part of each rectangle to the screen; returns those parts.
std::vector<Rect> Show(const Picture& source, std::initializer_list<Rect> rects, const Present& present) {
  std::vector<Rect> shown;
  for (const Rect& r : rects) {
    const Rect c = Clipped(r, source);
    if (c.empty()) continue;
    // A null present still leaves the clipped rectangle in the returned list, so a caller without
    // a screen still learns what changed.
    if (present) present(source, c);
    shown.push_back(c);
  }
  return shown;
}

// AND the mask, OR the picture: a masked sprite from a picture that holds
// the sprite above its mask.
void Sprite(Picture& dst, int x, int y, const Picture& sheet, Rect sprite, int maskOffsetY) {
  // The mask sits maskOffsetY rows below the sprite in the same sheet; the AND with it runs first,
  // so the OR that follows writes the sprite's own colours without mixing in what was under it.
  Rect mask = sprite;
  mask.top += maskOffsetY;
  mask.bottom += maskOffsetY;
  Blit(dst, x, y, sheet, mask, RasterOp::And);
  Blit(dst, x, y, sheet, sprite, RasterOp::Or);
}

}  // namespace

FlightAxis FlightCoordinate(int from, int to, int steps, int step) {
  FlightAxis a;
  // No steps means the tile is already at its target, with no trailing margin.
  if (steps <= 0) {
    a.position = to;
    return a;
  }
  // Rounded to nearest, halves to even (the floating-point default).
  a.position = static_cast<int>(std::nearbyint(static_cast<double>(to - from) / steps * step + from));
  // The margin trails the motion by one more than the move per step, so the box still covers the
  // previous position: from 0 to 100 in 20 steps, step 5 gives position 25 and before 6, a box
  // from 19 that covers step 4 at 20. Moving back or not at all puts the margin after, so from ==
  // to gives after 1.
  if (from < to)
    a.before = (to - from) / steps + 1;
  else
    a.after = 1 + (from - to) / steps;
  return a;
}

// ---- the removal flight ----------------------------------------------------------

void Animations::StartFlight(const Core& core, const Host::Flight& first, const Host::Flight& second,
                             const BoardPainter& painter, const Present& present) {
  // The old flight's tiles exist only on screen, drawn from animationImage; presenting all of
  // boardImage wipes them before the new flight begins.
  if (flightPending()) Show(painter.boardImage(), {painter.boardImage().bounds()}, present);
  const Geometry& g = core.geo;
  const Host::Flight* f[2] = {&first, &second};
  for (int i = 0; i < 2; ++i) {
    FlightPoint from{f[i]->startX, f[i]->startY};
    FlightPoint to{f[i]->targetX, f[i]->targetY};
    // The start the core hands over is exact for 40 x 50 tiles only and lies
    // up to half a tile off on larger boards, so the tile would jump as it
    // takes off.  Start from the tile's own box while it is still on the
    // board; a coordinate the flight type keeps (the row of "Classic", say)
    // is kept from there.
    const Pos p = core.board.pos(f[i]->tile);
    // A tile not on the board keeps the start the core handed over.
    if (p.onBoard()) {
      const FlightPoint exact{g.CoordX(p.x - 1, p.z - 1) - g.edgeSize, g.CoordY(p.y - 1, p.z - 1)};
      // An axis on which target and start agree does not move; giving the target the exact
      // coordinate keeps the tile still on it instead of sliding back to the core's value.
      if (to.x == from.x) to.x = exact.x;
      if (to.y == from.y) to.y = exact.y;
      from = exact;
    }
    flightFrom[i] = from;
    flightTo[i] = to;
    flightFace[i] = f[i]->face;
  }
  // Step 0 makes flightPending true; the first FlightStep draws step 1.
  flightStep = 0;
}

std::vector<Rect> Animations::FlightStep(BoardPainter& painter, bool animateTiles, const Present& present) {
  const Picture& board = painter.boardImage();
  // At flightSteps the tiles have arrived: the counter passes the end, and the whole of boardImage
  // is presented over the last tile boxes.
  if (flightStep == flightSteps) {
    ++flightStep;
    if (!animateTiles) return {};
    return Show(board, {board.bounds()}, present);
  }
  if (flightStep > flightSteps) return {};
  // The counter advances even when tiles are not animated, so the flight still ends after the same
  // number of ticks.
  ++flightStep;
  if (!animateTiles) return {};

  const TilesetSheets& sheets = painter.sheets();
  const int W = sheets.tileWidth, H = sheets.tileHeight, D = sheets.edgeSize;
  Picture& anim = painter.animationImage();
  FlightPoint at[2];
  Rect box[2];
  for (int i = 0; i < 2; ++i) {
    // step is now 1..flightSteps, so the last drawn position is the target itself.
    const FlightAxis x = FlightCoordinate(flightFrom[i].x, flightTo[i].x, flightSteps, flightStep);
    const FlightAxis y = FlightCoordinate(flightFrom[i].y, flightTo[i].y, flightSteps, flightStep);
    at[i] = {x.position, y.position};
    box[i] = Rect::XYWH(x.position - x.before, y.position - y.before, W + D + x.before + x.after,
                        H + D + y.before + y.after);
  }
  // The board under both tiles first, then both tiles (the second over the
  // first), then both boxes to the screen.  The flying tiles show no marks
  // and no shadows.
  for (const Rect& r : box) Blit(anim, r.left, r.top, board, r);
  // Without a tile sheet only the board under the boxes is restored; faces outside 1..kTileBack-1
  // are skipped, and each tile is masked with the shared mask cell before its face is ORed over
  // it.
  if (!sheets.image.empty()) {
    for (int i = 0; i < 2; ++i) {
      if (flightFace[i] < 1 || flightFace[i] >= kTileBack) continue;
      Blit(anim, at[i].x, at[i].y, sheets.image, sheets.cell(kMaskCell), RasterOp::And);
      Blit(anim, at[i].x, at[i].y, sheets.image, sheets.cellOfPicture(flightFace[i]), RasterOp::Or);
    }
  }
  // Each box is clipped to the picture, so the returned list is shorter when a box lies wholly off
  // it.
  return Show(anim, {box[0], box[1]}, present);
}

// Each FlightStep raises flightStep by one, so the loop ends after at most flightSteps -
// flightStep + 1 calls, and does nothing when no flight is pending.
void Animations::FinishFlight(BoardPainter& painter, bool animateTiles, const Present& present) {
  while (flightPending()) FlightStep(painter, animateTiles, present);
}

// ---- the pause words ------------------------------------------------------------

std::vector<Rect> Animations::PauseStep(BoardPainter& painter, const Present& present) {
  const Picture& word = pausePicture();
  Picture& work = painter.workImage();
  const int BW = work.width(), BH = work.height();
  // The words circle the centre for a 150 x 60 word: with BW 800 that is x = 325. textPhase rises
  // by 2 per tick, so the first word moves at most about 4 pixels across and 2 down.
  textPhase += 2;
  const double s = textPhase;
  const int x1 = static_cast<int>(200 * std::sin(-0.01 * s)) + (BW - 150) / 2;
  const int y1 = static_cast<int>(190 * std::cos(0.005 * s)) + (BH - 60) / 2;
  const int x2 = (BW - 150) / 2 - static_cast<int>(200 * std::sin(s / 150));
  const int y2 = (BH - 60) / 2 - static_cast<int>(190 * std::sin(-s / 300));

  // Each box reaches 20 pixels around the 156 x 61 word (156 + 40 = 196, 61 + 40 = 101), more than
  // a tick's move, so it also covers the word's previous position.
  const Rect around1 = Rect::XYWH(x1 - 20, y1 - 20, 196, 101), around2 = Rect::XYWH(x2 - 20, y2 - 20, 196, 101);
  // Full repaints do not pass through workImage: start from the bare
  // background under both words.
  for (const Rect& r : {around1, around2}) Blit(work, r.left, r.top, painter.backImage(), r);
  const Rect sprite = Rect::XYWH(0, 0, kPausePictureWidth, kPauseWordHeight);
  Sprite(work, x1, y1, word, sprite, kPauseWordHeight);
  Sprite(work, x2, y2, word, sprite, kPauseWordHeight);
  // The second word is drawn over the first where they cross.
  std::vector<Rect> shown = Show(work, {around2, around1}, present);
  // workImage holds the bare background again.
  for (const Rect& r : {around1, around2}) Blit(work, r.left, r.top, painter.backImage(), r);
  return shown;
}

// ---- the circling title letters ----------------------------------------------------

std::vector<Rect> Animations::TitleStep(BoardPainter& painter, const Geometry& geo, const Present& present) {
  const Picture& letters = titlePicture();
  Picture& work = painter.workImage();
  const int BW = work.width(), BH = work.height(), W = geo.tileWidth, H = geo.tileHeight;
  // The box starts from 1000 and 0 and is widened over the six letter positions of this tick.
  int minX = 1000, minY = 1000, maxX = 0, maxY = 0;
  std::array<FlightPoint, kTitleLetters> at;
  for (int i = 0; i < kTitleLetters; ++i) {
    // textPhase rises once per letter, so letter i uses this tick's phase plus 11i + 1; the -5 at
    // the end leaves a net rise of 1 per tick.
    textPhase += 1;
    const double q = textPhase + 10 * i;
    int x = static_cast<int>(std::sin(-0.01 * q) * (BW / 2 + W)) + (BW - W) / 2;
    // Integer division makes x even, toward zero: 7 gives 6, -7 gives -6.
    x = 2 * (x / 2);
    const int y = static_cast<int>(std::cos(0.01 * q) * (BH / 2)) + (BH - H) / 2;
    at[i] = {x, y};
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
  }
  // A margin of 10 around the letters: 38 + 10 to the right of the last x, 40 + 10 below the last
  // y.
  const Rect shownBox{minX - 10, minY - 10, maxX + 48, maxY + 50};
  // Full repaints do not pass through workImage: start from the bare
  // background in the box shown.
  Blit(work, shownBox.left, shownBox.top, painter.backImage(), shownBox);
  for (int i = 0; i < kTitleLetters; ++i) {
    // Cells are taken right to left: letter 0 uses the last cell, letter 5 the first.
    const Rect letter = Rect::XYWH((kTitleLetters - 1 - i) * kTitleLetterWidth, 0, kTitleLetterWidth, kTitleLetterHeight);
    Sprite(work, at[i].x, at[i].y, letters, letter, kTitleLetterHeight);
  }
  std::vector<Rect> shown = Show(work, {shownBox}, present);
  // Only the area the letters cover is cleared, without the margin, which was never drawn on.
  const Rect drawn{minX, minY, maxX + kTitleLetterWidth, maxY + kTitleLetterHeight};
  Blit(work, drawn.left, drawn.top, painter.backImage(), drawn);
  textPhase -= 5;
  return shown;
}

std::vector<Rect> Animations::Timer1timer(const Core& core, BoardPainter& painter, int welcomePanelHeight,
                                          const Present& present) {
  const bool animatePause = core.options[Opt::AnimatePause];
  if (PlayingTraits(core).flights) {
    // A board turning in contemplation stops the flights.
    if (core.view3D && core.options[Opt::Contemplation]) return {};
    return FlightStep(painter, core.options[Opt::AnimateTiles], present);
  }
  switch (core.mode) {
    case Mode::Paused:
      if (animatePause && !core.view3D) return PauseStep(painter, present);
      return {};
    case Mode::Welcome:
      if (animatePause && !core.view3D && painter.height() >= welcomePanelHeight)
        return TitleStep(painter, core.geo, present);
      return {};
    default:
      return {};
  }
}

bool Animations::Moving(const Core& core, int boardHeight, int welcomePanelHeight) const {
  const bool animatePause = core.options[Opt::AnimatePause];
  // Must agree with Timer1timer; a flight without animated tiles counts as still, although
  // Timer1timer would still advance its counter.
  if (PlayingTraits(core).flights)
    return !(core.view3D && core.options[Opt::Contemplation]) && core.options[Opt::AnimateTiles] && flightPending();
  switch (core.mode) {
    case Mode::Paused:
      return animatePause && !core.view3D;
    case Mode::Welcome:
      return animatePause && !core.view3D && boardHeight >= welcomePanelHeight;
    default:
      return false;
  }
}

void Animations::AniSpeedClick(Core& core, int item) {
  // Items outside 0..4 are ignored and change nothing.
  if (item < 0 || item >= static_cast<int>(kFlightStepsBySpeed.size())) return;
  core.animationSpeed = item;
  flightSteps = kFlightStepsBySpeed[item];
  // Setting flightStep to flightSteps ends any flight: the next FlightStep presents the clean
  // board, and then nothing more.
  flightStep = flightSteps;
}

void Animations::AnimTypeClick(Core& core, AnimationType type) {
  core.animationType = type;
  flightStep = flightSteps;
}

void Animations::AnimateTilesClick(Core& core, const BoardPainter& painter, const Present& present) {
  core.options.flip(Opt::AnimateTiles);
  // flightStep is left alone: an unfinished flight runs on, drawn or not according to the new
  // setting.
  Show(painter.boardImage(), {painter.boardImage().bounds()}, present);
}

Rect Animations::AnimatePauseClick(Core& core, BoardPainter& painter) {
  core.options.flip(Opt::AnimatePause);
  // Other modes show neither animation, so nothing is repainted and an empty rectangle is
  // returned.
  if (core.mode != Mode::Welcome && core.mode != Mode::Paused) return {};
  return painter.Redraw(core);
}

// ---- the pictures -------------------------------------------------------------------

const Picture& Animations::pausePicture() {
  // Built once on first use and kept; a resource of the wrong size counts as missing, and the
  // drawn picture takes its place.
  if (pause_.empty()) {
    pause_ = BuiltInPicture(":/pictures/bitmap36.bmp", kPausePictureWidth, kPausePictureHeight);
    if (pause_.empty()) pause_ = DrawnPausePicture();
  }
  return pause_;
}

const Picture& Animations::titlePicture() {
  if (title_.empty()) {
    title_ = BuiltInPicture(":/pictures/bitmap51.bmp", kTitlePictureWidth, kTitlePictureHeight);
    if (title_.empty()) title_ = DrawnTitlePicture();
  }
  return title_;
}

bool Animations::setPausePicture(Picture picture) {
  // A refused picture leaves the current one in place.
  if (picture.width() != kPausePictureWidth || picture.height() != kPausePictureHeight) return false;
  pause_ = std::move(picture);
  return true;
}

bool Animations::setTitlePicture(Picture picture) {
  if (picture.width() != kTitlePictureWidth || picture.height() != kTitlePictureHeight) return false;
  title_ = std::move(picture);
  return true;
}

Picture BuiltInPicture(const char* resourcePath, int w, int h) {
  QFile file(QString::fromUtf8(resourcePath));
  // A resource that does not exist or cannot be opened gives an empty picture, as does a failed
  // decode or wrong dimensions below.
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  PictureResult r = DecodePicture(std::vector<uint8_t>(bytes.begin(), bytes.end()), resourcePath);
  if (!r.ok() || r.picture.width() != w || r.picture.height() != h) return {};
  return std::move(r.picture);
}

namespace {

// Text in `fill` with a darker rim, centred in `box` of `pic`, whose
// background is black: then the mask is simply "black where drawn".
void OutlinedText(Picture& pic, Rect box, std::string_view text, TextStyle style, Color fill, Color rim) {
  const auto [w, h] = TextExtent(text, style);
  const int x = box.left + (box.width() - w) / 2, y = box.top + (box.height() - h) / 2;
  style.color = rim;
  // The rim is the text drawn at 20 offsets: the 5 x 5 square around it, less its four corners
  // (distance squared 8 > 5) and the centre.
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx)
      if (dx * dx + dy * dy <= 5 && (dx || dy)) DrawText(pic, x + dx, y + dy, text, style);
  style.color = fill;
  // The fill is drawn last so it lies over the rim.
  DrawText(pic, x, y, text, style);
}

// The lower half of `pic` becomes the mask of its upper half.
void MaskBelow(Picture& pic, int half) {
  // Black, the background of the upper half, becomes white in the mask, and every drawn pixel
  // becomes black, so the AND in Sprite clears only the pixels the OR will fill.
  for (int y = 0; y < half; ++y)
    for (int x = 0; x < pic.width(); ++x)
      pic.setPixel(x, y + half, pic.pixel(x, y) == kBlack ? kWhite : kBlack);
}

}  // namespace

Picture DrawnPausePicture() {
  Picture pic(kPausePictureWidth, kPausePictureHeight);
  TextStyle style;
  style.face = "DejaVu Sans";
  style.points = 30;
  style.bold = true;
  // The word fills the upper 61 of the 122 rows; MaskBelow fills the other 61.
  OutlinedText(pic, Rect::XYWH(0, 0, kPausePictureWidth, kPauseWordHeight), "Pause", style, Rgb(250, 204, 72),
               Rgb(72, 36, 8));
  MaskBelow(pic, kPauseWordHeight);
  return pic;
}

Picture DrawnTitlePicture() {
  static constexpr Color kFills[kTitleLetters] = {Rgb(232, 72, 56),  Rgb(248, 160, 40), Rgb(240, 216, 64),
                                                  Rgb(96, 200, 88),  Rgb(72, 152, 232), Rgb(168, 104, 224)};
  Picture pic(kTitlePictureWidth, kTitlePictureHeight);
  TextStyle style;
  style.face = "DejaVu Sans";
  style.points = 21;
  style.bold = true;
  const char* const letters[kTitleLetters] = {"T", "A", "V", "O", "R", "U"};
  // Letters go left to right, each centred in its own 38 x 40 cell; TitleStep reads them back in
  // reverse.
  for (int i = 0; i < kTitleLetters; ++i)
    OutlinedText(pic, Rect::XYWH(i * kTitleLetterWidth, 0, kTitleLetterWidth, kTitleLetterHeight), letters[i], style,
                 kFills[i], Rgb(40, 24, 16));
  MaskBelow(pic, kTitleLetterHeight);
  return pic;
}

}  // namespace tavoru
