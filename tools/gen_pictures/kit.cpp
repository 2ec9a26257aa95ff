#include "kit.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>

namespace gen {

// Averages each scale × scale block of premultiplied pixels into one; with scale 4, n = 16 and a
// channel sum of 2000 gives (2000 + 8) / 16 = 125. Rows and columns left over when the size is not
// a multiple of scale are dropped.
QImage BoxDown(const QImage& big, int scale) {
  const QImage src = big.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const int w = src.width() / scale, h = src.height() / scale;
  QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
  const int n = scale * scale;
  for (int y = 0; y < h; ++y) {
    auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < w; ++x) {
      int a = 0, r = 0, g = 0, b = 0;
      for (int dy = 0; dy < scale; ++dy) {
        const auto* row = reinterpret_cast<const QRgb*>(src.constScanLine(y * scale + dy));
        for (int dx = 0; dx < scale; ++dx) {
          const QRgb px = row[x * scale + dx];
          a += qAlpha(px); r += qRed(px); g += qGreen(px); b += qBlue(px);
        }
      }
      // Rounded integer means keep the result independent of the machine.
      dst[x] = qRgba((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n, (a + n / 2) / n);
    }
  }
  return out;
}

QImage Supersample(int w, int h, int scale, const std::function<void(QPainter&)>& draw,
                   QColor fill) {
  // The canvas is premultiplied so BoxDown averages colours already weighted by their coverage.
  QImage big(w * scale, h * scale, QImage::Format_ARGB32_Premultiplied);
  big.fill(fill);
  {
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // The callback draws in target units; this scaling maps them onto the large canvas.
    p.scale(scale, scale);
    draw(p);
  }
  // With scale 1 the canvas is returned as is, still premultiplied.
  return scale == 1 ? big : BoxDown(big, scale);
}

// Composites the image over a solid colour, which removes all transparency.
QImage Flatten(const QImage& img, QColor under) {
  QImage out(img.size(), QImage::Format_RGB32);
  out.fill(under);
  QPainter p(&out);
  p.drawImage(0, 0, img);
  return out;
}

// Turns transparency into a colour key: pixels under half opacity become the key, the rest are
// blended towards edge by their alpha, as OverMask does for masked pictures.
QImage KeyOut(const QImage& img, QColor key, QColor edge) {
  const QImage src = img.convertToFormat(QImage::Format_ARGB32);
  QImage out(src.size(), QImage::Format_RGB32);
  const QRgb keyRgb = key.rgb() & 0xffffff;
  for (int y = 0; y < src.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < src.width(); ++x) {
      const int a = qAlpha(in[x]);
      if (a < 128) {
        dst[x] = 0xff000000u | keyRgb;
        continue;
      }
      const auto blend = [a](int c, int e) { return (c * a + e * (255 - a) + 127) / 255; };
      int r = blend(qRed(in[x]), edge.red());
      int g = blend(qGreen(in[x]), edge.green());
      int b = blend(qBlue(in[x]), edge.blue());
      // An opaque pixel that happens to come out as the key colour would vanish, so its green is
      // moved one step: 255 becomes 254, 0 becomes 1.
      if ((qRgb(r, g, b) & 0xffffff) == keyRgb) g += g > 0 ? -1 : 1;
      dst[x] = qRgb(r, g, b);
    }
  }
  return out;
}

namespace {

struct FontFile {
  Face face;
  const char* path;
  QString family;
};

// Kept in a function-local static so LoadFonts can write each family name into the same array Font
// later reads.
std::array<FontFile, 8>& Fonts() {
  static std::array<FontFile, 8> fonts{{
      {Face::Sans, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", {}},
      {Face::SansBold, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", {}},
      {Face::SansCondensedBold, "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf", {}},
      {Face::Serif, "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", {}},
      {Face::SerifBold, "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf", {}},
      {Face::Comic, "/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf", {}},
      {Face::ComicBold, "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf", {}},
      {Face::Cjk, "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", {}},
  }};
  return fonts;
}

}  // namespace

// Registers each font file and records its first family name. It stops at the first file that
// yields no family, leaving the earlier ones registered, and reports the path through error when
// given.
bool LoadFonts(QString* error) {
  for (auto& f : Fonts()) {
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(f.path));
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
      if (error) *error = QStringLiteral("cannot load font file %1").arg(QString::fromLatin1(f.path));
      return false;
    }
    f.family = families.front();
  }
  return true;
}

