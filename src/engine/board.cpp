/*
 * Maps tile numbers to faces and their labels, counts a layout's places, fills a board from a
 * layout, and finds which tile lies under a pixel.
 */
#include "engine/board.h"

namespace tavoru {

// Tiles 1–108 share faces in fours (faces 1–27), 109–116 get a face each (28–35), 117–128 share in
// fours (36–38), and from 129 up in fours from face 39; for example, n=110 gives 29 and n=129
// gives 39.
int faceOfTile(int n) {
  if (n < 1 || n > kMaxTiles) return 0;
  if (n <= 108) return (n - 1) / 4 + 1;
  if (n <= 116) return n - 109 + 28;  // four Flowers, four Seasons: one face each
  if (n <= 128) return (n - 117) / 4 + 36;
  return (n - 129) / 4 + 39;
}

std::string faceLabel(int face) {
  static const char* const kHonours[] = {"BAM", "PLUM", "MUM", "ORC", "WIN", "SPR", "SUM", "AUT",
                                         "D1",  "D2",   "D3",  "N",   "S",   "E",   "W"};
  // Faces 1–27 cycle through the digits '1' to '9', so face 10 shows '1'.
  if (face >= 1 && face <= 27) return std::string(1, static_cast<char>('1' + (face - 1) % 9));
  if (face >= 28 && face <= 42) return kHonours[face - 28];
  return {};
}

int LayoutMap::count() const {
  int c = 0;
  for (uint8_t v : cells) c += v ? 1 : 0;
  return c;
}

int Board::prepareFromMap(const LayoutMap& map) {
  int places = 0;
  for (int z = 1; z <= kLayers; ++z)
    for (int y = 1; y <= kRows; ++y)
      for (int x = 1; x <= kColumns; ++x) {
        const bool place = map.at(x, y, z) != 0;
        // Each place in the map becomes kPlaceholder and every other cell is cleared; the count of
        // places is returned.
        setCell(x, y, z, place ? kPlaceholder : 0);
        places += place ? 1 : 0;
      }
  return places;
}

int Board::WhatTileThere(int px, int py, const Geometry& g) const {
  int found = 0;
  const int w = g.tileWidth, h = g.tileHeight, d = g.edgeSize;
  // The last hit wins, so a higher layer beats a lower one, and within a layer the tile with the
  // smaller x is checked later and wins; each box is widened by edgeSize.
  for (int z = 1; z <= kLayers; ++z)
    for (int x = kColumns; x >= 1; --x)
      for (int y = 1; y <= kRows; ++y) {
        const uint8_t v = cell(x, y, z);
        if (v == 0 || v > kMaxTiles) continue;
        const int X = g.CoordX(x - 1, z - 1) - g.boardLeft - 6;
        const int Y = g.CoordY(y - 1, z - 1) - g.boardTop;
        if (X <= px && px < X + w + d && Y <= py && py < Y + h + d) found = v;
      }
  return found;
}

}  // namespace tavoru
