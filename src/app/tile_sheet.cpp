/*
 * Paints the "View Tileset" sheet at a fixed size. TileSheetCell maps each tile code to the
 * top-left corner of its cell, and DrawTileSheet places every code from 1 to 42 there. It paints
 * the backdrop colour, then the violet picture when it loads, then the faces scaled into 40 x 50
 * cells, then the separator line and the translated headings.
 */
#include "app/tile_sheet.h"

#include <QPainter>

namespace tavoru {

namespace {

constexpr int kCellWidth = 40, kCellHeight = 50, kStep = 45;
constexpr int kSeparatorX = 424;

struct Heading {
  const char* text;
  int x, y;
  bool rightAligned;  // x is then where the text ends
};

constexpr Heading kHeadings[] = {
    {"Craks (4 times each)", 10, 14, false},    {"Bamboos (4 times each)", 10, 92, false},
    {"Dots (4 times each)", 10, 172, false},    {"Flowers (once each)", 10, 252, false},
    {"Seasons (once each)", 408, 252, true},    {"Dragons (4 times each)", 440, 172, false},
    {"Winds (4 times each)", 440, 14, false},
};

}  // namespace

QPoint TileSheetCell(int code) {
  // Codes 1..27 fill three rows of nine. For example, code 11 gives x = 10 + 45 * 1 = 55 and y =
  // 34 + 80 * 1 = 114.
  if (code >= 1 && code <= 27) return {10 + kStep * ((code - 1) % 9), 34 + 80 * ((code - 1) / 9)};
  if (code <= 31) return {10 + kStep * (code - 28), 274};   // flowers
  if (code <= 35) return {235 + kStep * (code - 32), 274};  // seasons
  if (code <= 38) return {440 + kStep * (code - 36), 194};  // dragons
  if (code <= 40) return {440 + kStep * (code - 39), 34};   // winds, first row
  // Codes 41 and above take the winds' second row at y 114, so code 42 lands at x 485.
  return {440 + kStep * (code - 41), 114};
}

QImage DrawTileSheet(const Picture& tileset, const TileSize& size, const std::function<QString(const char*)>& translate,
                     const QFont& font) {
  QImage sheet(kTileSheetWidth, kTileSheetHeight, QImage::Format_RGB32);
  sheet.fill(QColor(96, 64, 140));
  QPainter p(&sheet);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QImage violet(":/pictures/VIOLET.jpg");
  if (!violet.isNull()) p.drawImage(sheet.rect(), violet);
  // With no tileset or an invalid size, the cells keep the bare backdrop.
  if (!tileset.empty() && size.valid())
    for (int code = 1; code <= 42; ++code)
      p.drawImage(QRect(TileSheetCell(code), QSize(kCellWidth, kCellHeight)),
                  ToQImage(SourcePicture(tileset, code, size)));
  p.setPen(Qt::black);
  p.drawLine(kSeparatorX, 0, kSeparatorX, kTileSheetHeight - 1);
  p.setFont(font);
  const QFontMetrics m(font);
  for (const Heading& h : kHeadings) {
    const QString text = translate(h.text);
    const int x = h.rightAligned ? h.x - m.horizontalAdvance(text) : h.x;
    // drawText takes a baseline, so adding the ascent makes h.y the top of the text.
    p.drawText(x, h.y + m.ascent(), text);
  }
  return sheet;
}

}  // namespace tavoru
