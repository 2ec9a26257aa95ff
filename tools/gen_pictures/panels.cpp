// Backdrops and frames: the splash, the side panel, the tiled papers, the
// clouds and violet pictures, and the Slider boards.
#include "art.h"
#include "kit.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

namespace gen {

namespace {

// The program writes its version at (228, 138) with a brush of this colour.
const QColor kVersionRed(132, 0, 0);
// Repainted pixel by pixel once the splash is drawn. As a QRect its right and bottom edges are
// inclusive, so it covers columns 221 to 280 and rows 133 to 158, around the point where the
// version is written.
const QRect kVersionBand(221, 133, 60, 26);

// Scatters `count` soft discs, each fading from `colour` at its centre to full transparency at its
// rim. Each disc's centre and radius come from Hash of the disc index and the seed, so a given
// seed always gives the same spots. Centres are whole pixels taken modulo w and h. The radius
// steps through thousandths of the span: rMin 6, rMax 22 and a hash ending in 500 give r = 14.
void Bokeh(QPainter& p, int w, int h, int count, uint32_t seed, QColor colour, double rMin, double rMax) {
  p.setPen(Qt::NoPen);
  for (int i = 0; i < count; ++i) {
    const double x = Hash(i, 1, seed) % static_cast<uint32_t>(w);
    const double y = Hash(i, 2, seed) % static_cast<uint32_t>(h);
    const double r = rMin + (Hash(i, 3, seed) % 1000) / 1000.0 * (rMax - rMin);
    QRadialGradient g(QPointF(x, y), r);
    QColor c = colour;
    g.setColorAt(0, c);
    c.setAlpha(0);
    g.setColorAt(1, c);
    p.setBrush(g);
    p.drawEllipse(QPointF(x, y), r, r);
  }
}

// Draws `motif` at its place and at the wrapped copies so the result tiles.
void Wrapped(QPainter& p, int w, int h, const std::function<void()>& motif) {
  // Nine passes, offset by −1, 0 and +1 times the picture size on each axis, so a motif crossing
  // any edge or corner reappears on the opposite side. Save and restore keep each shift from
  // adding to the next.
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      p.save();
      p.translate(dx * w, dy * h);
      motif();
      p.restore();
    }
}

// The noise is stretched 40 to 6, so its streaks run across the picture. The sine of y, pushed by
// 26 times that noise, bends the stripes into rings. The colour weight is 70 parts ring to 30
// parts noise.
QImage Wood(int w, int h, uint32_t seed) {
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double n = Fbm(x / 40.0, y / 6.0, 0, 0, seed, 4);
      const double ring = 0.5 + 0.5 * std::sin((y + n * 26) * 0.55);
      QColor c = Mix(QColor(92, 52, 30), QColor(138, 84, 48), ring * 0.7 + n * 0.3);
      img.setPixel(x, y, c.rgb());
    }
  return img;
}

// Light on the top and left with dark on the bottom and right reads as raised; passing the colours
// swapped reads as sunken. The dark strokes come last, so they cover the light ones where the two
// meet at the top-right and bottom-left corners.
void Bevel(QPainter& p, QRectF r, double width, QColor light, QColor dark) {
  p.setPen(QPen(light, width));
  p.drawLine(r.topLeft(), r.topRight());
  p.drawLine(r.topLeft(), r.bottomLeft());
  p.setPen(QPen(dark, width));
  p.drawLine(r.bottomLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomRight());
}