// If LoadFonts has not run, or the face is missing, the family stays empty or default. The size is
// rounded and never below 1 pixel.
QFont Font(Face face, double pixelSize) {
  QFont font;
  for (const auto& f : Fonts())
    if (f.face == face) font = QFont(f.family);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
  // Hinting is turned off so text outlines scale evenly with pixel size, which FitFont's
  // proportional resize relies on.
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(true);
  switch (face) {
    case Face::SansBold:
    case Face::SerifBold:
    case Face::ComicBold:
      font.setWeight(QFont::Bold);
      break;
    case Face::SansCondensedBold:
      font.setWeight(QFont::Bold);
      font.setStretch(QFont::Condensed);
      break;
    default:
      break;
  }
  return font;
}

// Mixes the seed and both coordinates into one 32-bit value; the same inputs always give the same
// result, so the noise is repeatable.
uint32_t Hash(int x, int y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B1u ^ static_cast<uint32_t>(x) * 0x85EBCA77u ^
               static_cast<uint32_t>(y) * 0xC2B2AE3Du;
  h ^= h >> 15; h *= 0x2C1B3C6Du;
  h ^= h >> 12; h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

namespace {
double Lattice(int x, int y, int px, int py, uint32_t seed) {
  // A positive period wraps the lattice, with the double modulo keeping negative coordinates in
  // range (-1 with period 8 becomes 7), so noise tiles seamlessly. Zero or a negative period
  // leaves it unbounded.
  if (px > 0) x = ((x % px) + px) % px;
  if (py > 0) y = ((y % py) + py) % py;
  // Scales the hash into the range 0 to 1.
  return Hash(x, y, seed) / 4294967295.0;
}
// Smoothstep: eases the interpolation weight so there are no creases at lattice lines.
double Smooth(double t) { return t * t * (3 - 2 * t); }
}  // namespace

// Value noise: bilinear interpolation between the four surrounding lattice values with smoothed
// weights. At x = 2.25 the cell starts at 2 and the weight is Smooth(0.25) = 0.15625. The result
// stays within 0 to 1.
double Noise(double x, double y, int periodX, int periodY, uint32_t seed) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const double fx = Smooth(x - x0), fy = Smooth(y - y0);
  const double a = Lattice(x0, y0, periodX, periodY, seed);
  const double b = Lattice(x0 + 1, y0, periodX, periodY, seed);
  const double c = Lattice(x0, y0 + 1, periodX, periodY, seed);
  const double d = Lattice(x0 + 1, y0 + 1, periodX, periodY, seed);
  return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

// Sums octaves of noise, each at twice the frequency and half the weight of the last, and divides
// by the total weight so the result stays in 0 to 1. Each octave gets a different seed so the
// layers do not repeat one another.
double Fbm(double x, double y, int periodX, int periodY, uint32_t seed, int octaves) {
  double sum = 0, amp = 0.5, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * Noise(x, y, periodX, periodY, seed + o * 101u);
    norm += amp;
    x *= 2; y *= 2;
    // Periods double with the frequency so every octave still tiles over the same original span.
    if (periodX > 0) periodX *= 2;
    if (periodY > 0) periodY *= 2;
    amp *= 0.5;
  }
  return sum / norm;
}

QColor Mix(QColor a, QColor b, double t) {
  // The weight is clamped, so callers may pass values outside 0 to 1.
  t = std::clamp(t, 0.0, 1.0);
  return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                          static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                          static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t),
                          static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// Text is laid out on a baseline at the origin, then moved so the centre of its actual ink box
// lands on centre, independent of font ascent and descent.
QPainterPath TextPath(const QString& text, const QFont& font, QPointF centre) {
  QPainterPath path;
  path.addText(0, 0, font, text);
  const QRectF box = path.boundingRect();
  path.translate(centre - box.center());
  return path;
}

// Scales the pixel size by the tighter of the two ratios so the text's ink box fits within w × h.
// Rounding down keeps it from growing past the box, and the size never drops below 1.
QFont FitFont(const QString& text, QFont font, double w, double h) {
  QPainterPath path;
  path.addText(0, 0, font, text);
  const QRectF box = path.boundingRect();
  const double k = std::min(w / box.width(), h / box.height());
  font.setPixelSize(std::max(1, static_cast<int>(std::floor(font.pixelSize() * k))));
  return font;
}

// ---------------------------------------------------------------------------
// Tiles

