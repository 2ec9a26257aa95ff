// Selected, hinted and hovered tiles, the highlight menu, and the
// current-tile picture of the side panel.
#include "painter_fixture.h"

namespace tavoru::testing {
namespace {

// Tile 5 lies at (10, 5, 1). X and Y are the top-left of its 40 by 50 face, which every case
// reads.
class Marks : public PainterTest {
 protected:
  static constexpr int W = 40, H = 50;
  int X = 0, Y = 0;

  Marks() {
    Place(5, 10, 5, 1);
    X = FaceX(10, 1);
    Y = FaceY(5, 1);
  }
  // Samples the face's middle, at (X + 20, Y + 25).
  Color Centre() const { return At(X + W / 2, Y + H / 2); }
  // The 3-pixel outline whose inner corner is (X + 1, Y + 1).
  bool Framed(Color pen) const {
    // Each edge must be pen for three pixels and then stop. On the left that means columns X to X
    // + 2 are pen and X + 3 is not, mirrored on the right, and the top and bottom rows are pen.
    return At(X, Y + H / 2) == pen && At(X + 2, Y + H / 2) == pen && At(X + 3, Y + H / 2) != pen &&
           At(X + W - 1, Y + H / 2) == pen && At(X + W - 3, Y + H / 2) == pen && At(X + W - 4, Y + H / 2) != pen &&
           At(X + W / 2, Y) == pen && At(X + W / 2, Y + H - 1) == pen && At(X + W / 2, Y + H - 4) != pen;
  }
};

TEST_F(Marks, EachMarkDrawsItsOwnWay) {
  const Color face = FaceOf(5), dark = Scaled(face, 0.78), bright = Scaled(face, 1.18);
  const Color back = FaceColor(TilesetCell(kTileBack));
  const Color green = Rgb(0, 128, 0), red = Rgb(255, 0, 0), blue = Rgb(0, 0, 255);
  struct Case {
    const char* what;
    Mode mode;
    int selA, selB, hintA, hintB, hover, highlight;
    bool invert, pathFound;
    Color centre;
    Color frame;  // kBlack: no outline
  };
  // The highlight values are 3 for green, 1 for red, 4 for blue and 2 for the coloured tile. Picks
  // darken to 0.78 of the face, and hints and the coloured hover brighten it to 1.18.
  const Case cases[] = {
      {"plain", Mode::Solitaire, 0, 0, 0, 0, 0, 3, false, false, face, kBlack},
      {"first pick", Mode::Solitaire, 5, 0, 0, 0, 0, 3, false, false, dark, kBlack},
      {"second pick", Mode::Solitaire, 7, 5, 0, 0, 0, 3, false, false, dark, kBlack},
      {"hint", Mode::Solitaire, 0, 0, 5, 0, 0, 3, false, false, bright, kBlack},
      {"hint's partner", Mode::TwoPlayer, 0, 0, 9, 5, 0, 3, false, false, bright, kBlack},
      {"pick beats hint", Mode::Solitaire, 5, 0, 5, 0, 0, 3, false, false, dark, kBlack},
      {"hover, green", Mode::Solitaire, 0, 0, 0, 0, 5, 3, false, false, face, green},
      {"hover, red", Mode::Solitaire, 0, 0, 0, 0, 5, 1, false, false, face, red},
      {"hover, blue", Mode::Rivers, 0, 0, 0, 0, 5, 4, false, false, face, blue},
      {"hover, coloured", Mode::Solitaire, 0, 0, 0, 0, 5, 2, false, false, bright, kBlack},
      {"picked and hovered", Mode::Solitaire, 5, 0, 0, 0, 5, 3, false, false, dark, green},
      {"inverted pick", Mode::Solitaire, 5, 0, 0, 0, 0, 3, true, false, Inverted(face), kBlack},
      {"inverted hint", Mode::Solitaire, 0, 0, 0, 5, 0, 3, true, false, Inverted(face), kBlack},
      {"inverted coloured hover", Mode::Solitaire, 0, 0, 0, 0, 5, 2, true, false, Inverted(face), kBlack},
      {"rectangle hover is not inverted", Mode::Solitaire, 0, 0, 0, 0, 5, 3, true, false, face, green},
      {"path shown: no pick", Mode::Rivers, 5, 0, 0, 0, 0, 3, false, true, face, kBlack},
      {"path shown: no hover", Mode::Rivers, 0, 0, 5, 0, 5, 3, true, true, face, kBlack},
      {"memory, face down", Mode::Memory, 0, 0, 0, 0, 0, 3, false, false, back, kBlack},
      {"memory, hovered face down", Mode::Memory, 0, 0, 0, 0, 5, 3, false, false, back, green},
      {"memory, coloured hover on a back", Mode::Memory, 0, 0, 0, 0, 5, 2, false, false, back, kBlack},
      {"memory, face up is not darkened", Mode::Memory, 5, 0, 0, 0, 0, 3, false, false, face, kBlack},
      {"memory, face up inverted", Mode::Memory, 0, 5, 0, 0, 0, 3, true, false, Inverted(face), kBlack},
      {"editor: no marks", Mode::Editor, 5, 0, 5, 0, 5, 3, true, false, FaceColor({0, 0}), kBlack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    core.mode = c.mode;
    // The selections and the hover are stored as uint8_t, while the hints are not.
    core.selA = static_cast<uint8_t>(c.selA);
    core.selB = static_cast<uint8_t>(c.selB);
    core.hintA = c.hintA;
    core.hintB = c.hintB;
    core.hoverTile = static_cast<uint8_t>(c.hover);
    core.settings.highlightMode = c.highlight;
    core.options.set(Opt::Invert, c.invert);
    core.pathFound = c.pathFound;
    // ColorHighlight runs before every redraw so that the pen follows this case's highlight value.
    ColorHighlight(core, painter);
    painter.FullRedraw(core);
    EXPECT_EQ(Centre(), c.centre);
    // With no outline expected, the pixel just inside the left edge must equal the centre.
    if (c.frame != kBlack)
      EXPECT_TRUE(Framed(c.frame));
    else
      EXPECT_EQ(At(X + 1, Y + H / 2), c.centre);
  }
}

TEST_F(Marks, InversionCoversTheFaceButItsTopRowAndLastColumn) {
  core.selA = 5;
  core.options.set(Opt::Invert, true);
  painter.FullRedraw(core);
  const Color face = FaceOf(5);
  // The inversion covers the face apart from its top row Y and its last column X + W - 1, and it
  // leaves the left side face as it was.
  EXPECT_EQ(At(X, Y + 1), Inverted(face));
  EXPECT_EQ(At(X + W - 2, Y + H - 1), Inverted(face));
  EXPECT_EQ(At(X + 5, Y), face);
  EXPECT_EQ(At(X + W - 1, Y + 5), face);
  EXPECT_EQ(At(X - 2, Y + 5), kLeftSide);
  // filled() matches the face size of 40 by 50.
  EXPECT_EQ(painter.filled().width(), 40);
  EXPECT_EQ(painter.filled().height(), 50);
}

TEST_F(Marks, HighlightMenuMovesTheMarkAndThePen) {
  core.settings.highlightMode = kHighlightGreen;
  ColorHighlight(core, painter);
  core.hoverTile = 5;
  painter.FullRedraw(core);
  ASSERT_TRUE(Framed(Rgb(0, 128, 0)));

  // "None": the hovered tile loses its mark at once; the two options go grey.
  HighlightMenu menu = Highlight1Click(core, painter);
  EXPECT_EQ(menu.checked, kHighlightNone);
  EXPECT_FALSE(menu.optionsEnabled);
  EXPECT_EQ(core.hoverTile, 0);
  EXPECT_EQ(core.settings.highlightMode, kHighlightNone);
  EXPECT_EQ(At(X, Y + H / 2), FaceOf(5));
  EXPECT_EQ(host.paints.back(), (std::pair<int, bool>{5, false}));

  menu = Highlight2Click(core, painter, kHighlightRed);
  EXPECT_EQ(menu.checked, kHighlightRed);
  EXPECT_TRUE(menu.optionsEnabled);
  EXPECT_EQ(painter.highlightPen, Rgb(255, 0, 0));
  core.hoverTile = 5;
  painter.HLRedrawTile(core, 5);
  EXPECT_TRUE(Framed(Rgb(255, 0, 0)));

  // "Colored Tile" keeps the pen; a later rectangle choice sets it.
  menu = Highlight3Click(core, painter);
  EXPECT_EQ(menu.checked, kHighlightColoredTile);
  EXPECT_EQ(core.hoverTile, 0);
  ColorHighlight(core, painter);
  EXPECT_EQ(painter.highlightPen, Rgb(255, 0, 0));
  Highlight2Click(core, painter, kHighlightBlue);
  EXPECT_EQ(core.settings.highlightMode, kHighlightBlue);
  EXPECT_EQ(painter.highlightPen, Rgb(0, 0, 255));

  // InvertClick toggles the option on each call.
  InvertClick(core);
  EXPECT_TRUE(core.options[Opt::Invert]);
  InvertClick(core);
  EXPECT_FALSE(core.options[Opt::Invert]);
}

TEST_F(Marks, CurrentTileIsStretchedIntoTheSidePanel) {
  const Color panelColour = Rgb(10, 20, 30);
  const Picture clean(200, 500, panelColour);
  Picture panel = clean;
  const Rect box = CurrentTileBox(6);
  // With a depth of 6, the box is the face plus the depth in each direction: 40 + 6 = 46 wide and
  // 50 + 6 = 56 tall.
  EXPECT_EQ(box, Rect::XYWH(24, 390, 46, 56));
  ShowCurrentTile(panel, painter.sheets(), 5);
  // The face starts 6 right of the box's left edge, and 20 further is the middle of its width.
  EXPECT_EQ(panel.pixel(box.left + 6 + 20, box.top + 25), FaceOf(5));
  EXPECT_EQ(panel.pixel(box.left + 2, box.top + 30), kLeftSide);
  // The mask leaves the box's corner, and the column just past its right edge, in the panel
  // colour.
  EXPECT_EQ(panel.pixel(box.left, box.top), panelColour);  // the mask's corner
  EXPECT_EQ(panel.pixel(box.right, box.top + 10), panelColour);
  // Clearing copies the clean panel back over the box, so the panel matches clean again.
  ClearCurrentTile(panel, clean, 6);
  EXPECT_TRUE(panel.samePixels(clean));
}

}  // namespace
}  // namespace tavoru::testing
