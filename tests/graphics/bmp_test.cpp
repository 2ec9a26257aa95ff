/*
 * Checks the BMP reader and writer against files built in memory. Bmp writes a file's header,
 * masks, palette and pixels from its fields. Rows and PackIndices lay out the stored rows. Small
 * pictures at each bit depth, both RLE kinds and bitfields are decoded and compared colour by
 * colour with ExpectColours. Further tests cover what the reader tolerates, what it refuses and
 * with which message, every truncation and thousands of corruptions, and how far into a large file
 * it reads, measured through /proc/self/io. The writer must give the same bytes for the same
 * picture, read back unchanged and report failures.
 */
#include "graphics/bmp.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "graphics/picture_file.h"
#include "support.h"

namespace tavoru {
namespace {

// A bitmap file put together field by field, so that every depth and every
// kind of damage can be written in a line or two.
struct Bmp {
  // 40 is the usual info header; 12 is the core header with 2-byte width and height and 3-byte
  // palette entries; larger sizes carry the masks inside the header.
  int infoSize = 40;
  // Kept 64-bit so a test can write INT32_MIN or 100000; put keeps only the field's low bytes.
  int64_t width = 0, height = 0;  // height < 0: top-down
  int bpp = 24;
  uint32_t compression = 0;
  std::vector<Color> palette;
  // With a 40-byte header and compression 3 the masks follow the header; with a larger header they
  // fill its first bytes after the 40 standard ones.
  std::vector<uint32_t> masks;  // after a 40-byte header, inside a larger one
  uint32_t clrUsed = 0;
  std::vector<uint8_t> pixels;  // as stored
  // A negative value means header, masks and palette are counted; a test can force any offset, 0
  // included.
  int64_t offBits = -1;         // computed when negative

