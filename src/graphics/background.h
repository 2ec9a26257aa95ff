// The picture behind the tiles (`backImage`): a picture file tiled or
// stretched to the board area, or a solid colour with an optional fade to
// black.  These are the UI-free halves of the background commands; the window
// keeps the menu, the colour and file dialogs, and copies the result where it
// is shown.
#pragma once

#include <string>

#include "engine/options.h"
#include "graphics/picture.h"
#include "graphics/resample.h"

namespace tavoru {

inline constexpr Color kDefaultSolidColor = Rgb(0, 128, 128);

struct BackgroundOptions {
  bool stretch = true;      // "Stretch Background"
  bool highQuality = true;  // "High Quality Stretching (Slow)"
  bool cool = true;         // "Cool Game Background": the solid colour fades to black

  static BackgroundOptions From(const Options& options);
};

// Enlarging both ways smooths with "Triangle"; anything else shrinks at least
// one way and uses "Mitchell".
FilterIndex BackgroundFilter(int pictureWidth, int pictureHeight, int boardWidth, int boardHeight);

// Copies of `picture` from the top-left corner, row by row, until the
// target is covered.
void TileInto(Picture& target, const Picture& picture);

// NouveauFond on a picture already read: the background of a
// boardWidth x boardHeight board.  Not stretched: tiled when smaller than the
// board either way, else cropped.  Stretched: resampled (high quality) or a
// plain stretched copy; a resampling failure leaves what was drawn.
Picture ComposeBackground(const Picture& picture, int boardWidth, int boardHeight, const BackgroundOptions& options);
// The same into a picture that may already hold a background: one of the
// same size keeps its memory.
void ComposeBackgroundInto(Picture& back, const Picture& picture, int boardWidth, int boardHeight,
                           const BackgroundOptions& options);

struct BackgroundResult {
  Picture backImage;    // always board-sized; black when the file failed
  Picture decoded;      // the file as read, for composing other sizes
  std::string error;    // the file exists but could not be read
  bool missing = false; // no such file: the caller runs "Load from disk"
  bool ok() const { return error.empty() && !missing; }
};

// NouveauFond(path).  The file is recognised by its content (".bmp" or
// ".jpg" whatever its name says).
BackgroundResult NouveauFond(const std::string& path, int boardWidth, int boardHeight,
                             const BackgroundOptions& options);

// The solid background (None1Click): `solid` everywhere, or with "Cool Game
// Background" a fade in 256 horizontal bands from `solid` (band 0) to black
// (band 254).  FadeStep gives band k (0..255): its colour and its rows
// [top, bottom), which may lie partly or wholly below the picture.
struct FadeBand {
  int top = 0, bottom = 0;
  Color color = kBlack;
};
Color FadeColor(Color solid, int k);
FadeBand FadeStep(Color solid, int k, int boardHeight);
Picture SolidBackground(Color solid, int boardWidth, int boardHeight, bool cool);

// The item checked in the "Background" menu.
struct BackgroundChoice {
  enum class Kind { LoadFromDisk, Solid, File };
  Kind kind = Kind::Solid;
  std::string caption;  // a File item's caption: the file name without extension
};

// "Backgrounds/" + caption + ".jpg", or + ".bmp" when only that exists; empty
// when neither does.  `programDir` ends with a separator.
std::string BackgroundPath(const std::string& programDir, const std::string& caption);

// ReloadBackground: the background of the checked item for a board size,
// without dialogs.  `missing` asks the caller to run "Load from disk" (and,
// for that item, to clear `lastLoadedBackground` first).
BackgroundResult ReloadBackground(const BackgroundChoice& choice, const std::string& programDir,
                                  const std::string& lastLoadedBackground, Color solid, int boardWidth,
                                  int boardHeight, const BackgroundOptions& options);

// ShowFond: the bare background in the work and board pictures (the window
// then shows `boardImage`).
void ShowFond(const Picture& backImage, Picture& workImage, Picture& boardImage);

}  // namespace tavoru
