/*
 * Paints seven procedural backgrounds and lists them by name in Backgrounds(). Each painter fills
 * a floating-point Canvas pixel by pixel through Each, using gradients and noise. It may then add
 * QPainter layers via Transparent and Overlay and soft spots via Spot, and it finishes with
 * Vignette before ToImage rounds the result to RGB888 with a seeded dither. Every Noise and Rng
 * has a fixed seed, so a given size always gives the same picture. Changing the number or order of
 * random draws alters everything drawn after them.
 */
#include "backgrounds.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPainterPath>

#include "noise.h"

namespace gen_tiles {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Channels are on the 0–255 scale and stay unclamped until ToImage, so intermediate values may
// overshoot.
struct Rgb {
  double r, g, b;
};

Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Rgb operator*(Rgb a, double k) { return {a.r * k, a.g * k, a.b * k}; }
// a + (b − a)·t; t is not clamped, so values outside 0..1 extrapolate.
Rgb Lerp(Rgb a, Rgb b, double t) { return a + (b + a * -1.0) * t; }
double Clamp01(double t) { return std::min(1.0, std::max(0.0, t)); }
// Smoothstep: 0 at or below e0, 1 at or above e1, eased in between; Smooth(0, 0.45, 0.225) gives t
// = 0.5 and returns 0.5.
double Smooth(double e0, double e1, double x) {
  const double t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// Pictures are composed in floating point and only rounded at the end,
// with a little dither so that the long soft gradients do not band.
class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h) {}
  int w() const { return w_; }
  int h() const { return h_; }
  // Row-major with no bounds check; callers keep 0 ≤ x < w and 0 ≤ y < h.
  Rgb& at(int x, int y) { return px_[static_cast<size_t>(y) * w_ + x]; }