  std::vector<uint8_t> bytes() const {
    std::vector<uint8_t> out;
    // Writes the n low bytes of v, least significant first, so a width of -4 in a 4-byte field
    // becomes FC FF FF FF.
    auto put = [&](uint64_t v, int n) {
      for (int i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    const bool core = infoSize == 12;
    // Bytes between the info header and the pixels: 4 per mask after a 40-byte header with
    // compression 3, and 3 or 4 per palette colour. An 8-bit file with 256 colours gets 14 + 40 +
    // 1024 = 1078 as its offset.
    const size_t tables = (compression == 3 && infoSize == 40 ? 4 * masks.size() : 0) + palette.size() * (core ? 3 : 4);
    const size_t off = offBits >= 0 ? static_cast<size_t>(offBits) : 14 + infoSize + tables;
    out.push_back('B');
    out.push_back('M');
    // The file size is the offset plus the pixel bytes, even when offBits forces the offset.
    put(off + pixels.size(), 4);
    put(0, 4);
    put(off, 4);
    put(infoSize, 4);
    if (core) {
      put(static_cast<uint64_t>(width), 2);
      put(static_cast<uint64_t>(height), 2);
      put(1, 2);
      put(bpp, 2);
    } else {
      put(static_cast<uint64_t>(width), 4);
      put(static_cast<uint64_t>(height), 4);
      put(1, 2);
      put(bpp, 2);
      put(compression, 4);
      // The image size field is the stored pixel byte count; 2835 is the resolution in both
      // directions.
      put(pixels.size(), 4);
      put(2835, 4);
      put(2835, 4);
      // A palette with fewer entries than 1 << bpp writes its own count, three colours at 8 bits
      // giving 3; a clrUsed set by the test overrides it, as with 5000.
      const bool shortPalette = bpp <= 8 && !palette.empty() && palette.size() < (size_t{1} << bpp);
      put(clrUsed ? clrUsed : shortPalette ? palette.size() : 0, 4);
      put(0, 4);
      const size_t start = out.size();
      // Zero bytes pad the header up to infoSize, so a 124-byte header with three masks has 72
      // more bytes after them.
      if (infoSize > 40)
        for (uint32_t m : masks) put(m, 4);
      while (out.size() < 14 + static_cast<size_t>(infoSize)) out.push_back(0);
      (void)start;
      if (infoSize == 40 && compression == 3)
        for (uint32_t m : masks) put(m, 4);
    }
    // Palette entries are stored blue, green, red, plus a zero fourth byte except in the core
    // header.
    for (Color c : palette) {
      out.push_back(static_cast<uint8_t>(BlueOf(c)));
      out.push_back(static_cast<uint8_t>(GreenOf(c)));
      out.push_back(static_cast<uint8_t>(RedOf(c)));
      if (!core) out.push_back(0);
    }
    while (out.size() < off) out.push_back(0);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
  }
};

// Rows given top to bottom, each as its stored bytes; padded and put in file
// order (bottom-up unless topDown).
std::vector<uint8_t> Rows(std::vector<std::vector<uint8_t>> rows, bool topDown = false) {
  // A bottom-up file stores its last row first, so rows given top to bottom are reversed.
  if (!topDown) std::reverse(rows.begin(), rows.end());
  std::vector<uint8_t> out;
  for (auto& r : rows) {
    while (r.size() % 4) r.push_back(0);
    out.insert(out.end(), r.begin(), r.end());
  }
  return out;
}

// Packs palette indices from the most significant bits of each byte: {0, 1, 2, 3, 15} at 4 bits
// gives 0x01, 0x23, 0xF0.
std::vector<uint8_t> PackIndices(const std::vector<int>& indices, int bpp) {
  std::vector<uint8_t> row((indices.size() * bpp + 7) / 8, 0);
  for (size_t i = 0; i < indices.size(); ++i) {
    const size_t bit = i * bpp;
    // At 1 bit, pixel 0 goes to bit 7 and pixel 8 to bit 7 of the second byte.
    row[bit / 8] |= static_cast<uint8_t>(indices[i] << (8 - bpp - bit % 8));
  }
  return row;
}

// Takes the first 3 * width bytes of each picture row as the stored 24-bit bytes; the round trip
// in TwentyFourBitsBottomUpAndTopDown shows this order matches what DecodeBmp reads.
Bmp Rgb24(const Picture& p, bool topDown = false) {
  std::vector<std::vector<uint8_t>> rows;
  for (int y = 0; y < p.height(); ++y) rows.emplace_back(p.row(y), p.row(y) + 3 * p.width());
  Bmp b;
  b.width = p.width();
  // A negative height marks the rows as stored top to bottom.
  b.height = topDown ? -p.height() : p.height();
  b.pixels = Rows(rows, topDown);
  return b;
}

// Expected colours are given top row first; the sizes must match before any pixel is compared.
void ExpectColours(const PictureResult& r, const std::vector<std::vector<Color>>& expected) {
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.picture.height(), static_cast<int>(expected.size()));
  ASSERT_EQ(r.picture.width(), static_cast<int>(expected[0].size()));
  for (size_t y = 0; y < expected.size(); ++y)
    for (size_t x = 0; x < expected[y].size(); ++x)
      EXPECT_EQ(r.picture.pixel(static_cast<int>(x), static_cast<int>(y)), expected[y][x]) << x << "," << y;
}

constexpr Color R = Rgb(255, 0, 0), G = Rgb(0, 255, 0), B = Rgb(0, 0, 255), K = kBlack, W = kWhite;

TEST(BmpReader, OneBitPerPixel) {
  Bmp b;
  b.width = 10;
  b.height = 2;
  b.bpp = 1;
  b.palette = {R, B};
  // Ten 1-bit pixels need two bytes, padded to four; index 1 is blue and 0 red.
  b.pixels = Rows({PackIndices({1, 0, 1, 0, 0, 0, 0, 0, 1, 1}, 1), PackIndices({0, 1, 0, 1, 1, 1, 1, 1, 0, 0}, 1)});
  ExpectColours(DecodeBmp(b.bytes()), {{B, R, B, R, R, R, R, R, B, B}, {R, B, R, B, B, B, B, B, R, R}});
}

TEST(BmpReader, FourAndEightBitsWithPalettes) {
  std::vector<Color> palette;
  for (int i = 0; i < 16; ++i) palette.push_back(Rgb(i * 16, 255 - i * 16, i));
  Bmp four;
  four.width = 5;
  four.height = 2;
  four.bpp = 4;
  four.palette = palette;
  four.pixels = Rows({PackIndices({0, 1, 2, 3, 15}, 4), PackIndices({9, 8, 7, 6, 5}, 4)});
  ExpectColours(DecodeBmp(four.bytes()), {{palette[0], palette[1], palette[2], palette[3], palette[15]},
                                          {palette[9], palette[8], palette[7], palette[6], palette[5]}});

  // A short palette (biClrUsed = 3): an index past it reads black.
  Bmp eight;
  eight.width = 3;
  eight.height = 1;
  eight.bpp = 8;
  // The count 3 is written although the palette could hold 256; index 200 lies past it and reads
  // as black.
  eight.clrUsed = 3;
  eight.palette = {G, W, R};
  eight.pixels = Rows({{2, 0, 200}});
  ExpectColours(DecodeBmp(eight.bytes()), {{R, G, K}});
}

TEST(BmpReader, SixteenBitsDefaultAndBitfields) {
  // 5-5-5: 31 -> 255, 16 -> 132; 5-6-5: a 6-bit 32 -> 130.
  auto le16 = [](std::initializer_list<uint16_t> v) {
    std::vector<uint8_t> out;
    for (uint16_t x : v) out.push_back(static_cast<uint8_t>(x)), out.push_back(static_cast<uint8_t>(x >> 8));
    return out;
  };
  Bmp d;
  d.width = 3;
  d.height = 1;
  d.bpp = 16;
  d.pixels = Rows({le16({31 << 10, 31 << 5 | 16, 0x7FFF})});
  // 0x7FFF fills all three 5-bit fields and gives white; the top bit is not part of any colour.
  ExpectColours(DecodeBmp(d.bytes()), {{R, Rgb(0, 255, 132), W}});

  Bmp f = d;
  // Compression 3 with 5-6-5 masks after the 40-byte header; green gets six bits.
  f.compression = 3;
  f.masks = {0xF800, 0x07E0, 0x001F};
  f.pixels = Rows({le16({0xF800, 32 << 5, 0xFFFF})});
  ExpectColours(DecodeBmp(f.bytes()), {{R, Rgb(0, 130, 0), W}});
}

TEST(BmpReader, TwentyFourBitsBottomUpAndTopDown) {
  const Picture p = test::Noise(5, 4, 21);
  for (bool topDown : {false, true}) {
    const PictureResult r = DecodeBmp(Rgb24(p, topDown).bytes());
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.picture.samePixels(p)) << topDown;
  }
}

TEST(BmpReader, ThirtyTwoBitsDefaultAndMasksInAVersion5Header) {
  Bmp d;
  d.width = 2;
  d.height = 1;
  d.bpp = 32;
  // Without masks a 32-bit pixel is blue, green, red and a fourth byte that has no effect, whether
  // 0xFF or 0.
  d.pixels = {0x10, 0x20, 0x30, 0xFF, 0x01, 0x02, 0x03, 0x00};  // B, G, R, unused
  ExpectColours(DecodeBmp(d.bytes()), {{Rgb(0x30, 0x20, 0x10), Rgb(3, 2, 1)}});

  Bmp v5 = d;
  // The masks sit inside the 124-byte header and pick the first stored byte as red, so the same
  // bytes give the colours the other way round.
  v5.infoSize = 124;
  v5.compression = 3;
  v5.masks = {0x000000FF, 0x0000FF00, 0x00FF0000};  // stored R, G, B, unused
  ExpectColours(DecodeBmp(v5.bytes()), {{Rgb(0x10, 0x20, 0x30), Rgb(1, 2, 3)}});
}

TEST(BmpReader, CoreHeaderWithThreeBytePalette) {
  Bmp b;
  // The core header writes no colour count, so the palette is written at its full 256 entries of 3
  // bytes.
  b.infoSize = 12;
  b.width = 3;
  b.height = 2;
  b.bpp = 8;
  b.palette.assign(256, K);
  b.palette[1] = R;
  b.palette[2] = G;
  b.pixels = Rows({{1, 2, 1}, {2, 2, 0}});
  ExpectColours(DecodeBmp(b.bytes()), {{R, G, R}, {G, G, K}});
}

TEST(BmpReader, Rle8RunsAbsoluteRunsDeltaAndEndOfLine) {
  Bmp b;
  b.width = 4;
  b.height = 3;
  b.bpp = 8;
  b.compression = 1;
  b.palette = {K, R, G, B, W};
  // Pairs are count and index; 0 then 0 ends a row, 0 then 1 ends the picture, 0 then 2 moves by
  // the next two bytes, and 0 then n > 2 starts n literal indices padded to an even length.
  // Unwritten pixels stay black.
  b.pixels = {
      3, 1, 1, 2, 0, 0,        // bottom row: R R R G
      0, 3, 4, 3, 4, 0, 0, 0,  // middle row: absolute W B W (padded), end of line
      0, 2, 2, 0, 2, 3,        // top row: skip two, then B B
      0, 1,                    // end of bitmap
  };
  ExpectColours(DecodeBmp(b.bytes()), {{K, K, B, B}, {W, B, W, K}, {R, R, R, G}});
}

TEST(BmpReader, Rle4NibbleRunsAndAbsoluteRuns) {
  Bmp b;
  b.width = 5;
  b.height = 2;
  b.bpp = 4;
  b.compression = 2;
  std::vector<Color> palette;
  for (int i = 0; i < 16; ++i) palette.push_back(Rgb(i * 10, i, 255 - i));
  b.palette = palette;
  // A run alternates the byte's two nibbles, so 5 with 0x12 gives 1 2 1 2 1; five literal nibbles
  // fill three bytes, and one more keeps the run an even length.
  b.pixels = {
      5, 0x12, 0, 0,                // bottom: 1 2 1 2 1
      0, 5, 0x34, 0x56, 0x70, 0,    // top: absolute 3 4 5 6 7 (three bytes, padded)
      0, 1,
  };
  const auto& p = palette;
  ExpectColours(DecodeBmp(b.bytes()), {{p[3], p[4], p[5], p[6], p[7]}, {p[1], p[2], p[1], p[2], p[1]}});
}

TEST(BmpReader, ToleratesWhatWritersGetSlightlyWrong) {
  const Picture p = test::Noise(3, 2, 5);
  // The final row's padding left out.
  Bmp shortPad = Rgb24(p);
  // Three noise pixels per row take 9 bytes plus 3 padding; dropping the last 3 bytes cuts the
  // padding of the final stored row, the top one.
  shortPad.pixels.resize(shortPad.pixels.size() - 3);
  // No pixel offset at all.
  Bmp noOffset = Rgb24(p);
  // The header claims offset 0, yet the pixels that follow the header must still be read.
  noOffset.offBits = 0;
  for (const Bmp& b : {shortPad, noOffset}) {
    const PictureResult r = DecodeBmp(b.bytes());
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.picture.samePixels(p));
  }
  // An RLE run longer than the row, and a delta off the picture, are clipped.
  Bmp rle;
  rle.width = 2;
  rle.height = 2;
  rle.bpp = 8;
  rle.compression = 1;
  rle.palette = {K, R};
  // A run of 9 red on a 2-pixel row fills just that row; the delta of 200, 200 leaves the picture,
  // so the top row stays black.
  rle.pixels = {9, 1, 0, 0, 0, 2, 200, 200, 0, 1};
  ExpectColours(DecodeBmp(rle.bytes()), {{K, K}, {R, R}});
  // A palette count beyond the depth is taken as the full palette.
  Bmp many;
  many.width = 1;
  many.height = 1;
  many.bpp = 1;
  // 5000 colours at 1 bit is read as 2: 0x80 is index 1, red.
  many.clrUsed = 5000;
  many.palette = {G, R};
  many.pixels = Rows({{0x80}});
  ExpectColours(DecodeBmp(many.bytes()), {{R}});
}

TEST(BmpReader, RefusesDamagedAndHostileFilesWithAClearMessage) {
  // with changes a copy of the good 4 x 3 Bmp and rebuilds its bytes; patched overwrites bytes of
  // the finished file at a given offset.
  const Bmp good = Rgb24(test::Noise(4, 3, 9));
  const std::vector<uint8_t> goodBytes = good.bytes();
  auto with = [&](auto change) {
    Bmp b = good;
    change(b);
    return b.bytes();
  };
  auto patched = [&](size_t at, std::vector<uint8_t> bytes) {
    std::vector<uint8_t> f = goodBytes;
    std::copy(bytes.begin(), bytes.end(), f.begin() + static_cast<long>(at));
    return f;
  };
  // 8 bits with 256 colours puts the pixels at 1078, so cutting the file at 54 + 100 bytes ends
  // inside the palette.
  std::vector<uint8_t> eightBit = with([](Bmp& b) {
    b.bpp = 8;
    b.palette.assign(256, R);
    b.pixels.assign(12, 0);
  });
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    const char* message;
  };
  // Each damaged file must fail with the quoted text inside its error; byte 14 is the info header
  // size and a height of INT32_MIN has no positive counterpart in 32 bits.
  const std::vector<Case> cases = {
      {"empty", {}, "not a BMP file"},
      {"magic only", {'B', 'M'}, "truncated"},
      {"other magic", patched(0, {'P', 'K'}), "not a BMP file"},
      {"header cut", std::vector<uint8_t>(goodBytes.begin(), goodBytes.begin() + 30), "header is incomplete"},
      {"odd header size", patched(14, {20, 0, 0, 0}), "unsupported BMP header (20 bytes)"},
      {"zero width", with([](Bmp& b) { b.width = 0; }), "invalid BMP size"},
      {"zero height", with([](Bmp& b) { b.height = 0; }), "invalid BMP size"},
      {"negative width", with([](Bmp& b) { b.width = -4; }), "invalid BMP size"},
      {"most negative height", with([](Bmp& b) { b.height = INT32_MIN; }), "too large"},
      {"absurd size", with([](Bmp& b) { b.width = b.height = 100000; }), "too large"},
      {"too many pixels", with([](Bmp& b) { b.width = b.height = 30000; }), "too large"},
      {"2 bits", with([](Bmp& b) { b.bpp = 2; }), "2 bits per pixel"},
      {"0 bits", with([](Bmp& b) { b.bpp = 0; }), "0 bits per pixel"},
      {"embedded JPEG", with([](Bmp& b) { b.compression = 4; }), "embedded JPEG"},
      {"embedded PNG", with([](Bmp& b) { b.compression = 5; }), "embedded PNG"},
      {"unknown compression", with([](Bmp& b) { b.compression = 9; }), "compression type 9"},
      {"RLE8 at 24 bits", with([](Bmp& b) { b.compression = 1; }), "RLE8 with 24"},
      {"bitfields at 24 bits", with([](Bmp& b) { b.compression = 3, b.masks = {1, 2, 4}; }), "BI_BITFIELDS with 24"},
      {"top-down RLE", with([](Bmp& b) { b.bpp = 8, b.compression = 1, b.height = -3, b.palette = {R}; }), "top-down"},
      {"palette cut", std::vector<uint8_t>(eightBit.begin(), eightBit.begin() + 54 + 100), "palette is incomplete"},
      {"pixels cut", std::vector<uint8_t>(goodBytes.begin(), goodBytes.end() - 5), "pixel data ends early"},
      {"offset past the end", with([](Bmp& b) { b.offBits = 5000; b.pixels.clear(); }), "no pixel data"},
      {"masks missing", with([](Bmp& b) { b.bpp = 16, b.compression = 3, b.pixels.clear(); }), "masks are missing"},
      {"zero mask", with([](Bmp& b) { b.bpp = 32, b.compression = 3, b.masks = {0xFF, 0, 0xFF0000}; }), "colour masks"},
      {"mask with holes", with([](Bmp& b) { b.bpp = 16, b.compression = 3, b.masks = {0x0F0F, 0xF0, 0x3000}; }),
       "colour masks"},
      {"RLE without its end",
       with([](Bmp& b) { b.bpp = 8, b.compression = 1, b.palette = {R}, b.pixels = {4, 0, 0, 0}; }),
       "compressed data ends early"},
      {"RLE absolute run past the data",
       with([](Bmp& b) { b.bpp = 8, b.compression = 1, b.palette = {R}, b.pixels = {0, 40, 1, 2, 3}; }),
       "compressed data ends early"},
      // 78 bytes that declare 35 million pixels: refused from the header,
      // before any picture is made.
      {"RLE8 far larger than its data",
       with([](Bmp& b) { b.bpp = 8, b.compression = 1, b.width = 2141, b.height = 16388, b.palette = {R}, b.pixels = {0, 1}; }),
       "2141 x 16388 pixels from 2 bytes"},
      {"RLE4 far larger than its data",
       with([](Bmp& b) { b.bpp = 4, b.compression = 2, b.width = 4000, b.height = 4000, b.palette = {R}, b.pixels = {0, 0, 0, 1}; }),
       "4000 x 4000 pixels from 4 bytes"},
  };
  // The message is matched as a substring, so the error may say more around it.
  for (const Case& c : cases) {
    const PictureResult r = DecodeBmp(c.file);
    EXPECT_FALSE(r.ok()) << c.what;
    EXPECT_NE(r.error.find(c.message), std::string::npos) << c.what << ": " << r.error;
  }
}

