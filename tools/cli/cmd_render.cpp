/*
 * Runs the render sub-command: it parses the options, loads a layout into a Core driven by a
 * CliHost, deals it from a seed, then draws the board with a BoardPainter and writes it to a PNG
 * file. RunRender sets the display options on core.options before it loads the tileset and
 * background, because TilesetOptions and BackgroundOptions are built from those options. It
 * applies the tileset sheets to core.geo before the deal. Tile numbers for selection, hint and
 * hover are checked against the dealt board, so they are parsed only after the deal. Every bad
 * input ends through Fail, and Qt's own notes are filtered so they do not mix with that one line.
 */
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "cli_host.h"
#include "command.h"
#include "picture_commands.h"
#include "games/memory.h"
#include "graphics/background.h"
#include "graphics/board_painter.h"
#include "graphics/picture_file.h"
#include "graphics/tileset.h"
#include "persist/startup.h"

namespace tavoru::cli {

namespace {

namespace fs = std::filesystem;

// Uses the error_code overload, so a missing or unreadable path gives false instead of throwing
// std::filesystem_error.
bool IsFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// Where the default tileset and background are: the content the window
// would read, beside tavoru-cli or installed.
fs::path ProgramDir() { return FindProgramDirs(ExecutableDir()).program; }

// Splits at every sep and keeps empty pieces: "4,,5" gives "4", "", "5", and an empty text gives
// one empty string. Callers can then reject a wrong count, and ParseInt refuses the empty parts.
std::vector<std::string> SplitList(const std::string& text, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(sep, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

// Needs exactly one lower-case 'x': "704x468" gives {704, 468}, while "704X468" or "7x4x6" gives
// the wrong count and fails. Each side must be 16 to 8192, and Picture::SizeAllowed then limits
// the pair taken together.
std::pair<int, int> ParseSize(const std::string& text) {
  const std::vector<std::string> wh = SplitList(text, 'x');
  if (wh.size() != 2) Fail("--size: expected WxH, got '" + text + "'");
  const int w = static_cast<int>(ParseInt(wh[0], "--size width", 16, 8192));
  const int h = static_cast<int>(ParseInt(wh[1], "--size height", 16, 8192));
  if (!Picture::SizeAllowed(w, h)) Fail("--size: " + text + " is too large");
  return {w, h};
}

// Drops an optional leading '#', then requires six hex digits. "#FF8000" parses to 0xFF8000, which
// shifting and masking split into red 255, green 128 and blue 0.
Color ParseColor(std::string text) {
  if (!text.empty() && text[0] == '#') text.erase(0, 1);
  if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    Fail("--solid: expected a colour RRGGBB, got '" + text + "'");
  const unsigned long v = std::stoul(text, nullptr, 16);
  return Rgb(static_cast<int>(v >> 16) & 0xFF, static_cast<int>(v >> 8) & 0xFF, static_cast<int>(v) & 0xFF);
}

// Tile numbers given on the command line must name tiles of this deal.
std::vector<int> ParseTiles(const Core& core, const std::string& option, const std::string& text, size_t minCount,
                            size_t maxCount) {
  // Checks the count before any number. The message says "1 or 2" whenever min and max differ,
  // which matches the (1,2), (2,2) and (1,1) ranges used in this file.
  const std::vector<std::string> parts = SplitList(text, ',');
  if (parts.size() < minCount || parts.size() > maxCount)
    Fail(option + ": expected " + (minCount == maxCount ? std::to_string(minCount) : "1 or 2") +
         " tile numbers, got '" + text + "'");
  std::vector<int> tiles;
  for (const std::string& p : parts) {
    const int n = static_cast<int>(ParseInt(p, option, 1, kMaxTiles));
    // A number within 1..kMaxTiles can still be missing from this layout, so its position on the
    // dealt board must be on the board.
    if (!core.board.pos(n).onBoard()) Fail(option + ": tile " + p + " is not on the board");
    tiles.push_back(n);
  }
  return tiles;
}

// Fail is [[noreturn]], so control never falls off the end after it.
Mode ParseMode(const std::string& text) {
  if (text == "solitaire") return Mode::Solitaire;
  if (text == "memory") return Mode::Memory;
  if (text == "editor") return Mode::Editor;
  Fail("--mode: expected solitaire, memory or editor, got '" + text + "'");
}

TilesetSheets LoadSheets(const std::string& option, const fs::path& programDir, int w, int h,
                         const TilesetOptions& options) {
  // An empty option means none was given. The program's content is then searched, with the BMP
  // tried before the JPEG.
  std::string path = option;
  if (path.empty()) {
    for (const char* name : {"Tilesets/Ivory.bmp", "Tilesets/Ivory.jpg"})
      if (IsFile(programDir / name)) {
        path = (programDir / name).string();
        break;
      }
    if (path.empty())
      Fail("no tileset: " + (programDir / "Tilesets/Ivory.bmp").string() + " does not exist (give --tileset FILE)");
  }
  if (!IsFile(path)) Fail("--tileset: no such file '" + path + "'");
  const PictureResult file = LoadPicture(path);
  if (!file.ok()) Fail(file.error);
  TilesetSheets sheets;
  if (!ChangeTexture(file.picture, w, h, options, sheets))
    Fail(path + ": the tileset is too small for 9 x 5 tiles, or its tiles too large");
  return sheets;
}

Picture LoadBackground(const std::string& file, const std::string& solid, const fs::path& programDir, int w, int h,
                       const BackgroundOptions& options) {
  // --solid wins outright. A missing Garden.jpg falls back to kDefaultSolidColor instead of
  // failing, unlike a missing default tileset.
  if (!solid.empty()) return SolidBackground(ParseColor(solid), w, h, options.cool);
  std::string path = file;
  if (path.empty()) {
    const fs::path garden = programDir / "Backgrounds/Garden.jpg";
    if (!IsFile(garden)) return SolidBackground(kDefaultSolidColor, w, h, options.cool);
    path = garden.string();
  }
  if (!IsFile(path)) Fail("--background: no such file '" + path + "'");
  // NouveauFond reports failure through a non-empty error string rather than a status. On success
  // the picture is moved out of the result.
  BackgroundResult r = NouveauFond(path, w, h, options);
  if (!r.error.empty()) Fail(r.error);
  return std::move(r.backImage);
}

// Qt's own notes (about run-time directories, fonts and the like) are not
// this tool's output: bad input must come out as the one line Fail prints.
void QuietQt(QtMsgType type, const QMessageLogContext&, const QString& message) {
  // Debug, info and warning notes are dropped. Critical and fatal ones still reach standard error
  // in the local encoding.
  if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

int RunRender(const Args& args) {
  ArgReader r(args);
  // The defaults are a 704x468 board and solitaire mode. The other strings stay empty when their
  // options are absent, and the loaders read empty as "use the default".
  std::string seedText, out, sizeText = "704x468", tileset, background, solid, select, hint, modeText = "solitaire";
  if (!r.option("--seed", seedText)) Fail("missing --seed N");
  // ParseInt's range keeps the seed within a non-negative int32_t, so the cast cannot overflow.
  const int32_t seed = static_cast<int32_t>(ParseInt(seedText, "--seed", 0, 2147483647));
  if (!r.option("-o", out)) Fail("missing -o OUT.png");
  r.option("--size", sizeText);
  r.option("--tileset", tileset);
  const bool hasBackground = r.option("--background", background);
  const bool hasSolid = r.option("--solid", solid);
  if (hasBackground && hasSolid) Fail("give either --background or --solid, not both");
  const bool hasSelect = r.option("--select", select);
  const bool hasHint = r.option("--hint", hint);
  // 0 means no hover. Any other value is a tile number from 1 to kMaxTiles, checked against the
  // board only after the deal.
  const long long hover = r.intOption("--hover", 0, 1, kMaxTiles);
  const int highlight = static_cast<int>(r.intOption("--highlight", kHighlightGreen, 0, 4));
  r.option("--mode", modeText);
  const Mode mode = ParseMode(modeText);
  const bool winnable = r.flag("--winnable"), vertical = r.flag("--vertical"), invert = r.flag("--invert");
  const bool noShadows = r.flag("--no-shadows"), noStretch = r.flag("--no-stretch");
  // Called after every option and flag has been read, so any word still starting with '-' is
  // reported as an unknown option.
  const auto pos = r.positional();
  if (pos.size() != 1) Fail("expected one LAYOUT_FILE");
  const auto [w, h] = ParseSize(sizeText);

  CliHost host;
  Core core(host);
  // "--mode memory" draws as the Memory game does: its traits say how.
  MemoryGame memory(core);
  // These are set before the tileset and background load, because TilesetOptions::From and
  // BackgroundOptions::From read them.
  core.options.set(Opt::Vertical, vertical);
  core.options.set(Opt::Shadows, !noShadows);
  core.options.set(Opt::Invert, invert);
  core.options.set(Opt::StretchTileset, !noStretch);
  core.options.set(Opt::StretchBackground, !noStretch);
  LoadLayoutOrFail(core, pos[0]);

  // Labels on the faces need fonts.
  qInstallMessageHandler(QuietQt);
  // Called after the message handler is installed, so any Qt notes it raises are already filtered.
  EnsureTextRendering();
  const fs::path programDir = ProgramDir();
  BoardPainter painter;
  if (!painter.setSize(w, h)) Fail("--size: " + sizeText + " cannot be drawn");
  painter.sheets() = LoadSheets(tileset, programDir, w, h,
                                TilesetOptions::From(core.options, kDefaultBorderColor, kDefaultBorderEdgeColor));
  painter.backImage() =
      LoadBackground(background, solid, programDir, w, h, BackgroundOptions::From(core.options));

  // The board size and the tileset geometry go into core before the deal, and SetMargeHaute
  // afterwards uses the same w and h.
  core.boardWidth = w;
  core.boardHeight = h;
  painter.sheets().applyTo(core.geo);
  DealOrFail(core, seed, winnable);
  core.mode = mode;
  core.geo.SetMargeHaute(w, h);

  if (hasSelect) {
    const std::vector<int> s = ParseTiles(core, "--select", select, 1, 2);
    core.selA = static_cast<uint8_t>(s[0]);
    // selB stays 0 when only one tile is given; tile numbers start at 1.
    core.selB = static_cast<uint8_t>(s.size() > 1 ? s[1] : 0);
  }
  if (hasHint) {
    const std::vector<int> s = ParseTiles(core, "--hint", hint, 2, 2);
    core.hintA = s[0];
    core.hintB = s[1];
  }
  core.settings.highlightMode = highlight;
  ColorHighlight(core, painter);
  if (hover != 0) {
    // The parsed value is thrown away. The call only makes a hover tile that is not on the dealt
    // board fail, even when highlighting is off.
    ParseTiles(core, "--hover", std::to_string(hover), 1, 1);
    // With highlighting off the pointer never marks a tile.
    if (highlight != kHighlightNone) core.hoverTile = static_cast<uint8_t>(hover);
  }

  // Draws the whole board once into boardImage, which WritePng then saves to the -o path.
  painter.FullRedraw(core);
  const Status written = WritePng(painter.boardImage(), out);
  if (!written.ok()) Fail(written.error);
  return 0;
}

}  // namespace

// Registers during static initialisation into the registry of the module this file is built into.
TAVORU_CLI_COMMAND("render", kRenderUsage, RunRender);

}  // namespace tavoru::cli
