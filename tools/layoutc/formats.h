// The layout source the designers write, and the two file formats the game
// reads: ".lay" (three CR LF lines) and ".shp" (144 anchor lines).
//
// Source form, one item a line:
//   ; a comment
//   name: Big Hole          the display name, also the file name
//   format: shp             optional; "lay" unless said otherwise
//   layer 2                 the rows of layer 2 follow
//   ..#.#.#...              one row of half-cells: '#' anchors a tile, '.' is
//                           empty; row 1 first, column 1 first
// Inside a layer a blank line is an empty row; rows may stop short, the rest
// counts as empty.  Comment lines are not rows.
#pragma once

#include <istream>
#include <string>

#include "shape.h"

namespace layoutc {

enum class Format { Lay, Shp };

struct Source {
  Shape shape;
  Format format = Format::Lay;
};

Source ParseSource(std::istream& in);
Shape ReadLay(std::istream& in);
Shape ReadShp(std::istream& in);

std::string WriteLay(const Shape& s);
std::string WriteShp(const Shape& s);

// The shape in source form, with a comment line of counts, so that a
// person can review a built file and paste it back as a source.
std::string Ascii(const Shape& s);

}  // namespace layoutc
