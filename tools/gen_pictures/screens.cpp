// The six welcome pictures, one small scene of each game.
#include "art.h"
#include "kit.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

namespace gen {

namespace {

// Every scene is drawn in these 128 × 96 final coordinates, and GameScreen renders them at four
// times that size.
constexpr int W = 128, H = 96;

// Faces for scenes, from a fixed sequence so the pictures never change.
int SceneFace(int i, uint32_t seed) { return 1 + static_cast<int>(Hash(i, 0, seed) % 34); }

// The gradient's radius is 96, while the corners lie 80 from the centre, so they stop at about
// 0.83 of the way to `edge`.
void Felt(QPainter& p, QColor centre, QColor edge) {
  QRadialGradient g(QPointF(W / 2.0, H / 2.0), W * 0.75);
  g.setColorAt(0, centre);
  g.setColorAt(1, edge);
  p.fillRect(QRectF(0, 0, W, H), g);
}

// Four strokes at alpha 40, with widths 6.4, 4.8, 3.2 and 1.6, go widest first, so the overlaps
// build opacity towards the middle. A 1.1-wide core in a lighter shade goes on top. The function
// leaves the brush empty and the core pen set.
void Glow(QPainter& p, const QPainterPath& path, QColor colour) {
  p.setBrush(Qt::NoBrush);
  for (int i = 4; i >= 1; --i) {
    QColor c = colour;
    c.setAlpha(40);
    QPen pen(c, i * 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.drawPath(path);
  }
  QPen core(colour.lighter(150), 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(core);
  p.drawPath(path);
}

// Four quadratic curves run from tip to tip, each with its control point at the centre. They give
// a four-pointed star whose sides curve inward, with r as the distance from the centre to each
// tip.
void Sparkle(QPainter& p, QPointF c, double r, QColor colour) {
  QPainterPath s;
  s.moveTo(c.x(), c.y() - r);
  s.quadTo(c.x(), c.y(), c.x() + r, c.y());
  s.quadTo(c.x(), c.y(), c.x(), c.y() + r);
  s.quadTo(c.x(), c.y(), c.x() - r, c.y());
  s.quadTo(c.x(), c.y(), c.x(), c.y() - r);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPath(s);
}

// The path is in units of `scale` pixels. Save and restore keep the translation and scaling from
// reaching later drawing.
void Pointer(QPainter& p, QPointF tip, double scale) {
  // A small white hand pointing up-left, the board's cool cursor.
  p.save();
  p.translate(tip);
  p.scale(scale, scale);
  QPainterPath h;
  h.moveTo(0, 0);
  h.cubicTo(1.4, -0.2, 2.2, 0.6, 2.2, 1.8);
  h.lineTo(2.2, 5);
  h.cubicTo(3.2, 4.4, 4.6, 4.6, 4.8, 5.6);
  h.cubicTo(5.8, 5.2, 7, 5.6, 7, 6.6);
  h.cubicTo(8, 6.4, 9, 7, 9, 8);
  h.lineTo(9, 11);
  h.cubicTo(9, 13.5, 7.5, 15, 5, 15);
  h.lineTo(3, 15);
  h.cubicTo(1, 15, -0.4, 13.5, -1.6, 11.8);
  h.lineTo(-3.6, 8.6);
  h.cubicTo(-4.2, 7.6, -3, 6.6, -2, 7.4);
  h.lineTo(-0.8, 8.6);
  h.lineTo(-0.8, 1.8);
  h.cubicTo(-0.8, 0.6, -0.6, 0, 0, 0);
  // The finger's left side starts at −0.8, so this shift puts that side on `tip`.
  h.translate(0.8, 0);
  p.setPen(QPen(pal::ink, 0.8));
  p.setBrush(Qt::white);
  p.drawPath(h);
  p.restore();
}

void Solitaire(QPainter& p) {
  Felt(p, QColor(46, 132, 86), QColor(12, 56, 38));
  const double fw = 12.5, fh = 16, d = 2.6;
  struct Place { double col, row; int layer; };
  // A 7 × 4 base, one tile on each side at row 1.5, a 5 × 2 second layer, three tiles on the third
  // layer and one on top: 44 places.
  std::vector<Place> places;
  for (int c = 0; c < 7; ++c)
    for (int r = 0; r < 4; ++r) places.push_back({double(c), double(r), 0});
  places.push_back({-1, 1.5, 0});
  places.push_back({7, 1.5, 0});
  for (int c = 1; c < 6; ++c)
    for (int r = 1; r < 3; ++r) places.push_back({double(c), double(r), 1});
  for (int c = 2; c < 5; ++c) places.push_back({double(c), 1.5, 2});
  places.push_back({3, 1.5, 3});
  // Paint as the board does: layer by layer, right to left, top to bottom.
  std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.col != b.col) return a.col > b.col;
    return a.row < b.row;
  });
  // x0 = 64 − 43.75 + 2 = 22.25 and y0 = 48 − 32 + 3 = 19 centre the 7 × 4 base, nudged right and
  // down.
  const double x0 = 64 - 3.5 * fw + 2, y0 = 48 - 2 * fh + 3;
  auto faceAt = [&](const Place& pl) {
    // Each layer moves d right and d up, so upper tiles look raised over the thickness that shows
    // on the left and lower sides.
    return QRectF(x0 + pl.col * fw + pl.layer * d, y0 + pl.row * fh - pl.layer * d, fw, fh);
  };
  // Counts only unselected tiles, so the selected ones do not change the faces the others get.
  int i = 0;
  for (int layer = 0; layer < 4; ++layer) {
    if (layer > 0) {
      // Upper tiles cast a soft shadow on the layer below.
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0, 30, 10, 70));
      // A layer's shadows go onto the finished layer below before that layer's tiles are drawn,
      // shifted d + 1.2 left and down.
      for (const Place& pl : places)
        if (pl.layer == layer) p.drawRoundedRect(faceAt(pl).translated(-d - 1.2, d + 1.2), 2, 2);
    }
    for (const Place& pl : places) {
      if (pl.layer != layer) continue;
      // The top tile and the right-hand side tile form the selected pair. Both are face 32 with a
      // gold tint, and the two Sparkle calls mark their top-right corners.
      const bool selected = (pl.layer == 3) || (pl.layer == 0 && pl.col == 7);
      // SceneFace gives 1 + hash mod 34, so scenes use only codes 1 to 34: suits, winds and
      // dragons, never flowers, seasons or the back.
      DrawTile(p, faceAt(pl), d, selected ? 32 : SceneFace(i++, 17u),
               selected ? QColor(255, 210, 40, 120) : Qt::transparent);
    }
  }
  Sparkle(p, faceAt({7, 1.5, 0}).topRight() + QPointF(-1, 1), 4, QColor(255, 250, 210));
  Sparkle(p, faceAt({3, 1.5, 3}).topRight() + QPointF(-1, 1), 4, QColor(255, 250, 210));
}

