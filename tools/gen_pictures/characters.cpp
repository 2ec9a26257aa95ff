/*
 * Paints the cast of animal characters as vector drawings in one shared frame centred on x = 46,
 * supersampled to kCastW by kCastH and colour-keyed. Render stacks parts from back to front: tail,
 * ears, raised arms, body, scarf, lowered arms, held tile, head, face, and a paw at the chin. The
 * owl takes a path of its own. CastBitmap maps a bitmap number to a species, mood and pose, and
 * returns either a full picture or an Overlay holding only the pixels an expression changes.
 * Overlay works only while every mood of a species keeps one outline.
 */
#include "characters.h"

#include "kit.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>
#include <stdexcept>

namespace gen {

namespace {

enum class Species { Cat, Fox, Panda, Rabbit, Quokka, Owl };
// Excited, Thinking and Proud reach Render only through the quokka bitmaps.
enum class Mood { Calm, Delighted, Worried, Excited, Thinking, Proud };

// Where the paws are.  Arms run from the shoulders to the paws; `tile`
// puts a tile between the paws in front of the belly.
enum class Pose { HoldTile, Wave, Cheer, Think };

// Each helper picks colours from here. The owl uses innerEar for its feet and never uses scarf.
struct Look {
  QColor fur, light, dark, innerEar, scarf;
};

// The trailing return is reached only for a value outside the enum, and gives default colours.
Look LookOf(Species s) {
  switch (s) {
    case Species::Cat: return {{243, 158, 74}, {255, 236, 206}, {206, 112, 46}, {244, 154, 164}, pal::vermilion};
    case Species::Fox: return {{236, 112, 44}, {255, 249, 240}, {74, 48, 44}, {255, 214, 196}, pal::jade};
    case Species::Panda: return {{250, 250, 246}, {255, 255, 255}, {52, 46, 58}, {110, 100, 120}, {60, 120, 210}};
    case Species::Rabbit: return {{232, 226, 240}, {255, 252, 255}, {190, 180, 206}, {248, 170, 190}, pal::gold};
    case Species::Quokka: return {{168, 134, 104}, {234, 214, 186}, {112, 84, 64}, {200, 140, 132}, {226, 92, 60}};
    case Species::Owl: return {{156, 108, 72}, {248, 232, 200}, {108, 72, 48}, {236, 150, 60}, {130, 90, 190}};
  }
  return {};
}

const QColor kInk = pal::ink;
constexpr double kLine = 1.7;
// kHead is the head's centre and kHeadRy its half-height. The head top therefore sits at y = 31,
// and the cat and fox outline in Head reuses these values.
const QPointF kHead(46, 62);
constexpr double kHeadRx = 36, kHeadRy = 31;

QPen Ink(double w = kLine) {
  QPen pen(kInk, w);
  pen.setJoinStyle(Qt::RoundJoin);
  pen.setCapStyle(Qt::RoundCap);
  return pen;
}

// Every filled part gets the same ink outline, so parts painted later cover the outlines of
// earlier ones where they overlap.
void Shape(QPainter& p, const QPainterPath& path, const QBrush& fill) {
  p.setPen(Ink());
  p.setBrush(fill);
  p.drawPath(path);
}

QPainterPath Ellipse(QPointF c, double rx, double ry) {
  QPainterPath path;
  path.addEllipse(c, rx, ry);
  return path;
}

// The gradient's centre is shifted up and to the left, and it shades from lighter to the base
// colour at 0.7 to darker at the rim. For centre (46, 127) and radius 30, the gradient centre is
// (35.5, 113.5) with radius 45.
QBrush Shaded(QColor c, QPointF centre, double radius) {
  QRadialGradient g(centre.x() - radius * 0.35, centre.y() - radius * 0.45, radius * 1.5);
  g.setColorAt(0, c.lighter(112));
  g.setColorAt(0.7, c);
  g.setColorAt(1, c.darker(112));
  return g;
}

// --- body parts ----------------------------------------------------------

void Tail(QPainter& p, Species s, const Look& k) {
  // The tail is painted first, so the body covers its root. The owl has no tail.
  QPainterPath t;
  switch (s) {
    case Species::Cat:
      t.moveTo(66, 146);
      t.cubicTo(90, 146, 90, 116, 80, 104);
      t.cubicTo(77, 100, 72, 102, 74, 107);
      t.cubicTo(82, 120, 80, 136, 64, 138);
      t.closeSubpath();
      Shape(p, t, k.fur);
      p.setPen(QPen(k.dark, 2.2, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(82, 112), QPointF(77, 114));
      p.drawLine(QPointF(84, 124), QPointF(78, 125));
      break;
    case Species::Fox: {
      t.moveTo(62, 150);
      t.cubicTo(92, 152, 94, 110, 82, 92);
      t.cubicTo(72, 104, 60, 120, 60, 138);
      t.closeSubpath();
      Shape(p, t, Shaded(k.fur, {80, 120}, 20));
      QPainterPath tip;
      tip.moveTo(82, 92);
      tip.cubicTo(88, 100, 89, 108, 88, 112);
      tip.cubicTo(82, 110, 76, 104, 74, 101);
      tip.closeSubpath();
      Shape(p, tip, k.light);
      break;
    }
    case Species::Rabbit:
    case Species::Panda:
      // The panda's tail uses its white fur, and the rabbit's uses its light colour.
      Shape(p, Ellipse({68, 146}, 8, 7), s == Species::Panda ? k.fur : k.light);
      break;
    case Species::Quokka:
      t.moveTo(62, 150);
      t.cubicTo(80, 156, 88, 150, 88, 140);
      t.cubicTo(84, 146, 74, 146, 64, 142);
      t.closeSubpath();
      Shape(p, t, k.fur);
      break;
    case Species::Owl:
      break;
  }
}

void Body(QPainter& p, Species s, const Look& k) {
  const QColor legs = s == Species::Panda ? k.dark : k.fur;
  // Quokkas stand on long hopping feet.
  const double foot = s == Species::Quokka ? 13 : 10;
  // A wider foot moves its centre outward by foot - 10, so the inner edge stays at x = 45 or 47.
  // For the quokka, foot 13 gives centres at 32 and 60 instead of 35 and 57.
  Shape(p, Ellipse({46 - 11 - (foot - 10), 157}, foot, 6.5), legs);
  Shape(p, Ellipse({46 + 11 + (foot - 10), 157}, foot, 6.5), legs);
  Shape(p, Ellipse({46, 127}, 27, 31), Shaded(k.fur, {46, 127}, 30));
  p.setPen(Qt::NoPen);
  p.setBrush(k.light);
  p.drawEllipse(QPointF(46, 133), 16.5, 21);
  // Toe lines.
  p.setPen(Ink(1.1));
  // Toe lines sit at x = 33, 37, 55 and 59 whatever the foot width.
  for (double x : {31.0, 35.0, 53.0, 57.0}) p.drawLine(QPointF(x + 2, 158.5), QPointF(x + 2, 162));
}

// The scarf is painted after the body to cover the neck. Every species except the owl wears one.
void Scarf(QPainter& p, const Look& k) {
  QPainterPath band;
  band.moveTo(21, 94);
  band.cubicTo(34, 103, 58, 103, 71, 94);
  band.lineTo(72, 101);
  band.cubicTo(58, 110, 34, 110, 20, 101);
  band.closeSubpath();
  QLinearGradient g(0, 94, 0, 110);
  g.setColorAt(0, k.scarf.lighter(120));
  g.setColorAt(1, k.scarf.darker(115));
  Shape(p, band, g);
  QPainterPath end;
  end.moveTo(58, 104);
  end.cubicTo(64, 110, 66, 118, 64, 124);
  end.lineTo(56, 121);
  end.cubicTo(57, 115, 55, 110, 52, 106);
  end.closeSubpath();
  Shape(p, end, k.scarf.darker(108));
  p.setPen(QPen(k.scarf.lighter(150), 1.0));
  p.drawLine(QPointF(57.5, 117), QPointF(64, 119.5));
}

void Paw(QPainter& p, QPointF c, const QColor& fill) {
  Shape(p, Ellipse(c, 6.2, 5.8), fill);
}

void Arm(QPainter& p, QPointF shoulder, QPointF paw, const QColor& fill) {
  // A rounded sleeve of fur from the shoulder to the paw.
  const QPointF d = paw - shoulder;
  const double len = std::hypot(d.x(), d.y());
  // n is the arm's perpendicular, scaled to 5.5, which is half the sleeve width. For shoulder (64,
  // 112) and paw (84, 84), d is (20, -28), its length is about 34.4, and n is about (4.47, 3.20).
  const QPointF n(-d.y() / len * 5.5, d.x() / len * 5.5);
  QPainterPath a;
  a.moveTo(shoulder + n);
  a.lineTo(paw + n * 0.9);
  a.lineTo(paw - n * 0.9);
  a.lineTo(shoulder - n);
  a.closeSubpath();
  a.addEllipse(shoulder, 5.5, 5.5);
  // simplified() merges the sleeve with the round shoulder cap, so no seam line is inked between
  // them.
  Shape(p, a.simplified(), fill);
  Paw(p, paw, fill);
}

void HeldTile(QPainter& p, QPointF centre, int face) {
  const QRectF r(centre.x() - 9.5, centre.y() - 12.5, 19, 25);
  // save/restore keeps whatever DrawTile changes in the painter from reaching later parts.
  p.save();
  DrawTile(p, r, 3, face);
  p.setPen(Ink(1.2));
  p.setBrush(Qt::NoBrush);
  // The outline encloses the tile together with a copy shifted 3 left and 3 down, giving one
  // rounded border around both.
  p.drawRoundedRect(r.united(r.translated(-3, 3)), 2.5, 2.5);
  p.restore();
}

void Ears(QPainter& p, Species s, const Look& k) {
  auto pointed = [&](QPointF base1, QPointF tip, QPointF base2, double inner, QColor fill) {
    QPainterPath e;
    e.moveTo(base1);
    // Each side's control point is pushed 3 pixels away from the head's centre line, so the ear
    // bulges outward.
    e.quadTo((base1 + tip) / 2 + QPointF(base1.x() < 46 ? -3 : 3, 0), tip);
    e.quadTo((base2 + tip) / 2 + QPointF(base1.x() < 46 ? 3 : -3, 0), base2);
    e.closeSubpath();
    Shape(p, e, fill);
    const QPointF mid = (base1 + base2) / 2;
    QPainterPath in;
    // The inner ear is a triangle pulled toward the base midpoint: its base corners are scaled by
    // `inner` and its tip by 0.78.
    in.moveTo(mid + (base1 - mid) * inner);
    in.lineTo(mid + (tip - mid) * 0.78);
    in.lineTo(mid + (base2 - mid) * inner);
    in.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(k.innerEar);
    p.drawPath(in);
  };
  switch (s) {
    case Species::Cat:
      pointed({14, 48}, {16, 14}, {38, 34}, 0.6, k.fur);
      pointed({54, 34}, {76, 14}, {78, 48}, 0.6, k.fur);
      break;
    case Species::Fox:
      pointed({12, 52}, {10, 8}, {40, 34}, 0.55, k.fur);
      pointed({52, 34}, {82, 8}, {80, 52}, 0.55, k.fur);
      // Dark tips.
      p.setPen(Qt::NoPen);
      p.setBrush(k.dark);
      p.drawEllipse(QPointF(11.5, 13), 3.2, 5);
      p.drawEllipse(QPointF(80.5, 13), 3.2, 5);
      break;
    case Species::Panda:
      Shape(p, Ellipse({19, 36}, 10, 10), k.dark);
      Shape(p, Ellipse({73, 36}, 10, 10), k.dark);
      break;
    case Species::Rabbit:
      for (double side : {-1.0, 1.0}) {
        QPainterPath e;
        e.addEllipse(QPointF(0, 0), 8, 22);
        QTransform t;
        t.translate(46 + side * 15, 22);
        t.rotate(side * 10);
        // Each ear is an 8 by 22 ellipse tilted 10 degrees outward about (46 ± 15, 22).
        Shape(p, t.map(e), k.fur);
        QPainterPath in;
        in.addEllipse(QPointF(0, 1), 4, 16);
        p.setPen(Qt::NoPen);
        p.setBrush(k.innerEar);
        p.drawPath(t.map(in));
      }
      break;
    case Species::Quokka:
      // Small round ears set high, as on the little wallaby of the islands.
      for (double side : {-1.0, 1.0}) {
        Shape(p, Ellipse({46 + side * 21, 33}, 8, 8.5), k.fur);
        p.setPen(Qt::NoPen);
        p.setBrush(k.innerEar);
        p.drawEllipse(QPointF(46 + side * 21, 34), 4.2, 4.6);
      }
      break;
    case Species::Owl:
      break;
  }
}

void Head(QPainter& p, Species s, const Look& k) {
  QPainterPath head;
  // The cat and the fox get a custom outline with pointed cheek tufts out to x = 6 and 86; the
  // other species use the plain kHead ellipse.
  if (s == Species::Fox || s == Species::Cat) {
    // Fluffy cheeks that widen the lower face.
    head.moveTo(46, kHead.y() - kHeadRy);
    head.cubicTo(70, kHead.y() - kHeadRy, 82, kHead.y() - 14, 82, kHead.y() + 4);
    head.lineTo(86, kHead.y() + 14);
    head.lineTo(78, kHead.y() + 18);
    head.cubicTo(70, kHead.y() + 30, 58, kHead.y() + kHeadRy, 46, kHead.y() + kHeadRy);
    head.cubicTo(34, kHead.y() + kHeadRy, 22, kHead.y() + 30, 14, kHead.y() + 18);
    head.lineTo(6, kHead.y() + 14);
    head.lineTo(10, kHead.y() + 4);
    head.cubicTo(10, kHead.y() - 14, 22, kHead.y() - kHeadRy, 46, kHead.y() - kHeadRy);
    head.closeSubpath();
  } else {
    head.addEllipse(kHead, kHeadRx, kHeadRy);
  }
  Shape(p, head, Shaded(k.fur, kHead, kHeadRx));

  p.save();
  // Markings are clipped to the head, so they never change the outline.
  p.setClipPath(head);
  p.setPen(Qt::NoPen);
  switch (s) {
    case Species::Cat:
      p.setBrush(k.dark);
      for (double dx : {-6.0, 0.0, 6.0}) {
        QPainterPath stripe;
        stripe.moveTo(46 + dx - 2, 30);
        stripe.lineTo(46 + dx + 2, 30);
        // The stripe tips land at (38.8, 39.4), (46, 43) and (53.2, 39.4), fanning the outer
        // stripes outward and shortening them.
        stripe.lineTo(46 + dx * 1.2, 43 - std::abs(dx) * 0.6);
        stripe.closeSubpath();
        p.drawPath(stripe);
      }
      p.setBrush(k.light);
      p.drawEllipse(QPointF(46, 80), 16, 11);
      break;
    case Species::Fox: {
      p.setBrush(k.light);
      QPainterPath mask;
      mask.moveTo(4, 68);
      mask.cubicTo(22, 62, 36, 70, 46, 76);
      mask.cubicTo(56, 70, 70, 62, 88, 68);
      mask.lineTo(88, 100);
      mask.lineTo(4, 100);
      mask.closeSubpath();
      p.drawPath(mask);
      break;
    }
    case Species::Panda:
      p.setBrush(k.dark);
      for (double side : {-1.0, 1.0}) {
        QPainterPath patch;
        patch.addEllipse(QPointF(0, 0), 9.5, 12);
        QTransform t;
        t.translate(46 + side * 15, 65);
        // The patches are tilted in opposite directions, so they slant down toward the middle of
        // the face.
        t.rotate(side * -28);
        p.drawPath(t.map(patch));
      }
      p.setBrush(k.light);
      p.drawEllipse(QPointF(46, 80), 13, 9);
      break;
    case Species::Rabbit:
      p.setBrush(k.light);
      p.drawEllipse(QPointF(46, 80), 14, 10);
      break;
    case Species::Quokka:
      // Round cheeks and a short snout.
      p.setBrush(k.light);
      p.drawEllipse(QPointF(46, 81), 19, 12.5);
      break;
    case Species::Owl:
      break;
  }
  p.restore();
}

// --- faces ---------------------------------------------------------------

void OpenEye(QPainter& p, QPointF c, double rx, double ry, QPointF look, bool panda) {
  // The panda's eyes sit on dark patches, so they are drawn without an outline. `look` moves the
  // reflection and highlights to aim the gaze.
  p.setPen(panda ? QPen(Qt::NoPen) : Ink(1.0));
  p.setBrush(QColor(40, 26, 42));
  p.drawEllipse(c, rx, ry);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(92, 62, 98));
  p.drawEllipse(c + QPointF(0, ry * 0.35) + look, rx * 0.6, ry * 0.45);
  p.setBrush(Qt::white);
  p.drawEllipse(c + QPointF(rx * 0.32, -ry * 0.38) + look, rx * 0.42, rx * 0.42);
  p.drawEllipse(c + QPointF(-rx * 0.35, ry * 0.38) + look, rx * 0.2, rx * 0.2);
}

void HappyEye(QPainter& p, QPointF c, double w, QColor col) {
  QPainterPath arc;
  arc.moveTo(c + QPointF(-w, 2));
  // The arc rises w * 1.25 above its ends, giving a closed, smiling eye.
  arc.quadTo(c + QPointF(0, -w * 1.25), c + QPointF(w, 2));
  p.setPen(QPen(col, 2.3, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(arc);
}

void Brows(QPainter& p, double y, double tilt, QColor col, double spread = 15) {
  // tilt > 0: the inner ends rise (worry); < 0: they sink (determination).
  p.setPen(QPen(col, 1.8, Qt::SolidLine, Qt::RoundCap));
  for (double side : {-1.0, 1.0}) {
    // For the worried brows (y 53, tilt 3.2, spread 15), the inner ends sit at x = 46 ± 10, y =
    // 49.8, and the outer ends at x = 46 ± 20, y = 54.92.
    const QPointF inner(46 + side * (spread - 5), y - tilt);
    const QPointF outer(46 + side * (spread + 5), y + tilt * 0.6);
    p.drawLine(inner, outer);
  }
}

void Nose(QPainter& p, Species s) {
  QPainterPath n;
  const double y = s == Species::Rabbit ? 75 : 74;
  n.moveTo(42.5, y);
  n.quadTo(46, y - 1.5, 49.5, y);
  n.quadTo(48, y + 3.5, 46, y + 3.8);
  n.quadTo(44, y + 3.5, 42.5, y);
  p.setPen(Ink(1.0));
  p.setBrush(s == Species::Rabbit || s == Species::Cat ? QColor(232, 110, 130) : QColor(50, 36, 50));
  // The quokka's nose is scaled about its top centre (46, y), so its top edge stays put while it
  // widens by 1.5 and deepens by 1.4.
  if (s == Species::Quokka) {
    QTransform t;
    t.translate(46, y);
    t.scale(1.5, 1.4);
    t.translate(-46, -y);
    n = t.map(n);
  }
  p.drawPath(n);
}

void Whiskers(QPainter& p, Species s) {
  // Only the cat, rabbit and fox get whiskers, drawn in ink at alpha 150.
  if (s != Species::Cat && s != Species::Rabbit && s != Species::Fox) return;
  p.setPen(QPen(QColor(kInk.red(), kInk.green(), kInk.blue(), 150), 0.8, Qt::SolidLine, Qt::RoundCap));
  for (double side : {-1.0, 1.0}) {
    p.drawLine(QPointF(46 + side * 16, 77), QPointF(46 + side * 29, 74));
    p.drawLine(QPointF(46 + side * 16, 80), QPointF(46 + side * 29, 81));
  }
}

// alpha sets the blush strength; with 0 nothing visible is drawn.
void Cheeks(QPainter& p, int alpha) {
  p.setPen(Qt::NoPen);
  QColor c(250, 110, 130, alpha);
  for (double side : {-1.0, 1.0}) {
    QRadialGradient g(QPointF(46 + side * 24, 76), 7);
    g.setColorAt(0, c);
    g.setColorAt(1, QColor(c.red(), c.green(), c.blue(), 0));
    p.setBrush(g);
    p.drawEllipse(QPointF(46 + side * 24, 76), 7, 5);
  }
}

void CalmMouth(QPainter& p) {
  QPainterPath m;
  m.moveTo(40.5, 79);
  m.quadTo(43, 82.5, 46, 78.5);
  m.quadTo(49, 82.5, 51.5, 79);
  p.setPen(Ink(1.3));
  p.setBrush(Qt::NoBrush);
  p.drawPath(m);
}

void OpenSmile(QPainter& p, double width, double depth) {
  QPainterPath m;
  m.moveTo(46 - width, 79);
  m.quadTo(46, 80.5, 46 + width, 79);
  // The upper lip barely dips, while the lower lip drops by `depth`. The tongue ellipse is then
  // clipped to the mouth shape.
  m.cubicTo(46 + width * 0.8, 79 + depth, 46 - width * 0.8, 79 + depth, 46 - width, 79);
  p.setPen(Ink(1.2));
  p.setBrush(QColor(150, 30, 50));
  p.drawPath(m);
  p.save();
  p.setClipPath(m);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(248, 120, 140));
  p.drawEllipse(QPointF(46, 79 + depth * 0.95), width * 0.6, depth * 0.45);
  p.restore();
}

void WobblyMouth(QPainter& p) {
  QPainterPath m;
  m.moveTo(39.5, 82);
  m.quadTo(41.5, 79.5, 43.5, 82);
  m.quadTo(45.5, 84.5, 47.5, 82);
  m.quadTo(49.5, 79.5, 51.5, 82);
  p.setPen(Ink(1.3));
  p.setBrush(Qt::NoBrush);
  p.drawPath(m);
}

void SweatDrop(QPainter& p) {
  // Kept inside the head so every expression shares one outline.
  QPainterPath d;
  // The drop sits at fixed coordinates inside the head for every species, including the owl's
  // body, so an expression that adds it changes no key pixel.
  d.moveTo(70, 42);
  d.cubicTo(73, 48, 76, 51, 76, 54);
  d.cubicTo(76, 58, 70, 58, 70, 54);
  d.cubicTo(70, 51, 69, 48, 70, 42);
  QLinearGradient g(70, 42, 76, 58);
  g.setColorAt(0, QColor(200, 235, 255));
  g.setColorAt(1, QColor(90, 170, 240));
  p.setPen(QPen(QColor(40, 100, 170), 0.9));
  p.setBrush(g);
  p.drawPath(d);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 200));
  p.drawEllipse(QPointF(71.8, 53.5), 0.9, 1.6);
}

void Face(QPainter& p, Species s, Mood mood, const Look& k) {
  const bool panda = s == Species::Panda;
  const QPointF le(31, 64), re(61, 64);
  // The panda's closed eyes are drawn nearly white, because they lie on its dark patches.
  const QColor lidCol = panda ? QColor(250, 250, 246) : QColor(40, 26, 42);
  const QColor browCol = panda ? k.dark : k.dark.darker(115);
  switch (mood) {
    case Mood::Calm:
      OpenEye(p, le, 5.2, 6.4, {0, 0}, panda);
      OpenEye(p, re, 5.2, 6.4, {0, 0}, panda);
      Cheeks(p, 110);
      Nose(p, s);
      CalmMouth(p);
      break;
    case Mood::Delighted:
    case Mood::Proud:
      HappyEye(p, le, 5.5, lidCol);
      HappyEye(p, re, 5.5, lidCol);
      Cheeks(p, 190);
      Nose(p, s);
      // Proud uses the delighted eyes with a smaller smile: width 6 and depth 6.5 instead of 7.5
      // and 9.
      OpenSmile(p, mood == Mood::Proud ? 6 : 7.5, mood == Mood::Proud ? 6.5 : 9);
      break;
    case Mood::Worried:
      // Worried eyes are smaller and look up and to the right.
      OpenEye(p, le, 4.4, 5.6, {1.2, -0.8}, panda);
      OpenEye(p, re, 4.4, 5.6, {1.2, -0.8}, panda);
      Brows(p, 53, 3.2, browCol);
      Cheeks(p, 70);
      Nose(p, s);
      WobblyMouth(p);
      SweatDrop(p);
      break;
    case Mood::Excited:
      OpenEye(p, le, 6, 7.2, {0, -0.5}, panda);
      OpenEye(p, re, 6, 7.2, {0, -0.5}, panda);
      Brows(p, 52, -0.5, browCol, 16);
      Cheeks(p, 170);
      Nose(p, s);
      OpenSmile(p, 8, 11);
      break;
    case Mood::Thinking:
      // Thinking gives one open eye glancing upward, one closed eye, a single brow over the left
      // eye and a lopsided mouth.
      OpenEye(p, le, 5, 6.2, {1.2, -1.6}, panda);
      HappyEye(p, re, 5, lidCol);
      p.setPen(QPen(browCol, 1.8, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(25, 54), QPointF(35, 52));
      Cheeks(p, 120);
      Nose(p, s);
      {
        QPainterPath m;
        m.moveTo(42, 80.5);
        m.quadTo(47, 83.5, 51.5, 79);
        p.setPen(Ink(1.3));
        p.setBrush(Qt::NoBrush);
        p.drawPath(m);
      }
      break;
  }
  // Whiskers come last, so they cross the cheeks and the muzzle.
  Whiskers(p, s);
}

// --- assembling one character -------------------------------------------

struct Arms {
  QPointF left, right;
  // When set, the right arm is painted after the face, and Render ignores its height.
  bool rightInFront = false;  // drawn over the head (a paw at the chin)
  bool tile = false;
};

// The paw positions decide everything else. A paw above y = 100 counts as raised in Render, so
// Wave raises only the right arm and Cheer raises both.
Arms ArmsFor(Pose pose) {
  switch (pose) {
    case Pose::HoldTile: return {{29, 124}, {63, 124}, false, true};
    case Pose::Wave: return {{30, 132}, {84, 84}, false, false};
    case Pose::Cheer: return {{8, 86}, {84, 86}, false, false};
    case Pose::Think: return {{33, 130}, {58, 91}, true, false};
  }
  return {};
}

// The face number passed to DrawTile. default covers the quokka and the owl.
int TileFor(Species s) {
  switch (s) {
    case Species::Cat: return 19;     // one dot
    case Species::Fox: return 32;     // red dragon
    case Species::Panda: return 10;   // one bamboo
    case Species::Rabbit: return 35;  // a flower
    default: return 33;
  }
}

// The owl has no arms, tail or scarf and ignores the pose. Its ear tufts are merged into the body
// outline.
void Owl(QPainter& p, Mood mood, const Look& k) {
  // Feet.
  p.setPen(Ink());
  p.setBrush(k.innerEar);
  for (double x : {34.0, 58.0})
    for (double dx : {-4.0, 0.0, 4.0}) p.drawEllipse(QPointF(x + dx, 158), 2.8, 5);
  // Body: one round egg with the head on it, ear tufts on top.
  QPainterPath body;
  body.moveTo(46, 22);
  body.cubicTo(76, 22, 86, 60, 86, 100);
  body.cubicTo(86, 140, 70, 158, 46, 158);
  body.cubicTo(22, 158, 6, 140, 6, 100);
  body.cubicTo(6, 60, 16, 22, 46, 22);
  QPainterPath tufts;
  tufts.moveTo(16, 44); tufts.lineTo(10, 14); tufts.lineTo(32, 30); tufts.closeSubpath();
  tufts.moveTo(76, 44); tufts.lineTo(82, 14); tufts.lineTo(60, 30); tufts.closeSubpath();
  Shape(p, tufts.united(body).simplified(), Shaded(k.fur, {46, 80}, 45));
  // Breast feathers.
  p.setPen(Qt::NoPen);
  p.setBrush(k.light.darker(104));
  p.drawEllipse(QPointF(46, 122), 24, 30);
  p.setPen(QPen(k.dark, 1.2, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  for (int row = 0; row < 4; ++row)
    for (int i = -2; i <= 2; ++i) {
      const double x = 46 + i * 8 + (row % 2) * 4, y = 104 + row * 10;
      // Rows are staggered by 4 pixels, and feathers outside a half-width of 20 - row * 1.5 are
      // skipped. For example, row 1, i = 2 gives x = 66, which is 20 from the centre, beyond 18.5.
      if (std::abs(x - 46) > 20 - row * 1.5) continue;
      QPainterPath v;
      v.moveTo(x - 3, y);
      v.quadTo(x, y + 3.5, x + 3, y);
      p.drawPath(v);
    }
  // Wings.
  for (double side : {-1.0, 1.0}) {
    QPainterPath w;
    w.moveTo(46 + side * 34, 86);
    w.cubicTo(46 + side * 44, 110, 46 + side * 38, 138, 46 + side * 26, 146);
    w.cubicTo(46 + side * 28, 124, 46 + side * 26, 104, 46 + side * 34, 86);
    Shape(p, w, k.dark);
  }
  // Facial disc and eyes.
  p.setPen(Ink(1.2));
  p.setBrush(k.light);
  p.drawEllipse(QPointF(32, 62), 17, 18);
  p.drawEllipse(QPointF(60, 62), 17, 18);
  const QPointF le(32, 62), re(60, 62);
  // The owl's eye: an amber disc, a pupil moved by `look`, and a highlight that follows the pupil.
  auto eye = [&](QPointF c, double r, QPointF look) {
    p.setPen(Ink(1.1));
    p.setBrush(QColor(250, 180, 40));
    p.drawEllipse(c, r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 26, 42));
    p.drawEllipse(c + look, r * 0.55, r * 0.55);
    p.setBrush(Qt::white);
    p.drawEllipse(c + look + QPointF(r * 0.2, -r * 0.25), r * 0.2, r * 0.2);
  };
  switch (mood) {
    case Mood::Excited:
    case Mood::Delighted:
      HappyEye(p, le, 8, QColor(40, 26, 42));
      HappyEye(p, re, 8, QColor(40, 26, 42));
      // The owl's blush is drawn lower, at y = 80. The Cheeks call with alpha 0 leaves nothing
      // visible.
      Cheeks(p, 0);
      p.setPen(Qt::NoPen);
      for (double side : {-1.0, 1.0}) {
        QRadialGradient g(QPointF(46 + side * 24, 80), 7);
        g.setColorAt(0, QColor(250, 110, 130, 200));
        g.setColorAt(1, QColor(250, 110, 130, 0));
        p.setBrush(g);
        p.drawEllipse(QPointF(46 + side * 24, 80), 7, 5);
      }
      break;
    case Mood::Worried:
      // The worried pupils look down and to the right, under slanted brows.
      eye(le, 10, {2, 2});
      eye(re, 10, {2, 2});
      p.setPen(QPen(k.dark.darker(130), 2.2, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(38, 44), QPointF(24, 48));
      p.drawLine(QPointF(54, 44), QPointF(68, 48));
      SweatDrop(p);
      break;
    default:
      eye(le, 10, {0, 0});
      eye(re, 10, {0, 0});
      break;
  }
  // Beak; open when delighted.
  QPainterPath beak;
  beak.moveTo(41, 72);
  beak.quadTo(46, 70, 51, 72);
  beak.quadTo(48, 80, 46, 84);
  beak.quadTo(44, 80, 41, 72);
  p.setPen(Ink(1.1));
  p.setBrush(QColor(244, 170, 50));
  p.drawPath(beak);
  // Excited and delighted moods open the beak.
  if (mood == Mood::Excited || mood == Mood::Delighted) {
    p.setBrush(QColor(150, 30, 50));
    p.drawEllipse(QPointF(46, 80), 3, 2.4);
  }
}

QImage Render(Species s, Mood mood, Pose pose) {
  const Look k = LookOf(s);
  // Everything is painted through Supersample at the cast size with factor 4, in the shared frame.
  return Supersample(kCastW, kCastH, 4, [&](QPainter& p) {
    if (s == Species::Owl) {
      Owl(p, mood, k);
      return;
    }
    const Arms arms = ArmsFor(pose);
    const QColor armFill = s == Species::Panda ? k.dark : k.fur;
    // Raised arms grow from behind the body; lowered ones lie in front of it.
    const bool leftUp = arms.left.y() < 100, rightUp = arms.right.y() < 100 && !arms.rightInFront;
    Tail(p, s, k);
    Ears(p, s, k);
    if (leftUp) Arm(p, {28, 112}, arms.left, armFill);
    if (rightUp) Arm(p, {64, 112}, arms.right, armFill);
    Body(p, s, k);
    Scarf(p, k);
    if (!leftUp) Arm(p, {24, 108}, arms.left, armFill);
    if (!rightUp && !arms.rightInFront) Arm(p, {68, 108}, arms.right, armFill);
    // The paws are painted again over the tile, so they appear to grip it.
    if (arms.tile) {
      HeldTile(p, {46, 122}, TileFor(s));
      Paw(p, arms.left, armFill);
      Paw(p, arms.right, armFill);
    }
    Head(p, s, k);
    Face(p, s, mood, k);
    if (arms.rightInFront) Arm(p, {68, 108}, arms.right, armFill);
  });
}

QImage Keyed(Species s, Mood mood, Pose pose, QColor key) {
  return KeyOut(Render(s, mood, pose), key, pal::ink);
}

// The pixels of `after` that differ from `before`; the rest is the key.
// Drawing it over `before` with the key as transparent gives `after` exactly,
// which only works while both share one outline.
QImage Overlay(const QImage& before, const QImage& after, QColor key) {
  // Pixels start as the key, and only pixels that differ are copied in. A differing pixel that is
  // the key in either image means the silhouette moved, so it throws instead of writing a hole or
  // a patch.
  QImage out(after.size(), QImage::Format_RGB32);
  out.fill(key);
  const QRgb k = key.rgb();
  for (int y = 0; y < after.height(); ++y)
    for (int x = 0; x < after.width(); ++x) {
      const QRgb a = after.pixel(x, y), b = before.pixel(x, y);
      if (a == b) continue;
      if (a == k || b == k)
        throw std::runtime_error("an expression changed the outline of a character");
      out.setPixel(x, y, a);
    }
  return out;
}

// first is the number of the group's calm bitmap; the next two numbers are its overlays.
struct Group {
  int first;
  Species species;
};
constexpr Group kGroups[] = {
    {14, Species::Cat}, {17, Species::Fox}, {20, Species::Panda}, {23, Species::Rabbit}};

}  // namespace

// 32 is tested before the 30 to 33 range so it gets its own key. Every number outside the ranges,
// including 37 to 39, gets the owl key.
QColor CastKey(int number) {
  if (number >= 14 && number <= 25) return kCastKey;
  if (number == 32) return kQuokkaKey32;
  if (number >= 30 && number <= 33) return kQuokkaKey;
  return kOwlKey;
}

QImage CastBitmap(int number) {
  const QColor key = CastKey(number);
  for (const Group& g : kGroups) {
    // Only numbers first to first + 2 belong to a group. For example, 22 falls in the panda group
    // as its third picture.
    if (number < g.first || number > g.first + 2) continue;
    const QImage calm = Keyed(g.species, Mood::Calm, Pose::HoldTile, key);
    if (number == g.first) return calm;
    const QImage delighted = Keyed(g.species, Mood::Delighted, Pose::HoldTile, key);
    if (number == g.first + 1) return Overlay(calm, delighted, key);
    // The worried picture is diffed against delighted, not calm.
    return Overlay(delighted, Keyed(g.species, Mood::Worried, Pose::HoldTile, key), key);
  }
  switch (number) {
    case 30: return Keyed(Species::Quokka, Mood::Delighted, Pose::Wave, key);
    case 31: return Keyed(Species::Quokka, Mood::Excited, Pose::Cheer, key);
    case 32: return Keyed(Species::Quokka, Mood::Thinking, Pose::Think, key);
    case 33: return Keyed(Species::Quokka, Mood::Proud, Pose::HoldTile, key);
    case 37: return Keyed(Species::Owl, Mood::Calm, Pose::HoldTile, key);
    case 38:
      // Both owl overlays, 38 and 39, are diffed against the calm owl.
      return Overlay(Keyed(Species::Owl, Mood::Calm, Pose::HoldTile, key),
                     Keyed(Species::Owl, Mood::Delighted, Pose::HoldTile, key), key);
    case 39:
      return Overlay(Keyed(Species::Owl, Mood::Calm, Pose::HoldTile, key),
                     Keyed(Species::Owl, Mood::Worried, Pose::HoldTile, key), key);
    default:
      // Numbers outside every group and case, such as 26, throw.
      throw std::runtime_error("no such character bitmap");
  }
}

}  // namespace gen
