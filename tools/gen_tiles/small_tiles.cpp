/*
 * Draws a small tileset as one strip of eight cells: seven tile kinds, each a face square with a
 * shaded left side and bottom side, followed by a mask cell. All of it is painted kScale times
 * larger on a black canvas and then reduced with Shrink. After that, the pixels outside the tile
 * outline, as SmallCovered decides, are forced to black in each kind's cell. The eighth cell is
 * set black on the tile and white outside it. Kanji tiles each take their face colour from their
 * Kind, while gem tiles share one pale face and differ in the shape and colour of the gem.
 */
#include "small_tiles.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <cmath>

#include "faces.h"
#include "fonts.h"
#include "style.h"

namespace gen_tiles {
namespace {

// The supersampling factor: each output pixel is the average of a kScale by kScale block.
constexpr int kScale = 4;
constexpr double kPi = 3.14159265358979323846;

// One entry per tile kind; the face colour also tints the two side faces of the Kanji set.
struct Kind {
  QColor face;    // the tile's colour
  QColor symbol;  // the glyph or gem
  QString glyph;
};

// Six colours that stay apart for every eye, and a dark joker.
const Kind kKanji[kSmallKinds] = {
    {QColor(214, 52, 46), QColor(255, 246, 236), QString::fromUtf16(u"火")},
    {QColor(36, 104, 208), QColor(240, 248, 255), QString::fromUtf16(u"水")},
    {QColor(34, 150, 74), QColor(240, 255, 240), QString::fromUtf16(u"木")},
    {QColor(240, 184, 30), QColor(96, 52, 0), QString::fromUtf16(u"金")},
    {QColor(132, 72, 196), QColor(250, 240, 255), QString::fromUtf16(u"月")},
    {QColor(236, 232, 222), QColor(40, 48, 70), QString::fromUtf16(u"雪")},
    {QColor(40, 44, 56), QColor(255, 206, 72), QString::fromUtf16(u"星")},
};

// Indexed by kind. The joker's rainbow cycles entries 0 to 5 and comes back to entry 0 at stop 1,
// so the start angle shows no jump in colour.
const QColor kGemColours[kSmallKinds] = {
    QColor(220, 40, 50),  QColor(40, 100, 220), QColor(30, 160, 70), QColor(250, 196, 20),
    QColor(146, 70, 210), QColor(20, 176, 196), QColor(255, 255, 255),
};

// Places n vertices on a circle of radius r, the first at `turn` degrees. Because y grows
// downward, n = 3 with turn = -90 gives a triangle with its apex up.
QPolygonF Regular(QPointF c, double r, int n, double turn) {
  QPolygonF poly;
  for (int k = 0; k < n; ++k) {
    const double a = (turn + 360.0 * k / n) * kPi / 180.0;
    poly << c + QPointF(r * std::cos(a), r * std::sin(a));
  }
  return poly;
}

// Ten points alternating between the outer and inner radius every 36 degrees, starting with an
// outer point straight up, which makes a five-pointed star.
QPolygonF Star(QPointF c, double outer, double inner) {
  QPolygonF poly;
  for (int k = 0; k < 10; ++k) {
    const double a = (-90 + 36.0 * k) * kPi / 180.0;
    const double r = k % 2 ? inner : outer;
    poly << c + QPointF(r * std::cos(a), r * std::sin(a));
  }
  return poly;
}

// The side faces, drawn a little past the slanted ends: the cell is cut to
// the exact tile outline afterwards.
void Sides(QPainter& p, const QColor& base) {
  // The face covers x from e to e+f and y from 0 to f. The left strip (x from 0 to e) and the
  // bottom strip (y from f to f+e) slope to meet at the outer corner (0, f+e).
  const double e = kSmallEdge, f = kSmallFace;
  QPolygonF left({QPointF(-1, -1), QPointF(e, -1), QPointF(e, f), QPointF(0, f + e),
                  QPointF(-1, f + e + 1)});
  // The gradient runs from x = e to x = 0, so the left side darkens toward its outer edge.
  QLinearGradient lg(e, 0, 0, 0);
  lg.setColorAt(0, Darker(base, 0.18));
  lg.setColorAt(1, Darker(base, 0.45));
  p.setPen(Qt::NoPen);
  p.setBrush(lg);
  p.drawPolygon(left);
  QPolygonF bottom({QPointF(e, f), QPointF(f + e + 1, f), QPointF(f + e + 1, f + e + 1),
                    QPointF(-1, f + e + 1), QPointF(0, f + e)});
  QLinearGradient bg(0, f, 0, f + e);
  bg.setColorAt(0, Darker(base, 0.32));
  bg.setColorAt(1, Darker(base, 0.6));
  p.setBrush(bg);
  p.drawPolygon(bottom);
  // The outer edges and the seam where the two side faces meet.
  p.setPen(QPen(Darker(base, 0.72), 0.45));
  p.drawLine(QPointF(e, 0.2), QPointF(0.2, e));
  p.drawLine(QPointF(0.25, e), QPointF(0.25, f + e));
  p.drawLine(QPointF(0, f + e - 0.25), QPointF(f, f + e - 0.25));
  p.drawLine(QPointF(f, f + e - 0.2), QPointF(f + e - 0.2, f));
  p.setPen(QPen(Darker(base, 0.5), 0.3));
  // The seam runs from the face's bottom-left corner to the tile's outer corner.
  p.drawLine(QPointF(e, f), QPointF(0, f + e));
}

void FaceBase(QPainter& p, const QColor& base, const QRectF& face) {
  // The whole square is filled darker first; the rounded top, inset by 1.1, leaves a darker rim
  // showing around it.
  p.fillRect(face, Darker(base, 0.12));
  QPainterPath top;
  top.addRoundedRect(face.adjusted(1.1, 1.1, -1.1, -1.1), 3.2, 3.2);
  QLinearGradient g(face.topLeft(), face.bottomRight());
  g.setColorAt(0, Lighter(base, 0.28));
  g.setColorAt(0.55, base);
  g.setColorAt(1, Darker(base, 0.12));
  p.fillPath(top, g);
  // A soft gloss across the upper half.
  QPainterPath gloss;
  gloss.addRoundedRect(QRectF(face.left() + 2.2, face.top() + 1.8, face.width() - 4.4, face.height() * 0.42),
                       2.4, 2.4);
  QLinearGradient gg(0, face.top(), 0, face.top() + face.height() * 0.45);
  gg.setColorAt(0, QColor(255, 255, 255, 90));
  gg.setColorAt(1, QColor(255, 255, 255, 0));
  p.fillPath(gloss, gg);
  p.setPen(QPen(Darker(base, 0.4), 0.4));
  p.setBrush(Qt::NoBrush);
  // The 0.2 inset holds the 0.4-wide pen inside the face square.
  p.drawRect(face.adjusted(0.2, 0.2, -0.2, -0.2));
}

void KanjiFace(QPainter& p, int kind, const QRectF& face) {
  const Kind& k = kKanji[kind];
  FaceBase(p, k.face, face);
  // The glyph is centred by its ink at size 24 and set 0.3 lower. The shadow is painted before the
  // glyph, and the 0.8 pen thickens every stroke by 0.4 on each side.
  const QPainterPath glyph = CentredText(FontFace::Cjk, k.glyph, 24, face.center() + QPointF(0, 0.3));
  // A thin shadow lifts the character off the glossy face.
  p.fillPath(glyph.translated(0.6, 0.7), WithAlpha(Darker(k.face, 0.6), 150));
  p.strokePath(glyph.translated(0.6, 0.7),
               QPen(WithAlpha(Darker(k.face, 0.6), 150), 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.fillPath(glyph, k.symbol);
  p.strokePath(glyph, QPen(k.symbol, 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

QPainterPath GemShape(int kind, QPointF c) {
  QPainterPath path;
  switch (kind) {
    case 0: path.addEllipse(c, 10.5, 10.5); break;
    case 1: path.addRoundedRect(QRectF(c.x() - 9.5, c.y() - 9.5, 19, 19), 2, 2); break;
    case 2: path.addPolygon(Regular(c + QPointF(0, 1.8), 12.5, 3, -90)); break;
    case 3: path.addPolygon(Regular(c, 12, 4, -90)); break;
    case 4: path.addPolygon(Regular(c, 11, 6, 0)); break;
    case 5: {
      // A drop, point up.
      path.moveTo(c + QPointF(0, -12));
      path.cubicTo(c + QPointF(4, -5), c + QPointF(9, -1), c + QPointF(9, 3.5));
      path.cubicTo(c + QPointF(9, 9), c + QPointF(4.5, 11.5), c + QPointF(0, 11.5));
      path.cubicTo(c + QPointF(-4.5, 11.5), c + QPointF(-9, 9), c + QPointF(-9, 3.5));
      path.cubicTo(c + QPointF(-9, -1), c + QPointF(-4, -5), c + QPointF(0, -12));
      break;
    }
    default: path.addPolygon(Star(c, 12.5, 5.4)); break;
  }
  path.closeSubpath();
  return path;
}

void GemFace(QPainter& p, int kind, const QRectF& face) {
  const QColor tile(232, 234, 240);
  FaceBase(p, tile, face);
  const QPointF c = face.center();
  const QPainterPath gem = GemShape(kind, c);
  p.fillPath(gem.translated(0.8, 1.0), QColor(60, 64, 80, 70));
  if (kind == 6) {
    // The joker takes every colour.
    QConicalGradient rainbow(c, 90);
    for (int k = 0; k <= 6; ++k) rainbow.setColorAt(k / 6.0, kGemColours[k % 6]);
    p.fillPath(gem, rainbow);
  } else {
    const QColor col = kGemColours[kind];
    QRadialGradient g(c + QPointF(-3.5, -4), 15);
    g.setColorAt(0, Lighter(col, 0.5));
    g.setColorAt(0.45, col);
    g.setColorAt(1, Darker(col, 0.35));
    p.fillPath(gem, g);
    // Facets: a lighter table in the middle of the stone.
    QTransform t;
    t.translate(c.x(), c.y());
    t.scale(0.5, 0.5);
    t.translate(-c.x(), -c.y());
    p.fillPath(t.map(gem).translated(-0.8, -0.8), WithAlpha(Lighter(col, 0.45), 140));
  }
  p.strokePath(gem, QPen(QColor(30, 32, 44, 200), 0.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  QPainterPath sparkle;
  // The sparkle sits up and to the left, near the (-3.5, -4) focus of the radial gradient.
  sparkle.addEllipse(c + QPointF(-4.2, -4.8), 1.6, 1.1);
  p.fillPath(sparkle, QColor(255, 255, 255, 220));
}

}  // namespace

const std::vector<SmallSet>& SmallSets() {
  static const std::vector<SmallSet> sets = {{"Kanji", SmallLook::Kanji}, {"Gems", SmallLook::Gems}};
  return sets;
}

bool SmallCovered(int x, int y) {
  // Both tests are strict and work in output pixels: pixels with x + y up to kSmallEdge - 2 are
  // outside at the top-left, and pixels with x + y of at least 2·kSmallFace + kSmallEdge are
  // outside at the bottom-right.
  return x + y > kSmallEdge - 2 && x + y < kSmallFace + kSmallFace + kSmallEdge;
}

QImage BuildSmallSet(const SmallSet& set) {
  // Eight cells wide: the seven kinds plus the mask cell. The black fill is what the mask cell
  // shows before the mask pass.
  QImage big(8 * kSmallCell * kScale, kSmallCell * kScale, QImage::Format_ARGB32_Premultiplied);
  big.fill(Qt::black);
  {
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kScale, kScale);
    const QRectF face(kSmallEdge, 0, kSmallFace, kSmallFace);
    for (int kind = 0; kind < kSmallKinds; ++kind) {
      p.save();
      p.translate(kSmallCell * kind, 0);
      // The clip keeps the sides' overshoot past the cell inside this kind's own cell.
      p.setClipRect(QRectF(0, 0, kSmallCell, kSmallCell));
      const QColor sideColour = set.look == SmallLook::Kanji ? kKanji[kind].face : QColor(200, 204, 216);
      Sides(p, sideColour);
      if (set.look == SmallLook::Kanji) KanjiFace(p, kind, face);
      else GemFace(p, kind, face);
      p.restore();
    }
  }
  // The canvas is fully opaque, so converting it to RGB888 before Shrink changes no colour.
  QImage out = Shrink(big.convertToFormat(QImage::Format_RGB888), kScale);
  // Every cell is kSmallCell wide, so one SmallCovered test per (x, y) serves the same spot in all
  // the cells; each pixel takes 3 bytes of the row.
  for (int y = 0; y < kSmallCell; ++y) {
    uchar* row = out.scanLine(y);
    for (int x = 0; x < kSmallCell; ++x) {
      const bool covered = SmallCovered(x, y);
      for (int kind = 0; kind < kSmallKinds; ++kind)
        if (!covered)
          for (int c = 0; c < 3; ++c) row[3 * (kSmallCell * kind + x) + c] = 0;
      // The eighth cell starts at x offset 7·kSmallCell and becomes the mask: 0 where the tile
      // covers, 255 outside.
      for (int c = 0; c < 3; ++c) row[3 * (kSmallCell * 7 + x) + c] = covered ? 0 : 255;
    }
  }
  return out;
}

}  // namespace gen_tiles