void Rivers(QPainter& p) {
  Felt(p, QColor(36, 96, 150), QColor(10, 34, 70));
  // Tiles are 11 × 15 on a 12.2 × 16 pitch, which leaves gaps between them. x0 = 64 − 54.9 + 1 =
  // 10.1 and y0 = 50 − 40 + 4 = 14.
  const double fw = 11, fh = 15, sx = 12.2, sy = 16;
  const double x0 = 64 - 4.5 * sx + 1, y0 = 50 - 2.5 * sy + 4;
  // Each entry is a column and row left empty.
  const int gaps[][2] = {{1, 0}, {2, 0}, {7, 0}, {6, 1}, {3, 2}, {4, 2}, {7, 3}, {0, 4}, {5, 4}};
  auto gap = [&](int c, int r) {
    for (const auto& g : gaps)
      if (g[0] == c && g[1] == r) return true;
    return false;
  };
  // The picked pair sits at (2, 1) and (7, 1), both face 24. The places above them, (2, 0) and (7,
  // 0), are gaps, so the river's vertical legs pass through empty places.
  const int ac = 2, ar = 1, bc = 7, br = 1;
  int i = 0;
  for (int c = 8; c >= 0; --c)
    for (int r = 0; r < 5; ++r) {
      if (gap(c, r)) continue;
      const bool pick = (c == ac && r == ar) || (c == bc && r == br);
      DrawTile(p, QRectF(x0 + c * sx, y0 + r * sy, fw, fh), 1.6, pick ? 24 : SceneFace(i++, 23u),
               pick ? QColor(255, 170, 60, 90) : Qt::transparent);
    }
  // The connecting river: up out of the first tile, along the free row, down.
  auto centre = [&](int c, int r) { return QPointF(x0 + c * sx + fw / 2, y0 + r * sy + fh / 2); };
  QPainterPath river;
  river.moveTo(centre(ac, ar));
  // The horizontal leg runs 5 pixels above the board, clear of every tile in row 0.
  river.lineTo(QPointF(centre(ac, 0).x(), y0 - 5));
  river.lineTo(QPointF(centre(bc, 0).x(), y0 - 5));
  river.lineTo(centre(bc, br));
  Glow(p, river, QColor(255, 200, 40));
  Sparkle(p, centre(bc, br) + QPointF(6, -9), 3.5, QColor(255, 250, 220));
}