// Every prefix and a few thousand single-byte corruptions of valid files
// decode or fail cleanly; run under a sanitizer this also proves the reads
// stay inside the buffer.
TEST(BmpReader, SurvivesEveryTruncationAndRandomCorruption) {
  // Four rows of RLE8 with runs, end-of-line codes, one literal run and an end code; rle4 reads
  // the same bytes as 4-bit RLE.
  Bmp rle8;
  rle8.width = 6;
  rle8.height = 4;
  rle8.bpp = 8;
  rle8.compression = 1;
  rle8.palette = {K, R, G, B};
  rle8.pixels = {6, 1, 0, 0, 0, 4, 1, 2, 3, 1, 0, 0, 0, 2, 3, 1, 2, 2, 0, 0, 6, 3, 0, 1};
  Bmp rle4 = rle8;
  rle4.bpp = 4;
  rle4.compression = 2;
  Bmp bits = Rgb24(test::Noise(5, 3, 1));
  // The 24-bit noise rows are read as 16-bit bitfields, giving another valid file without new
  // pixel data.
  bits.bpp = 16;
  bits.compression = 3;
  bits.masks = {0xF800, 0x07E0, 0x001F};
  Bmp v5 = bits;
  v5.infoSize = 124;
  // A fixed seed and a linear congruential step make the same corruptions on every run.
  uint32_t state = 99;
  for (const Bmp& b : {rle8, rle4, bits, v5, Rgb24(test::Noise(5, 3, 2))}) {
    const std::vector<uint8_t> file = b.bytes();
    // Every length from 0 up to and including the whole file.
    for (size_t n = 0; n <= file.size(); ++n) {
      const std::vector<uint8_t> prefix(file.begin(), file.begin() + static_cast<long>(n));
      const PictureResult r = DecodeBmp(prefix);
      // Either a picture or an error message; a failure with an empty message counts as wrong.
      EXPECT_TRUE(r.ok() || !r.error.empty());
    }
    for (int i = 0; i < 2000; ++i) {
      std::vector<uint8_t> damaged = file;
      state = state * 134775813u + 1u;
      // The middle bits choose the position and the top byte the new value.
      damaged[(state >> 8) % damaged.size()] = static_cast<uint8_t>(state >> 24);
      const PictureResult r = DecodeBmp(damaged);
      EXPECT_TRUE(r.ok() || !r.error.empty());
    }
  }
}

