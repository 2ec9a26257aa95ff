// The commands of the picture module (render, stretch, preview): their
// names and usage texts live here, in the tool itself, so that --help and
// the dispatch know them without loading the module and QtGui.
#pragma once

namespace tavoru::cli {

// The usage texts are compiled into the tool, so main can print --help and tell a picture command
// from an unknown one without loading the module. The module registers render and stretch with
// these same strings. The defaults described here (704x468, Ivory, Garden, highlight 3) are the
// ones RunRender applies.
inline constexpr const char* kRenderUsage =
    "  render LAYOUT_FILE --seed N -o OUT.png [--size WxH] [--winnable]\n"
    "         [--tileset FILE] [--background FILE | --solid RRGGBB]\n"
    "         [--select A[,B]] [--hint A,B] [--hover N] [--highlight 0..4] [--invert]\n"
    "         [--mode solitaire|memory|editor] [--vertical] [--no-shadows] [--no-stretch]\n"
    "      Deals the layout as 'deal' does and writes the board as the 2D view shows\n"
    "      it to a PNG file.  --size is the board area (default 704x468).  The tileset\n"
    "      defaults to Tilesets/Ivory.bmp (or .jpg) of the program's content and is required;\n"
    "      the background defaults to Backgrounds/Garden.jpg there, else a solid teal.\n"
    "      --solid paints a solid colour fading to black.  --select marks one or two\n"
    "      selected tiles, --hint a hinted pair, --hover the tile under the pointer\n"
    "      with --highlight 0 none, 1 red, 2 coloured tile, 3 green (default), 4 blue.\n"
    "      --invert shows marks inverted; --mode memory shows the backs of all tiles\n"
    "      but the selected ones, --mode editor the layout editor's plain tiles.\n"
    "      --no-shadows drops the shadows; --no-stretch draws the tileset and the\n"
    "      background at their own size.";

// Describes the filter choice that cmd_stretch takes from BackgroundFilter. The text does not read
// that function, so if the rule changes, the text has to be updated by hand to match.
inline constexpr const char* kStretchUsage =
    "  stretch IN OUT --size WxH [--filter NAME] [--repeat N]\n"
    "      Resample a BMP or JPEG picture to WxH pixels and write it as a 24-bit BMP,\n"
    "      or as PNG when OUT ends in \".png\".  Filters: Box, Triangle, Hermite, Bell,\n"
    "      B-Spline, Lanczos3, Mitchell; without --filter, Triangle when enlarging both\n"
    "      ways and Mitchell otherwise, as for backgrounds.  --repeat resamples N times\n"
    "      (for timing).";

// Listed for --help. Running it also needs a command named preview among those the loaded module
// returns, or main reports it as unknown.
inline constexpr const char* kPreviewUsage =
    "  preview LAYOUT_FILE -o OUT.png [--background FILE]\n"
    "      Writes the layout chooser's 206x138 miniature of a \".lay\" or \".shp\" layout:\n"
    "      one mini tile per tile over plain purple, or over the BMP or JPEG picture\n"
    "      FILE shrunk to that size, as with \"Preview with current background\".";

// Holds only a name and a usage with no run function, so the table can stay constexpr and needs no
// symbol from the module.
struct PictureCommandText {
  const char* name;
  const char* usage;
};
// In the order --help lists them.
inline constexpr PictureCommandText kPictureCommands[] = {
    {"render", kRenderUsage}, {"stretch", kStretchUsage}, {"preview", kPreviewUsage}};

}  // namespace tavoru::cli
