/*
 * Picks a picture's reader by its content: DecodePicture sends bytes starting "BM" to the bitmap
 * decoder and bytes starting 0xFF 0xD8 to the JPEG decoder, while LoadPicture peeks at two bytes
 * so a bitmap is read by its own file reader and anything else is read whole and decoded.
 */
#include "graphics/picture_file.h"

#include <algorithm>
#include <cctype>

#include "base/file_io.h"
#include "graphics/bmp.h"
#include "graphics/jpeg.h"

namespace tavoru {

bool NamedAsJpeg(const std::string& path) {
  std::string lower(path);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // Matches anywhere in the path, so "a.jpg.bak" counts as JPEG.
  return lower.find(".jpg") != std::string::npos || lower.find(".jpeg") != std::string::npos;
}

PictureResult DecodePicture(const std::vector<uint8_t>& bytes, const std::string& nameHint) {
  const bool bmp = bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
  const bool jpeg = bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8;
  if (bmp) return DecodeBmp(bytes);
  if (jpeg) return DecodeJpeg(bytes);
  // Only reached when neither magic matched, so empty input gets its own message.
  if (bytes.empty()) return PictureResult::Fail("the file is empty");
  return PictureResult::Fail(NamedAsJpeg(nameHint) ? "not a JPEG file" : "not a BMP or JPEG file");
}

PictureResult LoadPicture(const std::string& path) {
  std::vector<uint8_t> bytes;
  // A bitmap is read header first, and only as far as its picture reaches.
  if (ReadFileHead(path, 2, bytes).ok() && bytes.size() == 2 && bytes[0] == 'B' && bytes[1] == 'M')
    return ReadBmpFile(path);
  // A read failure's message is returned as it stands, without the path prefix added below.
  if (Status s = ReadWholeFile(path, bytes); !s) return PictureResult::Fail(s.error);
  PictureResult r = DecodePicture(bytes, path);
  if (!r) r.error = "cannot read '" + path + "': " + r.error;
  return r;
}

}  // namespace tavoru
