/*
 * Checks how a background picture is fitted to a board of a given size and how the fade and file
 * loading behave. ComposeBackground tiles or crops when stretching is off. When stretching is on,
 * it resamples with the filter that BackgroundFilter picks, or does a plain StretchBlit without
 * high quality. ComposeBackgroundInto must give the same pixels while reusing an older picture.
 * FadeColor and FadeStep build the darkening bands that SolidBackground paints. ReloadBackground,
 * BackgroundPath and NouveauFond turn a choice or a path into a picture, an error and a missing
 * flag.
 */
#include "graphics/background.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "graphics/bmp.h"
#include "graphics/jpeg.h"
#include "support.h"

namespace tavoru {
namespace {

// Only stretching is switched off, so ComposeBackground repeats a small picture and cuts a large
// one instead of resizing it; every other option keeps its default.
BackgroundOptions Unstretched() {
  BackgroundOptions o;
  o.stretch = false;
  return o;
}

// A 100 x 100 tile on a 250 x 150 board: board pixel (x, y) takes tile pixel (x % 100, y % 100),
// so (205, 105) shows tile pixel (5, 5) and (249, 149) shows (49, 49).
TEST(Background, SmallPictureIsTiledFromTheTopLeft) {
  const Picture tile = test::Noise(100, 100, 3);
  const Picture back = ComposeBackground(tile, 250, 150, Unstretched());
  ASSERT_EQ(back.width(), 250);
  ASSERT_EQ(back.height(), 150);
  for (const auto& [x, y] : {std::pair{0, 0}, {99, 99}, {100, 0}, {205, 105}, {249, 149}, {150, 120}})
    EXPECT_EQ(back.pixel(x, y), tile.pixel(x % 100, y % 100)) << x << "," << y;
  // Wide enough but too low: still tiled (downwards).
  const Picture wide = test::Noise(300, 60, 4);
  // 300 x 60 is wider than 250 but lower than 150, so rows repeat: board row 130 is picture row
  // 130 % 60 = 10.
  const Picture tiledDown = ComposeBackground(wide, 250, 150, Unstretched());
  EXPECT_EQ(tiledDown.pixel(240, 130), wide.pixel(240, 10));
}

// A picture larger both ways keeps its top-left 250 x 150 pixels unchanged; sampling every seventh
// pixel keeps the loop short.
TEST(Background, LargePictureIsCroppedNotStretched) {
  const Picture big = test::Noise(400, 300, 5);
  const Picture back = ComposeBackground(big, 250, 150, Unstretched());
  for (int y = 0; y < 150; y += 7)
    for (int x = 0; x < 250; x += 7) ASSERT_EQ(back.pixel(x, y), big.pixel(x, y));
}

TEST(Background, StretchFilterTriangleToEnlargeMitchellOtherwise) {
  // The filter depends on the picture size against the board: Triangle when it fits within the
  // board both ways, equal size included, and Mitchell as soon as it is wider or taller.
  EXPECT_EQ(BackgroundFilter(1000, 700, 700, 500), FilterIndex::Mitchell);
  EXPECT_EQ(BackgroundFilter(400, 300, 700, 500), FilterIndex::Triangle);
  EXPECT_EQ(BackgroundFilter(700, 500, 700, 500), FilterIndex::Triangle);
  EXPECT_EQ(BackgroundFilter(800, 300, 700, 500), FilterIndex::Mitchell);  // wider than the board
  EXPECT_EQ(BackgroundFilter(400, 600, 700, 500), FilterIndex::Mitchell);  // taller

  // ComposeBackground with default options must match, pixel for pixel, Stretch with whatever
  // filter BackgroundFilter gives for that size; 100 x 70 is larger both ways and 90 x 40 is only
  // wider.
  for (const auto& [w, h] : {std::pair{100, 70}, {90, 40}}) {
    const Picture picture = test::Ramp(w, h);
    const Picture back = ComposeBackground(picture, 70, 50, BackgroundOptions{});
    Picture expected(70, 50);
    ASSERT_TRUE(Stretch(picture, expected, Filter(BackgroundFilter(w, h, 70, 50))).ok());
    EXPECT_TRUE(back.samePixels(expected)) << w << "x" << h;
  }
  // Without high quality: the plain stretched copy.
  BackgroundOptions plain;
  // With highQuality off, the expected picture is StretchBlit of the whole picture into the
  // board's bounds.
  plain.highQuality = false;
  const Picture picture = test::Noise(35, 25, 8);
  Picture expected(70, 50);
  StretchBlit(expected, expected.bounds(), picture);
  EXPECT_TRUE(ComposeBackground(picture, 70, 50, plain).samePixels(expected));
}

// Composing into a picture that already holds something (the background
// of the size before, memory reused) leaves nothing of it, whichever way
// the picture is fitted to the board.
TEST(Background, ComposingIntoAnOldPictureLeavesNothingOfIt) {
  // tiled reuses the unstretched options; plain is the default options with high quality turned
  // off.
  BackgroundOptions tiled = Unstretched(), plain;
  plain.highQuality = false;
  struct Case {
    const char* label;
    Picture picture;
    BackgroundOptions options;
  };
  // One case for each way of fitting: resampled, plain stretch, tiled (30 x 20 on a larger board),
  // cropped (400 x 300) and an empty Picture.
  const Case cases[] = {{"resampled", test::Ramp(100, 70), BackgroundOptions{}},
                        {"plain stretch", test::Noise(35, 25, 8), plain},
                        {"tiled", test::Noise(30, 20, 3), tiled},
                        {"cropped", test::Noise(400, 300, 5), tiled},
                        {"no picture", Picture(), BackgroundOptions{}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // 70 x 50 matches the old picture's size and 71 x 33 changes it, so both reuse and reshaping
    // are checked.
    for (const auto& [w, h] : {std::pair{70, 50}, {71, 33}}) {
      Picture old = test::Noise(70, 50, 11);
      // The old picture is filled with noise first; any pixel ComposeBackgroundInto leaves
      // untouched would differ from the fresh result.
      ComposeBackgroundInto(old, c.picture, w, h, c.options);
      const Picture fresh = ComposeBackground(c.picture, w, h, c.options);
      ASSERT_EQ(old.width(), w);
      EXPECT_TRUE(old.samePixels(fresh)) << w << "x" << h;
    }
  }
}

TEST(Fade, TableEntriesRoundHalfAwayFromZero) {
  const Color solid = Rgb(128, 100, 127);
  // Entry 0 leaves the colour as it is and entry 254 gives black, so the 255 bands run from the
  // full colour down to black.
  EXPECT_EQ(FadeColor(solid, 0), solid);
  EXPECT_EQ(FadeColor(solid, 254), kBlack);
  // k = 127: 128 - 64 = 64, 100 - 50 = 50, 127 - 63.5 = 63 (MulDiv rounds
  // its half away from zero).  k = 1: 100 - 0.39 stays 100, 127 - 0.5 = 126.
  EXPECT_EQ(FadeColor(solid, 127), Rgb(64, 50, 63));
  EXPECT_EQ(FadeColor(solid, 1), Rgb(127, 100, 126));
  EXPECT_EQ(FadeColor(solid, 2), Rgb(127, 99, 126));
  // Entry 255 wraps past black; its band lies below the picture.
  EXPECT_EQ(FadeColor(Rgb(254, 0, 0), 255), Rgb(255, 0, 0));
  const FadeBand last = FadeStep(solid, 255, 510);
  EXPECT_EQ(last.top, 510);
}

TEST(Fade, BandsCoverThePictureTopToBottom) {
  const Color solid = Rgb(0, 128, 128);
  // At 510 rows each band is two rows high: band 10 has top 20 and bottom 22, and its colour is
  // FadeColor entry 10.
  const FadeBand b = FadeStep(solid, 10, 510);
  EXPECT_EQ(b.top, 20);
  EXPECT_EQ(b.bottom, 22);
  EXPECT_EQ(b.color, FadeColor(solid, 10));
  // Heights below, at and above 510 rows; at 100 rows the first and last rows already show entries
  // 1 and 253.
  for (int height : {100, 468, 510, 1080}) {
    const Picture back = SolidBackground(solid, 3, height, true);
    // 100 rows: band 0 is empty and band 254 lies below the picture.
    EXPECT_EQ(back.pixel(1, 0), FadeColor(solid, height == 100 ? 1 : 0)) << height;
    EXPECT_EQ(back.pixel(2, height - 1), FadeColor(solid, height == 100 ? 253 : 254)) << height;
    // Green is the only channel that fades in this colour, so it must never rise from one row to
    // the next.
    for (int y = 1; y < height; ++y)  // darker downwards, never lighter
      ASSERT_LE(GreenOf(back.pixel(0, y)), GreenOf(back.pixel(0, y - 1))) << height << " row " << y;
  }
  // With the fade off the picture is a plain fill, and black has nothing to darken.
  EXPECT_TRUE(SolidBackground(solid, 20, 30, false).samePixels(Picture(20, 30, solid)));
  EXPECT_TRUE(SolidBackground(kBlack, 20, 30, true).samePixels(Picture(20, 30, kBlack)));
}

// Each test gets a temporary folder with a Backgrounds subfolder holding an 8 x 8 red Garden.bmp.
class BackgroundFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir.path() + "Backgrounds");
    ASSERT_TRUE(WriteBmpFile(Picture(8, 8, Rgb(200, 10, 10)), dir.path() + "Backgrounds/Garden.bmp").ok());
  }
  // Writes raw bytes under the temporary folder and returns the full path, so damaged files can be
  // made byte by byte.
  std::string write(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(dir.path() + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return dir.path() + name;
  }
  test::TempDir dir;
  BackgroundOptions options = Unstretched();
};

TEST_F(BackgroundFiles, ReloadFindsTheItemsFilePreferringJpeg) {
  using Kind = BackgroundChoice::Kind;
  // A File choice is looked up by name in Backgrounds; the 8 x 8 picture is tiled over the 20 x 10
  // board, so its far corner (19, 9) is red too.
  BackgroundResult r = ReloadBackground({Kind::File, "Garden"}, dir.path(), "", kBlack, 20, 10, options);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.backImage.pixel(19, 9), Rgb(200, 10, 10));

