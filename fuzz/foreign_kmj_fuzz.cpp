// Layouts of the other desktop games, "*.layout" form: whatever the bytes,
// the reader keeps to its bounds, and what it places is a layout we can
// write and read back with every tile.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core.h"
#include "layouts/layout_file.h"
#include "layouts/layout_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tavoru;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const ForeignLayout f = ParseKmjLayout(text, text.substr(0, 80));
  if (f.tileCount < static_cast<int64_t>(f.tiles.size())) std::abort();
  const ConvertedLayout c = PlaceForeignLayout(f);
  if (c.fits()) {
    if (c.map.count() != c.tiles || c.tiles > kMaxTiles || c.tiles % 2 != 0 || CountFreeTiles(c.map) < 2) std::abort();
    const LayoutRead back = ParseLay(LayText(c.map, c.name));
    if (!back.ok() || back.map.cells != c.map.cells || back.name != c.name) std::abort();
  }
  if (CleanLayoutName(c.name) != c.name) std::abort();
  return 0;
}
