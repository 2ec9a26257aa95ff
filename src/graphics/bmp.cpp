#include "graphics/bmp.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "base/file_io.h"

namespace tavoru {

namespace {

constexpr uint32_t kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitfields = 3;
// A compressed picture may have this many pixels whatever its data, and 128
// more for each byte of data (a run of 255 pixels takes two).
constexpr uint64_t kRleFreePixels = uint64_t{1} << 20;
constexpr uint64_t kRlePixelsPerByte = 128;
// Enough for the largest headers and a full palette.
constexpr size_t kHeaderBytes = 4096;

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
int32_t I32(const uint8_t* p) { return static_cast<int32_t>(U32(p)); }

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// One channel of a BI_BITFIELDS pixel, scaled to 0..255.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  uint32_t max = 0;

  static bool Make(uint32_t mask, Channel& c) {
    if (mask == 0) return false;
    c.mask = mask;
    c.shift = 0;
    while (((mask >> c.shift) & 1) == 0) ++c.shift;
    c.max = mask >> c.shift;
    return (c.max & (c.max + 1)) == 0;  // one contiguous run of bits
  }
  uint8_t operator()(uint32_t v) const {
    const uint64_t c = (v & mask) >> shift;
    return static_cast<uint8_t>((c * 255 + max / 2) / max);
  }
};

struct Header {
  int64_t width = 0, height = 0;  // height > 0
  bool topDown = false;
  int bpp = 0;
  uint32_t compression = kBiRgb;
  size_t paletteAt = 0, paletteEntrySize = 4, paletteCount = 0;
  uint32_t masks[3] = {0, 0, 0};  // red, green, blue
  size_t pixelsAt = 0;
};

std::string CompressionName(uint32_t c) {
  switch (c) {
    case 4: return "embedded JPEG data";
    case 5: return "embedded PNG data";
    case 6: return "BI_ALPHABITFIELDS masks";
    default: return "compression type " + std::to_string(c);
  }
}

// Fills `h` from the file and info headers; an empty string means success.
std::string ReadHeader(const uint8_t* data, size_t size, Header& h) {
  if (size < 2 || data[0] != 'B' || data[1] != 'M') return "not a BMP file";
  if (size < 14 + 12) return "truncated BMP file (the header is incomplete)";
  const uint32_t offBits = U32(data + 10);
  const uint32_t infoSize = U32(data + 14);
  const uint8_t* info = data + 14;
  bool core = false;
  switch (infoSize) {
    case 12: core = true; break;
    case 40: case 52: case 56: case 64: case 108: case 124: break;
    default: return "unsupported BMP header (" + std::to_string(infoSize) + " bytes)";
  }
  if (size < 14 + size_t{infoSize}) return "truncated BMP file (the header is incomplete)";
  if (core) {
    h.width = U16(info + 4);
    h.height = U16(info + 6);
    h.bpp = U16(info + 10);
    h.paletteEntrySize = 3;
  } else {
    h.width = I32(info + 4);
    h.height = I32(info + 8);
    h.bpp = U16(info + 14);
    h.compression = U32(info + 16);
  }
  if (h.height < 0) {
    h.topDown = true;
    h.height = -h.height;
  }
  if (h.width <= 0 || h.height <= 0) return "invalid BMP size " + std::to_string(h.width) + " x " + std::to_string(h.height);
  if (!Picture::SizeAllowed(h.width, h.height))
    return "BMP picture too large (" + std::to_string(h.width) + " x " + std::to_string(h.height) + ")";

  switch (h.bpp) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return "unsupported BMP: " + std::to_string(h.bpp) + " bits per pixel";
  }
  const uint32_t c = h.compression;
  if (infoSize == 64 && c >= kBiBitfields) return "unsupported BMP: OS/2 " + CompressionName(c);
  if (c == kBiRle8 && h.bpp != 8) return "invalid BMP: RLE8 with " + std::to_string(h.bpp) + " bits per pixel";
  if (c == kBiRle4 && h.bpp != 4) return "invalid BMP: RLE4 with " + std::to_string(h.bpp) + " bits per pixel";
  if (c == kBiBitfields && h.bpp != 16 && h.bpp != 32)
    return "invalid BMP: BI_BITFIELDS with " + std::to_string(h.bpp) + " bits per pixel";
  if (c > kBiBitfields) return "unsupported BMP: " + CompressionName(c);
  if (h.topDown && (c == kBiRle4 || c == kBiRle8)) return "invalid BMP: compressed bitmaps cannot be top-down";

