// Layouts of the other desktop games, "*.map" form: whatever the bytes,
// every map read keeps to its bounds, fits our grid whole or is refused,
// and carries a name that keeps our rules.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core.h"
#include "layouts/layout_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tavoru;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const ForeignFile file = ConvertForeignText("<mahjongg>" + text, "fuzz.map", "");
  for (const ConvertedLayout& c : file.layouts) {
    if (c.name.empty() || CleanLayoutName(c.name) != c.name) std::abort();
    if (c.fits() && (c.map.count() != c.tiles || c.tiles > kMaxTiles || c.tiles % 2 != 0)) std::abort();
    if (!c.fits() && c.map.count() != 0) std::abort();
  }
  return 0;
}
