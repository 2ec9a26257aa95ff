// tavoru-cli edit: the layout editor driven by a script, as the window's
// clicks and menu commands drive it.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "layouts/layout_editor.h"
#include "layouts/layout_file.h"
#include "play.h"

namespace tavoru::cli {

namespace {

// The file dialog of "Save as..." answers with the script's file.
class EditHost : public CliHost {
 public:
  // Set by a 'save FILE' line just before SaveandexitClick and reset right after it. askSaveFile
  // hands the value out once and clears it, so a second dialog in the same step gets nullopt.
  std::optional<std::string> saveAs;
  std::optional<std::string> askSaveFile(const FileDialogRequest&) override {
    auto answer = saveAs;
    saveAs.reset();
    return answer;
  }
};




// Reads the three words after the verb as x, y and z, each from -1000 to 1000. Any other word
// count throws invalid_argument, which RunEdit reports as a bad line.
Pos Anchor(const std::vector<std::string>& w) {
  if (w.size() != 4) throw std::invalid_argument("expected X Y Z");
  return {WordToInt(w, 1, -1000, 1000), WordToInt(w, 2, -1000, 1000), WordToInt(w, 3, -1000, 1000)};
}

// Builds a local Board from the layout map so that FreeOnBoard can test each placed cell; core
// itself is only read.
void Dump(std::ostream& out, const Core& core, const std::string& status) {
  const LayoutMap& map = core.board.layoutMap;
  const int tiles = map.count();
  Board board;
  board.prepareFromMap(map);
  int free = 0;
  for (int z = 1; z <= kLayers; ++z)
    for (int y = 1; y <= kRows; ++y)
      for (int x = 1; x <= kColumns; ++x)
        if (map.at(x, y, z) && FreeOnBoard(board, x, y, z)) ++free;
  // needed is how many tiles bring the count up to a multiple of four: 10 tiles give (4 - 2) % 4 =
  // 2, and 12 give (4 - 0) % 4 = 0.
  out << "tiles " << tiles << "\nfree " << free << "\nneeded " << (4 - tiles % 4) % 4 << "\n";
  // Tiles are listed by layer, then row, then column, each ascending, in the order the usage text
  // promises.
  for (int z = 1; z <= kLayers; ++z)
    for (int y = 1; y <= kRows; ++y)
      for (int x = 1; x <= kColumns; ++x)
        if (map.at(x, y, z)) out << x << " " << y << " " << z << "\n";
  out << "status " << status << "\n";
}

int RunEdit(const Args& args) {
  ArgReader r(args);
  std::string scriptPath, dir;
  if (!r.option("--script", scriptPath)) Fail("missing --script FILE");
  r.option("--dir", dir);
  const auto rest = r.positional();
  if (rest.size() > 1) Fail("unexpected argument '" + rest.back() + "'");

  EditHost host;
  Core core(host);
  core.mode = Mode::Welcome;
  UseDirectories(core, dir);
  core.options.set(Opt::AnimateTiles, false);
  LayoutEditor editor(core);

  if (!rest.empty()) {
    const std::string& path = rest[0];
    // A path ending in '.shp' is read as a .shp file; any other path, with or without '.lay', is
    // read as a .lay file.
    const bool shp = path.size() >= 4 && path.compare(path.size() - 4, 4, ".shp") == 0;
    const LayoutRead read = shp ? ReadShpFile(path) : ReadLayFile(path);
    if (read.status == LayoutRead::Status::UnknownHeader) {
      // The header is quoted in the message only when it is at most 40 bytes long and every byte
      // is printable ASCII (0x20 to 0x7E). Otherwise the message only says that the header is
      // unknown.
      bool printable = read.header.size() <= 40;
      for (unsigned char c : read.header) printable = printable && c >= 0x20 && c < 0x7F;
      Fail(path + ": unknown layout header" + (printable ? " '" + read.header + "'" : std::string()));
    }
    if (!read.ok()) Fail(read.error);
    core.board.layoutMap = read.map;
    // A .shp layout takes its path as its name, while a .lay file supplies its own name.
    core.layoutName = shp ? path : read.name;
    core.layoutFile = path;
    // When Editlayout1Click refuses, the text of the last message box, if there is one, says why.
    if (!editor.Editlayout1Click()) Fail(path + ": " + (host.messages.empty() ? "cannot be edited" : host.messages.back()));
  } else if (!editor.CreateLayout1Click()) {
    Fail("the editor did not open");
  }

  std::ifstream script(scriptPath);
  if (!script) Fail(scriptPath + ": cannot open the script");
  std::ostringstream out;
  // status starts as the core's last status. After each line it is replaced by the newest message
  // box text or, if there is none, by a changed status text. Each dump prints the value it has at
  // that moment.
  std::string status = core.lastStatus();
  std::string line;
  for (int number = 1; std::getline(script, line); ++number) {
    // A trailing carriage return is dropped, so a script with CRLF line ends reads the same as one
    // with LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto w = Words(line);
    // Blank lines, and lines whose first word starts with '#', are skipped.
    if (w.empty() || w[0][0] == '#') continue;
    const std::string& verb = w[0];
    const size_t messagesBefore = host.messages.size();
    const std::string statusBefore = core.lastStatus();
    try {
      if (verb == "place") {
        editor.AddTile(Anchor(w));
      } else if (verb == "take") {
        const Pos p = Anchor(w);
        // take ignores an anchor outside the playing area without any message, while place hands
        // every anchor to AddTile.
        if (Board::InPlay(p.x, p.y, p.z)) editor.RemoveTile(core.board.cell(p.x, p.y, p.z));
      } else if (verb == "move" && w.size() == 2) {
        if (w[1] == "left") editor.Movetoleft1Click();
        else if (w[1] == "right") editor.Movetoright1Click();
        else if (w[1] == "up") editor.Movetotop1Click();
        else if (w[1] == "down") editor.Movetobottom1Click();
        else throw std::invalid_argument("unknown direction");
      } else if (verb == "name") {
        editor.SetName(RestOfLine(line, verb));
      } else if (verb == "save" && w.size() >= 2) {
        // The file is handed to the host just before the click, so the "Save as..." dialog answers
        // with it. It is reset afterwards, so a later dialog gets nullopt.
        host.saveAs = RestOfLine(line, verb);
        editor.SaveandexitClick(EditorSave::SaveAs);
        host.saveAs.reset();
      } else if (verb == "try" && w.size() == 1) {
        editor.SaveandexitClick(EditorSave::TryIt);
      } else if (verb == "dump" && w.size() == 1) {
        Dump(out, core, status);
      } else {
        throw std::invalid_argument("unknown line");
      }
    } catch (const std::invalid_argument&) {
      // The output gathered so far is printed before Fail, so the dumps made before the bad line
      // are still shown.
      std::cout << out.str();
      Fail(scriptPath + ":" + std::to_string(number) + ": bad line '" + line + "'");
    }
    // A new message box takes precedence over a changed status text when a line causes both.
    if (host.messages.size() > messagesBefore)
      status = host.messages.back();
    else if (core.lastStatus() != statusBefore)
      status = core.lastStatus();
  }
  // A final dump always runs at the end of the script, whether or not the script asked for one.
  Dump(out, core, status);
  std::cout << out.str();
  return 0;
}

}  // namespace

TAVORU_CLI_COMMAND("edit",
                   "  edit [LAYOUT] --script FILE [--dir DIR]\n"
                   "      Runs the layout editor from a script: on LAYOUT (\".lay\" or \".shp\") as \"Edit Layout\"\n"
                   "      does, else on an empty layout as \"Create Layout\" does.  Script lines:\n"
                   "      place X Y Z (a left click on the place anchored there), take X Y Z (a right click\n"
                   "      on the tile anchored there), move left|right|up|down, name TEXT, save FILE\n"
                   "      (\"Save as...\" to FILE), try (\"Try it\", which writes Layouts/Temporary.lay),\n"
                   "      dump ('#' starts a comment).  Every dump, and the end of the script, prints\n"
                   "      \"tiles N\", \"free F\", \"needed K\", one \"X Y Z\" line per tile (layer, row, column\n"
                   "      ascending) and \"status TEXT\", the last message or status text.  --dir is the\n"
                   "      program directory, which also takes Layouts/Temporary.lay (default: the one the\n"
                   "      window uses: an installed copy writes into the player's data folder).",
                   RunEdit);

}  // namespace tavoru::cli
