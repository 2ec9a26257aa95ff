// Small tilesets: one row of eight 38 x 38 cells.  Cells 0..6 are the kinds
// of Clicks, Slider and Hashira (6 is Slider's joker), each a 32 x 32 face at
// x + 6 with its side faces to the left and below; cell 7 is the mask,
// black where a tile covers the cell and white where it does not.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <vector>

namespace gen_tiles {

constexpr int kSmallCell = 38;
constexpr int kSmallFace = 32;
constexpr int kSmallEdge = 6;
constexpr int kSmallKinds = 7;

enum class SmallLook { Kanji, Gems };

struct SmallSet {
  QString name;
  SmallLook look;
};

const std::vector<SmallSet>& SmallSets();  // the default first

// Whether pixel (x, y) of a 38 x 38 cell belongs to the tile.
bool SmallCovered(int x, int y);

QImage BuildSmallSet(const SmallSet& set);

}  // namespace gen_tiles
