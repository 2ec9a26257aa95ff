// The hand cursors and the program icon.
#include "art.h"
#include "kit.h"

#include <QLinearGradient>
#include <QRadialGradient>

namespace gen {

namespace {

// A gloved hand pointing up with its fingertip at (9, 2).  `press` pulls the
// hand up towards the fingertip, as if tapping, without moving the tip.
QPainterPath Hand(double press) {
  QPainterPath h;
  h.moveTo(6.6, 4.4);
  h.cubicTo(6.6, 1.2, 11.4, 1.2, 11.4, 4.4);
  // Only the points after the fingertip arc pass through y, so the knuckles, palm and wrist move
  // up by press while the tip at (9, 2) stays put.
  auto y = [press](double v) { return v - press; };
  h.lineTo(11.4, y(12.5));
  h.cubicTo(11.4, y(9.6), 16, y(9.6), 16, y(12.6));
  h.cubicTo(16, y(10.6), 20.4, y(10.6), 20.4, y(13.8));
  h.cubicTo(20.4, y(12.4), 24.6, y(12.6), 24.6, y(15.8));
  h.lineTo(24.6, y(21));
  h.cubicTo(24.6, y(25), 22, y(27), 18.6, y(27));
  h.lineTo(13, y(27));
  h.cubicTo(10.6, y(27), 9, y(25.6), 8, y(24));
  h.lineTo(2.8, y(17.6));
  h.cubicTo(1.8, y(16), 3.6, y(14), 5.4, y(15.4));
  h.lineTo(6.6, y(16.6));
  h.closeSubpath();
  return h;
}

}  // namespace

QImage HandCursor(bool pressed) {
  // A pressed hand rises 2.5 units; every later y under the fingertip subtracts this same value so
  // the creases and the cuff move with the outline.
  const double press = pressed ? 2.5 : 0;
  // Drawn at 4× and averaged down, so the callback works in 32 × 32 cursor units.
  return Supersample(32, 32, 4, [press, pressed](QPainter& p) {
    const QPainterPath hand = Hand(press);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    // The translucent shadow goes first, 1.2 units down and right, so the hand drawn next covers
    // all of it but a thin rim.
    p.drawPath(hand.translated(1.2, 1.2));
    QLinearGradient g(0, 2, 20, 28);
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(1, QColor(220, 226, 236));
    QPen ink(QColor(20, 16, 30), 1.25);
    ink.setJoinStyle(Qt::RoundJoin);
    p.setPen(ink);
    p.setBrush(g);
    p.drawPath(hand);
    p.setPen(QPen(QColor(20, 16, 30), 0.9, Qt::SolidLine, Qt::RoundCap));
    // Three short strokes mark the gaps between the fingers, at the same x as the outline's finger
    // joins.
    p.drawLine(QPointF(16, 12.8 - press), QPointF(16, 16.4 - press));
    p.drawLine(QPointF(20.4, 14 - press), QPointF(20.4, 17.6 - press));
    p.drawLine(QPointF(11.4, 12.6 - press), QPointF(11.4, 15.6 - press));
    // Cuff.
    QLinearGradient cuff(0, 26 - press, 0, 30.5 - press);
    cuff.setColorAt(0, pal::jade.lighter(130));
    cuff.setColorAt(1, pal::jadeDark);
    p.setPen(ink);
    p.setBrush(cuff);
    p.drawRoundedRect(QRectF(9.5, 26 - press, 15, 4.6), 1.6, 1.6);
    // Pressed cursors add two short gold strokes on each side of the fingertip; they are not
    // shifted by press because the tip does not move.
    if (pressed) {
      p.setPen(QPen(pal::gold.darker(115), 1.3, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(4.2, 3.2), QPointF(1.6, 1.6));
      p.drawLine(QPointF(3.8, 6.4), QPointF(1.0, 6.8));
      p.drawLine(QPointF(13.8, 3.2), QPointF(16.4, 1.6));
      p.drawLine(QPointF(14.2, 6.4), QPointF(17.0, 6.8));
    }
  });
}

QImage AppIcon(int size) {
  // Smaller icons are supersampled more: 256 is drawn at 512, 64 at 256 and 16 at 128.
  const int scale = size >= 256 ? 2 : size >= 64 ? 4 : 8;
  return Supersample(size, size, scale, [size](QPainter& p) {
    // All coordinates below are in a 256-unit design square scaled to the requested size.
    p.scale(size / 256.0, size / 256.0);
    // A soft round shadow grounds the two tiles.
    QRadialGradient shadow(QPointF(124, 226), 100);
    shadow.setColorAt(0, QColor(0, 0, 0, 90));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(QPointF(124, 226), 110, 24);
    // The tile at the back is drawn first so the front tile, drawn second and rotated the other
    // way, overlaps it.
    p.save();
    p.translate(166, 104);
    p.rotate(16);
    DrawTile(p, QRectF(-54, -74, 108, 142), 18, 32);
    p.restore();
    p.save();
    p.translate(98, 142);
    p.rotate(-8);
    DrawTile(p, QRectF(-58, -78, 116, 152), 20, 19);
    p.restore();
  });
}

}  // namespace gen
