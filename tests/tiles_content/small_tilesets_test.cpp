// Small tilesets: eight 38 x 38 cells, the last one the mask.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "image_files.h"

namespace tiles_test {
namespace {

constexpr int kCell = 38, kFace = 32, kEdge = 6;

const char* const kSmallSets[] = {"Kanji", "Gems"};

std::string SmallPath(const std::string& name) { return ProgramDir() + "/Small/" + name + ".bmp"; }

// The parts of a cell no tile covers: the triangle above the left side face
// and the one right of the bottom side face, outline included.
bool Uncovered(int x, int y) {
  return x + y <= kEdge - 2 || x + y >= kFace + kFace + kEdge;
}

TEST(SmallTilesets, TheDefaultIsThere) { EXPECT_TRUE(std::filesystem::is_regular_file(SmallPath("Kanji"))); }

class Small : public ::testing::TestWithParam<const char*> {};

TEST_P(Small, IsOneRowOfEightCells) {
  Image img;
  ASSERT_EQ(ReadBmp24(SmallPath(GetParam()), img), "");
  EXPECT_EQ(img.width, 8 * kCell);
  EXPECT_EQ(img.height, kCell);
}

TEST_P(Small, MaskAndCellsAgreeOnTheTileOutline) {
  Image img;
  ASSERT_EQ(ReadBmp24(SmallPath(GetParam()), img), "");
  ASSERT_EQ(img.width, 8 * kCell);
  const Rgb black{0, 0, 0}, white{255, 255, 255};
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      const bool open = Uncovered(x, y);
      // AND with the mask keeps the ground where the tile is open ...
      EXPECT_EQ(img.at(7 * kCell + x, y), open ? white : black) << "mask at " << x << "," << y;
      // ... so the tile must be black there, or OR would tint the ground.
      for (int kind = 0; kind < 7; ++kind)
        if (open) {
          EXPECT_EQ(img.at(kind * kCell + x, y), black) << "kind " << kind << " at " << x << "," << y;
        }
    }
}

TEST_P(Small, KindsDifferInColourAndPicture) {
  Image img;
  ASSERT_EQ(ReadBmp24(SmallPath(GetParam()), img), "");
  ASSERT_EQ(img.width, 8 * kCell);
  double mean[7][3] = {};
  for (int k = 0; k < 7; ++k) {
    for (int y = 0; y < kFace; ++y)
      for (int x = 0; x < kFace; ++x) {
        const Rgb p = img.at(k * kCell + kEdge + x, y);
        mean[k][0] += p.r;
        mean[k][1] += p.g;
        mean[k][2] += p.b;
      }
    for (double& c : mean[k]) c /= kFace * kFace;
  }
  for (int a = 0; a < 7; ++a)
    for (int b = a + 1; b < 7; ++b) {
      EXPECT_GT(MeanDifference(img, a * kCell + kEdge, 0, img, b * kCell + kEdge, 0, kFace, kFace), 8.0)
          << "kinds " << a << " and " << b << " look alike";
      const double colour = std::hypot(mean[a][0] - mean[b][0], mean[a][1] - mean[b][1], mean[a][2] - mean[b][2]);
      EXPECT_GT(colour, 10.0) << "kinds " << a << " and " << b << " share a colour";
    }
}

INSTANTIATE_TEST_SUITE_P(SmallTilesets, Small, ::testing::ValuesIn(kSmallSets));

}  // namespace
}  // namespace tiles_test