  size_t tableEnd = 14 + size_t{infoSize};
  if (c == kBiBitfields) {
    const uint8_t* m = info + 40;
    if (infoSize == 40) {
      if (size < tableEnd + 12) return "truncated BMP file (the colour masks are missing)";
      tableEnd += 12;
    }
    for (int i = 0; i < 3; ++i) h.masks[i] = U32(m + 4 * i);
  } else if (h.bpp == 16) {
    h.masks[0] = 0x7C00, h.masks[1] = 0x03E0, h.masks[2] = 0x001F;
  } else if (h.bpp == 32) {
    h.masks[0] = 0xFF0000, h.masks[1] = 0xFF00, h.masks[2] = 0xFF;
  }

  if (h.bpp <= 8) {
    const size_t full = size_t{1} << h.bpp;
    const uint32_t used = core ? 0 : U32(info + 32);
    h.paletteCount = (used == 0 || used > full) ? full : used;
    h.paletteAt = tableEnd;
    // A count left at zero means a full palette, but some writers store a
    // shorter one and say so only through the pixel offset.
    if (used == 0 && offBits > tableEnd && offBits < tableEnd + h.paletteCount * h.paletteEntrySize)
      h.paletteCount = (offBits - tableEnd) / h.paletteEntrySize;
    tableEnd += h.paletteCount * h.paletteEntrySize;
    if (tableEnd > size) return "truncated BMP file (the palette is incomplete)";
  }
  // Some writers leave the offset at zero or point it into the headers; the
  // pixels then follow the colour table.
  h.pixelsAt = (offBits == 0 || offBits < 14 + size_t{infoSize}) ? tableEnd : offBits;
  if (h.pixelsAt >= size) return "truncated BMP file (no pixel data)";
  // Compressed data holds at most 255 pixels in two bytes (a delta or the
  // end of the bitmap cover more, but only leave pixels blank): a picture
  // far larger than its data is refused before it costs memory and time.
  const uint64_t pixels = static_cast<uint64_t>(h.width) * static_cast<uint64_t>(h.height);
  if ((c == kBiRle4 || c == kBiRle8) && pixels > kRleFreePixels + kRlePixelsPerByte * (size - h.pixelsAt))
    return "invalid BMP: " + std::to_string(h.width) + " x " + std::to_string(h.height) + " pixels from " +
           std::to_string(size - h.pixelsAt) + " bytes of compressed data";
  return {};
}

// The bytes of the file the picture can use: the headers and the pixel rows,
// or for compressed data as much as one code per pixel and row takes.
uint64_t BytesUsed(const Header& h, uint64_t size) {
  const uint64_t w = static_cast<uint64_t>(h.width), ht = static_cast<uint64_t>(h.height);
  if (h.compression == kBiRle4 || h.compression == kBiRle8)
    return std::min<uint64_t>(size, h.pixelsAt + 2 * w * ht + 2 * ht + 2);
  const uint64_t rowBytes = ((w * h.bpp + 31) / 32) * 4;
  return std::min<uint64_t>(size, h.pixelsAt + rowBytes * ht);
}