  template <typename F>
  void Each(F f) {
    // f receives the current pixel, so a pass can build on what earlier passes left.
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) at(x, y) = f(x, y, at(x, y));
  }

  // A soft round spot, blended toward `c` by up to `alpha`.
  void Spot(double cx, double cy, double r, Rgb c, double alpha, double softness) {
    const int x0 = std::max(0, static_cast<int>(cx - r - 1)), x1 = std::min(w_ - 1, static_cast<int>(cx + r + 1));
    const int y0 = std::max(0, static_cast<int>(cy - r - 1)), y1 = std::min(h_ - 1, static_cast<int>(cy + r + 1));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
        if (d >= 1) continue;
        // Full alpha out to 1 − softness of the radius, then easing to zero at the rim: with
        // softness 0.35, a pixel at d = 0.5 gets all of alpha and one at d = 0.9 about a fifth of
        // it.
        const double a = alpha * (1 - Smooth(1 - softness, 1, d));
        at(x, y) = Lerp(at(x, y), c, a);
      }
  }

  void Vignette(double strength, double power = 2.0) {
    Each([&](int x, int y, Rgb p) {
      const double dx = (x + 0.5) / w_ - 0.5, dy = (y + 0.5) / h_ - 0.5;
      // The distance from the centre is scaled so a corner is about 1. The centre keeps its
      // colour, and a corner is multiplied by 1 − strength, which is 0.75 for strength 0.25.
      const double d = std::sqrt(dx * dx + dy * dy) / 0.7071;
      return p * (1 - strength * std::pow(d, power));
    });
  }

  // Lays a picture painted with QPainter over the canvas, softened first by
  // a blur of about `blur` pixels: out-of-focus shapes for depth.
  void Overlay(const QImage& layer, int blur) {
    // Premultiplied colour lets the colour channels be blurred together with alpha and then added
    // straight on in the source-over blend below. The layer must be exactly w_ × h_, as
    // Transparent makes it.
    const QImage src = layer.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    std::vector<double> ch[4];
    for (auto& v : ch) v.resize(static_cast<size_t>(w_) * h_);
    for (int y = 0; y < h_; ++y) {
      const QRgb* row = reinterpret_cast<const QRgb*>(src.constScanLine(y));
      for (int x = 0; x < w_; ++x) {
        const size_t i = static_cast<size_t>(y) * w_ + x;
        ch[0][i] = qRed(row[x]);
        ch[1][i] = qGreen(row[x]);
        ch[2][i] = qBlue(row[x]);
        ch[3][i] = qAlpha(row[x]) / 255.0;
      }
    }
    if (blur > 0)
      for (auto& v : ch) Blur(v, blur);
    for (size_t i = 0; i < px_.size(); ++i) {
      const double a = ch[3][i];
      px_[i] = px_[i] * (1 - a) + Rgb{ch[0][i], ch[1][i], ch[2][i]};
    }
  }

  QImage Transparent() const {
    QImage img(w_, h_, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
  }

  QImage ToImage(uint32_t seed) const {
    QImage img(w_, h_, QImage::Format_RGB888);
    for (int y = 0; y < h_; ++y) {
      uchar* row = img.scanLine(y);
      for (int x = 0; x < w_; ++x) {
        const Rgb& p = px_[static_cast<size_t>(y) * w_ + x];
        // Three bytes of the pixel's hash give each channel its own offset in about −0.5..0.5, so
        // rounding errors scatter instead of forming bands.
        const uint32_t h = Hash2(x, y, seed);
        const double d[3] = {(h & 0xFF) / 255.0 - 0.5, ((h >> 8) & 0xFF) / 255.0 - 0.5,
                             ((h >> 16) & 0xFF) / 255.0 - 0.5};
        const double v[3] = {p.r, p.g, p.b};
        for (int c = 0; c < 3; ++c)
          row[3 * x + c] = static_cast<uchar>(std::clamp(std::floor(v[c] + 0.5 + d[c]), 0.0, 255.0));
      }
    }
    return img;
  }

 private:
  // Three box passes in each direction come close to a gaussian.
  void Blur(std::vector<double>& v, int radius) const {
    std::vector<double> tmp(v.size());
    // The horizontal pass goes into tmp and the vertical pass comes back into v, so after each
    // round the result is in v again.
    for (int pass = 0; pass < 3; ++pass) {
      BoxPass(v, tmp, w_, h_, 1, w_, radius);
      BoxPass(tmp, v, h_, w_, w_, 1, radius);
    }
  }
  // Box filter along lines of `len` samples `step` apart; `lines` lines,
  // `lineStep` apart.  Edges are clamped.
  static void BoxPass(const std::vector<double>& in, std::vector<double>& out, int len, int lines,
                      int step, int lineStep, int r) {
    const double norm = 1.0 / (2 * r + 1);
    for (int l = 0; l < lines; ++l) {
      const size_t base = static_cast<size_t>(l) * lineStep;
      auto get = [&](int i) { return in[base + static_cast<size_t>(std::clamp(i, 0, len - 1)) * step]; };
      double sum = 0;
      // Primes the running sum with the window around index 0; clamping repeats edge samples
      // beyond the ends.
      for (int i = -r; i <= r; ++i) sum += get(i);
      for (int i = 0; i < len; ++i) {
        out[base + static_cast<size_t>(i) * step] = sum * norm;
        // Slides the window one step by adding the sample entering on the right and dropping the
        // one leaving on the left. With r = 2, each output averages five samples at norm 1/5.
        sum += get(i + r + 1) - get(i - r);
      }
    }
  }

  int w_, h_;
  std::vector<Rgb> px_;
};

// ---------------------------------------------------------------- garden