  // Once Garden.jpg sits beside Garden.bmp, the JPEG is chosen; blue is checked against 180 only,
  // since JPEG does not keep colours exactly.
  write("Backgrounds/Garden.jpg", EncodeJpeg(Picture(8, 8, Rgb(10, 10, 200)), 95));
  EXPECT_EQ(BackgroundPath(dir.path(), "Garden"), dir.path() + "Backgrounds/Garden.jpg");
  r = ReloadBackground({Kind::File, "Garden"}, dir.path(), "", kBlack, 20, 10, options);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_GT(BlueOf(r.backImage.pixel(3, 3)), 180);

  // An unknown name sets missing and still returns a picture of the board's width.
  r = ReloadBackground({Kind::File, "Nowhere"}, dir.path(), "", kBlack, 20, 10, options);
  EXPECT_TRUE(r.missing);
  EXPECT_EQ(r.backImage.width(), 20);

  // LoadFromDisk reads the path argument itself; an empty path and a folder both count as missing.
  r = ReloadBackground({Kind::LoadFromDisk, ""}, dir.path(), dir.path() + "Backgrounds/Garden.bmp", kBlack, 20, 10, options);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.backImage.pixel(0, 0), Rgb(200, 10, 10));
  EXPECT_TRUE(ReloadBackground({Kind::LoadFromDisk, ""}, dir.path(), "", kBlack, 20, 10, options).missing);
  EXPECT_TRUE(ReloadBackground({Kind::LoadFromDisk, ""}, dir.path(), dir.path(), kBlack, 20, 10, options).missing);

  // With cool off, a Solid choice is one flat colour over the whole 20 x 10 board.
  options.cool = false;
  r = ReloadBackground({Kind::Solid, ""}, dir.path(), "", Rgb(1, 2, 3), 20, 10, options);
  ASSERT_TRUE(r.ok());
  EXPECT_TRUE(r.backImage.samePixels(Picture(20, 10, Rgb(1, 2, 3))));
}