// Felt cells of 32 × 32 with their top-left corner at `origin`.
void Cells(QPainter& p, QPointF origin, int cols, int rows) {
  // One diagonal gradient fills the whole area first, and it stays visible in the 2-pixel gutters
  // left between the inset 30 × 30 cells.
  const QRectF area(origin, QSizeF(cols * 32.0, rows * 32.0));
  QLinearGradient g(area.topLeft(), area.bottomRight());
  g.setColorAt(0, QColor(34, 92, 96));
  g.setColorAt(1, QColor(20, 60, 70));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawRect(area);
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < cols; ++i) {
      const QRectF c(origin.x() + i * 32 + 1, origin.y() + j * 32 + 1, 30, 30);
      // A radius of 22 from the centre of a 30-pixel cell reaches about 21 at the corners, so the
      // corners fall almost to the dark end.
      QRadialGradient rg(c.center(), 22);
      rg.setColorAt(0, QColor(255, 255, 255, 22));
      rg.setColorAt(1, QColor(0, 0, 0, 30));
      p.setBrush(rg);
      p.drawRoundedRect(c, 3, 3);
      // Dark strokes on the top and left with light ones on the bottom and right, the reverse of
      // Bevel, make each cell look hollow. The half-pixel offsets put the 1-pixel lines on pixel
      // centres.
      p.setPen(QPen(QColor(0, 0, 0, 70), 1));
      p.drawLine(c.topLeft() + QPointF(0.5, 0.5), c.topRight() + QPointF(-0.5, 0.5));
      p.drawLine(c.topLeft() + QPointF(0.5, 0.5), c.bottomLeft() + QPointF(0.5, -0.5));
      p.setPen(QPen(QColor(255, 255, 255, 40), 1));
      p.drawLine(c.bottomLeft() + QPointF(0.5, -0.5), c.bottomRight() + QPointF(-0.5, -0.5));
      p.drawLine(c.topRight() + QPointF(-0.5, 0.5), c.bottomRight() + QPointF(-0.5, -0.5));
      // Reset so the next cell's rounded rectangle is drawn without an outline.
      p.setPen(Qt::NoPen);
    }
}

}  // namespace

