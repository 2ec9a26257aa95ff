// Fonts are loaded from their files, never chosen by the system's font
// matching, so that every machine draws the same glyph outlines.
#pragma once

#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QString>

namespace gen_tiles {

enum class FontFace { Cjk, SerifBold, SansBold, Sans };

// Loads every font file the generator draws with; false (with a message on
// standard error) when one is missing.
bool LoadFonts();

// The outline of `text` at a pixel size of `size`, with its baseline at 0.
QPainterPath TextPath(FontFace face, const QString& text, double size);

// The outline of `text`, its ink box centred on `centre`.
QPainterPath CentredText(FontFace face, const QString& text, double size,
                         QPointF centre);

// The outline scaled uniformly to fit `box` and centred in it.
QPainterPath FittedText(FontFace face, const QString& text, QRectF box);

QFont Font(FontFace face, double pixelSize);

}  // namespace gen_tiles