// A leafy spray: a few pointed leaves around a twig end.
void LeafCluster(QPainter& p, Rng& rng, QPointF c, double size, const QColor& col) {
  const int leaves = 5 + static_cast<int>(rng.Uniform(0, 4));
  const double turn = rng.Uniform(0, 360);
  for (int k = 0; k < leaves; ++k) {
    const double a = turn + k * 360.0 / leaves + rng.Uniform(-20, 20);
    const double len = size * rng.Uniform(0.7, 1.2), wid = len * rng.Uniform(0.28, 0.4);
    // A pointed leaf along +x from the twig end: two cubic curves meet at the tip (len, 0),
    // bulging by about wid on either side.
    QPainterPath leaf(QPointF(0, 0));
    leaf.cubicTo(QPointF(len * 0.3, -wid), QPointF(len * 0.75, -wid * 0.7), QPointF(len, 0));
    leaf.cubicTo(QPointF(len * 0.75, wid * 0.7), QPointF(len * 0.3, wid), QPointF(0, 0));
    // save/restore keeps each leaf's translate and rotate from adding up.
    p.save();
    p.translate(c);
    p.rotate(a);
    p.fillPath(leaf, col);
    p.restore();
  }
}

QImage Garden(int w, int h) {
  Canvas c(w, h);
  const Noise tone(11);
  const Rgb top{164, 190, 128}, middle{92, 134, 84}, bottom{40, 80, 52};
  c.Each([&](int x, int y, Rgb) {
    const double fy = static_cast<double>(y) / h + 0.06 * tone.Fbm(x / 420.0, y / 420.0, 3);
    // A three-stop gradient with its middle stop at 45% of the height; the noise term makes the
    // boundary waver.
    Rgb p = fy < 0.45 ? Lerp(top, middle, Smooth(0, 0.45, fy)) : Lerp(middle, bottom, Smooth(0.45, 1, fy));
    return p * (1 + 0.06 * tone.Fbm(x / 260.0, y / 260.0, 4));
  });
  // Foliage in three depths, the farthest the palest and the most blurred;
  // the nearest leaves frame the corners and keep clear of the middle.
  Rng rng(2024);
  struct Depth {
    int clusters;
    double size;
    QColor colour;
    int blur;
  };
  // Painted far to near, since each Overlay lands on top of the one before.
  const Depth depths[] = {
      {150, 46, QColor(134, 170, 100, 120), 22},
      {90, 62, QColor(76, 122, 70, 150), 10},
      {40, 90, QColor(30, 66, 40, 200), 5},
  };
  for (const Depth& d : depths) {
    QImage layer = c.Transparent();
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    for (int k = 0; k < d.clusters; ++k) {
      // Centres may fall up to 60 px outside the picture, so clusters are cut by the edges.
      QPointF at(rng.Uniform(-60, w + 60), rng.Uniform(-60, h + 60));
      if (d.blur < 8) {
        // Push the near leaves out toward the edges.
        const QPointF centre(w / 2.0, h / 2.0);
        QPointF off = at - centre;
        const double len = std::hypot(off.x() / w, off.y() / h);
        // Pushes a point out to at least 0.62 of the normalised distance from the centre: a point
        // at 0.1 is scaled by 6.2, while points already farther out stay put. The 0.05 floor
        // avoids dividing by zero at the centre.
        off *= std::max(1.0, 0.62 / std::max(len, 0.05));
        at = centre + off;
      }
      QColor col = d.colour;
      col = col.lighter(static_cast<int>(rng.Uniform(90, 112)));
      LeafCluster(p, rng, at, d.size * rng.Uniform(0.7, 1.3), col);
    }
    p.end();
    c.Overlay(layer, d.blur);
  }
  // Sunlight caught out of focus.
  for (int k = 0; k < 60; ++k) {
    // Confined to the upper 70% of the picture.
    const double x = rng.Uniform(-40, w + 40), y = rng.Uniform(-40, h * 0.7);
    const double r = rng.Uniform(16, 48);
    const Rgb col = Lerp(Rgb{232, 238, 178}, Rgb{250, 244, 214}, rng.Uniform());
    c.Spot(x, y, r, col, rng.Uniform(0.05, 0.12), 0.35);
  }
  c.Vignette(0.25, 2.2);
  return c.ToImage(1);
}

// ---------------------------------------------------------------- marble