namespace {

// Tile faces are drawn in a 30 × 40 unit box and scaled to the face.
constexpr double kFaceW = 30, kFaceH = 40;

const QColor kDotRed{200, 40, 50}, kDotBlue{30, 80, 170}, kDotGreen{30, 130, 70};
const QColor kBamboo{40, 140, 80}, kBambooDark{20, 90, 50};

// Three concentric discs, colour, ivory, colour, make a ringed dot with a solid centre.
void Dot(QPainter& p, QPointF c, double r, QColor col) {
  p.setPen(Qt::NoPen);
  p.setBrush(col);
  p.drawEllipse(c, r, r);
  p.setBrush(pal::ivory);
  p.drawEllipse(c, r * 0.62, r * 0.62);
  p.setBrush(col);
  p.drawEllipse(c, r * 0.38, r * 0.38);
}

// A rounded stick 0.22 times as wide as it is tall, with a dark band across its middle and a
// translucent highlight on its upper left.
void Stick(QPainter& p, QPointF c, double h, QColor col) {
  const double w = h * 0.22;
  QRectF r(c.x() - w / 2, c.y() - h / 2, w, h);
  p.setPen(Qt::NoPen);
  p.setBrush(col);
  p.drawRoundedRect(r, w / 2, w / 2);
  p.setBrush(kBambooDark);
  p.drawRect(QRectF(r.left(), c.y() - h * 0.04, w, h * 0.08));
  p.setBrush(QColor(255, 255, 255, 90));
  p.drawRect(QRectF(r.left() + w * 0.2, r.top() + h * 0.1, w * 0.18, h * 0.3));
}

// Fits the glyph into box starting from a large 100-pixel size, then centres its ink in the box.
void Glyph(QPainter& p, const QString& text, QRectF box, QColor col) {
  const QFont f = FitFont(text, Font(Face::Cjk, 100), box.width(), box.height());
  p.setPen(Qt::NoPen);
  p.setBrush(col);
  p.drawPath(TextPath(text, f, box.center()));
}

// Five petals spaced 72 degrees apart, the first straight up, around a centre disc.
void Blossom(QPainter& p, QPointF c, double r, QColor petal, QColor heart) {
  p.setPen(Qt::NoPen);
  p.setBrush(petal);
  for (int i = 0; i < 5; ++i) {
    const double a = -M_PI / 2 + i * 2 * M_PI / 5;
    p.drawEllipse(QPointF(c.x() + std::cos(a) * r * 0.55, c.y() + std::sin(a) * r * 0.55), r * 0.48,
                  r * 0.48);
  }
  p.setBrush(heart);
  p.drawEllipse(c, r * 0.3, r * 0.3);
}

// Pip positions of n symbols in the 30 × 40 box.
std::vector<QPointF> Pips(int n) {
  // Any n outside 1 to 8, 9 included, gets the 3 × 3 grid.
  switch (n) {
    case 1: return {{15, 20}};
    case 2: return {{15, 11}, {15, 29}};
    case 3: return {{8, 9}, {15, 20}, {22, 31}};
    case 4: return {{9, 11}, {21, 11}, {9, 29}, {21, 29}};
    case 5: return {{8, 9}, {22, 9}, {15, 20}, {8, 31}, {22, 31}};
    case 6: return {{9, 8}, {21, 8}, {9, 20}, {21, 20}, {9, 32}, {21, 32}};
    case 7: return {{6, 6}, {15, 9}, {24, 12}, {9, 23}, {21, 23}, {9, 33}, {21, 33}};
    case 8: return {{9, 6}, {21, 6}, {9, 15}, {21, 15}, {9, 25}, {21, 25}, {9, 34}, {21, 34}};
    default: return {{6, 7}, {15, 7}, {24, 7}, {6, 20}, {15, 20}, {24, 20}, {6, 33}, {15, 33}, {24, 33}};
  }
}

}  // namespace

