// The document a rich-text help page turns into: paragraphs of formatted
// runs plus the font and colour tables they refer to.  Plain data, so that the
// window can draw it and the tools can print it without knowing RTF.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavoru::rtf {

struct Font {
  int number = 0;      // the N of \fN
  std::string family;  // "swiss", "roman", "modern", ... or empty
  std::string name;    // as written, without the closing ';'
};

struct Colour {
  uint8_t red = 0, green = 0, blue = 0;
  bool automatic = true;  // the empty first entry: the viewer's own text colour
};

struct CharFormat {
  int font = -1;           // font number, -1 when none was chosen
  int halfPoints = 24;     // \fs
  int colour = 0;          // index into the colour table, 0 = automatic
  bool bold = false, italic = false, underline = false;
  bool operator==(const CharFormat&) const = default;
};

enum class Align { Left, Centre, Right, Justify };

struct ParaFormat {
  Align align = Align::Left;
  // In twips (1/20 of a point), as the file gives them.
  int leftIndent = 0, rightIndent = 0, firstIndent = 0, spaceBefore = 0, spaceAfter = 0;
  std::vector<int> tabStops;
  bool operator==(const ParaFormat&) const = default;
};

struct Run {
  CharFormat format;
  std::string text;  // UTF-8; '\t' for tabs, '\n' for a line break inside the paragraph
};

struct Paragraph {
  ParaFormat format;
  std::vector<Run> runs;
};

struct Document {
  std::vector<Font> fonts;
  std::vector<Colour> colours;
  std::vector<Paragraph> paragraphs;
  // False when the data is not RTF at all; error then says why.
  bool ok = false;
  std::string error;
  // The data ended before its groups were closed: what came before is kept.
  bool truncated = false;

  const Font* findFont(int number) const;
};

}  // namespace tavoru::rtf
