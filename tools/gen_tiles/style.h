// The look of one tileset: its colours and how heavily it draws.  Every face
// is drawn in a logical 80 x 100 box whatever the size of the file's cells.
#pragma once

#include <QColor>
#include <QString>

namespace gen_tiles {

constexpr double kFaceW = 80.0;
constexpr double kFaceH = 100.0;

struct TileStyle {
  QString name;
  int cellW = 96;
  int cellH = 120;

  QColor faceLight, faceDark;  // gradient of the tile's top, top-left to bottom-right
  QColor rimBand;              // the rounded edge around the top
  QColor rim;                  // the outermost line
  QColor highlight;            // the glint along the upper-left edge (with alpha)

  QColor ink;                  // numerals and wind characters
  QColor red, green, blue, gold, purple, pink, brown;

  QColor backLight, backDark, backTrim;

  QColor outline;              // drawn round shapes when its alpha is not 0
  double outlineWidth = 0.0;
  double glyphBold = 0.6;      // extra stroke that thickens the characters
};

QColor Mix(const QColor& a, const QColor& b, double t);
QColor Lighter(const QColor& c, double t);  // toward white by t (0..1)
QColor Darker(const QColor& c, double t);   // toward black by t
QColor WithAlpha(const QColor& c, int alpha);

// The tilesets of the program directory, the default first.
const TileStyle& IvoryStyle();
const TileStyle& EbonyStyle();
const TileStyle& SorbetStyle();
const TileStyle& ContrastStyle();
const TileStyle& VintageStyle();  // drawn for the old 40 x 50 form

}  // namespace gen_tiles
