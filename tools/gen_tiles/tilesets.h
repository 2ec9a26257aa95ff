// Tileset files: the 9 x 5 cell sheet and the old 370 x 568 form.
#pragma once

#include <QImage>
#include <QPoint>

#include "style.h"

namespace gen_tiles {

// Column and row of a picture (1..43) in the sheet.
QPoint CellOf(int picture);

QImage BuildSheet(const TileStyle& s);

// The old form: 40 x 50 pictures between one-pixel lines, the blank body at
// (6, 256) and every picture's mask 312 pixels below the picture.
QImage BuildOldForm(const TileStyle& s);

}  // namespace gen_tiles
