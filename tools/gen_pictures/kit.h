// Drawing helpers shared by every picture of the generator: supersampled
// canvases, the fonts we ship with, deterministic noise, colour-key cut-outs
// and the stylised tiles that appear in many pictures.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <functional>

namespace gen {

// Renders at `scale` times the size in final coordinates and box-filters the
// result down, so small pictures get clean edges without depending on the
// smoothing code of the toolkit.
QImage Supersample(int w, int h, int scale, const std::function<void(QPainter&)>& draw,
                   QColor fill = Qt::transparent);
QImage BoxDown(const QImage& big, int scale);

// Opaque 24-bit copy; transparent areas become `under`.
QImage Flatten(const QImage& img, QColor under);

// Cut-out for colour-keyed pictures: pixels at least half covered are kept
// (blended over `edge`, the outline colour, so anti-aliased borders do not
// leave halos), the rest become `key`.  Opaque pixels that happen to equal
// the key are nudged by one step so the key only ever marks transparency.
QImage KeyOut(const QImage& img, QColor key, QColor edge);

enum class Face { Sans, SansBold, SansCondensedBold, Serif, SerifBold, Comic, ComicBold, Cjk };
QFont Font(Face face, double pixelSize);
// Loads the font files of our Debian font packages once; false when one is missing.
bool LoadFonts(QString* error);

// Deterministic hash noise.  `period` makes it wrap so textures tile.
uint32_t Hash(int x, int y, uint32_t seed);
double Noise(double x, double y, int periodX, int periodY, uint32_t seed);
double Fbm(double x, double y, int periodX, int periodY, uint32_t seed, int octaves);

QColor Mix(QColor a, QColor b, double t);

// Text as a path centred on a point (used for outlined lettering).
QPainterPath TextPath(const QString& text, const QFont& font, QPointF centre);
// Scales `font` so `text` fits in w × h.
QFont FitFont(const QString& text, QFont font, double w, double h);

// Stylised tiles.  The face codes follow the game's order of 42 faces:
// 1-9 characters, 10-18 bamboos, 19-27 dots, 28-31 winds, 32-34 dragons,
// 35-38 flowers, 39-42 seasons; 0 draws a tile back.
void DrawTileFace(QPainter& p, const QRectF& face, int code);
// A raised tile: the face at `face`, its thickness `depth` showing on the
// left and lower sides as in the 2D board.
void DrawTile(QPainter& p, const QRectF& face, double depth, int code,
              QColor tint = Qt::transparent);
// A small square tile of the Clicks/Slider kind (kinds 0..6).
void DrawSmallTile(QPainter& p, const QRectF& r, int kind, double depth);

// Common colours of the house style.
namespace pal {
inline const QColor ink{43, 29, 46};
inline const QColor ivory{250, 243, 224};
inline const QColor ivoryShade{224, 212, 184};
inline const QColor jade{31, 138, 112};
inline const QColor jadeDark{18, 88, 72};
inline const QColor vermilion{206, 38, 52};
inline const QColor gold{242, 193, 78};
inline const QColor indigo{29, 27, 74};
inline const QColor navy{26, 54, 120};
}  // namespace pal

}  // namespace gen