void Memory(QPainter& p) {
  Felt(p, QColor(120, 72, 170), QColor(40, 18, 76));
  const double fw = 13, fh = 17, sx = 16.5, sy = 20.5;
  // Tiles are 13 × 17 on a 16.5 × 20.5 pitch; x0 = 17.5 and y0 = 11 centre the 6 × 4 grid.
  const double x0 = 64 - 3 * sx + 3, y0 = 48 - 2 * sy + 4;
  for (int c = 5; c >= 0; --c)
    for (int r = 0; r < 4; ++r) {
      const QRectF face(x0 + c * sx, y0 + r * sy, fw, fh);
      // (1, 1) and (4, 2) are the matched pair, face up; every other place shows a back, code 0.
      if (c == 1 && r == 1) {
        DrawTile(p, face, 2, 33, QColor(255, 255, 160, 50));
      } else if (c == 4 && r == 2) {
        DrawTile(p, face, 2, 33, QColor(255, 255, 160, 50));
      } else if (c == 3 && r == 0) {
        // Caught half-way through turning over.
        const QRectF thin(face.center().x() - fw * 0.18, face.top(), fw * 0.36, fh);
        // The tile is drawn at 0.36 of its width, centred, with a thinner depth of 1.2, as if seen
        // edge-on.
        DrawTile(p, thin, 1.2, 0);
      } else {
        DrawTile(p, face, 2, 0);
      }
    }
  // The sparkles sit at the top-right of (1, 1) and the bottom-left of (4, 2), and the pointer
  // rests on (4, 2).
  Sparkle(p, {x0 + 1 * sx + fw + 1, y0 + sy - 1}, 3.5, QColor(255, 255, 220));
  Sparkle(p, {x0 + 4 * sx - 1, y0 + 2 * sy + fh}, 3, QColor(255, 255, 220));
  Pointer(p, {x0 + 4 * sx + fw * 0.6, y0 + 2 * sy + fh * 0.55}, 0.9);
}

