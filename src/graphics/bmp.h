// Windows bitmap files.  The reader takes what tileset and background
// authors produce in practice: 1, 4 and 8 bits per pixel with a palette (also
// RLE4 and RLE8 compressed), 16 and 32 bits with the default layout or
// BI_BITFIELDS masks, 24 bits; bottom-up and top-down rows; the core (OS/2
// 1.x) header and the Windows headers up to version 5.  Anything else is
// refused with a message that says what was found.  Every read is bounded by
// the file's size, so truncated and hostile files fail cleanly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/picture.h"

namespace tavoru {

PictureResult DecodeBmp(const uint8_t* data, size_t size);
inline PictureResult DecodeBmp(const std::vector<uint8_t>& bytes) { return DecodeBmp(bytes.data(), bytes.size()); }
PictureResult ReadBmpFile(const std::string& path);

// A 24-bit, uncompressed, bottom-up bitmap; identical input gives identical
// bytes.
std::vector<uint8_t> EncodeBmp(const Picture& pic);
Status WriteBmpFile(const Picture& pic, const std::string& path);

}  // namespace tavoru
