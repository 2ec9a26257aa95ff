// JPEG pictures through libjpeg (libjpeg-turbo's libjpeg API).  Decoding
// errors never end the process: libjpeg's fatal errors come back as a message,
// and so does every warning about damaged data (a truncated or corrupt file is
// refused rather than shown half grey).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/picture.h"

namespace tavoru {

PictureResult DecodeJpeg(const uint8_t* data, size_t size);
inline PictureResult DecodeJpeg(const std::vector<uint8_t>& bytes) { return DecodeJpeg(bytes.data(), bytes.size()); }
PictureResult ReadJpegFile(const std::string& path);

// Baseline JPEG at a fixed quality (1..100), 4:2:0, no time stamps: the same
// picture always gives the same bytes.  Empty on failure.
std::vector<uint8_t> EncodeJpeg(const Picture& pic, int quality = 90);

}  // namespace tavoru