QImage Splash() {
  // Each later step paints over the earlier ones. The sky, the spots and the glow form the ground
  // for the tiles, the title, the ribbon and the frame.
  QImage img = Supersample(400, 220, 3, [](QPainter& p) {
    QLinearGradient sky(0, 0, 0, 220);
    sky.setColorAt(0, QColor(22, 22, 66));
    sky.setColorAt(0.6, QColor(48, 30, 92));
    sky.setColorAt(1, QColor(86, 36, 96));
    p.fillRect(QRectF(0, 0, 400, 220), sky);
    // Two passes: 26 large, faint warm spots, then 60 tiny bright specks.
    Bokeh(p, 400, 220, 26, 5u, QColor(255, 220, 160, 34), 6, 22);
    Bokeh(p, 400, 220, 60, 9u, QColor(255, 255, 255, 70), 0.8, 2.0);
    QRadialGradient glow(QPointF(255, 84), 150);
    glow.setColorAt(0, QColor(255, 190, 90, 80));
    glow.setColorAt(1, QColor(255, 190, 90, 0));
    p.fillRect(QRectF(0, 0, 400, 220), glow);

    // A fan of three tiles on the left.
    struct Fanned { QPointF at; double angle; int face; };
    // Each entry holds a position, a rotation in degrees and a face code: 32 is a dragon, 19 a dot
    // and 10 a bamboo, in the face order of kit.h. Later entries are drawn over earlier ones.
    const Fanned fan[] = {{{52, 106}, -20, 32}, {{86, 106}, -4, 19}, {{120, 116}, 12, 10}};
    for (const auto& t : fan) {
      p.save();
      p.translate(t.at);
      p.rotate(t.angle);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0, 0, 0, 70));
      // The shadow sits 6 left of the face and 6 lower, and is 8 taller, so it shows under the
      // left and lower sides where DrawTile puts the thickness.
      p.drawRoundedRect(QRectF(-28, -30, 54, 72), 8, 8);
      DrawTile(p, QRectF(-22, -36, 48, 64), 6.5, t.face);
      p.restore();
    }

    // The name.
    const QFont titleFont = FitFont(QStringLiteral("Tavoru"), Font(Face::SerifBold, 80), 214, 62);
    const QPainterPath title = TextPath(QStringLiteral("Tavoru"), titleFont, {262, 82});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(10, 6, 30, 140));
    // The shadow goes first, 3 right and 4 down, then the 4.5-wide brown stroke, then the gold
    // fill over it. The fill hides the inner half of the stroke, which leaves about 2.25 pixels of
    // outline outside the letters.
    p.drawPath(title.translated(3, 4));
    QPen edge(QColor(92, 40, 10), 4.5);
    edge.setJoinStyle(Qt::RoundJoin);
    p.setPen(edge);
    p.setBrush(Qt::NoBrush);
    p.drawPath(title);
    // Spans y 52 to 112, 30 either side of the title's centre line. The sharp step between 0.45
    // and 0.55 gives the metallic band across the middle of the letters.
    QLinearGradient gold(0, 52, 0, 112);
    gold.setColorAt(0, QColor(255, 248, 200));
    gold.setColorAt(0.45, QColor(255, 210, 90));
    gold.setColorAt(0.55, QColor(238, 168, 50));
    gold.setColorAt(1, QColor(255, 214, 120));
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    p.drawPath(title);

    // Drawn with the pen still off from the title fill, and centred on the same x, 262.
    const QString tagline = QStringLiteral("MAHJONG SOLITAIRE  \u2022  TILE GAMES");
    QFont tagFont = Font(Face::SansBold, 9);
    tagFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    p.setBrush(QColor(250, 238, 214));
    p.drawPath(TextPath(tagline, tagFont, {262, 121}));

    // The version ribbon: folded ends behind a flat band that the program
    // writes on with the very same red.
    const QRectF band(kVersionBand);
    // side is −1 for the left end and +1 for the right. Each end runs 16 pixels outward with a
    // notch 10 out, and sits 5 pixels lower than the band so it shows below it. The darker
    // triangle fills the 5-pixel step between the band's bottom and the end, reading as the fold.
    // The ends go first so that the band drawn next covers their inner part.
    for (double side : {-1.0, 1.0}) {
      const double x = side < 0 ? band.left() : band.right();
      QPainterPath end;
      end.moveTo(x, band.top() + 5);
      end.lineTo(x + side * 16, band.top() + 5);
      end.lineTo(x + side * 10, band.center().y() + 2.5);
      end.lineTo(x + side * 16, band.bottom() + 5);
      end.lineTo(x, band.bottom() + 5);
      end.closeSubpath();
      p.setBrush(QColor(96, 0, 0));
      p.drawPath(end);
      QPainterPath fold;
      fold.moveTo(x, band.bottom());
      fold.lineTo(x, band.bottom() + 5);
      fold.lineTo(x - side * 5, band.bottom());
      fold.closeSubpath();
      p.setBrush(QColor(60, 0, 0));
      p.drawPath(fold);
    }
    p.setBrush(kVersionRed);
    p.drawRect(band);

    // A translucent gold rounded frame 5 pixels inside the edge.
    QPen frame(QColor(242, 193, 78, 150), 1.2);
    p.setPen(frame);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(5, 5, 390, 210), 8, 8);
  });
  // Keep the band one flat colour, edges included, so the text box the
  // program paints on it blends in.
  QImage out = img.convertToFormat(QImage::Format_RGB32);
  // These loops run on the downsampled copy, after the box filter has softened the band's edges.
  // With the inclusive QRect bounds they cover all 60 × 26 pixels.
  for (int y = kVersionBand.top(); y <= kVersionBand.bottom(); ++y)
    for (int x = kVersionBand.left(); x <= kVersionBand.right(); ++x) out.setPixel(x, y, kVersionRed.rgb());
  return out;
}

