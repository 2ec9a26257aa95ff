/*
 * Supplies colour helpers and the five fixed tileset styles. Mix blends two colours channel by
 * channel, alpha included; Lighter and Darker are Mix toward white or black carrying the colour's
 * own alpha; WithAlpha returns a copy with a new alpha. Each style function builds its TileStyle
 * once, in a function-local static set up by a lambda on the first call, and then hands every
 * caller a reference to that same object. Vintage starts as a copy of Ivory, so the fields it
 * leaves alone (highlight, gold, purple, pink, brown, backTrim) are Ivory's.
 */
#include "style.h"

#include <algorithm>
#include <cmath>

namespace gen_tiles {

// Each channel becomes x + (y - x) * t rounded to the nearest integer, so t = 0 gives a and t = 1
// gives b; for example, red 100 and 200 at t = 0.25 give 125.
QColor Mix(const QColor& a, const QColor& b, double t) {
  auto lerp = [t](int x, int y) {
    return static_cast<int>(std::lround(x + (y - x) * t));
  };
  return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()),
                lerp(a.blue(), b.blue()), lerp(a.alpha(), b.alpha()));
}

// White takes c's own alpha, so only red, green and blue move. For example, (196, 40, 44) at t =
// 0.5 gives 225.5, 147.5 and 149.5, which lround makes (226, 148, 150).
QColor Lighter(const QColor& c, double t) {
  return Mix(c, QColor(255, 255, 255, c.alpha()), t);
}

// Black takes c's alpha as well, so the result keeps c's transparency. For example, (206, 156, 52)
// at t = 0.5 gives (103, 78, 26).
QColor Darker(const QColor& c, double t) {
  return Mix(c, QColor(0, 0, 0, c.alpha()), t);
}

QColor WithAlpha(const QColor& c, int alpha) {
  QColor r = c;
  r.setAlpha(alpha);
  return r;
}

// Fields this lambda never sets keep the defaults from TileStyle: outline stays
// default-constructed and outlineWidth stays 0.
const TileStyle& IvoryStyle() {
  static const TileStyle s = [] {
    TileStyle t;
    t.name = "Ivory";
    t.cellW = 96;
    t.cellH = 120;
    t.faceLight = QColor(255, 252, 242);
    t.faceDark = QColor(240, 229, 204);
    t.rimBand = QColor(222, 207, 174);
    t.rim = QColor(160, 140, 102);
    t.highlight = QColor(255, 255, 255, 220);
    t.ink = QColor(30, 43, 79);
    t.red = QColor(196, 40, 44);
    t.green = QColor(28, 124, 74);
    t.blue = QColor(30, 84, 160);
    t.gold = QColor(206, 156, 52);
    t.purple = QColor(124, 78, 168);
    t.pink = QColor(224, 104, 134);
    t.brown = QColor(112, 74, 44);
    t.backLight = QColor(58, 150, 110);
    t.backDark = QColor(24, 92, 64);
    t.backTrim = QColor(236, 204, 120);
    t.glyphBold = 0.7;
    return t;
  }();
  return s;
}

const TileStyle& EbonyStyle() {
  static const TileStyle s = [] {
    TileStyle t;
    t.name = "Ebony";
    t.cellW = 96;
    t.cellH = 120;
    t.faceLight = QColor(62, 66, 76);
    t.faceDark = QColor(30, 32, 38);
    t.rimBand = QColor(22, 23, 28);
    t.rim = QColor(8, 8, 10);
    // A low alpha keeps the glint faint on the dark face.
    t.highlight = QColor(255, 255, 255, 80);
    t.ink = QColor(240, 232, 212);
    t.red = QColor(255, 104, 92);
    t.green = QColor(84, 212, 140);
    t.blue = QColor(96, 168, 255);
    t.gold = QColor(246, 198, 84);
    t.purple = QColor(190, 146, 255);
    t.pink = QColor(255, 150, 182);
    t.brown = QColor(196, 150, 108);
    t.backLight = QColor(128, 38, 56);
    t.backDark = QColor(70, 16, 30);
    t.backTrim = QColor(242, 196, 104);
    t.glyphBold = 0.7;
    return t;
  }();
  return s;
}

const TileStyle& SorbetStyle() {
  static const TileStyle s = [] {
    TileStyle t;
    t.name = "Sorbet";
    t.cellW = 96;
    t.cellH = 120;
    t.faceLight = QColor(255, 251, 248);
    t.faceDark = QColor(246, 232, 240);
    t.rimBand = QColor(232, 212, 228);
    t.rim = QColor(186, 160, 190);
    t.highlight = QColor(255, 255, 255, 230);
    t.ink = QColor(86, 84, 140);
    t.red = QColor(232, 110, 132);
    t.green = QColor(86, 180, 142);
    t.blue = QColor(104, 150, 222);
    t.gold = QColor(236, 180, 96);
    t.purple = QColor(164, 126, 216);
    t.pink = QColor(240, 140, 176);
    t.brown = QColor(168, 124, 110);
    t.backLight = QColor(190, 172, 236);
    t.backDark = QColor(142, 122, 206);
    t.backTrim = QColor(255, 248, 252);
    t.glyphBold = 0.6;
    return t;
  }();
  return s;
}

const TileStyle& ContrastStyle() {
  static const TileStyle s = [] {
    TileStyle t;
    t.name = "Contrast";
    t.cellW = 96;
    t.cellH = 120;
    t.faceLight = QColor(255, 255, 255);
    t.faceDark = QColor(246, 246, 246);
    t.rimBand = QColor(20, 20, 20);
    t.rim = QColor(0, 0, 0);
    // Alpha 0 makes the glint fully transparent.
    t.highlight = QColor(255, 255, 255, 0);
    t.ink = QColor(0, 0, 0);
    t.red = QColor(226, 0, 26);
    t.green = QColor(0, 150, 64);
    t.blue = QColor(0, 72, 200);
    t.gold = QColor(255, 184, 0);
    t.purple = QColor(128, 0, 200);
    t.pink = QColor(240, 40, 140);
    t.brown = QColor(90, 50, 20);
    t.backLight = QColor(255, 198, 0);
    t.backDark = QColor(240, 160, 0);
    t.backTrim = QColor(0, 0, 0);
    // Only Contrast and Vintage set outline and a nonzero outlineWidth.
    t.outline = QColor(0, 0, 0);
    t.outlineWidth = 1.6;
    t.glyphBold = 2.2;
    return t;
  }();
  return s;
}

const TileStyle& VintageStyle() {
  static const TileStyle s = [] {
    // Starts from a full copy of Ivory and then overrides fields; the 40 x 50 cell is the size of
    // the old form.
    TileStyle t = IvoryStyle();
    t.name = "Vintage";
    t.cellW = 40;
    t.cellH = 50;
    t.faceLight = QColor(250, 240, 214);
    t.faceDark = QColor(232, 214, 176);
    t.rimBand = QColor(204, 182, 138);
    t.rim = QColor(120, 96, 60);
    t.ink = QColor(20, 20, 30);
    t.red = QColor(190, 24, 24);
    t.green = QColor(16, 110, 56);
    t.blue = QColor(20, 60, 150);
    t.backLight = QColor(168, 60, 40);
    t.backDark = QColor(112, 32, 20);
    t.glyphBold = 1.6;
    t.outline = QColor(60, 40, 20, 150);
    t.outlineWidth = 0.8;
    return t;
  }();
  return s;
}

}  // namespace gen_tiles