// A picture that really is mostly one colour keeps its large size: runs of
// 255 and an end of line for each row, as an RLE writer produces.
TEST(BmpReader, CompressedPicturesAsLargeAsTheirDataAllow) {
  // Eight runs of 255 cover the 2040-pixel row exactly, then an end of line: 18 bytes a row and
  // 27002 bytes for all 1500 rows.
  Bmp b;
  b.width = 2040;
  b.height = 1500;
  b.bpp = 8;
  b.compression = 1;
  b.palette = {K, G};
  for (int y = 0; y < b.height; ++y) {
    for (int run = 0; run < 8; ++run) b.pixels.insert(b.pixels.end(), {255, 1});
    b.pixels.insert(b.pixels.end(), {0, 0});
  }
  b.pixels.insert(b.pixels.end(), {0, 1});
  const PictureResult r = DecodeBmp(b.bytes());
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.picture.pixel(2039, 1499), G);
  // A small picture may be mostly blank: the end of the bitmap fills it.
  b.width = b.height = 1000;
  b.pixels = {2, 1, 0, 1};
  const PictureResult blank = DecodeBmp(b.bytes());
  ASSERT_TRUE(blank.ok()) << blank.error;
  EXPECT_EQ(blank.picture.pixel(1, 999), G);
  EXPECT_EQ(blank.picture.pixel(500, 500), K);
}

