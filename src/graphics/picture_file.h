// Reading a picture file whatever its kind: tilesets and backgrounds come as
// ".bmp" or ".jpg", and a file is recognised by its first bytes, so a bitmap
// named ".jpg" still loads.  Only when the content is neither does the name
// decide which reader explains the failure.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/picture.h"

namespace tavoru {

PictureResult DecodePicture(const std::vector<uint8_t>& bytes, const std::string& nameHint);
PictureResult LoadPicture(const std::string& path);

// True when the program treats `path` as JPEG by its name: ".jpg" anywhere in
// the lower-cased path, as the background loader always did.
bool NamedAsJpeg(const std::string& path);

}  // namespace tavoru