QImage HallPanel() {
  constexpr int W = 92, H = 300;
  QImage base(W, H, QImage::Format_RGB32);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      // y scaled by 25 with a period of 12 wraps the noise after 300 rows, exactly H, so the base
      // repeats downwards without a seam.
      const double n = Fbm(x / 23.0, y / 25.0, 0, 12, 31u, 4);
      base.setPixel(x, y, Mix(QColor(22, 20, 62), QColor(44, 36, 104), n).rgb());
    }
  QImage img = Supersample(W, H, 3, [&](QPainter& p) {
    p.drawImage(QRectF(0, 0, W, H), base);
    // Window-lattice motif, six rows of 50 so the picture repeats downwards.
    p.setBrush(Qt::NoBrush);
    // Centres sit 50 apart, from y −25 to 325. The rows cut by the top and bottom edges are both
    // drawn, so they meet at the seam after 300 = 6 × 50 rows.
    for (int row = -1; row <= 6; ++row)
      for (int col = 0; col < 2; ++col) {
        const QPointF c(23 + col * 46, 25 + row * 50);
        p.setPen(QPen(QColor(150, 140, 230, 34), 1.4));
        QPainterPath d;
        d.moveTo(c.x(), c.y() - 20);
        d.lineTo(c.x() + 18, c.y());
        d.lineTo(c.x(), c.y() + 20);
        d.lineTo(c.x() - 18, c.y());
        d.closeSubpath();
        p.drawPath(d);
        p.drawEllipse(c, 6, 6);
        // The gold ticks run from 20 to 25 above and below each diamond. A tick of one row meets
        // the tick of the next row halfway between them, making one unbroken chain.
        p.setPen(QPen(QColor(242, 193, 78, 26), 1));
        p.drawLine(QPointF(c.x(), c.y() - 25), QPointF(c.x(), c.y() - 20));
        p.drawLine(QPointF(c.x(), c.y() + 20), QPointF(c.x(), c.y() + 25));
      }
    // Gilded edges.
    for (double x : {1.5, 90.5}) {
      p.setPen(QPen(QColor(232, 184, 72), 2));
      p.drawLine(QPointF(x, 0), QPointF(x, H));
    }
    p.setPen(QPen(QColor(120, 84, 30), 1));
    p.drawLine(QPointF(3.5, 0), QPointF(3.5, H));
    p.drawLine(QPointF(88.5, 0), QPointF(88.5, H));
  });
  return img.convertToFormat(QImage::Format_RGB32);
}

QImage WindowLogo() {
  constexpr int S = 128;
  QImage base(S, S, QImage::Format_RGB32);
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) {
      // x and y scaled by 16 with a period of 8 wrap after 128 pixels, the picture's size, so the
      // paper tiles both ways.
      const double n = Fbm(x / 16.0, y / 16.0, 8, 8, 12u, 4);
      base.setPixel(x, y, Mix(QColor(238, 230, 212), QColor(250, 246, 236), n).rgb());
    }
  QImage img = Supersample(S, S, 3, [&](QPainter& p) {
    p.drawImage(QRectF(0, 0, S, S), base);
    // Five petals at 72-degree steps, starting straight up. Each petal has radius 0.5 r and sits
    // 0.6 r from the centre. The gold centre is 20 more opaque than the petals.
    auto blossom = [&](QPointF c, double r, int alpha) {
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(214, 120, 140, alpha));
      for (int i = 0; i < 5; ++i) {
        const double a = -M_PI / 2 + i * 2 * M_PI / 5;
        p.drawEllipse(QPointF(c.x() + std::cos(a) * r * 0.6, c.y() + std::sin(a) * r * 0.6), r * 0.5, r * 0.5);
      }
      p.setBrush(QColor(230, 170, 60, alpha + 20));
      p.drawEllipse(c, r * 0.25, r * 0.25);
    };
    // A 26 × 34 tile outline with a copy shifted 3 left and 3 down behind it, and a faint letter
    // centred on the face.
    auto crest = [&](QPointF centre, const QString& letter, const QFont& font) {
      const QRectF face(centre.x() - 13, centre.y() - 17, 26, 34);
      p.setPen(QPen(QColor(150, 120, 80, 46), 1.1));
      p.setBrush(QColor(255, 255, 255, 56));
      p.drawRoundedRect(face.translated(-3, 3), 4, 4);
      p.drawRoundedRect(face, 4, 4);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(170, 60, 60, 36));
      p.drawPath(TextPath(letter, font, face.center()));
    };
    Wrapped(p, S, S, [&] {
      // A half-drop repeat: two crests and a spray of blossoms per tile.
      crest({34, 36}, QStringLiteral("T"), Font(Face::SerifBold, 22));
      crest({98, 100}, QString::fromUtf8("中"), Font(Face::Cjk, 19));
      // The two twigs end at (96, 58) and (34, 94), where the larger blossoms sit.
      p.setPen(QPen(QColor(120, 90, 60, 30), 1.2));
      p.setBrush(Qt::NoBrush);
      QPainterPath twig;
      twig.moveTo(70, 60);
      twig.cubicTo(80, 70, 84, 56, 96, 58);
      twig.moveTo(6, 96);
      twig.cubicTo(16, 88, 22, 100, 34, 94);
      p.drawPath(twig);
      blossom({96, 58}, 8, 40);
      blossom({78, 66}, 5, 34);
      blossom({34, 94}, 7, 38);
      blossom({14, 90}, 4.5, 30);
    });
  });
  return img.convertToFormat(QImage::Format_RGB32);
}