void Clicks(QPainter& p) {
  Felt(p, QColor(34, 44, 96), QColor(10, 12, 38));
  constexpr int cols = 14, rows = 9;
  // x0 = 64 − 57.4 + 1 = 7.6 centres the 14 columns. y0 = 90 − 73.8 = 16.2 puts the bottom of the
  // lowest row at 90.
  const double s = 8.2, x0 = 64 - cols * s / 2 + 1, y0 = 90 - rows * s;
  // Column heights after some groups fell, and kinds in patches.
  const int heights[cols] = {9, 9, 8, 9, 7, 6, 9, 9, 5, 7, 9, 8, 6, 4};
  // The lit 2 × 2 group covers columns 6 and 7 and rows 7 and 8, counted from the bottom. Both
  // columns are 9 high, so all four cells exist.
  const int hc = 6, hr = 7;
  for (int c = 0; c < cols; ++c)
    for (int r = 0; r < heights[c]; ++r) {
      const bool group = (c == hc || c == hc + 1) && (r == hr || r == hr + 1);
      // Neighbouring cells read similar noise, so kinds come in patches. The lit group is forced
      // to kind 3.
      const int kind = group ? 3 : static_cast<int>(Fbm(c / 3.4, r / 3.0, 0, 0, 8u, 2) * 9) % 5;
      // r counts up from the bottom, so the tile is drawn on screen row rows − 1 − r.
      const QRectF t(x0 + c * s + 0.5, y0 + (rows - 1 - r) * s + 0.5, s - 1.2, s - 1.2);
      DrawSmallTile(p, t, kind, 1.0);
    }
  // A group lit up under the pointer.
  const QRectF lit(x0 + hc * s - 1, y0 + (rows - 1 - hr) * s - 1, s * 2 + 1.5, s * 2 + 1.5);
  QPainterPath glow;
  glow.addRoundedRect(lit, 2.5, 2.5);
  Glow(p, glow, QColor(255, 230, 90));
  Pointer(p, lit.center() + QPointF(2, 2), 0.85);
}

void Slider(QPainter& p) {
  QLinearGradient bg(0, 0, W, H);
  bg.setColorAt(0, QColor(74, 44, 24));
  bg.setColorAt(1, QColor(40, 22, 12));
  p.fillRect(QRectF(0, 0, W, H), bg);
  // A 9 × 9 board of 9.6-pixel sockets starting at (6, 4.5), 86.4 pixels across.
  const double s = 9.6, x0 = 6, y0 = 4.5;
  p.setPen(QPen(QColor(250, 210, 150, 90), 1));
  p.setBrush(QColor(26, 76, 82));
  p.drawRect(QRectF(x0 - 1, y0 - 1, 9 * s + 2, 9 * s + 2));
  for (int i = 0; i < 9; ++i)
    for (int j = 0; j < 9; ++j) {
      p.setPen(QPen(QColor(0, 0, 0, 60), 0.6));
      p.setBrush(QColor(40, 104, 108));
      p.drawRoundedRect(QRectF(x0 + i * s + 0.6, y0 + j * s + 0.6, s - 1.2, s - 1.2), 1.2, 1.2);
    }
  // Tiles sit 0.9 in from each socket edge, 0.3 inside the socket's own 0.6 inset.
  auto cell = [&](int i, int j) { return QRectF(x0 + i * s + 0.9, y0 + j * s + 0.9, s - 1.8, s - 1.8); };
  // Scattered tiles, then a finished line of five.
  const int scatter[][3] = {{0, 0, 1}, {3, 1, 4}, {7, 0, 2}, {1, 3, 0}, {8, 4, 3}, {2, 6, 2},
                            {6, 7, 1}, {0, 8, 4}, {4, 8, 0}, {8, 8, 5}, {5, 2, 5}, {7, 6, 6}};
  for (const auto& t : scatter) DrawSmallTile(p, cell(t[0], t[1]), t[2], 0.8);
  QPainterPath line;
  for (int k = 0; k < 5; ++k) {
    DrawSmallTile(p, cell(2 + k, 4), 3, 0.8);
    line.addRoundedRect(cell(2 + k, 4).adjusted(-0.6, -0.6, 0.6, 0.6), 2, 2);
  }
  p.setPen(QPen(QColor(255, 244, 170, 200), 1.0));
  p.setBrush(QColor(255, 240, 150, 40));
  // The highlight frames the five-cell line on row 4, columns 2 to 6.
  p.drawRoundedRect(QRectF(x0 + 2 * s, y0 + 4 * s, 5 * s, s), 2.5, 2.5);
  // One tile sliding in, with a trail.
  for (int k = 1; k <= 3; ++k) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(236, 170, 40, 40 * k));
    p.drawRoundedRect(cell(6, 4).translated(0, -s * (3.2 - k * 0.7)).adjusted(1.5, 1.5, -1.5, -1.5), 1.5, 1.5);
  }
  // Sparkles over columns 3 and 5, just above the line.
  for (double a : {0.0, 0.5}) Sparkle(p, {x0 + (3 + a * 4) * s, y0 + 4 * s - 1.5}, 2.5, QColor(255, 255, 220));
  // The next box and the score plaque.
  const QRectF next(103, 8, 18, 50);
  p.setPen(QPen(QColor(250, 210, 150, 120), 1));
  p.setBrush(QColor(26, 76, 82));
  p.drawRoundedRect(next, 2, 2);
  // Three 13-pixel tiles, 15.5 apart, of kinds 1, 3 and 5.
  for (int k = 0; k < 3; ++k) DrawSmallTile(p, QRectF(105.5, 11 + k * 15.5, 13, 13), (k * 2 + 1) % 6, 0.8);
  QLinearGradient plaque(0, 64, 0, 80);
  plaque.setColorAt(0, QColor(255, 238, 190));
  plaque.setColorAt(1, QColor(214, 160, 70));
  p.setPen(QPen(QColor(110, 62, 22), 0.8));
  p.setBrush(plaque);
  p.drawRoundedRect(QRectF(98, 66, 28, 14), 2.5, 2.5);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(90, 40, 20));
  p.drawPath(TextPath(QStringLiteral("25"), Font(Face::SansBold, 10), {112, 73}));
}

