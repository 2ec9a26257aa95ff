/*
 * Paints tile faces and the tile back with QPainter in a kFaceW by kFaceH face space, taking every
 * colour and stroke weight from a TileStyle. DrawFace first paints the shared body, or the back in
 * its place. It then dispatches on the picture number to one suit painter. Each suit painter
 * builds its motifs from small helpers for outlined fills, leaves, sticks, coins and glyphs, and
 * paints back to front so later parts cover earlier ones. RenderFace and RenderBlank draw through
 * Render at a multiple of the target size, then average the result down with Shrink to get smooth
 * edges.
 */
#include "faces.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <vector>

#include "fonts.h"

namespace gen_tiles {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Returns the point at distance r from c, with the angle in degrees measured from +x. Since y
// grows downward, -90 points straight up: Polar((40, 50), 10, -90) is (40, 40).
QPointF Polar(QPointF c, double r, double degrees) {
  const double a = degrees * kPi / 180.0;
  return c + QPointF(r * std::cos(a), r * std::sin(a));
}

// An outline is drawn only when the style gives a visible colour and a positive width; styles
// without one skip every outline stroke in this file.
bool HasOutline(const TileStyle& s) { return s.outline.alpha() > 0 && s.outlineWidth > 0; }

// scale lets small parts take a thinner outline than the style width; round caps and joins keep
// tight curves from forming spikes.
void Outline(QPainter& p, const TileStyle& s, const QPainterPath& path, double scale = 1.0) {
  if (!HasOutline(s)) return;
  p.strokePath(path, QPen(s.outline, s.outlineWidth * scale, Qt::SolidLine, Qt::RoundCap,
                          Qt::RoundJoin));
}

// The outline is stroked after the fill so it sits on top of the fill's edge.
void Fill(QPainter& p, const TileStyle& s, const QPainterPath& path, const QBrush& brush,
          double outlineScale = 1.0) {
  p.fillPath(path, brush);
  Outline(p, s, path, outlineScale);
}

// Characters are filled and then stroked in their own colour: the font has
// a single light weight and tiles want a brush-heavy stroke.
void Glyph(QPainter& p, const QPainterPath& path, const QColor& c, double bold) {
  // A bold of zero or less skips the stroke and keeps the font's own thin shape.
  p.fillPath(path, c);
  if (bold > 0)
    p.strokePath(path, QPen(c, bold, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// Characters with many strokes fill in when thickened as much as simple ones.
double Dense(double bold) { return std::min(bold, 1.3); }

// Draws a small serif label near the upper right corner of the face, stroked at 0.35 of the
// style's glyph weight.
void Badge(QPainter& p, const TileStyle& s, const QString& text, const QColor& c) {
  Glyph(p, CentredText(FontFace::SerifBold, text, 15, QPointF(66.5, 13.5)), c,
        s.glyphBold * 0.35);
}

// The ellipse is built at the origin and rotated before it is moved, so angle turns it about its
// own centre.
QPainterPath Ellipse(QPointF c, double rx, double ry, double angle = 0) {
  QPainterPath e;
  e.addEllipse(QPointF(0, 0), rx, ry);
  QTransform t;
  t.translate(c.x(), c.y());
  t.rotate(angle);
  return t.map(e);
}

// A pointed leaf from `base` along `angle`, `len` long and `width` wide.
QPainterPath Leaf(QPointF base, double len, double width, double angle, double bend = 0.0) {
  // The outline runs out to (len, 0) along one side and back along the other. bend pushes both
  // bulges the same way: with 0.2, the first control point sits 1.1 width out on one side and 0.7
  // width out on the other.
  QPainterPath leaf(QPointF(0, 0));
  leaf.cubicTo(QPointF(len * 0.3, -width * (0.9 + bend)), QPointF(len * 0.7, -width * (0.6 + bend)),
               QPointF(len, 0));
  leaf.cubicTo(QPointF(len * 0.7, width * (0.6 - bend)), QPointF(len * 0.3, width * (0.9 - bend)),
               QPointF(0, 0));
  QTransform t;
  t.translate(base.x(), base.y());
  t.rotate(angle);
  return t.map(leaf);
}

void LeafWithVein(QPainter& p, const TileStyle& s, QPointF base, double len, double width,
                  double angle, const QColor& c, double bend = 0.0) {
  const QPainterPath leaf = Leaf(base, len, width, angle, bend);
  // The gradient runs from base to tip, darker at the base and lighter at the tip.
  QLinearGradient g(base, Polar(base, len, angle));
  g.setColorAt(0, Darker(c, 0.15));
  g.setColorAt(1, Lighter(c, 0.2));
  Fill(p, s, leaf, g, 0.6);
  p.setPen(QPen(Lighter(c, 0.45), std::max(0.5, width * 0.12), Qt::SolidLine, Qt::RoundCap));
  // The vein spans 10% to 80% of the length; its width is 12% of the leaf width, but never under
  // half a unit.
  p.drawLine(Polar(base, len * 0.1, angle), Polar(base, len * 0.8, angle));
}

// ---------------------------------------------------------------- body

void Body(QPainter& p, const TileStyle& s) {
  // The whole face starts in the rim colour. The rounded top, inset by 2.6, leaves that colour
  // showing as a band around it, corners included.
  p.fillRect(QRectF(0, 0, kFaceW, kFaceH), s.rimBand);
  QPainterPath top;
  top.addRoundedRect(QRectF(2.6, 2.6, kFaceW - 5.2, kFaceH - 5.2), 7, 7);
  QLinearGradient g(0, 0, kFaceW, kFaceH);
  g.setColorAt(0, s.faceLight);
  g.setColorAt(1, s.faceDark);
  p.fillPath(top, g);
  // Light falls from the upper left: a glint on that edge, a shade on the other.
  QLinearGradient glint(0, 0, kFaceW * 0.55, kFaceH * 0.55);
  glint.setColorAt(0, s.highlight);
  glint.setColorAt(1, WithAlpha(s.highlight, 0));
  // The glint gradient fades out 55% of the way along the diagonal, so only the upper-left part of
  // the stroke shows.
  p.strokePath(top, QPen(QBrush(glint), 1.4));
  QLinearGradient shade(kFaceW, kFaceH, kFaceW * 0.45, kFaceH * 0.45);
  shade.setColorAt(0, WithAlpha(Darker(s.rimBand, 0.35), 150));
  shade.setColorAt(1, WithAlpha(Darker(s.rimBand, 0.35), 0));
  // The shade stroke is offset half a unit toward the lower right and fades before the middle, so
  // it darkens only that edge.
  p.strokePath(top.translated(0.5, 0.5), QPen(QBrush(shade), 1.0));
  p.setPen(QPen(s.rim, 1.1));
  p.setBrush(Qt::NoBrush);
  // The 1.1-wide rim is drawn inset by half its width, 0.55, so the whole stroke stays inside the
  // face.
  p.drawRect(QRectF(0.55, 0.55, kFaceW - 1.1, kFaceH - 1.1));
}

// ---------------------------------------------------------------- dots

void Coin(QPainter& p, const TileStyle& s, QPointF c, double r, const QColor& col) {
  QPainterPath disc;
  disc.addEllipse(c, r, r);
  // The highlight centre sits up and left of the disc centre, matching the light from the upper
  // left that Body uses.
  QRadialGradient g(c + QPointF(-0.35 * r, -0.4 * r), 1.5 * r);
  g.setColorAt(0, Lighter(col, 0.35));
  g.setColorAt(0.5, col);
  g.setColorAt(1, Darker(col, 0.3));
  p.fillPath(disc, g);
  const QColor hole = s.faceLight;
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(hole, r * 0.15));
  // A ring at 0.64 r in the face colour reads as a cut through the coin; the inner disc at 0.34 r
  // and the centre dot at 0.12 r follow.
  p.drawEllipse(c, r * 0.64, r * 0.64);
  QPainterPath inner;
  inner.addEllipse(c, r * 0.34, r * 0.34);
  p.fillPath(inner, Darker(col, 0.12));
  QPainterPath dot;
  dot.addEllipse(c, r * 0.12, r * 0.12);
  p.fillPath(dot, hole);
  // The outline thins on small coins: r of 15 keeps the full width, while r of 8.5 uses 0.85 of
  // it.
  Outline(p, s, disc, std::min(1.0, r / 10));
}

void BigCoin(QPainter& p, const TileStyle& s) {
  // A single disc of radius 29 centred on the face. It carries a face-coloured ring at 25, the
  // petal ring, a blue middle of radius 12.5 and a red centre.
  const QPointF c(40, 50);
  QPainterPath disc;
  disc.addEllipse(c, 29, 29);
  QRadialGradient g(c + QPointF(-9, -10), 42);
  g.setColorAt(0, Lighter(s.green, 0.35));
  g.setColorAt(0.55, s.green);
  g.setColorAt(1, Darker(s.green, 0.3));
  Fill(p, s, disc, g);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(s.faceLight, 2.2));
  p.drawEllipse(c, 25, 25);
  // A ring of petals between the rim and the centre.
  for (int k = 0; k < 12; ++k) {
    // Twelve petals 30 degrees apart at radius 18.5, each turned to point away from the centre,
    // with a small red core painted on top.
    const double a = k * 30.0;
    QPainterPath petal = Ellipse(Polar(c, 18.5, a), 4.6, 2.6, a);
    p.fillPath(petal, s.faceLight);
    p.fillPath(Ellipse(Polar(c, 18.5, a), 2.2, 1.2, a), s.red);
  }
  QPainterPath mid;
  mid.addEllipse(c, 12.5, 12.5);
  QRadialGradient mg(c + QPointF(-4, -4), 16);
  mg.setColorAt(0, Lighter(s.blue, 0.35));
  mg.setColorAt(1, Darker(s.blue, 0.2));
  p.fillPath(mid, mg);
  p.setPen(QPen(s.faceLight, 1.6));
  p.drawEllipse(c, 8.5, 8.5);
  QPainterPath centre;
  centre.addEllipse(c, 4.5, 4.5);
  p.fillPath(centre, s.red);
  // Only the middle disc gets its outline here; the outer disc already got one through Fill.
  Outline(p, s, mid);
}

void Dots(QPainter& p, const TileStyle& s, int n) {
  struct D {
    double x, y, r;
    int colour;  // 0 green, 1 blue, 2 red
  };
  std::vector<D> d;
  // Any n outside 1 to 9 leaves d empty, so nothing is drawn over the body.
  switch (n) {
    // One dot is a single large coin drawn directly, hence the early return.
    case 1: BigCoin(p, s); return;
    case 2: d = {{40, 29, 15, 0}, {40, 71, 15, 1}}; break;
    case 3: d = {{22, 24, 12.5, 1}, {40, 50, 12.5, 2}, {58, 76, 12.5, 0}}; break;
    case 4: d = {{24, 30, 13, 1}, {56, 30, 13, 0}, {24, 70, 13, 0}, {56, 70, 13, 1}}; break;
    case 5:
      d = {{22, 24, 11.5, 1}, {58, 24, 11.5, 0}, {40, 50, 11.5, 2}, {22, 76, 11.5, 0},
           {58, 76, 11.5, 1}};
      break;
    case 6:
      d = {{25, 22, 11, 0}, {55, 22, 11, 0}, {25, 50, 11, 2}, {55, 50, 11, 2},
           {25, 78, 11, 2}, {55, 78, 11, 2}};
      break;
    case 7:
      d = {{19, 18, 8.5, 0}, {40, 28, 8.5, 0}, {61, 38, 8.5, 0}, {28, 61, 10, 2},
           {52, 61, 10, 2}, {28, 83, 10, 2}, {52, 83, 10, 2}};
      break;
    case 8:
      // Two columns of four dots, 21 apart from y 18.5 to 81.5, all blue.
      for (int row = 0; row < 4; ++row)
        for (double x : {27.0, 53.0}) d.push_back({x, 18.5 + 21.0 * row, 9.5, 1});
      break;
    case 9:
      // Three rows of three dots. The row index doubles as the colour, so the rows run green,
      // blue, red from the top.
      for (int row = 0; row < 3; ++row)
        for (double x : {19.0, 40.0, 61.0}) d.push_back({x, 22.0 + 28.0 * row, 9.5, row});
      break;
  }
  const QColor colours[3] = {s.green, s.blue, s.red};
  for (const D& e : d) Coin(p, s, QPointF(e.x, e.y), e.r, colours[e.colour]);
}

// ---------------------------------------------------------------- bamboos

void Stick(QPainter& p, const TileStyle& s, QPointF c, double len, double w, const QColor& col,
           double angle = 0) {
  // save and restore keep the rotation local, so each stick turns about its own centre c and later
  // drawing is unaffected.
  p.save();
  p.translate(c);
  p.rotate(angle);
  QPainterPath body;
  body.addRoundedRect(QRectF(-w / 2, -len / 2, w, len), w * 0.4, w * 0.4);
  // A horizontal gradient across the stick's width, brightest a third of the way in.
  QLinearGradient g(-w / 2, 0, w / 2, 0);
  g.setColorAt(0, Darker(col, 0.3));
  g.setColorAt(0.3, Lighter(col, 0.35));
  g.setColorAt(0.6, col);
  g.setColorAt(1, Darker(col, 0.4));
  Fill(p, s, body, g, 0.8);
  // Nodes at both ends and in the middle, a little wider than the stem.
  const double nodeH = std::max(1.2, w * 0.3);
  // Node height is 30% of the width, with a floor of 1.2. For w 9.5 and len 34 it is 2.85, and the
  // nodes are centred at y -14.4, 0 and 14.4.
  for (double y : {-len / 2 + nodeH * 0.9, 0.0, len / 2 - nodeH * 0.9}) {
    QPainterPath node;
    // Nodes are 1.24 times the stick's width, so they stand out on both sides of it.
    node.addRoundedRect(QRectF(-w * 0.62, y - nodeH / 2, w * 1.24, nodeH), nodeH / 2, nodeH / 2);
    QLinearGradient ng(-w * 0.6, 0, w * 0.6, 0);
    ng.setColorAt(0, Darker(col, 0.5));
    ng.setColorAt(0.35, Darker(col, 0.05));
    ng.setColorAt(1, Darker(col, 0.55));
    Fill(p, s, node, ng, 0.6);
  }
  p.restore();
}

// Painted back to front in this order: perch, tail, legs, neck, body, wing, then head with crest,
// beak and eye. Each part covers the ones before it.
void Bird(QPainter& p, const TileStyle& s) {
  // Perch.
  Stick(p, s, QPointF(40, 88), 58, 6.5, s.brown, 90);
  // Tail feathers, fanned behind the body.
  const QPointF base(46, 56);
  // Five tail feathers fanned from -105 to 15 degrees around (46, 56). Each has a shaft to its tip
  // and a three-ring eye spot there.
  for (double a : {-105.0, -75.0, -45.0, -15.0, 15.0}) {
    const QPointF tip = Polar(base, 26, a);
    p.fillPath(Ellipse(Polar(base, 15, a), 14, 4.2, a), Lighter(s.green, 0.25));
    p.setPen(QPen(Darker(s.green, 0.2), 1.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(base, tip);
    QPainterPath eye = Ellipse(tip, 6, 4.8, a);
    Fill(p, s, eye, s.green, 0.6);
    p.fillPath(Ellipse(tip, 3.8, 3.2, a), s.gold);
    p.fillPath(Ellipse(tip, 2.0, 1.8, a), s.blue);
  }
  // Legs.
  p.setPen(QPen(Darker(s.gold, 0.25), 1.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(35, 72), QPointF(33, 85));
  p.drawLine(QPointF(42, 72), QPointF(43, 85));
  // Neck and body.
  QPainterPath neck;
  neck.moveTo(21, 36);
  neck.cubicTo(QPointF(22, 46), QPointF(26, 48), QPointF(28, 52));
  neck.lineTo(44, 50);
  neck.cubicTo(QPointF(36, 44), QPointF(32, 38), QPointF(31, 32));
  neck.closeSubpath();
  QLinearGradient ng(20, 30, 40, 52);
  ng.setColorAt(0, Lighter(s.blue, 0.1));
  ng.setColorAt(1, s.blue);
  p.fillPath(neck, ng);
  QPainterPath body = Ellipse(QPointF(38, 60), 12.5, 15.5, -25);
  QRadialGradient bg(QPointF(33, 53), 22);
  bg.setColorAt(0, Lighter(s.blue, 0.35));
  bg.setColorAt(1, Darker(s.blue, 0.2));
  Fill(p, s, body, bg);
  // Wing.
  QPainterPath wing;
  wing.moveTo(33, 52);
  wing.cubicTo(QPointF(46, 48), QPointF(54, 60), QPointF(52, 74));
  wing.cubicTo(QPointF(46, 68), QPointF(36, 64), QPointF(33, 52));
  QLinearGradient wg(33, 52, 52, 74);
  wg.setColorAt(0, s.red);
  wg.setColorAt(1, Darker(s.red, 0.3));
  Fill(p, s, wing, wg, 0.7);
  p.setPen(QPen(Lighter(s.red, 0.45), 0.9, Qt::SolidLine, Qt::RoundCap));
  for (int k = 0; k < 3; ++k) {
    QPainterPath stripe;
    stripe.moveTo(37 + 3 * k, 55 + 1.5 * k);
    stripe.quadTo(QPointF(45 + 2 * k, 58 + 2 * k), QPointF(48 + k, 68 + k));
    p.drawPath(stripe);
  }
  // Head, crest, beak and eye.
  QPainterPath head;
  head.addEllipse(QPointF(26, 32), 7.5, 7.0);
  QRadialGradient hg(QPointF(23, 29), 10);
  hg.setColorAt(0, Lighter(s.blue, 0.3));
  hg.setColorAt(1, s.blue);
  Fill(p, s, head, hg);
  p.setPen(QPen(Darker(s.green, 0.1), 0.9, Qt::SolidLine, Qt::RoundCap));
  const QPointF crestBase(27, 25.5);
  for (QPointF t : {QPointF(22, 16.5), QPointF(27, 15.5), QPointF(32, 17)}) {
    p.drawLine(crestBase, t);
    QPainterPath knob;
    knob.addEllipse(t, 1.6, 1.6);
    p.fillPath(knob, s.gold);
  }
  QPainterPath beak;
  beak.moveTo(19.5, 30);
  beak.lineTo(10, 34);
  beak.lineTo(19.5, 35.5);
  beak.closeSubpath();
  Fill(p, s, beak, s.gold, 0.6);
  QPainterPath eyeWhite;
  eyeWhite.addEllipse(QPointF(24.5, 30.5), 2.3, 2.3);
  p.fillPath(eyeWhite, QColor(255, 255, 255));
  QPainterPath pupil;
  pupil.addEllipse(QPointF(24.0, 30.5), 1.2, 1.2);
  p.fillPath(pupil, QColor(10, 10, 10));
}

// Stick layouts cover two to nine, and one is the bird; any other n draws nothing.
void Bamboos(QPainter& p, const TileStyle& s, int n) {
  const QColor g = s.green, b = s.blue, r = s.red;
  switch (n) {
    case 1: Bird(p, s); break;
    case 2:
      Stick(p, s, {40, 30}, 34, 9.5, g);
      Stick(p, s, {40, 70}, 34, 9.5, b);
      break;
    case 3:
      Stick(p, s, {40, 30}, 33, 9.5, b);
      Stick(p, s, {25, 70}, 33, 9.5, g);
      Stick(p, s, {55, 70}, 33, 9.5, g);
      break;
    case 4:
      Stick(p, s, {26, 30}, 33, 9.5, b);
      Stick(p, s, {54, 30}, 33, 9.5, g);
      Stick(p, s, {26, 70}, 33, 9.5, g);
      Stick(p, s, {54, 70}, 33, 9.5, b);
      break;
    case 5:
      Stick(p, s, {21, 30}, 33, 9, g);
      Stick(p, s, {59, 30}, 33, 9, b);
      Stick(p, s, {21, 70}, 33, 9, b);
      Stick(p, s, {59, 70}, 33, 9, g);
      Stick(p, s, {40, 50}, 33, 9, r);
      break;
    case 6:
      for (double x : {20.0, 40.0, 60.0}) {
        Stick(p, s, {x, 30}, 33, 9, g);
        Stick(p, s, {x, 70}, 33, 9, b);
      }
      break;
    case 7:
      Stick(p, s, {40, 20}, 22, 8.5, r);
      for (double x : {20.0, 40.0, 60.0}) {
        Stick(p, s, {x, 50}, 23, 8.5, g);
        Stick(p, s, {x, 78}, 23, 8.5, g);
      }
      break;
    case 8:
      Stick(p, s, {16, 30}, 33, 8, g);
      Stick(p, s, {64, 30}, 33, 8, g);
      // In eight, the inner sticks tilt by 18 degrees, mirrored between the upper and lower rows.
      Stick(p, s, {32, 30}, 33, 8, b, -18);
      Stick(p, s, {48, 30}, 33, 8, b, 18);
      Stick(p, s, {16, 70}, 33, 8, g);
      Stick(p, s, {64, 70}, 33, 8, g);
      Stick(p, s, {32, 70}, 33, 8, b, 18);
      Stick(p, s, {48, 70}, 33, 8, b, -18);
      break;
    case 9:
      for (int row = 0; row < 3; ++row) {
        const double y = 22 + 28 * row;
        Stick(p, s, {20, y}, 23, 8.5, g);
        Stick(p, s, {40, y}, 23, 8.5, r);
        Stick(p, s, {60, y}, 23, 8.5, b);
      }
      break;
  }
}

// ---------------------------------------------------------------- characters

void Craks(QPainter& p, const TileStyle& s, int n) {
  // n runs 1 to 9 and picks the n-th character of kNumerals.
  static const char16_t kNumerals[] = u"一二三四五六七八九";
  const QString numeral(QChar(kNumerals[n - 1]));
  // The numeral goes in the upper half in ink and the suit character below it in red. The suit
  // character's stroke goes through Dense.
  Glyph(p, CentredText(FontFace::Cjk, numeral, 42, QPointF(40, 29)), s.ink, s.glyphBold * 1.3);
  Glyph(p, CentredText(FontFace::Cjk, QString::fromUtf16(u"萬"), 47, QPointF(40, 70)), s.red,
        Dense(s.glyphBold));
}

void Wind(QPainter& p, const TileStyle& s, int n) {
  // n runs 0 to 3; kChars and kLetters pair by index, so the large character and its corner letter
  // share n.
  static const char16_t kChars[] = u"北南東西";
  static const char* kLetters[] = {"N", "S", "E", "W"};
  Glyph(p, CentredText(FontFace::Cjk, QString(QChar(kChars[n])), 58, QPointF(40, 55)), s.ink,
        Dense(s.glyphBold * 1.2));
  Badge(p, s, kLetters[n], s.red);
}

void Dragon(QPainter& p, const TileStyle& s, int n) {
  // n 0 and 1 draw a single character in red or green; any other value draws the blue double
  // frame.
  if (n == 0) {
    Glyph(p, CentredText(FontFace::Cjk, QString::fromUtf16(u"中"), 64, QPointF(40, 51)), s.red,
          s.glyphBold * 1.4);
  } else if (n == 1) {
    Glyph(p, CentredText(FontFace::Cjk, QString::fromUtf16(u"發"), 58, QPointF(40, 51)), s.green,
          Dense(s.glyphBold * 1.2));
  } else {
    // The white dragon: an empty frame, doubled, with square corners.
    QPainterPath outer;
    outer.addRect(QRectF(15, 15, 50, 70));
    p.strokePath(outer, QPen(s.blue, 5.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    QPainterPath inner;
    inner.addRect(QRectF(22, 22, 36, 56));
    p.strokePath(inner, QPen(s.blue, 1.6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // Solid squares cover the outer frame's corners, each with a small face-coloured hole.
    for (QPointF c : {QPointF(15, 15), QPointF(65, 15), QPointF(15, 85), QPointF(65, 85)}) {
      QPainterPath corner;
      corner.addRect(QRectF(c.x() - 4.5, c.y() - 4.5, 9, 9));
      p.fillPath(corner, s.blue);
      QPainterPath hole;
      hole.addRect(QRectF(c.x() - 1.6, c.y() - 1.6, 3.2, 3.2));
      p.fillPath(hole, s.faceLight);
    }
    if (HasOutline(s)) {
      // Only the outer frame is outlined, with a fixed 0.8 width rather than the style's width.
      p.strokePath(outer, QPen(s.outline, 0.8));
    }
  }
}

// ---------------------------------------------------------------- flowers

void BambooSprig(QPainter& p, const TileStyle& s) {
  // Two sticks leaning opposite ways, then six veined leaves over them; later leaves overlap
  // earlier ones.
  Stick(p, s, {33, 56}, 74, 8, s.green, 14);
  Stick(p, s, {53, 64}, 50, 6, Darker(s.green, 0.1), -8);
  const QColor leaf = Darker(s.green, 0.15);
  LeafWithVein(p, s, {37, 36}, 30, 5.2, -22, leaf);
  LeafWithVein(p, s, {37, 36}, 26, 5.0, 8, leaf);
  LeafWithVein(p, s, {36, 38}, 24, 4.8, 162, leaf);
  LeafWithVein(p, s, {28, 74}, 24, 4.8, 200, leaf);
  LeafWithVein(p, s, {28, 74}, 20, 4.4, 148, leaf);
  LeafWithVein(p, s, {51, 50}, 22, 4.6, -42, leaf);
}

void Blossom(QPainter& p, const TileStyle& s, QPointF c, double r, const QColor& col,
             double turn) {
  // Five petal discs 72 degrees apart, each of radius 0.55 r and centred 0.55 r out, so every
  // petal reaches the flower's centre.
  for (int k = 0; k < 5; ++k) {
    const double a = turn + k * 72.0;
    QPainterPath petal;
    petal.addEllipse(Polar(c, r * 0.55, a), r * 0.55, r * 0.55);
    // The gradient is centred on the flower, not the petal, so each petal is darker toward the
    // middle.
    QRadialGradient g(c, r * 1.2);
    g.setColorAt(0, Darker(col, 0.15));
    g.setColorAt(1, Lighter(col, 0.35));
    Fill(p, s, petal, g, 0.5);
  }
  QPainterPath heart;
  heart.addEllipse(c, r * 0.28, r * 0.28);
  p.fillPath(heart, s.gold);
  p.setPen(QPen(Darker(col, 0.35), 0.6, Qt::SolidLine, Qt::RoundCap));
  for (int k = 0; k < 5; ++k) {
    // The stamen lines are offset by 36 degrees so they fall between petals; each runs from the
    // heart's edge out to 0.55 r.
    const double a = turn + 36 + k * 72.0;
    p.drawLine(Polar(c, r * 0.28, a), Polar(c, r * 0.55, a));
  }
}

void Plum(QPainter& p, const TileStyle& s) {
  // The branch and twigs are stroked first, so the blossoms and buds painted after cover them.
  QPainterPath branch;
  branch.moveTo(14, 90);
  branch.cubicTo(QPointF(26, 70), QPointF(24, 52), QPointF(40, 40));
  branch.cubicTo(QPointF(50, 32), QPointF(56, 26), QPointF(62, 16));
  p.strokePath(branch, QPen(s.brown, 4.2, Qt::SolidLine, Qt::RoundCap));
  QPainterPath twig;
  twig.moveTo(27, 62);
  twig.cubicTo(QPointF(38, 62), QPointF(50, 66), QPointF(62, 60));
  p.strokePath(twig, QPen(s.brown, 2.4, Qt::SolidLine, Qt::RoundCap));
  QPainterPath twig2;
  twig2.moveTo(44, 37);
  twig2.quadTo(QPointF(36, 28), QPointF(30, 24));
  p.strokePath(twig2, QPen(s.brown, 2.0, Qt::SolidLine, Qt::RoundCap));
  const QColor petal = s.pink;
  // Each blossom is turned by a different amount so their petals do not line up.
  Blossom(p, s, {42, 40}, 11, petal, -10);
  Blossom(p, s, {60, 60}, 9.5, petal, 20);
  Blossom(p, s, {24, 70}, 9, petal, 5);
  for (QPointF b : {QPointF(30, 23), QPointF(62, 17), QPointF(50, 66)}) {
    QPainterPath bud;
    bud.addEllipse(b, 2.8, 2.8);
    Fill(p, s, bud, Darker(s.red, 0.05), 0.5);
  }
}

void Chrysanthemum(QPainter& p, const TileStyle& s) {
  // The stem is built in an immediately called lambda and stroked before the leaves and petals
  // that overlap it.
  p.strokePath(
      [] {
        QPainterPath stem;
        stem.moveTo(40, 58);
        stem.cubicTo(QPointF(38, 70), QPointF(42, 80), QPointF(38, 92));
        return stem;
      }(),
      QPen(Darker(s.green, 0.1), 2.4, Qt::SolidLine, Qt::RoundCap));
  LeafWithVein(p, s, {39, 78}, 20, 6.5, 200, s.green, 0.15);
  LeafWithVein(p, s, {40, 70}, 20, 6.5, -25, s.green, -0.15);
  const QPointF c(40, 38);
  const QColor outer = s.gold, inner = Mix(s.gold, s.red, 0.45);
  // An outer ring of twenty petals, 18 degrees apart at radius 13. The inner fourteen are offset
  // by 9 degrees and drawn on top in a colour 45% of the way from gold to red.
  for (int k = 0; k < 20; ++k) {
    const double a = k * 18.0;
    QPainterPath petal = Ellipse(Polar(c, 13, a), 9.0, 2.8, a);
    QLinearGradient g(c, Polar(c, 22, a));
    g.setColorAt(0, Darker(outer, 0.1));
    g.setColorAt(1, Lighter(outer, 0.3));
    Fill(p, s, petal, g, 0.4);
  }
  for (int k = 0; k < 14; ++k) {
    const double a = 9 + k * 360.0 / 14;
    QPainterPath petal = Ellipse(Polar(c, 7.5, a), 6.0, 2.4, a);
    Fill(p, s, petal, inner, 0.4);
  }
  QPainterPath heart;
  heart.addEllipse(c, 4.0, 4.0);
  p.fillPath(heart, Darker(inner, 0.25));
}

void Orchid(QPainter& p, const TileStyle& s) {
  const QColor leaf = Darker(s.green, 0.1);
  // Draws one blade: out along a cubic to tip, then back along control points shifted right by w,
  // closing 1.4 w right of the start. The blade is pointed at tip and 1.4 w wide at the base.
  auto blade = [&](QPointF a, QPointF c1, QPointF c2, QPointF tip, double w) {
    QPainterPath path(a);
    path.cubicTo(c1, c2, tip);
    path.cubicTo(c2 + QPointF(w, w * 0.3), c1 + QPointF(w, 0), a + QPointF(w * 1.4, 0));
    path.closeSubpath();
    Fill(p, s, path, leaf, 0.5);
  };
  blade({34, 92}, {26, 70}, {16, 56}, {10, 40}, 3.0);
  blade({38, 92}, {44, 72}, {60, 58}, {70, 56}, 2.6);
  blade({40, 92}, {40, 76}, {30, 64}, {26, 60}, 2.2);
  p.strokePath(
      [] {
        QPainterPath stalk;
        stalk.moveTo(42, 90);
        stalk.cubicTo(QPointF(46, 66), QPointF(50, 46), QPointF(46, 34));
        return stalk;
      }(),
      QPen(Darker(s.green, 0.2), 1.4, Qt::SolidLine, Qt::RoundCap));
  const QPointF c(44, 30);
  const QColor petal = s.purple;
  // Three sepals at -90, -20 and -160 degrees fan upward and outward. The two side petals at 30
  // and 150 lie below them, then the lip goes under the centre.
  for (double a : {-90.0, -20.0, -160.0}) {
    QPainterPath sepal = Ellipse(Polar(c, 8.5, a), 8.5, 3.8, a);
    QLinearGradient g(c, Polar(c, 17, a));
    g.setColorAt(0, Darker(petal, 0.1));
    g.setColorAt(1, Lighter(petal, 0.4));
    Fill(p, s, sepal, g, 0.5);
  }
  for (double a : {30.0, 150.0}) {
    QPainterPath side = Ellipse(Polar(c, 7, a), 7.5, 4.2, a);
    Fill(p, s, side, Lighter(petal, 0.2), 0.5);
  }
  QPainterPath lip = Ellipse(c + QPointF(0, 7), 4.2, 5.5, 0);
  Fill(p, s, lip, Darker(petal, 0.3), 0.5);
  QPainterPath eye;
  eye.addEllipse(c + QPointF(0, 1), 2.0, 2.0);
  p.fillPath(eye, s.gold);
  QPainterPath bud = Ellipse({52, 50}, 3.4, 2.2, -60);
  Fill(p, s, bud, Lighter(petal, 0.1), 0.5);
}

// The badge numbers the flower 1 to 4 in red.
void Flower(QPainter& p, const TileStyle& s, int n) {
  switch (n) {
    case 0: BambooSprig(p, s); break;
    case 1: Plum(p, s); break;
    case 2: Chrysanthemum(p, s); break;
    case 3: Orchid(p, s); break;
  }
  Badge(p, s, QString::number(n + 1), s.red);
}

// ---------------------------------------------------------------- seasons

void Medallion(QPainter& p, const TileStyle& s, const QColor& tint) {
  // A disc of radius 30 at (40, 54), tinted toward the season colour: 8% at the highlight and 25%
  // at the edge.
  QPainterPath m;
  m.addEllipse(QPointF(40, 54), 30, 30);
  QRadialGradient g(QPointF(34, 46), 38);
  g.setColorAt(0, Mix(s.faceLight, tint, 0.08));
  g.setColorAt(1, Mix(s.faceDark, tint, 0.25));
  p.fillPath(m, g);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Mix(tint, s.faceDark, 0.25), 1.3));
  p.drawEllipse(QPointF(40, 54), 30, 30);
}

void Winter(QPainter& p, const TileStyle& s) {
  const QPointF c(40, 54);
  const QColor ice = s.blue;
  QPen arm(ice, 2.6, Qt::SolidLine, Qt::RoundCap);
  QPen twig(ice, 1.7, Qt::SolidLine, Qt::RoundCap);
  // Six arms start from straight up, 60 degrees apart and 23 long. Each carries two pairs of side
  // twigs at 45 degrees either side.
  for (int k = 0; k < 6; ++k) {
    const double a = -90 + k * 60.0;
    p.setPen(arm);
    p.drawLine(c, Polar(c, 23, a));
    p.setPen(twig);
    for (double d : {10.0, 16.5}) {
      const QPointF b = Polar(c, d, a);
      // The inner twigs, at distance 10, are 6.5 long; the outer ones, at 16.5, are 5 long.
      const double len = d < 12 ? 6.5 : 5.0;
      p.drawLine(b, Polar(b, len, a - 45));
      p.drawLine(b, Polar(b, len, a + 45));
    }
  }
  QPainterPath hub;
  // A hexagon hub of radius 5 with its corners on the arms.
  for (int k = 0; k < 6; ++k) {
    const QPointF v = Polar(c, 5, -90 + k * 60.0);
    if (k == 0) hub.moveTo(v); else hub.lineTo(v);
  }
  hub.closeSubpath();
  Fill(p, s, hub, Lighter(ice, 0.3), 0.5);
}

void Spring(QPainter& p, const TileStyle& s) {
  // Drawn bottom up: mound, stem, two leaves, bud, then two small sepals over the bud's base.
  QPainterPath mound;
  mound.moveTo(20, 76);
  mound.quadTo(QPointF(40, 64), QPointF(60, 76));
  mound.quadTo(QPointF(40, 80), QPointF(20, 76));
  Fill(p, s, mound, s.brown, 0.5);
  p.strokePath(
      [] {
        QPainterPath stem;
        stem.moveTo(40, 71);
        stem.cubicTo(QPointF(41, 60), QPointF(38, 50), QPointF(40, 38));
        return stem;
      }(),
      QPen(Darker(s.green, 0.15), 2.4, Qt::SolidLine, Qt::RoundCap));
  LeafWithVein(p, s, {40, 60}, 21, 7.0, -155, s.green, 0.2);
  LeafWithVein(p, s, {40, 54}, 20, 6.5, -28, Lighter(s.green, 0.1), -0.2);
  QPainterPath bud = Ellipse({40, 34}, 5.2, 7.5, 0);
  QLinearGradient g(40, 26, 40, 42);
  g.setColorAt(0, Lighter(s.pink, 0.3));
  g.setColorAt(1, Darker(s.pink, 0.15));
  Fill(p, s, bud, g, 0.6);
  p.fillPath(Leaf({40, 42}, 9, 2.8, -110), Darker(s.green, 0.05));
  p.fillPath(Leaf({40, 42}, 9, 2.8, -70), Darker(s.green, 0.05));
}

void Summer(QPainter& p, const TileStyle& s) {
  const QPointF c(40, 54);
  const QColor sun = Mix(s.gold, s.red, 0.35);
  QPainterPath rays;
  // Twelve triangular rays, each with a base spanning 18 degrees at radius 13 and a tip at 25.
  // They share one path, so a single Fill call fills and outlines them all before the disc covers
  // their inner ends.
  for (int k = 0; k < 12; ++k) {
    const double a = k * 30.0;
    rays.moveTo(Polar(c, 13, a - 9));
    rays.lineTo(Polar(c, 25, a));
    rays.lineTo(Polar(c, 13, a + 9));
    rays.closeSubpath();
  }
  Fill(p, s, rays, s.gold, 0.5);
  QPainterPath disc;
  disc.addEllipse(c, 13, 13);
  QRadialGradient g(c + QPointF(-4, -4), 18);
  g.setColorAt(0, Lighter(sun, 0.35));
  g.setColorAt(1, Darker(sun, 0.15));
  Fill(p, s, disc, g);
  p.setPen(QPen(Lighter(sun, 0.5), 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(c, 9, 9);
}

void Autumn(QPainter& p, const TileStyle& s) {
  // A maple leaf: five lobes, each a pointed fan around the stalk's end.
  const QPointF c(40, 56);
  // Each row gives a lobe's direction in degrees and its length; the top lobe is longest at 25 and
  // the lowest pair shortest at 16.
  const double lobes[5][2] = {{-90, 25}, {-38, 22}, {-142, 22}, {12, 16}, {168, 16}};
  QPainterPath leaf;
  // Winding fill lets the overlapping lobes add up, and simplified() then merges them into one
  // shape. The outline stroke therefore follows only the outer edge, not every overlap.
  leaf.setFillRule(Qt::WindingFill);
  for (const auto& l : lobes) {
    const double a = l[0], r = l[1];
    QPainterPath lobe(c);
    lobe.lineTo(Polar(c, r * 0.55, a - 24));
    lobe.lineTo(Polar(c, r * 0.62, a - 34));
    lobe.lineTo(Polar(c, r * 0.82, a - 14));
    lobe.lineTo(Polar(c, r, a));
    lobe.lineTo(Polar(c, r * 0.82, a + 14));
    lobe.lineTo(Polar(c, r * 0.62, a + 34));
    lobe.lineTo(Polar(c, r * 0.55, a + 24));
    lobe.closeSubpath();
    leaf.addPath(lobe);
  }
  leaf = leaf.simplified();
  const QColor red = Mix(s.red, s.gold, 0.25);
  QRadialGradient g(c + QPointF(0, -6), 28);
  g.setColorAt(0, Mix(red, s.gold, 0.35));
  g.setColorAt(1, Darker(red, 0.15));
  Fill(p, s, leaf, g);
  p.setPen(QPen(Darker(red, 0.35), 0.9, Qt::SolidLine, Qt::RoundCap));
  // The veins run from the centre to 85% of each lobe's length.
  for (const auto& l : lobes) p.drawLine(c, Polar(c, l[1] * 0.85, l[0]));
  p.setPen(QPen(Darker(red, 0.35), 1.8, Qt::SolidLine, Qt::RoundCap));
  // The stalk runs down and to the right from the leaf's centre.
  p.drawLine(c, c + QPointF(4, 22));
}

void Season(QPainter& p, const TileStyle& s, int n) {
  // The tint follows n: 0 blue, 1 green, 2 gold, 3 red. It colours the medallion.
  const QColor tints[4] = {s.blue, s.green, s.gold, s.red};
  Medallion(p, s, tints[n]);
  switch (n) {
    case 0: Winter(p, s); break;
    case 1: Spring(p, s); break;
    case 2: Summer(p, s); break;
    case 3: Autumn(p, s); break;
  }
  // Season numbers are badged in blue, flower numbers in red.
  Badge(p, s, QString::number(n + 1), s.blue);
}

// ---------------------------------------------------------------- back

void Back(QPainter& p, const TileStyle& s) {
  // The back does not use Body: its band is backDark darkened, and the rounded top carries the
  // back colours.
  p.fillRect(QRectF(0, 0, kFaceW, kFaceH), Darker(s.backDark, 0.3));
  QPainterPath top;
  top.addRoundedRect(QRectF(2.6, 2.6, kFaceW - 5.2, kFaceH - 5.2), 7, 7);
  QLinearGradient g(0, 0, kFaceW, kFaceH);
  g.setColorAt(0, s.backLight);
  g.setColorAt(1, s.backDark);
  p.fillPath(top, g);
  p.strokePath(top, QPen(WithAlpha(QColor(255, 255, 255), 90), 1.2));
  // A fine lattice inside a trim frame, and a rosette at the centre.
  const QRectF frame(8, 8, kFaceW - 16, kFaceH - 16);
  // The clip to the frame is set between save and restore, so the lattice lines are cut at the
  // frame and later drawing is not clipped.
  p.save();
  QPainterPath clip;
  clip.addRoundedRect(frame, 4, 4);
  p.setClipPath(clip);
  p.setPen(QPen(WithAlpha(s.backTrim, 60), 0.8));
  for (double d = -100; d < 180; d += 10) {
    p.drawLine(QPointF(d, 0), QPointF(d + 100, 100));
    p.drawLine(QPointF(d + 100, 0), QPointF(d, 100));
  }
  p.restore();
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(s.backTrim, 1.6));
  p.drawRoundedRect(frame, 4, 4);
  p.setPen(QPen(WithAlpha(s.backTrim, 150), 0.7));
  p.drawRoundedRect(frame.adjusted(3, 3, -3, -3), 2.5, 2.5);
  const QPointF c(40, 50);
  QPainterPath ground;
  ground.addEllipse(c, 17, 17);
  p.fillPath(ground, Mix(s.backLight, s.backDark, 0.5));
  // Eight petals at 45-degree steps, centred 9 out, over a disc coloured halfway between the two
  // back colours.
  for (int k = 0; k < 8; ++k) {
    const double a = k * 45.0;
    Fill(p, s, Ellipse(Polar(c, 9, a), 7.5, 3.2, a), WithAlpha(s.backTrim, 230), 0.5);
  }
  QPainterPath heart;
  heart.addEllipse(c, 3.2, 3.2);
  p.fillPath(heart, Mix(s.backLight, s.backDark, 0.5));
  p.setPen(QPen(s.backTrim, 1.2));
  p.drawEllipse(c, 17, 17);
}

}  // namespace

// A blank is the body with nothing painted on it.
void DrawBlank(QPainter& p, const TileStyle& s) { Body(p, s); }

// kBackPicture is checked first because the back replaces the body. Other pictures get the body
// and then one suit: 1–9, 10–18 and 19–27 each pass 1 to 9, 28–31, 32–35 and 39–42 pass 0 to 3,
// and 36–38 pass 0 to 2. Numbers above 42 get only the body.
void DrawFace(QPainter& p, const TileStyle& s, int picture) {
  if (picture == kBackPicture) {
    Back(p, s);
    return;
  }
  Body(p, s);
  if (picture >= 1 && picture <= 9) Craks(p, s, picture);
  else if (picture <= 18) Bamboos(p, s, picture - 9);
  else if (picture <= 27) Dots(p, s, picture - 18);
  else if (picture <= 31) Flower(p, s, picture - 28);
  else if (picture <= 35) Season(p, s, picture - 32);
  else if (picture <= 38) Dragon(p, s, picture - 36);
  else if (picture <= 42) Wind(p, s, picture - 39);
}

// Box-filters by a whole factor: each output pixel is the rounded mean of a factor x factor block.
// Sizes round down, so leftover rows and columns are dropped. A factor of 1 or less returns src as
// it is, without converting it.
QImage Shrink(const QImage& src, int factor) {
  if (factor <= 1) return src;
  const QImage in = src.convertToFormat(QImage::Format_RGB888);
  const int w = in.width() / factor, h = in.height() / factor;
  QImage out(w, h, QImage::Format_RGB888);
  const int n = factor * factor;
  for (int y = 0; y < h; ++y) {
    uchar* o = out.scanLine(y);
    for (int x = 0; x < w; ++x) {
      int sum[3] = {0, 0, 0};
      for (int dy = 0; dy < factor; ++dy) {
        // The row pointer starts at the block's first pixel, x times factor pixels of three bytes
        // each into the row.
        const uchar* row = in.constScanLine(y * factor + dy) + 3 * x * factor;
        for (int dx = 0; dx < factor; ++dx)
          for (int c = 0; c < 3; ++c) sum[c] += row[3 * dx + c];
      }
      // Adding n / 2 rounds to nearest: with factor 4, n is 16, and a sum of 100 gives (100 + 8) /
      // 16 = 6.
      for (int c = 0; c < 3; ++c) o[3 * x + c] = static_cast<uchar>((sum[c] + n / 2) / n);
    }
  }
  return out;
}

namespace {
// Paints at supersample times the size, with the painter scaled by the ratio of image size to
// kFaceW and kFaceH, then shrinks back to w x h.
template <typename Draw>
QImage Render(int w, int h, int supersample, Draw draw) {
  QImage img(w * supersample, h * supersample, QImage::Format_ARGB32_Premultiplied);
  // The image starts black; Body and Back each begin by filling the whole face rectangle over it.
  img.fill(Qt::black);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(img.width() / kFaceW, img.height() / kFaceH);
  draw(p);
  // The painter has to end before the image is converted and read.
  p.end();
  // The image is converted to three bytes per pixel, the layout Shrink reads; with supersample 1,
  // Shrink returns it unscaled.
  return Shrink(img.convertToFormat(QImage::Format_RGB888), supersample);
}
}  // namespace

// w and h are the output size; supersample 4, for example, paints at four times that size and
// averages each 4 x 4 block.
QImage RenderFace(const TileStyle& s, int picture, int w, int h, int supersample) {
  return Render(w, h, supersample, [&](QPainter& p) { DrawFace(p, s, picture); });
}

QImage RenderBlank(const TileStyle& s, int w, int h, int supersample) {
  return Render(w, h, supersample, [&](QPainter& p) { DrawBlank(p, s); });
}

}  // namespace gen_tiles