// Codes: 0 is the back, 1 to 9 a numeral above 萬, 10 to 18 sticks, 19 a medallion, 20 to 27 two to
// nine dots, 28 to 31 the four direction glyphs, 32 and 33 single glyphs, 34 a double frame.
// Anything higher is a numbered blossom.
void DrawTileFace(QPainter& p, const QRectF& face, int code) {
  p.save();
  p.translate(face.topLeft());
  // From here on drawing is in the 30 × 40 face box: a 24 × 32 face scales everything by 0.8.
  p.scale(face.width() / kFaceW, face.height() / kFaceH);
  const QString numerals = QString::fromUtf8("一二三四五六七八九");
  if (code == 0) {
    QLinearGradient g(0, 0, kFaceW, kFaceH);
    g.setColorAt(0, pal::jade.lighter(115));
    g.setColorAt(1, pal::jadeDark);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(QRectF(0, 0, kFaceW, kFaceH));
    p.setBrush(QColor(255, 255, 255, 40));
    QPainterPath diamond;
    diamond.moveTo(15, 8); diamond.lineTo(24, 20); diamond.lineTo(15, 32); diamond.lineTo(6, 20);
    diamond.closeSubpath();
    p.drawPath(diamond);
  } else if (code <= 9) {
    Glyph(p, numerals.mid(code - 1, 1), QRectF(6, 3, 18, 14), QColor(25, 30, 60));
    Glyph(p, QString::fromUtf8("萬"), QRectF(5, 19, 20, 18), kDotRed);
  } else if (code <= 18) {
    const int n = code - 9;
    if (n == 1) {
      Stick(p, {15, 20}, 30, kBamboo);
      Blossom(p, {15, 9}, 5, kDotRed, pal::gold);
    } else {
      const auto pips = Pips(n);
      const double h = n <= 4 ? 15 : n <= 6 ? 11 : 9.5;
      for (size_t i = 0; i < pips.size(); ++i)
        Stick(p, pips[i], h, (n == 5 || n == 7 || n == 9) && i == pips.size() / 2 ? kDotRed : kBamboo);
    }
  } else if (code == 19) {
    // The single dot is the showpiece of the suit: a medallion.
    p.setPen(Qt::NoPen);
    p.setBrush(kDotGreen);
    for (int i = 0; i < 8; ++i) {
      const double a = i * M_PI / 4;
      p.drawEllipse(QPointF(15 + std::cos(a) * 11.5, 20 + std::sin(a) * 11.5), 2.2, 2.2);
    }
    p.setBrush(kDotRed);
    p.drawEllipse(QPointF(15, 20), 10, 10);
    p.setBrush(pal::ivory);
    p.drawEllipse(QPointF(15, 20), 7.6, 7.6);
    p.setBrush(kDotBlue);
    p.drawEllipse(QPointF(15, 20), 5.6, 5.6);
    p.setBrush(pal::ivory);
    p.drawEllipse(QPointF(15, 20), 3.4, 3.4);
    p.setBrush(kDotRed);
    p.drawEllipse(QPointF(15, 20), 1.9, 1.9);
  } else if (code <= 27) {
    const int n = code - 18;
    const auto pips = Pips(n);
    // Dots shrink as their count grows; colours rotate from an offset of n, so with five dots the
    // first is red.
    const double r = n == 1 ? 11 : n <= 4 ? 6.5 : n <= 6 ? 5.4 : 4.4;
    const QColor cols[3] = {kDotBlue, kDotGreen, kDotRed};
    for (size_t i = 0; i < pips.size(); ++i) Dot(p, pips[i], r, cols[(i + n) % 3]);
  } else if (code <= 31) {
    Glyph(p, QString::fromUtf8("東南西北").mid(code - 28, 1), QRectF(4, 7, 22, 26), pal::navy);
  } else if (code == 32) {
    Glyph(p, QString::fromUtf8("中"), QRectF(4, 6, 22, 28), kDotRed);
  } else if (code == 33) {
    Glyph(p, QString::fromUtf8("發"), QRectF(4, 6, 22, 28), kDotGreen);
  } else if (code == 34) {
    p.setPen(QPen(kDotBlue, 2.4));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(6, 7, 18, 26));
    p.setPen(QPen(kDotBlue, 1.2));
    p.drawRect(QRectF(9, 10, 12, 20));
  } else {
    const bool season = code >= 39;
    // Codes 35 to 38 and 39 to 42 each number their blossoms 1 to 4; the second set uses a
    // vermilion heart and a blue numeral.
    const int n = (code - 35) % 4;
    const QColor petals[4] = {QColor(230, 90, 130), QColor(240, 160, 40), QColor(150, 90, 200),
                              QColor(60, 150, 220)};
    Blossom(p, {15, 18}, 10, petals[n], season ? pal::vermilion : pal::gold);
    p.setPen(Qt::NoPen);
    p.setBrush(kBamboo);
    p.drawEllipse(QRectF(17, 27, 8, 4));
    p.drawEllipse(QRectF(6, 28, 8, 4));
    Glyph(p, QString::number(n + 1), QRectF(23, 2, 5, 7), season ? kDotBlue : kDotRed);
  }
  p.restore();
}

