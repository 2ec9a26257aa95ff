// JPEG pictures: refused with a message or decoded whole.
#include <cstdint>
#include <cstdlib>

#include "graphics/jpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const tavoru::PictureResult r = tavoru::DecodeJpeg(data, size);
  if (r.ok() == r.picture.empty()) std::abort();
  return 0;
}