QImage ToolbarPaper() {
  constexpr int W = 128, H = 64;
  QImage img(W, H, QImage::Format_RGB32);
  for (int y = 0; y < H; ++y) {
    // Light at the top, deeper towards row 32, and back: repeats either way.
    const double t = 0.5 - 0.5 * std::cos(y * 2 * M_PI / H);
    for (int x = 0; x < W; ++x) {
      // Both noise layers wrap at the picture size. The fibres wrap at 32 × 4 = 128 across and 2 ×
      // 32 = 64 down, and the flecks at 8 × 16 = 128 and 8 × 8 = 64. The fibre noise is stretched
      // 16 to 1 across.
      const double fibre = Fbm(x / 32.0, y / 2.0, 4, 32, 44u, 3);
      const double fleck = Fbm(x / 8.0, y / 8.0, 16, 8, 45u, 2);
      QColor c = Mix(QColor(242, 244, 250), QColor(200, 210, 232), t * 0.9);
      c = Mix(c, QColor(255, 255, 255), (fibre - 0.5) * 0.5);
      // Flecks appear only where their noise passes 0.62; below that the weight is clamped to 0.
      c = Mix(c, QColor(170, 182, 214), std::max(0.0, fleck - 0.62) * 0.8);
      img.setPixel(x, y, c.rgb());
    }
  }
  return img;
}

