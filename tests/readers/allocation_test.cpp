// Readers must judge a file by its size before they reserve memory for what
// its header declares.  The largest single allocation is watched here.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "graphics/bmp.h"

namespace {
std::atomic<size_t> largest{0};
}

void* operator new(size_t n) {
  size_t seen = largest.load();
  while (n > seen && !largest.compare_exchange_weak(seen, n)) {
  }
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace tavoru {
namespace {

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A 70-byte file whose headers declare a picture of width x height.
std::vector<uint8_t> ShortBmp(int32_t width, int32_t height, uint16_t bpp, uint32_t compression) {
  std::vector<uint8_t> b(70, 0);
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, 70);
  Put32(b, 10, 54);
  Put32(b, 14, 40);
  Put32(b, 18, static_cast<uint32_t>(width));
  Put32(b, 22, static_cast<uint32_t>(height));
  b[26] = 1;
  b[28] = static_cast<uint8_t>(bpp);
  Put32(b, 30, compression);
  Put32(b, 46, bpp <= 8 ? 1 : 0);  // one palette entry
  return b;
}

TEST(ReaderMemory, ShortBmpFilesAreRefusedBeforeThePictureIsReserved) {
  struct Case {
    int32_t w, h;
    uint16_t bpp;
    uint32_t compression;
  } cases[] = {{8000, 8000, 24, 0}, {8000, -8000, 32, 0}, {8000, 8000, 8, 1}, {8000, 8000, 4, 2}};
  for (const Case& c : cases) {
    largest = 0;
    const PictureResult r = DecodeBmp(ShortBmp(c.w, c.h, c.bpp, c.compression));
    EXPECT_FALSE(r.ok()) << c.bpp;
    // Compressed data far too short for its picture is refused from the header.
    EXPECT_TRUE(r.error.find("truncated") != std::string::npos ||
                r.error.find("of compressed data") != std::string::npos)
        << r.error;
    EXPECT_LT(largest.load(), size_t{1} << 20) << c.bpp << " bits: " << r.error;
  }
}

}  // namespace
}  // namespace tavoru
