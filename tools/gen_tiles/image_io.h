// Writers for the picture files the game reads.  Both are byte-for-byte
// reproducible: no time stamps, no encoder choices left to chance.
#pragma once

#include <QImage>
#include <string>

namespace gen_tiles {

// Uncompressed 24-bit Windows bitmap, bottom-up rows padded to 4 bytes.
bool WriteBmp24(const QImage& image, const std::string& path);

struct JpegOptions {
  int quality = 90;
  bool fullChroma = false;  // 4:4:4 instead of 4:2:0, for crisp tile edges
};
bool WriteJpeg(const QImage& image, const std::string& path, JpegOptions opt);

bool WritePng(const QImage& image, const std::string& path);

}  // namespace gen_tiles
