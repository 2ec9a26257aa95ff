// The tile sheet: a tileset file (42 faces and the tile back in a 9 x 5 grid)
// turned into the pictures the 2D painter draws from.  Every face is scaled
// to the tile size, optionally labelled, and given raised side faces; one
// cell holds the transparency mask; a darker and a brighter copy of the whole
// sheet mark selected and hinted tiles.  Small tilesets (Clicks, Slider) are
// drawn from here too.
//
// This is the UI-free half of the tileset commands: the window owns the menus,
// dialogs and progress bar and calls these functions with what they chose.
#pragma once

#include <functional>
#include <string>

#include "engine/geometry.h"
#include "engine/options.h"
#include "graphics/picture.h"

namespace tavoru {

inline constexpr int kSheetColumns = 9;
inline constexpr int kSheetRows = 5;
inline constexpr int kTileBack = 43;            // the picture number of the back
inline constexpr Color kKeyColor = 0x123456;     // marks the side faces while they are drawn
inline constexpr Color kDefaultBorderColor = Rgb(206, 148, 140);
inline constexpr Color kDefaultBorderEdgeColor = kBlack;

// The old tileset form: exactly this size, 40 x 50 faces with masks.
inline constexpr int kOldFormWidth = 370;
inline constexpr int kOldFormHeight = 568;

struct TilesetOptions {
  bool stretchTileset = true;  // "Stretch Tileset"
  bool keepRatio = true;       // "Maintain Tileset's aspect ratio"
  bool highQuality = true;     // "High Quality Stretching (Slow)"
  bool doubleHeight = false;   // "Double Height"
  bool topEdges = false;       // "Enable Top Edges"
  bool gradientTiles = true;   // "Cool Tile Borders"
  bool showRomanized = true;   // "Show Romanized Tilesets"
  Color borderColor = kDefaultBorderColor;
  Color borderEdgeColor = kDefaultBorderEdgeColor;

  static TilesetOptions From(const Options& options, Color borderColor, Color borderEdgeColor);
};

struct CellPos {
  int column = 0, row = 0;
  friend bool operator==(const CellPos&, const CellPos&) = default;
};

// The cell of picture p: faces 1..42 and the back 43.  (8, 4) for anything
// else, which is the mask cell.
CellPos TilesetCell(int picture);
inline constexpr CellPos kMaskCell{8, 4};

// Tile size for a tileset file on a board area (the start of ChangeTexture).
struct TileSize {
  int sourceTileWidth = 0, sourceTileHeight = 0;
  bool oldForm = false;
  int tileWidth = 0, tileHeight = 0, edgeSize = 0;  // W, H, D
  bool valid() const { return sourceTileWidth > 0 && sourceTileHeight > 0; }
};
TileSize ComputeTileSize(int fileWidth, int fileHeight, int boardWidth, int boardHeight, const TilesetOptions& options);

// Picture p's source cell, sourceTileWidth x sourceTileHeight (the old form
// composed from the blank body, the face's mask and the face).
Picture SourcePicture(const Picture& file, int picture, const TileSize& size);

// A selected tile is drawn darker, a hinted one brighter: each channel
// scaled by these.
inline constexpr double kSelectedShade = 0.78;
inline constexpr double kHintedShade = 1.18;

struct TilesetSheets {
  Picture image;   // tilesetImage
  int tileWidth = 0, tileHeight = 0, edgeSize = 0;
  int sourceTileWidth = 0, sourceTileHeight = 0;

  int cellWidth() const { return tileWidth + edgeSize; }
  int cellHeight() const { return tileHeight + edgeSize; }
  Rect cell(CellPos c) const { return Rect::XYWH(c.column * cellWidth(), c.row * cellHeight(), cellWidth(), cellHeight()); }
  Rect cellOfPicture(int picture) const { return cell(TilesetCell(picture)); }
  // Copies W, H and D; the board offset is the caller's (SetMargeHaute).
  void applyTo(Geometry& g) const;
  // The cell at `cell` with each channel scaled by `shade`, in a picture of
  // its own: the few tiles drawn darker or brighter are shaded when drawn
  // rather than kept in two more copies of the whole sheet.
  void shadedCell(const Rect& cell, double shade, Picture& out) const;
};

// ChangeTexture: rebuilds the sheets from the tileset file for a board area
// of boardWidth x boardHeight.  Returns false, leaving `sheets` as they were,
// when the file is too small to hold 9 x 5 cells or the sheet would be too
// large.  `progress` is called after each of the 43 pictures with 1..43.
// Labels need text rendering (see EnsureTextRendering); without it the faces
// are built unlabelled.
bool ChangeTexture(const Picture& file, int boardWidth, int boardHeight, const TilesetOptions& options,
                   TilesetSheets& sheets, const std::function<void(int)>& progress = {});

// ChangeBordersClick without a sender: redraws the side faces into every
// cell and the mask cell.
void ChangeBorders(TilesetSheets& sheets, const TilesetOptions& options);

// The file of a "Tileset" menu item: "Tilesets/" + caption + ".bmp", or
// + ".jpg" when only that exists; empty when neither does (the caller then
// runs "Load from disk").  `programDir` ends with a separator.
std::string TilesetPath(const std::string& programDir, const std::string& caption);
// The file of a "Small Tileset" item: "Small/" + caption + ".bmp"; empty
// when it does not exist (and nothing is loaded).
std::string SmallTilesetPath(const std::string& programDir, const std::string& caption);

// Small tilesets: one row of eight 38 x 38 cells, cell 7 the mask.
inline constexpr int kSmallCell = 38;
inline constexpr int kSmallFace = 32;
inline constexpr int kSmallKinds = 7;

// ClickoDraw: small tile `kind` (0..6) with its cell's top-left at (x, y).
// With 3D borders the cell is drawn through the mask; without, only the face,
// at (x + 3, y + 3), or at (x, y + 6) on the Slider board.
void ClickoDraw(Picture& canvas, const Picture& smallTileset, int x, int kind, int y, bool small3D, bool slider = false);

// The 32 x 32 face of small tile `kind` (the 3D textures use them).
Picture SmallFace(const Picture& smallTileset, int kind);

}  // namespace tavoru