QImage Marble(int w, int h) {
  Canvas c(w, h);
  const Noise cloud(21), warp(22), fine(23);
  const Rgb dark{120, 128, 140}, pale{176, 182, 190}, streak{232, 234, 236}, seam{92, 98, 110};
  c.Each([&](int x, int y, Rgb) {
    Rgb p = Lerp(dark, pale, Smooth(-0.55, 0.6, cloud.Fbm(x / 380.0, y / 380.0, 5)));
    // Veins follow the stone's grain, bent by smooth noise, so that they
    // run long and branch instead of closing into rings.
    const double bendA = warp.Fbm(x / 420.0, y / 420.0, 3);
    const double bendB = warp.Fbm(x / 200.0 + 11, y / 200.0 - 4, 3);
    // Two slanted sine waves with their phases bent by noise; a vein lies where a sine crosses
    // zero.
    const double s1 = std::sin((x * 0.62 + y * 0.78) / 90.0 + 4.0 * bendA + 0.5 * bendB);
    const double s2 = std::sin((x * 0.92 - y * 0.38) / 70.0 + 2.5 * bendB + 1.5 * bendA + 1.3);
    // High powers of 1 − |s| keep only the crossings: at |s1| = 0.1, core is 0.9^18 ≈ 0.15 and
    // glow is 0.9^4 ≈ 0.66, so glow makes a wider haze around a thin core.
    const double core = std::pow(1 - std::fabs(s1), 18), glow = std::pow(1 - std::fabs(s1), 4);
    const double thin = std::pow(1 - std::fabs(s2), 40);
    const double fade = Smooth(-0.4, 0.5, cloud.Fbm(x / 500.0 + 3, y / 500.0, 3));
    p = Lerp(p, streak, (0.16 * glow + 0.42 * core) * fade);
    p = Lerp(p, seam, 0.3 * thin * (1 - fade * 0.5));
    return p * (1 + 0.02 * fine.Fbm(x / 5.0, y / 5.0, 2));
  });
  c.Vignette(0.2);
  return c.ToImage(2);
}

// ---------------------------------------------------------------- walnut

QImage Walnut(int w, int h) {
  Canvas c(w, h);
  const Noise grain(31), wave(32), fibre(33);
  const Rgb dark{62, 38, 24}, mid{100, 64, 40}, light{130, 88, 56};
  constexpr int kPlank = 160;
  constexpr int kBoard = 760;
  c.Each([&](int x, int y, Rgb) {
    const int plank = y / kPlank;
    const double local = y - plank * kPlank;
    // Boards of one row butt end to end at staggered joints.
    const int offset = static_cast<int>(Hash(plank * 7 + 1) % kBoard);
    const int board = (x + offset) / kBoard;
    const double along = (x + offset) - board * kBoard;
    // Offsetting the noise coordinates by this per-board id gives each board its own figure. Its
    // bits also set a brightness from 0.92 to about 1.04 below.
    const uint32_t id = Hash(plank * 131 + board * 17 + 3);
    const double xx = x + (id % 2000);
    const double yy = y + (id % 977);
    const double bend = 22 * wave.Fbm(xx / 520.0, yy / 160.0, 4);
    const double rings = std::sin((local + bend + 0.015 * xx) / 7.0 + 3 * grain.Fbm(xx / 900.0, yy / 60.0, 3));
    const double streaks = fibre.Fbm(xx / 260.0, yy / 2.2, 3);
    Rgb p = Lerp(mid, light, 0.5 + 0.5 * grain.Fbm(xx / 700.0, yy / 110.0, 4));
    p = Lerp(p, dark, 0.24 * Smooth(0.25, 1.0, rings) + 0.16 * Smooth(0.05, 0.7, streaks));
    p = p * (0.92 + 0.12 * ((id >> 8) % 100) / 100.0);
    // Seams with a soft bevel on either side.
    const double toSeam = std::min({local, kPlank - local, along, kBoard - along});
    if (toSeam < 1.2) p = p * 0.42;
    else if (toSeam < 4) p = p * (0.8 + 0.065 * toSeam);
    return p;
  });
  c.Vignette(0.3);
  return c.ToImage(3);
}

