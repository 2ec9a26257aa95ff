// Lettering with masks, the 3D labels and digits, the marble, and the few
// tiny utility pictures.
#include "art.h"
#include "kit.h"

#include <QLinearGradient>

#include <cmath>

namespace gen {

namespace {

// Turns a drawing on transparency into the program's picture-over-mask
// layout: the picture on top (pure black where nothing is drawn, so OR-ing
// it leaves the board alone) and below it the mask, black where the drawing
// is and white elsewhere (AND-ed first to cut the hole).
QImage OverMask(const QImage& art, QColor edge) {
  // Pixels below half opacity count as empty: black on top, white in the mask. Anything else is
  // opaque in the mask.
  const QImage src = art.convertToFormat(QImage::Format_ARGB32);
  const int w = src.width(), h = src.height();
  QImage out(w, h * 2, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const QRgb px = src.pixel(x, y);
      const int a = qAlpha(px);
      if (a < 128) {
        out.setPixel(x, y, qRgb(0, 0, 0));
        out.setPixel(x, y + h, qRgb(255, 255, 255));
        continue;
      }
      // Blends partly covered edge pixels towards the outline colour instead of black: with a =
      // 200, colour 255 and edge 110, (51000 + 6050 + 127) / 255 gives 224.
      const auto blend = [a](int c, int e) { return (c * a + e * (255 - a) + 127) / 255; };
      out.setPixel(x, y, qRgb(blend(qRed(px), edge.red()), blend(qGreen(px), edge.green()),
                              blend(qBlue(px), edge.blue())));
      out.setPixel(x, y + h, qRgb(0, 0, 0));
    }
  return out;
}

// Draws the optional shadow first, then the outline stroke, then the fill over it, so the fill
// hides the inner half of the pen and only the outer half of width shows as outline.
void OutlinedText(QPainter& p, const QPainterPath& path, const QBrush& fill, QColor outline,
                  double width, QPointF shadow = {}, QColor shadowColour = Qt::transparent) {
  QPen pen(outline, width);
  pen.setJoinStyle(Qt::RoundJoin);
  // The shadow is filled and stroked with the same pen width so it matches the outlined letters'
  // full size.
  if (shadowColour.alpha() > 0) {
    QPen sp(shadowColour, width);
    sp.setJoinStyle(Qt::RoundJoin);
    p.setPen(sp);
    p.setBrush(shadowColour);
    p.drawPath(path.translated(shadow));
  }
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawPath(path);
}

}  // namespace

QImage PauseWord() {
  const QColor outline(110, 28, 36);
  // A 156 × 61 picture drawn at 4×; the word is fitted into 138 × 44 and centred at (77, 29).
  const QImage art = Supersample(156, 61, 4, [&](QPainter& p) {
    const QString word = QStringLiteral("Pause");
    const QFont f = FitFont(word, Font(Face::ComicBold, 60), 138, 44);
    const QPainterPath path = TextPath(word, f, {77, 29});
    QLinearGradient g(0, path.boundingRect().top(), 0, path.boundingRect().bottom());
    g.setColorAt(0, QColor(255, 246, 190));
    g.setColorAt(0.45, QColor(255, 208, 86));
    g.setColorAt(1, QColor(236, 120, 36));
    OutlinedText(p, path, g, outline, 4.5, {2.5, 3}, QColor(60, 16, 24));
    // A soft gloss on the upper half of the letters.
    p.save();
    p.setClipPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 70));
    // The ellipse spans y from -40 to 26, so, clipped to the letters, it lightens only their upper
    // part.
    p.drawEllipse(QRectF(-20, -40, 196, 66));
    p.restore();
  });
  // The outline colour doubles as the edge colour, so antialiased edges fade into the outline
  // rather than towards black.
  return OverMask(art, outline);
}

QImage TitleLetters() {
  const QString word = QStringLiteral("TAVORU");
  const QColor outline(40, 60, 50);
  const QImage art = Supersample(228, 40, 4, [&](QPainter& p) {
    // Six letter tiles sit 38 units apart; the last face ends at 226.5, just inside the 228-wide
    // picture.
    for (int i = 0; i < 6; ++i) {
      const double x0 = i * 38;
      const QRectF face(x0 + 5, 1, 31.5, 34.5);
      const double depth = 3.5;
      p.setPen(QPen(pal::jadeDark.darker(150), 1.0));
      p.setBrush(pal::jade);
      // Two offset copies under the face, one full depth in jade and one half depth in ivory
      // shade, give the tile its thickness.
      p.drawRoundedRect(face.translated(-depth, depth), 4, 4);
      p.setBrush(pal::ivoryShade);
      p.drawRoundedRect(face.translated(-depth * 0.5, depth * 0.5), 4, 4);
      QLinearGradient g(face.topRight(), face.bottomLeft());
      g.setColorAt(0, QColor(255, 253, 245));
      g.setColorAt(1, QColor(236, 226, 200));
      p.setBrush(g);
      p.drawRoundedRect(face, 4, 4);
      const QFont f = FitFont(word.mid(i, 1), Font(Face::SerifBold, 40), 22, 24);
      const QPainterPath letter = TextPath(word.mid(i, 1), f, face.center() + QPointF(0, 0.5));
      QLinearGradient lg(0, 6, 0, 30);
      lg.setColorAt(0, QColor(232, 62, 70));
      lg.setColorAt(1, QColor(150, 20, 36));
      // The outline is fully transparent, so only the faint shadow offset by 0.8 and the gradient
      // fill show.
      OutlinedText(p, letter, lg, QColor(255, 255, 255, 0), 0.1, {0.8, 0.8}, QColor(0, 0, 0, 60));
    }
  });
  return OverMask(art, outline);
}

