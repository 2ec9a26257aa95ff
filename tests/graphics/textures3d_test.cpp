/*
 * Checks how the 3D textures are sized and filled: each slot's size under both anti-alias
 * settings, the byte order and alpha of uploaded pixels, and that BuildTexturePictures puts every
 * source picture into its slots at the slot's size. Fixture owns the source pictures and sources()
 * hands out pointers to them, so the Fixture must outlive the TextureSources it returns.
 */
#include "graphics/textures3d.h"

#include <gtest/gtest.h>

#include "support.h"

namespace tavoru {
namespace {

TEST(TextureSlots, SizesFollowTheAntiAliasOption) {
  struct Case {
    int slot;
    TextureSize on, off;
  };
  // Only slots 43 and 44 change with the option; 67 and -1 lie outside the table and give a 0 by 0
  // size.
  const Case cases[] = {{0, {64, 64}, {64, 64}},       {41, {64, 64}, {64, 64}},      {42, {64, 64}, {64, 64}},
                        {43, {64, 32}, {32, 16}},      {44, {256, 256}, {64, 64}},    {45, {64, 64}, {64, 64}},
                        {46, {32, 32}, {32, 32}},      {52, {32, 32}, {32, 32}},      {53, {64, 16}, {64, 16}},
                        {55, {128, 32}, {128, 32}},    {56, {64, 16}, {64, 16}},      {57, {32, 32}, {32, 32}},
                        {66, {32, 32}, {32, 32}},      {67, {0, 0}, {0, 0}},          {-1, {0, 0}, {0, 0}}};
  for (const Case& c : cases) {
    EXPECT_EQ(TextureSlotSize(c.slot, true), c.on) << c.slot;
    EXPECT_EQ(TextureSlotSize(c.slot, false), c.off) << c.slot;
    const TextureSize s = TextureSlotSize(c.slot, true);
    // Everything fits the upload buffer.
    EXPECT_LE(s.width * s.height * (TextureHasAlpha(c.slot) ? 4 : 3), kUploadBufferBytes) << c.slot;
  }
  EXPECT_FALSE(TextureHasAlpha(52));
  EXPECT_TRUE(TextureHasAlpha(53));
}

TEST(TextureBytes, TurnedHalfWayRoundWithBlackTransparentOnlyWithAlpha) {
  Picture p(2, 2);
  p.setPixel(0, 0, Rgb(1, 2, 3));
  p.setPixel(1, 0, Rgb(4, 5, 6));
  p.setPixel(0, 1, Rgb(7, 8, 9));
  p.setPixel(1, 1, kBlack);
  // The bytes run from the last pixel to the first, so the picture is turned 180 degrees: pixel
  // (1, 1) comes first and (0, 0) last.
  const std::vector<uint8_t> rgb = TextureBytes(p, false);
  EXPECT_EQ(rgb, (std::vector<uint8_t>{0, 0, 0, 7, 8, 9, 4, 5, 6, 1, 2, 3}));
  const std::vector<uint8_t> rgba = TextureBytes(p, true);
  EXPECT_EQ(rgba, (std::vector<uint8_t>{0, 0, 0, 0, 7, 8, 9, 255, 4, 5, 6, 255, 1, 2, 3, 255}));
  // A near-black pixel stays opaque.
  Picture dark(1, 1, Rgb(0, 0, 1));
  EXPECT_EQ(TextureBytes(dark, true)[3], 255);
}

struct Fixture {
  Picture tileset = test::SyntheticTileset(48, 60);
  Picture background = test::Ramp(300, 200);
  // Eight cells of kSmallCell; cell k is filled with red 10k + 5 so each small-tile slot can be
  // traced to its cell.
  Picture small{8 * kSmallCell, kSmallCell};
  Picture marble{64, 32, Rgb(200, 200, 200)};
  Picture label{64, 16, Rgb(255, 0, 255)};
  Picture wide{128, 32, Rgb(0, 255, 0)};
  // Ten digit cells 18 pixels apart, each a 10 by 14 block of green 200 on black, so a resampled
  // digit keeps green in the middle and black in the corner.
  Picture digits{180, 44};