QImage Clouds() {
  constexpr int W = 512, H = 384;
  return Supersample(W, H, 2, [](QPainter& p) {
    QLinearGradient sky(0, 0, 0, H);
    sky.setColorAt(0, QColor(112, 166, 228));
    sky.setColorAt(0.55, QColor(166, 204, 244));
    sky.setColorAt(1, QColor(222, 236, 252));
    p.fillRect(QRectF(0, 0, W, H), sky);
    // Each bank holds a centre, a puff size and a puff count.
    struct Bank { QPointF at; double size; int puffs; };
    const Bank banks[] = {{{90, 70}, 34, 9},   {{330, 46}, 26, 7},  {{440, 150}, 40, 10},
                          {{180, 200}, 46, 12}, {{40, 300}, 38, 10}, {{380, 320}, 50, 12},
                          {{250, 110}, 16, 5},  {{480, 250}, 20, 6}};
    p.setPen(Qt::NoPen);
    // Banks are numbered from 1. With the puff index this number keys Hash, and seeds 3, 4 and 5
    // keep the across, up and radius draws apart.
    int bankIndex = 0;
    for (const Bank& b : banks) {
      ++bankIndex;
      std::vector<std::pair<QPointF, double>> puffs;
      for (int i = 0; i < b.puffs; ++i) {
        const double u = (Hash(i, bankIndex, 3u) % 1000) / 1000.0 - 0.5;
        const double v = (Hash(i, bankIndex, 4u) % 1000) / 1000.0;
        const double r = b.size * (0.45 + 0.5 * ((Hash(i, bankIndex, 5u) % 1000) / 1000.0));
        // u in −0.5..0.5 spreads the puffs 2.1 sizes either side, and v lifts them by up to 0.9
        // size. The factor 1 − 2|u| shrinks the lift to zero at the ends, giving a domed bank:
        // size 34 with u 0 and v 1 lifts a puff 30.6 above the centre. Radii run from 0.45 to
        // about 0.95 of the size.
        puffs.push_back({b.at + QPointF(u * b.size * 4.2, -v * b.size * 0.9 * (1 - 2 * std::abs(u))), r});
      }
      // Shadowed undersides first, then the lit tops.
      for (const auto& [c, r] : puffs) {
        // Shadows sit a quarter radius lower and are 5 % larger. All of a bank's shadows go before
        // any of its tops, so no shadow covers a lit top of the same bank.
        QRadialGradient g(c + QPointF(0, r * 0.25), r * 1.05);
        g.setColorAt(0, QColor(196, 208, 232, 230));
        g.setColorAt(0.8, QColor(190, 204, 232, 160));
        g.setColorAt(1, QColor(190, 204, 232, 0));
        p.setBrush(g);
        p.drawEllipse(c + QPointF(0, r * 0.25), r * 1.05, r * 1.05);
      }
      for (const auto& [c, r] : puffs) {
        // The bright spot is up and to the left of the puff. The disc is slightly smaller and
        // higher than the shadow.
        QRadialGradient g(c - QPointF(r * 0.2, r * 0.3), r);
        g.setColorAt(0, QColor(255, 255, 255, 255));
        g.setColorAt(0.7, QColor(250, 252, 255, 220));
        g.setColorAt(1, QColor(250, 252, 255, 0));
        p.setBrush(g);
        p.drawEllipse(c - QPointF(0, r * 0.05), r * 0.92, r * 0.92);
      }
    }
    // A light veil keeps dark text readable anywhere on the picture.
    p.fillRect(QRectF(0, 0, W, H), QColor(255, 255, 255, 40));
  });
}

QImage Violet() {
  constexpr int S = 400;
  return Supersample(S, S, 2, [](QPainter& p) {
    QLinearGradient g(0, 0, S, S);
    g.setColorAt(0, QColor(222, 208, 244));
    g.setColorAt(0.5, QColor(198, 178, 234));
    g.setColorAt(1, QColor(176, 150, 222));
    p.fillRect(QRectF(0, 0, S, S), g);
    // Silk: translucent ribbons along slow waves.
    for (int band = 0; band < 7; ++band) {
      QPainterPath ribbon;
      const double y0 = 30 + band * 58, amp = 18 + band * 3, phase = band * 0.9;
      const double thick = 14 + (band % 3) * 8;
      ribbon.moveTo(-10, y0);
      for (int x = -10; x <= S + 10; x += 10)
        ribbon.lineTo(x, y0 + amp * std::sin(x / 70.0 + phase));
      for (int x = S + 10; x >= -10; x -= 10)
        ribbon.lineTo(x, y0 + thick + amp * std::sin(x / 70.0 + phase + 0.35));
      ribbon.closeSubpath();
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(255, 255, 255, band % 2 ? 26 : 40));
      p.drawPath(ribbon);
    }
    Bokeh(p, S, S, 30, 21u, QColor(255, 255, 255, 40), 4, 18);
    Bokeh(p, S, S, 12, 23u, QColor(130, 90, 190, 30), 10, 30);
  });
}

