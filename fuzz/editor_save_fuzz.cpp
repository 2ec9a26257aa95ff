// The layout editor's save: a layout from any file, renamed with any text
// (the input's first line) and edited tile by tile (driven by its bytes),
// is saved as "Try it" does; what is written reads back as the layout the
// editor held, under the name it showed.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "layouts/layout_editor.h"
#include "layouts/layout_file.h"
#include "support/fake_host.h"
#include "temp_dir.h"

namespace {
const std::string& DataDir() {
  static const std::string dir = [] {
    const std::string d = FuzzTempDir("tavoru_fuzz_editor");
    std::error_code ec;
    std::filesystem::create_directories(d + "Layouts", ec);
    return d;
  }();
  return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tavoru;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const size_t eol = text.find('\n');
  const std::string name = text.substr(0, eol);
  const LayoutRead lay = ParseLay(eol == std::string::npos ? std::string() : text.substr(eol + 1));
  testing::FakeHost host;
  Core core(host);
  core.programDir = TAVORU_PROGRAM_DIR "/";
  core.dataDir = DataDir();
  core.mode = Mode::Welcome;
  core.startingUp = false;
  core.options.set(Opt::AnimateTiles, false);
  core.board.layoutMap = lay.ok() ? lay.map : LayoutMap{};
  core.layoutName = lay.name;
  core.layoutFile = "Temporary";
  LayoutEditor editor(core);
  if (!(lay.ok() ? editor.Editlayout1Click() : editor.CreateLayout1Click())) return 0;
  editor.SetName(name);
  // Edits: each byte of the name picks a place and adds or takes a tile.
  for (size_t i = 0; i + 1 < name.size() && i < 64; i += 2) {
    const auto b = static_cast<uint8_t>(name[i]), c = static_cast<uint8_t>(name[i + 1]);
    const Pos at{1 + b % kColumns, 1 + c % kRows, 1 + (b / kColumns) % kLayers};
    if (c & 0x80)
      editor.RemoveTile(1 + b % kMaxTiles);
    else
      editor.AddTile(at);
  }
  const std::string shown = editor.name();
  if (!editor.SaveandexitClick(EditorSave::TryIt)) return 0;
  const LayoutRead back = ReadLayFile(core.LayoutsDir() + "Temporary.lay");
  if (!back.ok() || back.map.cells != core.board.layoutMap.cells || back.name != shown) std::abort();
  return 0;
}