void Hashira(QPainter& p) {
  QLinearGradient bg(0, 0, 0, H);
  bg.setColorAt(0, QColor(150, 120, 210));
  bg.setColorAt(1, QColor(92, 64, 160));
  p.fillRect(QRectF(0, 0, W, H), bg);
  // A 6 × 12 well of 7.2-pixel cells, 43.2 × 86.4 in size, starting at (34, 6).
  const double s = 7.2, wellX = 34, wellY = 6;
  const QRectF well(wellX, wellY, 6 * s, 12 * s);
  // Lacquered pillars on either side of the well.
  for (double x : {well.left() - 9, well.right() + 1}) {
    QLinearGradient g(x, 0, x + 8, 0);
    g.setColorAt(0, QColor(140, 20, 30));
    g.setColorAt(0.4, QColor(220, 60, 60));
    g.setColorAt(1, QColor(120, 16, 26));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(QRectF(x, 2, 8, H - 4));
    p.setBrush(pal::gold);
    p.drawRect(QRectF(x - 1, 2, 10, 3));
    p.drawRect(QRectF(x - 1, H - 5, 10, 3));
  }
  QLinearGradient depth(0, well.top(), 0, well.bottom());
  depth.setColorAt(0, QColor(16, 12, 40));
  depth.setColorAt(1, QColor(30, 20, 64));
  p.setBrush(depth);
  p.drawRect(well);
  // 18 specks at hashed places in the upper 60 % of the well, with alpha 60 to 139.
  for (int i = 0; i < 18; ++i) {
    const double x = well.left() + (Hash(i, 1, 71u) % 1000) / 1000.0 * well.width();
    const double y = well.top() + (Hash(i, 2, 71u) % 1000) / 1000.0 * well.height() * 0.6;
    p.setBrush(QColor(255, 255, 255, 60 + Hash(i, 3, 71u) % 80));
    p.drawEllipse(QPointF(x, y), 0.5, 0.5);
  }
  // r may be fractional; the falling column uses this.
  auto tile = [&](int c, double r, int kind) {
    DrawSmallTile(p, QRectF(well.left() + c * s + 0.4, well.top() + r * s + 0.4, s - 0.8, s - 0.8), kind, 0.7);
  };
  // Columns from the bottom up; the third row holds a line of three about to go.
  const int stack[6][4] = {{2, 4, 3, 0}, {5, 0, 3, 2}, {1, 2, 3, 4}, {0, 4, 1, 1}, {4, 1, 2, 5}, {5, 0, 4, 3}};
  // stack[c][k] is the k-th tile from the bottom, drawn at row 11 − k, and heights[c] sets how
  // many tiles each column gets.
  const int heights[6] = {3, 4, 3, 4, 3, 2};
  for (int c = 0; c < 6; ++c)
    for (int k = 0; k < heights[c]; ++k) tile(c, 11 - k, stack[c][k]);
  // Three in a row flashing, and the falling column.
  QPainterPath lit;
  // Row 9 is k = 2, the third tile from the bottom, where columns 0 to 2 all hold kind 3.
  lit.addRoundedRect(QRectF(well.left() + 0 * s, well.top() + 9 * s, 3 * s, s), 1.5, 1.5);
  Glow(p, lit, QColor(255, 240, 120));
  // The falling column sits in column 2 at rows 2.4 to 4.4, with kinds 1, 3 and 5.
  for (int k = 0; k < 3; ++k) tile(2, 2.4 + k, (k * 2 + 1) % 6);
  // Panel on the right: next column and the score.
  const QRectF panel(well.right() + 14, 10, 34, 76);
  p.setPen(QPen(QColor(255, 255, 255, 120), 0.8));
  p.setBrush(QColor(255, 255, 255, 60));
  p.drawRoundedRect(panel, 3, 3);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(128, 0, 0));
  p.drawPath(TextPath(QStringLiteral("NEXT"), Font(Face::SansCondensedBold, 7), {panel.center().x(), 16}));
  p.setBrush(QColor(192, 192, 200));
  p.drawRect(QRectF(panel.center().x() - 4.5, 20.5, 9, 26));
  for (int k = 0; k < 3; ++k) DrawSmallTile(p, QRectF(panel.center().x() - 4, 21 + k * 8.5, 8, 8), (k + 3) % 6, 0.6);
  p.setBrush(QColor(0, 0, 128));
  p.drawPath(TextPath(QStringLiteral("SCORE"), Font(Face::SansCondensedBold, 7), {panel.center().x(), 56}));
  p.setBrush(QColor(30, 20, 60));
  p.drawPath(TextPath(QStringLiteral("4200"), Font(Face::SansBold, 8), {panel.center().x(), 66}));
  p.setBrush(QColor(128, 0, 0));
  p.drawPath(TextPath(QStringLiteral("LEVEL 3"), Font(Face::SansCondensedBold, 6.5), {panel.center().x(), 78}));
  // Points rising out of the chain.
  p.setBrush(QColor(255, 255, 255));
  QPen outline(QColor(30, 60, 140), 1.2);
  outline.setJoinStyle(Qt::RoundJoin);
  const QPainterPath pts = TextPath(QStringLiteral("500"), Font(Face::SansBold, 10), {well.center().x() - 4, 52});
  // The outline goes first, then the pale fill, which hides the inner half of the stroke.
  p.setPen(outline);
  p.setBrush(Qt::NoBrush);
  p.drawPath(pts);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(190, 226, 255));
  p.drawPath(pts);
}

}  // namespace

