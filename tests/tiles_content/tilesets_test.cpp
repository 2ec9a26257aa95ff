// The tileset files: the 9 x 5 sheets and the old 370 x 568 form.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "image_files.h"

namespace tiles_test {
namespace {

namespace fs = std::filesystem;

const char* const kSheets[] = {"Ivory", "Ebony", "Sorbet", "Contrast"};
const char* const kOldForms[] = {"Vintage"};

// The program opens a tileset's ".bmp" first: only that form ships.
std::string TilesetPath(const std::string& name, const char* ext) {
  // The folder depends only on the extension: ".bmp" resolves under ProgramDir() and every other
  // extension under TwinsDir(). For example, ("Ivory", ".jpg") gives TwinsDir() +
  // "/Tilesets/Ivory.jpg".
  return (std::string(ext) == ".bmp" ? ProgramDir() : TwinsDir()) + "/Tilesets/" + name + ext;
}

// Column and row of picture 1..43, as the game cuts the file.
void CellOf(int picture, int& col, int& row) {
  // Pictures 1..27 fill rows 2, 1 and 0, nine to a row. Rows 4 and 3 then take four each in
  // columns 0..3, and three more each in columns 4..6. For example, picture 37 passes the 35 test
  // and stops at 38, so col = 37 - 36 + 4 = 5 and row = 4. Every value above 42 falls to column 7,
  // row 4, which is the back.
  if (picture <= 9) { col = picture - 1; row = 2; }
  else if (picture <= 18) { col = picture - 10; row = 1; }
  else if (picture <= 27) { col = picture - 19; row = 0; }
  else if (picture <= 31) { col = picture - 28; row = 4; }
  else if (picture <= 35) { col = picture - 32; row = 3; }
  else if (picture <= 38) { col = picture - 36 + 4; row = 4; }
  else if (picture <= 42) { col = picture - 39 + 4; row = 3; }
  else { col = 7; row = 4; }
}

TEST(Tilesets, TheDefaultIsThereInBothForms) {
  EXPECT_TRUE(fs::is_regular_file(TilesetPath("Ivory", ".bmp")));
  EXPECT_TRUE(fs::is_regular_file(TilesetPath("Ivory", ".jpg")));
  // The jpeg twin has to be missing from the program folder, because only the ".bmp" there is
  // opened.
  EXPECT_FALSE(fs::exists(ProgramDir() + "/Tilesets/Ivory.jpg")) << "a twin never opened";
}

class Sheet : public ::testing::TestWithParam<const char*> {};

TEST_P(Sheet, CutsIntoNineByFiveCellsLargeEnough) {
  Image bmp;
  ASSERT_EQ(ReadBmp24(TilesetPath(GetParam(), ".bmp"), bmp), "");
  // The game takes width div 9 and height div 5: no remainder may be lost.
  EXPECT_EQ(bmp.width % 9, 0);
  EXPECT_EQ(bmp.height % 5, 0);
  // Whole cells must be at least 64 x 80 pixels.
  EXPECT_GE(bmp.width / 9, 64);
  EXPECT_GE(bmp.height / 5, 80);
  // The size 370 x 568 is what marks a file as the old form, so a sheet may never have exactly
  // that size.
  EXPECT_FALSE(bmp.width == 370 && bmp.height == 568) << "would be taken for the old form";
}

TEST_P(Sheet, JpegHoldsTheSamePicture) {
  Image bmp, jpg;
  ASSERT_EQ(ReadBmp24(TilesetPath(GetParam(), ".bmp"), bmp), "");
  ASSERT_EQ(ReadJpeg(TilesetPath(GetParam(), ".jpg"), jpg), "");
  ASSERT_EQ(jpg.width, bmp.width);
  ASSERT_EQ(jpg.height, bmp.height);
  // The whole-image mean difference has to stay under 2.5, which allows for jpeg loss but not for
  // a different picture.
  EXPECT_LT(MeanDifference(bmp, 0, 0, jpg, 0, 0, bmp.width, bmp.height), 2.5);
}

TEST_P(Sheet, EveryPictureIsDistinctAndTheBackStandsOut) {
  Image img;
  ASSERT_EQ(ReadBmp24(TilesetPath(GetParam(), ".bmp"), img), "");
  // The cell size comes from the same division the game uses.
  const int cw = img.width / 9, ch = img.height / 5;
  double closest = 1e9;
  int closestA = 0, closestB = 0;
  // This visits each unordered pair of pictures once, which is 43 * 42 / 2 = 903 comparisons.
  for (int a = 1; a <= 43; ++a)
    for (int b = a + 1; b <= 43; ++b) {
      int ac, ar, bc, br;
      CellOf(a, ac, ar);
      CellOf(b, bc, br);
      const double d = MeanDifference(img, ac * cw, ar * ch, img, bc * cw, br * ch, cw, ch);
      // Every a reaches b == 43 exactly once, so each of pictures 1..42 is checked against the
      // back.
      if (b == 43) {
        EXPECT_GT(d, 20.0) << "the back looks like picture " << a;
      }
      // Only the closest pair is kept, so that the final failure message can name it.
      if (d < closest) {
        closest = d;
        closestA = a;
        closestB = b;
      }
    }
  // Two faces that differ by a few strokes at 40 x 50 still differ by more
  // than this over the cell.
  EXPECT_GT(closest, 3.0) << "pictures " << closestA << " and " << closestB << " are too alike";
}

INSTANTIATE_TEST_SUITE_P(Tilesets, Sheet, ::testing::ValuesIn(kSheets));

class OldForm : public ::testing::TestWithParam<const char*> {
 protected:
  // The game's composition of picture p: blank body AND mask OR face.
  static Image Compose(const Image& file, int picture) {
    Image out;
    out.width = 40;
    out.height = 50;
    int c, r;
    CellOf(picture, c, r);
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 40; ++x) {
        const Rgb body = file.at(6 + x, 256 + y);
        if (picture == 43) {
          out.pixels.push_back(body);
          continue;
        }
        const Rgb face = file.at(41 * c + 1 + x, 51 * r + 1 + y);
        const Rgb mask = file.at(41 * c + 1 + x, 51 * r + 1 + 312 + y);
        // Per channel, a white mask bit keeps the body and a black one clears it, so the face
        // colour shows through.
        out.pixels.push_back({static_cast<uint8_t>((body.r & mask.r) | face.r),
                              static_cast<uint8_t>((body.g & mask.g) | face.g),
                              static_cast<uint8_t>((body.b & mask.b) | face.b)});
      }
    return out;
  }
};

TEST_P(OldForm, IsExactly370By568) {
  Image img;
  ASSERT_EQ(ReadBmp24(TilesetPath(GetParam(), ".bmp"), img), "");
  EXPECT_EQ(img.width, 370);
  EXPECT_EQ(img.height, 568);
}

TEST_P(OldForm, MasksArePureAndFacesBlackWhereTheBodyShows) {
  Image img;
  ASSERT_EQ(ReadBmp24(TilesetPath(GetParam(), ".bmp"), img), "");
  ASSERT_EQ(img.width, 370);
  for (int picture = 1; picture <= 42; ++picture) {
    int c, r;
    CellOf(picture, c, r);
    // These counters cover the 2000 pixels of one cell.
    int inked = 0, stray = 0, grey = 0;
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 40; ++x) {
        const Rgb face = img.at(41 * c + 1 + x, 51 * r + 1 + y);
        // The offset 313 is the same 1 + 312 that Compose uses for the mask.
        const Rgb mask = img.at(41 * c + 1 + x, 51 * r + 313 + y);
        const bool white = mask == Rgb{255, 255, 255};
        if (!white && !(mask == Rgb{0, 0, 0})) ++grey;
        if (!white) ++inked;
        // Where the mask is white the body is kept, so any face colour there would be OR-ed over
        // the body.
        if (white && !(face == Rgb{0, 0, 0})) ++stray;
      }
    EXPECT_EQ(grey, 0) << "picture " << picture << ": mask is not black and white";
    EXPECT_EQ(stray, 0) << "picture " << picture << ": face colours would be OR-ed over the body";
    // More than 40 of the 2000 mask pixels must be inked.
    EXPECT_GT(inked, 40) << "picture " << picture << " is (nearly) empty";
  }
}

TEST_P(OldForm, ComposedPicturesAreDistinct) {
  Image img;
  ASSERT_EQ(ReadBmp24(TilesetPath(GetParam(), ".bmp"), img), "");
  ASSERT_EQ(img.width, 370);
  std::vector<Image> pictures;
  // pictures[p - 1] holds picture p, which is why the messages print the indices plus 1.
  for (int p = 1; p <= 43; ++p) pictures.push_back(Compose(img, p));
  for (int a = 0; a < 43; ++a)
    for (int b = a + 1; b < 43; ++b)
      EXPECT_GT(MeanDifference(pictures[a], 0, 0, pictures[b], 0, 0, 40, 50), 1.5)
          << "pictures " << a + 1 << " and " << b + 1 << " are too alike";
}

INSTANTIATE_TEST_SUITE_P(Tilesets, OldForm, ::testing::ValuesIn(kOldForms));

}  // namespace
}  // namespace tiles_test
