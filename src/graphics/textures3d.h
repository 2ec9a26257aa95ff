// The pictures behind the 3D view's textures, built from the same sources
// the 2D painter uses, and the byte layout they are handed to OpenGL in.
// Nothing here needs a GL context: graphics/gl uploads what this builds.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "graphics/picture.h"
#include "graphics/tileset.h"

namespace tavoru {

inline constexpr int kTextureNames = 99;
// The slots in use.
inline constexpr int kSlotBack = 42;         // the tile back, also the plain sides
inline constexpr int kSlotMarble = 43;
inline constexpr int kSlotBackground = 44;
inline constexpr int kSlotMaroon = 45;
inline constexpr int kSlotSmallFirst = 46;   // small tile kinds 1..7: 46..52
inline constexpr int kSlotLabelFirst = 53;   // "NEXT", "SCORE", "TILES REMOVED", "LEVEL"
inline constexpr int kSlotDigitFirst = 57;   // "0".."9": 57..66
inline constexpr int kSlotsUsed = 67;
// The upload buffer: a 256 x 256 RGB background, or any RGBA slot.
inline constexpr int kUploadBufferBytes = 196612;

struct TextureSize {
  int width = 0, height = 0;
  friend bool operator==(const TextureSize&, const TextureSize&) = default;
};
TextureSize TextureSlotSize(int slot, bool antiAlias);
// The labels and digits carry alpha: pure black is transparent there.
inline bool TextureHasAlpha(int slot) { return slot > 52; }

// The bytes of a picture as OpenGL receives them: turned by 180 degrees
// (source column c, row r at (h - 1 - r) * w + (w - 1 - c)), red, green,
// blue, and with alpha a fourth byte, 0 for pure black, else 255.
std::vector<uint8_t> TextureBytes(const Picture& picture, bool alpha);

struct TextureSources {
  const Picture* tileset = nullptr;       // the loaded tileset file
  const Picture* background = nullptr;    // backImage
  const Picture* smallTileset = nullptr;  // may be empty
  const Picture* marble = nullptr;        // 64 x 32
  std::array<const Picture*, 4> labels{};  // NEXT, SCORE, TILES REMOVED, LEVEL
  const Picture* digits = nullptr;        // the 180 x 44 strip, digits in the upper half
};

struct TextureOptions {
  bool antiAlias = true;      // "Anti-aliased Textures"
  bool showRomanized = true;  // "Show Romanized Tilesets"
  int tileWidth = 40;         // of the 2D sheet: narrow tiles get the smaller label
};

// The pictures of slots 0..66 (an empty picture: the slot has no source and
// keeps what it held).  False, building nothing, when the tileset's cell
// size is 0.
bool BuildTexturePictures(const TextureSources& in, const TextureOptions& options,
                          std::array<Picture, kSlotsUsed>& out);

// The seven small-tile slots alone (another small tileset was chosen).
void BuildSmallTexturePictures(const Picture& smallTileset, std::array<Picture, kSlotsUsed>& out);

}  // namespace tavoru