QImage SliderGrid() {
  constexpr int S = 320;
  const QImage wood = Wood(S, S, 61u);
  QImage img = Supersample(S, S, 2, [&](QPainter& p) {
    p.drawImage(QRectF(0, 0, S, S), wood);
    // The outer bevel is raised, and the inner one, with its colours swapped, sinks the play area.
    // Its outline from 14.5 to 305.5 surrounds the 9 × 32 = 288 pixels of cells from 16 to 304.
    Bevel(p, QRectF(1, 1, S - 2, S - 2), 2, QColor(255, 220, 170, 120), QColor(40, 20, 10, 160));
    Bevel(p, QRectF(14.5, 14.5, 291, 291), 2, QColor(40, 20, 10, 170), QColor(255, 220, 170, 110));
    Cells(p, {16, 16}, 9, 9);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(242, 193, 78, 120));
    // Four gold studs, 8 pixels in from each corner.
    for (double x : {8.0, 312.0})
      for (double y : {8.0, 312.0}) p.drawEllipse(QPointF(x, y), 2.5, 2.5);
  });
  return img.convertToFormat(QImage::Format_RGB32);
}

QImage SliderNextGrid() {
  constexpr int W = 64, H = 144;
  const QImage wood = Wood(W, H, 62u);
  QImage img = Supersample(W, H, 3, [&](QPainter& p) {
    p.drawImage(QRectF(0, 0, W, H), wood);
    Bevel(p, QRectF(1, 1, W - 2, H - 2), 2, QColor(255, 220, 170, 120), QColor(40, 20, 10, 160));
    // The inner bevel from (14.5, 30.5) spans 35 × 99. It surrounds the column of three 32-pixel
    // cells from (16, 32) to (48, 128), leaving the rows above for the word.
    Bevel(p, QRectF(14.5, 30.5, 35, 99), 2, QColor(40, 20, 10, 170), QColor(255, 220, 170, 110));
    Cells(p, {16, 32}, 1, 3);
    const QPainterPath word = TextPath(QStringLiteral("NEXT"), Font(Face::SansCondensedBold, 13), {32, 15});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 18, 8, 170));
    // A dark copy 0.8 right and 1 down goes under the gradient fill. The fill spans y 9 to 21,
    // around the letters' centre at 15.
    p.drawPath(word.translated(0.8, 1));
    QLinearGradient g(0, 9, 0, 21);
    g.setColorAt(0, QColor(255, 236, 170));
    g.setColorAt(1, QColor(226, 164, 60));
    p.setBrush(g);
    p.drawPath(word);
  });
  return img.convertToFormat(QImage::Format_RGB32);
}

QImage ScorePanel() {
  constexpr int W = 96, H = 36;
  QImage img = Supersample(W, H, 3, [](QPainter& p) {
    QLinearGradient g(0, 0, 0, H);
    g.setColorAt(0, QColor(255, 240, 196));
    g.setColorAt(0.5, QColor(242, 206, 120));
    g.setColorAt(1, QColor(206, 152, 64));
    // The dark fill remains visible only outside the rounded corners of the plate.
    p.fillRect(QRectF(0, 0, W, H), QColor(120, 70, 30));
    p.setPen(QPen(QColor(110, 62, 22), 1.5));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(1, 1, W - 2, H - 2), 6, 6);
    // The inset's gradient is darker at the top, the opposite of the plate's, so the inset reads
    // as recessed.
    QLinearGradient inset(0, 6, 0, H - 6);
    inset.setColorAt(0, QColor(236, 214, 164));
    inset.setColorAt(1, QColor(255, 248, 226));
    p.setPen(QPen(QColor(150, 100, 40), 1));
    p.setBrush(inset);
    p.drawRoundedRect(QRectF(6, 6, W - 12, H - 12), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 70, 30));
    // Two rivets at mid-height, 3.5 pixels in from each end.
    for (double x : {3.5, W - 3.5}) p.drawEllipse(QPointF(x, H / 2.0), 1.2, 1.2);
  });
  return img.convertToFormat(QImage::Format_RGB32);
}

}  // namespace gen
