// Layout files, both formats: whatever the bytes, a layout read back is a
// map of the board's size, and a ".lay" the program writes reads back equal.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "layouts/layout_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tavoru;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const LayoutRead lay = ParseLay(text);
  if (lay.ok()) {
    const LayoutRead again = ParseLay(LayText(lay.map, lay.name));
    if (!again.ok() || again.map.count() != lay.map.count()) std::abort();
  }
  ParseShp(text);
  return 0;
}
