// The "View Tileset" sheet: every tile face of the current tileset in its
// family, on the violet backdrop, with the families' headings.
#pragma once

#include <QFont>
#include <QImage>
#include <QString>
#include <functional>

#include "graphics/tileset.h"

namespace tavoru {

inline constexpr int kTileSheetWidth = 589, kTileSheetHeight = 349;

// Top-left corner of the 40 x 50 cell of tile code 1..42 on the sheet.
QPoint TileSheetCell(int code);

// `tileset` is the tileset file as loaded (empty: the cells stay bare);
// `translate` is the language lookup; `font` the main window's font.
QImage DrawTileSheet(const Picture& tileset, const TileSize& size, const std::function<QString(const char*)>& translate,
                     const QFont& font);

}  // namespace tavoru