QImage GameScreen(int game) {
  // game 1 to 5 picks a scene, and any other value draws Hashira. The picture is rendered at four
  // times its size.
  QImage img = Supersample(W, H, 4, [game](QPainter& p) {
    switch (game) {
      case 1: Solitaire(p); break;
      case 2: Rivers(p); break;
      case 3: Memory(p); break;
      case 4: Clicks(p); break;
      case 5: Slider(p); break;
      default: Hashira(p); break;
    }
    // A thin bevel frames every picture as a button face.
    p.setBrush(Qt::NoBrush);
    // Half-pixel coordinates put each 1-pixel line on a single row or column: light on the top and
    // left, dark on the bottom and right.
    p.setPen(QPen(QColor(255, 255, 255, 110), 1));
    p.drawLine(QPointF(0.5, 0.5), QPointF(W - 0.5, 0.5));
    p.drawLine(QPointF(0.5, 0.5), QPointF(0.5, H - 0.5));
    p.setPen(QPen(QColor(0, 0, 0, 120), 1));
    p.drawLine(QPointF(0.5, H - 0.5), QPointF(W - 0.5, H - 0.5));
    p.drawLine(QPointF(W - 0.5, 0.5), QPointF(W - 0.5, H - 0.5));
  });
  return img.convertToFormat(QImage::Format_RGB32);
}

}  // namespace gen
