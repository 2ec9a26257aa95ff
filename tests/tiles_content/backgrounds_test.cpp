// Backgrounds: big enough, not too big, the same picture in both files (the
// shipped JPEG and the bitmap kept in the build tree), and quiet enough to
// play on.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "image_files.h"

namespace tiles_test {
namespace {

const char* const kBackgrounds[] = {"Garden", "Marble", "Walnut", "Felt", "Lagoon", "Washi", "Starlight"};

// The program opens a background's ".jpg" first: only that form ships.
std::string BackgroundPath(const std::string& name, const char* ext) {
  return (std::string(ext) == ".jpg" ? ProgramDir() : TwinsDir()) + "/Backgrounds/" + name + ext;
}

TEST(Backgrounds, TheDefaultIsThere) {
  EXPECT_TRUE(std::filesystem::is_regular_file(BackgroundPath("Garden", ".jpg")));
  EXPECT_FALSE(std::filesystem::exists(ProgramDir() + "/Backgrounds/Garden.bmp")) << "a twin never opened";
}

class Background : public ::testing::TestWithParam<const char*> {};

TEST_P(Background, BothFilesHoldOnePictureOfTheRightSize) {
  Image bmp, jpg;
  ASSERT_EQ(ReadBmp24(BackgroundPath(GetParam(), ".bmp"), bmp), "");
  ASSERT_EQ(ReadJpeg(BackgroundPath(GetParam(), ".jpg"), jpg), "");
  EXPECT_GE(bmp.width, 1280);
  EXPECT_GE(bmp.height, 960);
  // A bitmap beyond 1280 x 960 only costs bytes: the board is stretched anyway.
  EXPECT_LE(std::filesystem::file_size(BackgroundPath(GetParam(), ".bmp")), 54u + 1280u * 960u * 3u);
  ASSERT_EQ(jpg.width, bmp.width);
  ASSERT_EQ(jpg.height, bmp.height);
  EXPECT_LT(MeanDifference(bmp, 0, 0, jpg, 0, 0, bmp.width, bmp.height), 3.0);
}

TEST_P(Background, IsCalmEnoughToPlayOn) {
  Image img;
  ASSERT_EQ(ReadBmp24(BackgroundPath(GetParam(), ".bmp"), img), "");
  // Luminance spread over the whole picture, and the strongest local
  // contrast between neighbouring 8 x 8 blocks: both must stay modest so
  // that tiles read clearly on top.
  const int bw = img.width / 8, bh = img.height / 8;
  std::vector<double> block(static_cast<size_t>(bw) * bh);
  double sum = 0, sum2 = 0;
  for (int y = 0; y < bh * 8; ++y)
    for (int x = 0; x < bw * 8; ++x) {
      const Rgb p = img.at(x, y);
      const double l = 0.299 * p.r + 0.587 * p.g + 0.114 * p.b;
      sum += l;
      sum2 += l * l;
      block[static_cast<size_t>(y / 8) * bw + x / 8] += l / 64;
    }
  const double n = static_cast<double>(bw) * bh * 64;
  const double spread = std::sqrt(sum2 / n - (sum / n) * (sum / n));
  EXPECT_LT(spread, 32.0);
  double steepest = 0;
  for (int y = 0; y < bh; ++y)
    for (int x = 0; x + 1 < bw; ++x)
      steepest = std::max(steepest, std::fabs(block[y * bw + x] - block[y * bw + x + 1]));
  EXPECT_LT(steepest, 60.0);
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, Background, ::testing::ValuesIn(kBackgrounds));

}  // namespace
}  // namespace tiles_test
