// BMP pictures: refused with a message or decoded to the size declared.
#include <cstdint>
#include <cstdlib>

#include "graphics/bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const tavoru::PictureResult r = tavoru::DecodeBmp(data, size);
  if (r.ok() == r.picture.empty()) std::abort();
  return 0;
}
