// The boards of the games played with small tiles: the Clicks field drawn
// onto the board picture, the Slider board with its next box and score
// panel, and the Hashira well with the picture of the next column.
//
// Each function composes one picture from a game's state and the small
// tileset (one row of eight 38 x 38 cells, cell 7 the mask); the window
// only shows the results.  Nothing here reads a clock or knows a widget.
#pragma once

#include "games/clicks.h"
#include "games/hashira.h"
#include "games/slider.h"
#include "graphics/picture.h"

namespace tavoru {

// Sizes of the pictures the window shows them in.
inline constexpr int kSliderBoardSize = 320;
inline constexpr int kSliderNextWidth = 64, kSliderNextHeight = 144;
inline constexpr int kScorePanelWidth = 96, kScorePanelHeight = 36;
inline constexpr int kHashiraNextWidth = 32, kHashiraNextHeight = 96;
// The large digits of the Hashira points: ten 18 x 22 glyphs side by side,
// their masks in a second row below.
inline constexpr int kDigitWidth = 18, kDigitHeight = 22;
inline constexpr Color kSilver = Rgb(192, 192, 192);

// A game's own 2D board drawn with the small tileset onto `canvas`, where
// board-picture pixel (0, 0) lies at (originX, originY).
class SmallTileCanvas final : public Canvas2D {
 public:
  SmallTileCanvas(Picture& canvas, int originX, int originY, const Picture& small, bool small3D)
      : canvas_(canvas), small_(small), originX_(originX), originY_(originY), small3D_(small3D) {}
  void smallTile(int x, int y, int kind0) override;

 private:
  Picture& canvas_;
  const Picture& small_;
  int originX_, originY_;
  bool small3D_;
};

// The Clicks field onto `canvas`, where board-picture pixel (0, 0) lies at
// (originX, originY): the painter hands its repaint region this way.
void DrawClicksField(Picture& canvas, int originX, int originY, const Clicks& clicks, const Picture& small,
                     bool small3D);

// Which Clicks cell a board pixel falls in; (0, 0) outside the cells a click
// may name (columns 1..20, rows 1..15).
using ClicksCell = Clicks::CellRef;
ClicksCell ClicksCellAt(const Clicks& clicks, int px, int py);

// The 320 x 320 board: the grid picture, the tiles, the selected one
// inverted, and, with "Highlight Slider", a frame in `pen` round the hovered
// cell.  The options are the ones the game lays its tiles out by ("Enable
// 3D borders on Small Tiles", "Show Next Tiles").
void ComposeSliderBoard(Picture& out, const Picture& grid, const Slider& slider, const Picture& small,
                        const Options& options, Color pen);
// The 64 x 144 next box over its background picture.
void ComposeSliderNext(Picture& out, const Picture& back, const Slider& slider, const Picture& small,
                       const Options& options);
// The 96 x 36 score panel: its picture with the score centred on it.
void ComposeScorePanel(Picture& out, const Picture& back, int32_t score);

// The 198 x 369 well: background (scrolling, or black), the pieces, and the
// points of the last removal in large digits.  Non-const: the scroll of the
// background wraps the game's tick counter round.
void ComposeHashiraWell(Picture& well, Hashira& hashira, const Picture& background, const Picture& small,
                        const Picture& digits, bool small3D, bool animateBackground);
// The 32 x 96 picture of the next column: silver, with the three faces
// while "Show Next Tiles" is on.
void ComposeHashiraNext(Picture& out, const Hashira& hashira, const Picture& small, bool showNext);

}  // namespace tavoru
