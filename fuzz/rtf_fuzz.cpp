// Fuzz entry point for the help pages' RTF reader, in the libFuzzer style:
// any byte string must read without a fault, and what the reader hands on
// must be well-formed UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "persist/rtf_reader.h"

namespace {

bool ValidUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const auto doc = tavoru::rtf::ReadRtf(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!ValidUtf8(tavoru::rtf::PlainText(doc, true))) std::abort();
  for (const auto& f : doc.fonts)
    if (!ValidUtf8(f.name)) std::abort();
  return 0;
}