// Stacks three rounded shapes offset down and left, jade at full depth, ivory shade at 0.55 depth,
// then the gradient face. The symbol is drawn inside an inset of 8% across and 6% down, and the
// tint, when not transparent, is washed over the whole face last.
void DrawTile(QPainter& p, const QRectF& face, double depth, int code, QColor tint) {
  p.save();
  const double round = face.width() * 0.12;
  const QRectF back = face.translated(-depth, depth);
  const QRectF middle = face.translated(-depth * 0.55, depth * 0.55);
  // The outline scales with the tile but never drops below 0.45 units, so very small tiles keep a
  // visible edge.
  p.setPen(QPen(pal::jadeDark.darker(160), std::max(face.width() * 0.025, 0.45)));
  p.setBrush(pal::jade);
  p.drawRoundedRect(back, round, round);
  p.setBrush(pal::ivoryShade);
  p.drawRoundedRect(middle, round, round);
  QLinearGradient g(face.topRight(), face.bottomLeft());
  g.setColorAt(0, QColor(255, 252, 242));
  g.setColorAt(1, pal::ivory.darker(104));
  p.setBrush(g);
  p.drawRoundedRect(face, round, round);
  const QRectF inner = face.adjusted(face.width() * 0.08, face.height() * 0.06,
                                     -face.width() * 0.08, -face.height() * 0.06);
  DrawTileFace(p, inner, code);
  if (tint.alpha() > 0) {
    p.setPen(Qt::NoPen);
    p.setBrush(tint);
    p.drawRoundedRect(face, round, round);
  }
  p.restore();
}

// Seven colour-and-emblem kinds, repeating every 7 values of kind; the darker shadow copy is drawn
// only for a positive depth.
void DrawSmallTile(QPainter& p, const QRectF& r, int kind, double depth) {
  static const QColor base[7] = {{214, 56, 64},  {52, 110, 206}, {48, 160, 88}, {236, 170, 40},
                                 {150, 78, 196}, {32, 168, 178}, {245, 245, 245}};
  const QColor c = base[kind % 7];
  p.save();
  const double round = r.width() * 0.18;
  if (depth > 0) {
    p.setPen(Qt::NoPen);
    p.setBrush(c.darker(190));
    p.drawRoundedRect(r.translated(-depth, depth), round, round);
  }
  QLinearGradient g(r.topLeft(), r.bottomRight());
  g.setColorAt(0, c.lighter(135));
  g.setColorAt(1, c.darker(115));
  p.setPen(QPen(c.darker(170), r.width() * 0.04));
  p.setBrush(g);
  p.drawRoundedRect(r, round, round);
  // A white emblem per kind, so colour-blind players can tell them apart.
  const QPointF m = r.center();
  const double s = r.width() * 0.28;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 230));
  QPainterPath e;
  switch (kind % 7) {
    case 0: e.addEllipse(m, s, s); break;
    case 1: e.addRect(QRectF(m.x() - s * 0.85, m.y() - s * 0.85, s * 1.7, s * 1.7)); break;
    case 2:
      e.moveTo(m.x(), m.y() - s * 1.1); e.lineTo(m.x() + s, m.y() + s * 0.8);
      e.lineTo(m.x() - s, m.y() + s * 0.8); e.closeSubpath();
      break;
    case 3:
      e.moveTo(m.x(), m.y() - s * 1.15); e.lineTo(m.x() + s, m.y());
      e.lineTo(m.x(), m.y() + s * 1.15); e.lineTo(m.x() - s, m.y()); e.closeSubpath();
      break;
    case 4:
      for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5, rr = i % 2 ? s * 0.45 : s * 1.1;
        const QPointF q(m.x() + std::cos(a) * rr, m.y() + std::sin(a) * rr);
        i ? e.lineTo(q) : e.moveTo(q);
      }
      e.closeSubpath();
      break;
    case 5:
      e.addEllipse(m, s, s);
      // The inner circle sits inside the outer one in the same path, and the default odd-even fill
      // leaves it as a hole, giving a ring.
      e.addEllipse(m, s * 0.5, s * 0.5);
      break;
    default: {
      QRadialGradient rg(m, s * 1.2);
      rg.setColorAt(0, pal::gold);
      rg.setColorAt(1, pal::vermilion);
      p.setBrush(rg);
      // Eight points alternating between long and short radii give a four-pointed star, filled
      // with a gold-to-vermilion radial gradient instead of white.
      for (int i = 0; i < 8; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 4, rr = i % 2 ? s * 0.5 : s * 1.15;
        const QPointF q(m.x() + std::cos(a) * rr, m.y() + std::sin(a) * rr);
        i ? e.lineTo(q) : e.moveTo(q);
      }
      e.closeSubpath();
    }
  }
  p.drawPath(e);
  p.restore();
}

}  // namespace gen