QImage Marble() {
  QImage img(64, 32, QImage::Format_RGB32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) {
      // The noise warps the sine's phase so the veins wander instead of running as straight
      // stripes.
      const double t = Fbm(x / 14.0, y / 14.0, 0, 0, 77u, 5);
      const double vein = std::abs(std::sin(x * 0.11 + y * 0.19 + t * 7.5));
      // The low power pushes most values towards 1, so only the sine's zero crossings stay dark:
      // 0.5 becomes about 0.82 while 0.05 becomes about 0.43.
      const double shade = std::pow(vein, 0.28);
      const double cloud = Fbm(x / 6.0, y / 6.0, 0, 0, 91u, 3);
      QColor white(246, 246, 249), grey(150, 154, 166);
      QColor c = Mix(grey, white, shade * 0.85 + 0.15);
      // Mix clamps its weight, so cloud values below 0.25 add no tint.
      c = Mix(c, QColor(214, 216, 224), (cloud - 0.5) * 0.6 + 0.15);
      img.setPixel(x, y, c.rgb());
    }
  return img;
}

QImage Label(int number) {
  struct Style {
    QStringList lines;
    int w, h;
    QColor top, bottom;
  };
  // Numbers 40 to 42 pick their words and colours; every other number gets the LEVEL style.
  const Style style = number == 40   ? Style{{"NEXT"}, 64, 16, {255, 214, 236}, {246, 110, 178}}
                    : number == 41 ? Style{{"SCORE"}, 64, 16, {226, 242, 255}, {120, 186, 250}}
                    : number == 42 ? Style{{"TILES", "REMOVED"}, 128, 32, {255, 214, 236}, {246, 110, 178}}
                                   : Style{{"LEVEL"}, 64, 16, {214, 255, 200}, {86, 206, 96}};
  const QImage art = Supersample(style.w, style.h, 4, [&](QPainter& p) {
    // Each line gets an equal share of the height: TILES REMOVED has two 16-unit lines, each
    // fitted into 122 × 12.
    const double lineH = double(style.h) / style.lines.size();
    for (int i = 0; i < style.lines.size(); ++i) {
      const QFont f = FitFont(style.lines[i], Font(Face::SansCondensedBold, 40), style.w - 6, lineH - 4);
      const QPainterPath path = TextPath(style.lines[i], f, {style.w / 2.0, lineH * (i + 0.5)});
      QLinearGradient g(0, path.boundingRect().top(), 0, path.boundingRect().bottom());
      g.setColorAt(0, style.top);
      g.setColorAt(1, style.bottom);
      p.setPen(Qt::NoPen);
      p.setBrush(g);
      p.drawPath(path);
    }
  });
  // Labels are flattened onto black rather than given a mask.
  return Flatten(art, Qt::black);
}

QImage DigitStrip() {
  const QColor outline(22, 52, 116);
  const QImage art = Supersample(180, 22, 4, [&](QPainter& p) {
    for (int d = 0; d < 10; ++d) {
      const QString s = QString::number(d);
      // Every digit is sized from "0", so all ten share one font size instead of each filling its
      // cell.
      const QFont f = FitFont(QStringLiteral("0"), Font(Face::SansBold, 40), 13, 18);
      // Digits sit in 18-unit cells, centred at 9, 27, 45 and so on.
      const QPainterPath path = TextPath(s, f, {d * 18 + 9.0, 11});
      QLinearGradient g(0, 2, 0, 20);
      g.setColorAt(0, QColor(240, 250, 255));
      g.setColorAt(0.5, QColor(168, 214, 255));
      g.setColorAt(1, QColor(96, 156, 244));
      OutlinedText(p, path, g, outline, 2.2);
    }
  });
  return OverMask(art, outline);
}

QImage Filled() {
  QImage img(40, 50, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

QImage MiniTile(int variant) {
  // A 10 × 12 face at (3, 0) raised by 3 pixels towards the lower left, as
  // the chooser stacks layers 3 pixels up and right.  Black is transparent.
  QImage img(13, 15, QImage::Format_RGB32);
  img.fill(Qt::black);
  // The union of four 10 × 12 rectangles, each one column left and one row down from the last,
  // gives the face plus its slanted sides.
  auto inBlock = [](int c, int r, int dx, int dy) {
    for (int k = 0; k <= 3; ++k) {
      const int left = 3 - k + dx, top = k + dy;
      if (c >= left && c < left + 10 && r >= top && r < top + 12) return true;
    }
    return false;
  };
  const QRgb face(qRgb(242, 234, 212)), faceHi(qRgb(255, 251, 238)), faceLo(qRgb(214, 202, 172));
  const QRgb side(qRgb(36, 112, 88)), bottom(qRgb(22, 78, 62));
  for (int r = 0; r < 15; ++r)
    for (int c = 0; c < 13; ++c) {
      if (!inBlock(c, r, 0, 0)) continue;
      // The tile anchored one column right and two rows down covers our lower edge.
      if (variant == 2 && r >= 12 && inBlock(c, r, 5, 12)) continue;
      QRgb px;
      // The face is the k = 0 rectangle: highlight on the top row and right column, shade on the
      // left column and bottom row. Everything outside it is side or bottom colour.
      if (c >= 3 && r <= 11) {
        px = (r == 0 || c == 12) ? faceHi : (c == 3 || r == 11) ? faceLo : face;
      } else {
        px = r >= 12 ? bottom : side;
      }
      img.setPixel(c, r, px);
    }
  return img;
}

}  // namespace gen