// Bytes this process has read from files so far.
uint64_t BytesRead() {
  // Linux reports rchar, the bytes passed through read calls, in /proc/self/io; 0 is returned when
  // no such line is found.
  std::ifstream io("/proc/self/io");
  std::string key;
  uint64_t value = 0;
  while (io >> key >> value)
    if (key == "rchar:") return value;
  return 0;
}

// A file far larger than its picture is read only as far as the picture
// reaches, and one whose header is refused no further than the header, by
// both ways of reading a bitmap.
TEST(BmpReader, ReadsNoFurtherThanThePicture) {
  test::TempDir dir;
  // 300 << 20 bytes, i.e. 300 MiB.
  constexpr uintmax_t kHuge = uintmax_t{300} << 20;  // sparse: costs no disk
  const Picture p = test::Noise(7, 5, 3);
  const std::string good = dir.path() + "good.bmp", refused = dir.path() + "refused.bmp";
  {
    const std::vector<uint8_t> bytes = Rgb24(p).bytes();
    std::ofstream(good, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    std::vector<uint8_t> bad = bytes;
    // Byte 28 is the low byte of the bits-per-pixel field: 14 bytes of file header plus 14 into
    // the info header.
    bad[28] = 2;  // two bits per pixel
    std::ofstream(refused, std::ios::binary).write(reinterpret_cast<const char*>(bad.data()), static_cast<long>(bad.size()));
  }
  // Growing the files appends zero bytes after the valid bitmap.
  std::filesystem::resize_file(good, kHuge);
  std::filesystem::resize_file(refused, kHuge);
  // ReadBmpFile and LoadPicture are each checked for both files.
  for (const auto& read : {ReadBmpFile, LoadPicture}) {
    uint64_t before = BytesRead();
    const PictureResult r = read(good);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.picture.samePixels(p));
    // The 300 MiB file must cost under 1 MiB of reading, for the good file and for the refused
    // one.
    EXPECT_LT(BytesRead() - before, uint64_t{1} << 20);
    before = BytesRead();
    const PictureResult no = read(refused);
    EXPECT_NE(no.error.find("2 bits per pixel"), std::string::npos) << no.error;
    EXPECT_LT(BytesRead() - before, uint64_t{1} << 20);
  }
}