// ---------------------------------------------------------------- felt

QImage Felt(int w, int h) {
  Canvas c(w, h);
  const Noise mottle(41), nap(42);
  const Rgb base{30, 104, 68}, shade{18, 70, 46};
  c.Each([&](int x, int y, Rgb) {
    const double dx = (x + 0.5) / w - 0.5, dy = (y + 0.5) / h - 0.45;
    // An elliptical gaussian lamp centred a little above the middle; it is 1 there and falls off
    // toward the edges.
    const double lamp = std::exp(-(dx * dx * 2.2 + dy * dy * 3.0) * 2.2);
    Rgb p = Lerp(shade, base, 0.35 + 0.65 * lamp);
    p = p * (1 + 0.04 * mottle.Fbm(x / 90.0, y / 90.0, 3));
    // The nap: fine, slightly directional fibres.
    const double f = nap.Fbm(x / 1.6, y / 2.6, 2);
    // Pixels whose Hash2 value is a multiple of 3 get a small fixed lift, a speckle of light
    // fibres.
    return p * (1 + 0.07 * f) + Rgb{3, 3, 3} * (Hash2(x, y, 99) % 3 == 0 ? 1.0 : 0.0);
  });
  c.Vignette(0.22);
  return c.ToImage(4);
}

// ---------------------------------------------------------------- lagoon

QImage Lagoon(int w, int h) {
  Canvas c(w, h);
  const Noise a(51), b(52), depth(53);
  const Rgb shallow{44, 130, 152}, deep{16, 64, 100}, glint{146, 214, 222};
  c.Each([&](int x, int y, Rgb) {
    const double fy = static_cast<double>(y) / h;
    Rgb p = Lerp(shallow, deep, Smooth(0, 1, 0.15 + 0.7 * fy + 0.2 * depth.Fbm(x / 600.0, y / 600.0, 3)));
    // Caustics: the bright seams of two drifting noise fields.
    const double u = x / 160.0, v = y / 130.0;
    // The inner b(...) call shifts the sampling point and so warps the first field. 1 − |noise|
    // peaks along the noise's zero lines, which the powers below sharpen into caustic seams.
    const double n1 = 1 - std::fabs(a.Fbm(u + 0.6 * b(v * 0.5, u * 0.5), v, 3));
    const double n2 = 1 - std::fabs(b.Fbm(u * 1.3 + 4, v * 1.3 - 2, 3));
    const double caustic = std::pow(n1, 10) * 0.55 + std::pow(n2, 14) * 0.35;
    // Caustics weaken with depth, from a factor of 0.7 at the top to 0.35 at the bottom, and never
    // blend in by more than 0.35.
    return Lerp(p, glint, std::min(0.35, caustic * (0.7 - 0.35 * fy)));
  });
  c.Vignette(0.25);
  return c.ToImage(5);
}

// ---------------------------------------------------------------- washi