  Fixture() {
    for (int k = 0; k < 8; ++k) small.fillRect(Rect::XYWH(k * kSmallCell, 0, kSmallCell, kSmallCell), Rgb(10 * k + 5, 0, 0));
    for (int d = 0; d < 10; ++d) digits.fillRect(Rect::XYWH(18 * d + 4, 4, 10, 14), Rgb(100 + d, 200, 255));
  }
  TextureSources sources() const {
    TextureSources s;
    s.tileset = &tileset;
    s.background = &background;
    s.smallTileset = &small;
    s.marble = &marble;
    // The third label is the wide 128 by 32 picture, checked through slot kSlotLabelFirst + 2.
    s.labels = {&label, &label, &wide, &label};
    s.digits = &digits;
    return s;
  }
};

TEST(TexturePictures, EverySlotHoldsItsSourceAtItsSize) {
  Fixture f;
  for (bool aa : {true, false}) {
    std::array<Picture, kSlotsUsed> out;
    TextureOptions o;
    o.antiAlias = aa;
    o.showRomanized = false;
    ASSERT_TRUE(BuildTexturePictures(f.sources(), o, out));
    for (int slot = 0; slot < kSlotsUsed; ++slot) {
      const TextureSize s = TextureSlotSize(slot, aa);
      EXPECT_EQ(out[slot].width(), s.width) << slot;
      EXPECT_EQ(out[slot].height(), s.height) << slot;
    }
    // The faces keep their disc colour in the middle.
    for (int p : {1, 20, 42}) {
      // Slot p - 1 holds picture p; the tolerance of 12 allows for the resampling blurring the
      // disc.
      const Color c = out[p - 1].pixel(32, 32);
      EXPECT_NEAR(RedOf(c), RedOf(test::DiscColor(p)), 12) << p;
      EXPECT_NEAR(BlueOf(c), BlueOf(test::DiscColor(p)), 12) << p;
    }
    EXPECT_EQ(out[kSlotMaroon].pixel(0, 0), kBlack);
    EXPECT_EQ(out[kSlotMaroon].pixel(63, 63), kBlack);
    EXPECT_EQ(out[kSlotMaroon].pixel(32, 32), Rgb(128, 0, 0));
    for (int k = 0; k < 7; ++k) EXPECT_EQ(out[kSlotSmallFirst + k].pixel(16, 16), Rgb(10 * k + 5, 0, 0)) << k;
    EXPECT_EQ(out[kSlotLabelFirst + 2].pixel(5, 5), Rgb(0, 255, 0));
    // A digit cell resampled: its middle is the digit, its corner black.
    EXPECT_EQ(out[kSlotDigitFirst].pixel(0, 0), kBlack);
    EXPECT_NEAR(GreenOf(out[kSlotDigitFirst + 7].pixel(16, 16)), 200, 8);
  }
}

TEST(TexturePictures, ATilesetWithoutCellsLeavesEverythingAsItWas) {
  Fixture f;
  f.tileset = Picture(5, 3);
  std::array<Picture, kSlotsUsed> out;
  out[0] = Picture(3, 3, Rgb(1, 2, 3));
  // The 5 by 3 tileset has no usable cells, so the build fails before writing any slot: slot 0
  // keeps its old picture and the maroon slot stays empty.
  EXPECT_FALSE(BuildTexturePictures(f.sources(), {}, out));
  EXPECT_EQ(out[0].pixel(1, 1), Rgb(1, 2, 3));
  EXPECT_TRUE(out[kSlotMaroon].empty());
  TextureSources none;
  EXPECT_FALSE(BuildTexturePictures(none, {}, out));
}

}  // namespace
}  // namespace tavoru