TEST_F(BackgroundFiles, DamagedFileGivesItsErrorAndABlackBoard) {
  // A file with the BMP signature and only five bytes fails with an error that names the file; it
  // is not missing, and the board is a plain 30 x 20 picture.
  const std::string bad = write("Backgrounds/Broken.bmp", {'B', 'M', 1, 2, 3});
  const BackgroundResult r = NouveauFond(bad, 30, 20, options);
  EXPECT_FALSE(r.ok());
  EXPECT_FALSE(r.missing);
  EXPECT_NE(r.error.find("Broken.bmp"), std::string::npos);
  EXPECT_TRUE(r.backImage.samePixels(Picture(30, 20)));
}

TEST_F(BackgroundFiles, JpegNamedAnythingIsReadAsJpeg) {
  // The file holds JPEG data under a name ending in .bmp, and it still decodes as JPEG, so the
  // contents decide and not the extension.
  const std::string odd = write("photo.jpg.old.bmp", EncodeJpeg(Picture(16, 16, Rgb(0, 200, 0)), 95));
  const BackgroundResult r = NouveauFond(odd, 16, 16, options);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_GT(GreenOf(r.backImage.pixel(8, 8)), 180);
}

TEST(Background, ShowFondCopiesTheBareBackground) {
  // ShowFond copies the background into both the working picture and the board, replacing their
  // white.
  const Picture back = test::Noise(30, 20, 2);
  Picture work(30, 20, kWhite), board(30, 20, kWhite);
  ShowFond(back, work, board);
  EXPECT_TRUE(work.samePixels(back));
  EXPECT_TRUE(board.samePixels(back));
}

}  // namespace
}  // namespace tavoru
