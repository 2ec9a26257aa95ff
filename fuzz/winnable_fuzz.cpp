// "Winnable.txt": any text gives a list of entries, and the list written
// back reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "persist/winnable_cache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tavoru;
  const auto entries = ParseWinnableCache(std::string_view(reinterpret_cast<const char*>(data), size));
  if (ParseWinnableCache(FormatWinnableCache(entries)) != entries) std::abort();
  return 0;
}
