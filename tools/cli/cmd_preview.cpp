// tavoru-cli preview: the chooser's miniature of a layout as a PNG file.
#include <filesystem>
#include <system_error>

#include "command.h"
#include "picture_commands.h"
#include "graphics/layout_preview.h"
#include "graphics/picture_file.h"
#include "layouts/layout_file.h"

namespace tavoru::cli {
namespace {

// Reads the layout as a .shp or a .lay file according to its ending. It draws the chooser's
// miniature over the --background picture, or over an empty Picture when none is given, and writes
// the result as a PNG to the -o path.
int RunPreview(const Args& args) {
  ArgReader r(args);
  std::string out, background;
  if (!r.option("-o", out)) Fail("preview: missing -o OUT.png");
  const bool hasBackground = r.option("--background", background);
  const auto pos = r.positional();
  if (pos.size() != 1) Fail("preview: expected one LAYOUT_FILE");
  const std::string& path = pos[0];
  const bool shp = path.size() >= 4 && path.compare(path.size() - 4, 4, ".shp") == 0;
  const LayoutRead layout = shp ? ReadShpFile(path) : ReadLayFile(path);
  if (layout.status == LayoutRead::Status::UnknownHeader)
    Fail(path + ": unknown layout header '" + layout.header + "'");
  if (!layout.ok()) Fail(layout.error);

  Picture board;
  if (hasBackground) {
    std::error_code ec;
    // The path is checked to be a regular file first, so a missing path or a directory gets its
    // own message. The error_code overload keeps a filesystem error from throwing.
    if (!std::filesystem::is_regular_file(background, ec)) Fail("--background: no such file '" + background + "'");
    PictureResult picture = LoadPicture(background);
    if (!picture.ok()) Fail(picture.error);
    board = std::move(picture.picture);
  }
  const MiniTiles tiles = MiniTiles::BuiltIn();
  // The mini tile pictures are built into the program; without them, no preview is drawn.
  if (!tiles.ok()) Fail("preview: the mini tile pictures are missing from this build");
  Picture preview;
  DrawLayoutPreview(preview, PreviewBackground(board), layout.map, tiles);
  const Status written = WritePng(preview, out);
  if (!written.ok()) Fail(written.error);
  return 0;
}

}  // namespace

TAVORU_CLI_COMMAND("preview", kPreviewUsage, RunPreview);

}  // namespace tavoru::cli