TEST(BmpWriter, TwentyFourBitsRoundTripAndSameBytesEveryTime) {
  // Widths 1 to 5 and 17 give every padding remainder of 3 * width modulo 4.
  for (int width : {1, 2, 3, 4, 5, 17}) {
    const Picture p = test::Noise(width, 3, static_cast<uint32_t>(width));
    const std::vector<uint8_t> bytes = EncodeBmp(p);
    // A 54-byte header and then three rows of p.stride() bytes each, with no palette.
    ASSERT_EQ(bytes.size(), 54u + static_cast<size_t>(p.stride()) * 3);
    EXPECT_EQ(bytes[28], 24);  // bits per pixel
    // Encoding a copy must give the same bytes, so no field varies from one call to the next.
    EXPECT_EQ(bytes, EncodeBmp(Picture(p)));
    const PictureResult r = DecodeBmp(bytes);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.picture.samePixels(p)) << width;
  }
}

TEST(BmpWriter, WritesFilesWholeAndReportsFailures) {
  test::TempDir dir;
  const Picture p = test::Ramp(9, 4);
  ASSERT_TRUE(WriteBmpFile(p, dir.path() + "a.bmp").ok());
  const PictureResult r = ReadBmpFile(dir.path() + "a.bmp");
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.picture.samePixels(p));
  // No a.bmp.part is left beside the finished file.
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "a.bmp.part"));
  // A folder that does not exist and an empty picture both give a failed result; a read error
  // names the missing file.
  EXPECT_FALSE(WriteBmpFile(p, dir.path() + "missing/a.bmp").ok());
  EXPECT_FALSE(WriteBmpFile(Picture(), dir.path() + "b.bmp").ok());
  const PictureResult missing = ReadBmpFile(dir.path() + "nothing.bmp");
  EXPECT_NE(missing.error.find("nothing.bmp"), std::string::npos);
}

}  // namespace
}  // namespace tavoru