// Without `indices` the data is only checked, so that nothing is allocated
// for a picture whose data is not all there.
std::string DecodeRle(const uint8_t* p, size_t n, const Header& h, std::vector<uint8_t>* indices) {
  const int64_t w = h.width, ht = h.height;
  if (indices) indices->assign(static_cast<size_t>(w * ht), 0);
  int64_t x = 0, y = 0;  // y counts rows from the bottom, as the file does
  const bool four = h.compression == kBiRle4;
  const auto put = [&](uint8_t v) {
    if (indices && x < w && y < ht) (*indices)[static_cast<size_t>((ht - 1 - y) * w + x)] = v;
    ++x;
  };
  size_t i = 0;
  while (i + 1 < n) {
    const uint8_t count = p[i], value = p[i + 1];
    i += 2;
    if (count > 0) {
      for (int k = 0; k < count; ++k) put(four ? ((k & 1) ? value & 0x0F : value >> 4) : value);
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++y;
    } else if (value == 1) {  // end of bitmap
      return {};
    } else if (value == 2) {  // delta
      if (i + 1 >= n) break;
      x += p[i];
      y += p[i + 1];
      i += 2;
    } else {  // absolute run, padded to a 16-bit boundary
      const size_t bytes = four ? (size_t{value} + 1) / 2 : value;
      if (i + bytes > n) break;
      for (int k = 0; k < value; ++k) put(four ? ((k & 1) ? p[i + k / 2] & 0x0F : p[i + k / 2] >> 4) : p[i + k]);
      i += bytes + (bytes & 1);
    }
  }
  // Without the end-of-bitmap mark the data is only whole if every row ended.
  if (y >= ht) return {};
  return "truncated BMP file (the compressed data ends early)";
}

}  // namespace

PictureResult DecodeBmp(const uint8_t* data, size_t size) {
  Header h;
  if (std::string e = ReadHeader(data, size, h); !e.empty()) return PictureResult::Fail(e);

  std::array<Color, 256> palette{};
  for (size_t k = 0; k < h.paletteCount; ++k) {
    const uint8_t* e = data + h.paletteAt + k * h.paletteEntrySize;
    palette[k] = Rgb(e[2], e[1], e[0]);
  }
  Channel red, green, blue;
  if (h.bpp == 16 || h.bpp == 32) {
    if (!Channel::Make(h.masks[0], red) || !Channel::Make(h.masks[1], green) || !Channel::Make(h.masks[2], blue))
      return PictureResult::Fail("invalid BMP colour masks");
  }

  const uint8_t* pixels = data + h.pixelsAt;
  const size_t available = size - h.pixelsAt;
  const bool rle = h.compression == kBiRle4 || h.compression == kBiRle8;
  // The declared size is checked against the data before the picture is
  // allocated: a short header must not reserve hundreds of megabytes.
  const size_t rowBytes = ((static_cast<size_t>(h.width) * h.bpp + 31) / 32) * 4;
  const size_t lastRowBytes = (static_cast<size_t>(h.width) * h.bpp + 7) / 8;  // the final padding may be missing
  if (rle) {
    if (std::string e = DecodeRle(pixels, available, h, nullptr); !e.empty()) return PictureResult::Fail(e);
  } else if (rowBytes * static_cast<size_t>(h.height - 1) + lastRowBytes > available) {
    return PictureResult::Fail("truncated BMP file (the pixel data ends early)");
  }

  PictureResult result;
  Picture& pic = result.picture;
  if (!pic.resize(static_cast<int>(h.width), static_cast<int>(h.height)))
    return PictureResult::Fail("not enough memory for a " + std::to_string(h.width) + " x " + std::to_string(h.height) + " picture");
  const int w = pic.width(), ht = pic.height();

  if (rle) {
    std::vector<uint8_t> indices;
    if (std::string e = DecodeRle(pixels, available, h, &indices); !e.empty()) return PictureResult::Fail(e);
    for (int y = 0; y < ht; ++y)
      for (int x = 0; x < w; ++x) pic.setPixel(x, y, palette[indices[static_cast<size_t>(y) * w + x]]);
    return result;
  }

  for (int r = 0; r < ht; ++r) {
    const uint8_t* s = pixels + rowBytes * r;
    uint8_t* d = pic.row(h.topDown ? r : ht - 1 - r);
    switch (h.bpp) {
      case 1: case 4: case 8: {
        const int perByte = 8 / h.bpp;
        const int mask = (1 << h.bpp) - 1;
        for (int x = 0; x < w; ++x) {
          const int shift = (perByte - 1 - x % perByte) * h.bpp;
          const Color c = palette[(s[x / perByte] >> shift) & mask];
          d[3 * x] = static_cast<uint8_t>(BlueOf(c));
          d[3 * x + 1] = static_cast<uint8_t>(GreenOf(c));
          d[3 * x + 2] = static_cast<uint8_t>(RedOf(c));
        }
        break;
      }
      case 24:
        std::memcpy(d, s, static_cast<size_t>(w) * 3);
        break;
      case 16: case 32:
        for (int x = 0; x < w; ++x) {
          const uint32_t v = h.bpp == 16 ? U16(s + 2 * x) : U32(s + 4 * x);
          d[3 * x] = blue(v);
          d[3 * x + 1] = green(v);
          d[3 * x + 2] = red(v);
        }
        break;
    }
  }
  return result;
}