QImage Washi(int w, int h) {
  Canvas c(w, h);
  const Noise cloud(61), grain(62);
  const Rgb base{182, 154, 114}, pale{206, 184, 144};
  c.Each([&](int x, int y, Rgb) {
    Rgb p = Lerp(base, pale, Smooth(-0.6, 0.6, cloud.Fbm(x / 200.0, y / 200.0, 5)));
    return p * (1 + 0.025 * grain.Fbm(x / 2.0, y / 2.0, 2));
  });
  // Long fibres laid in the pulp, most of them pale, a few dark; the finest
  // are drawn sharp, the rest slightly sunk into the sheet.
  Rng rng(606);
  // Pass 0 lays 600 thicker fibres blurred by one pixel; pass 1 lays 800 thin ones left sharp.
  for (int pass = 0; pass < 2; ++pass) {
    QImage layer = c.Transparent();
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    const int fibres = pass == 0 ? 600 : 800;
    for (int k = 0; k < fibres; ++k) {
      QPointF at(rng.Uniform(-50, w + 50), rng.Uniform(-50, h + 50));
      double angle = rng.Uniform(0, 2 * kPi);
      QPainterPath path(at);
      const int segments = 3 + static_cast<int>(rng.Uniform(0, 4));
      for (int s = 0; s < segments; ++s) {
        angle += rng.Uniform(-0.6, 0.6);
        const double len = rng.Uniform(12, 30);
        // The control point sits at the segment's midpoint, so each piece is straight; the bends
        // come from the angle turning up to 0.6 rad per segment.
        const QPointF mid = at + QPointF(std::cos(angle), std::sin(angle)) * len * 0.5;
        at += QPointF(std::cos(angle), std::sin(angle)) * len;
        path.quadTo(mid, at);
      }
      const bool dark = rng.Uniform() < 0.12;
      const QColor col = dark ? QColor(120, 92, 60, 70) : QColor(244, 232, 204, static_cast<int>(rng.Uniform(50, 110)));
      p.strokePath(path, QPen(col, pass == 0 ? rng.Uniform(1.2, 2.4) : rng.Uniform(0.5, 1.0), Qt::SolidLine,
                              Qt::RoundCap));
    }
    p.end();
    c.Overlay(layer, pass == 0 ? 1 : 0);
  }
  c.Vignette(0.24);
  return c.ToImage(6);
}

// ---------------------------------------------------------------- starlight

QImage Starlight(int w, int h) {
  Canvas c(w, h);
  const Noise band(71), dust(72);
  const Rgb zenith{8, 12, 34}, horizon{30, 38, 80}, glow{70, 74, 120};
  c.Each([&](int x, int y, Rgb) {
    const double fy = static_cast<double>(y) / h;
    Rgb p = Lerp(zenith, horizon, std::pow(fy, 1.6));
    // A faint band of distant stars across the sky.
    const double along = (x - w * 0.5) * 0.8 + (y - h * 0.5) * 0.6;
    const double across = -(x - w * 0.5) * 0.6 + (y - h * 0.5) * 0.8;
    const double width = 150 + 60 * band.Fbm(along / 400.0, 0.3, 3);
    // A gaussian profile across the band, whose width wobbles with noise along it.
    const double g = std::exp(-(across * across) / (2 * width * width));
    const double cloud = Smooth(-0.3, 0.7, band.Fbm(x / 180.0, y / 180.0, 5));
    p = Lerp(p, glow, 0.45 * g * cloud);
    return p * (1 + 0.03 * dust.Fbm(x / 60.0, y / 60.0, 3));
  });
  Rng rng(707);
  for (int k = 0; k < 1400; ++k) {
    const double x = rng.Uniform(0, w), y = rng.Uniform(0, h);
    // Cubing the draw skews m toward small values, so large, bright stars are the exception.
    const double m = std::pow(rng.Uniform(), 3.0);
    const double t = rng.Uniform();
    const Rgb col = t < 0.2 ? Rgb{255, 220, 190} : (t < 0.5 ? Rgb{200, 214, 255} : Rgb{240, 240, 250});
    c.Spot(x, y, 0.9 + 1.6 * m, col, 0.25 + 0.6 * m, 0.8);
    // Only the brightest stars also get a wide, faint halo.
    if (m > 0.55) c.Spot(x, y, 6 + 8 * m, col, 0.06, 1.0);
  }
  c.Vignette(0.15);
  return c.ToImage(7);
}

}  // namespace

const std::vector<Background>& Backgrounds() {
  // Built once on the first call; the returned reference stays valid for the rest of the program.
  static const std::vector<Background> list = {
      {"Garden", Garden}, {"Marble", Marble}, {"Walnut", Walnut}, {"Felt", Felt},
      {"Lagoon", Lagoon}, {"Washi", Washi},   {"Starlight", Starlight},
  };
  return list;
}

}  // namespace gen_tiles