PictureResult ReadBmpFile(const std::string& path) {
  // The headers first: a file is refused, or read only as far as its
  // picture reaches, before a large rest of it is read.
  std::vector<uint8_t> bytes;
  uint64_t fileSize = 0;
  const auto fail = [&](const std::string& why) { return PictureResult::Fail("cannot read '" + path + "': " + why); };
  if (const FileRead r = ReadFileHead(path, kHeaderBytes, bytes, &fileSize); !r.ok())
    return PictureResult::Fail("cannot open " + r.error);
  Header h;
  // The headers lie within their first bytes, so the file's own size
  // stands in for the bytes not read yet.
  if (std::string e = ReadHeader(bytes.data(), bytes.size() < kHeaderBytes ? bytes.size() : fileSize, h); !e.empty())
    return fail(e);
  const uint64_t used = BytesUsed(h, fileSize);
  if (used > bytes.size()) {
    if (const FileRead r = ReadFileHead(path, static_cast<size_t>(used), bytes); !r.ok())
      return PictureResult::Fail("cannot open " + r.error);
  }
  PictureResult r = DecodeBmp(bytes);
  if (!r) r.error = "cannot read '" + path + "': " + r.error;
  return r;
}

std::vector<uint8_t> EncodeBmp(const Picture& pic) {
  const uint32_t imageBytes = static_cast<uint32_t>(pic.stride()) * static_cast<uint32_t>(pic.height());
  std::vector<uint8_t> out;
  out.reserve(54 + imageBytes);
  out.push_back('B');
  out.push_back('M');
  Put32(out, 54 + imageBytes);
  Put32(out, 0);
  Put32(out, 54);
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(pic.width()));
  Put32(out, static_cast<uint32_t>(pic.height()));
  Put16(out, 1);
  Put16(out, 24);
  Put32(out, kBiRgb);
  Put32(out, imageBytes);
  Put32(out, 2835);  // 72 pixels per inch
  Put32(out, 2835);
  Put32(out, 0);
  Put32(out, 0);
  // Our rows are already laid out as a bitmap's: only their order flips.
  for (int y = pic.height() - 1; y >= 0; --y) {
    const uint8_t* r = pic.row(y);
    out.insert(out.end(), r, r + pic.stride());
  }
  return out;
}

Status WriteBmpFile(const Picture& pic, const std::string& path) {
  if (pic.empty()) return Status::Fail("cannot write '" + path + "': the picture is empty");
  return WriteFileAtomically(path, EncodeBmp(pic));
}

}  // namespace tavoru
