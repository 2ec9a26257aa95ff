/*
 * Tests the JPEG encoder and decoder and the loader that picks a decoder by file content. A round
 * trip through EncodeJpeg and DecodeJpeg checks size, closeness, repeatable output and channel
 * order. A greyscale file written by Qt and uniform CMYK files built directly with libjpeg check
 * the colour conversions. Hand-damaged byte vectors and every prefix of a small file must fail
 * with a message instead of aborting. The LoadPicture test writes files whose names disagree with
 * their contents into a temporary directory and reads them back.
 */
#include "graphics/jpeg.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <jpeglib.h>

#include "graphics/bmp.h"
#include "graphics/picture_file.h"
#include "support.h"

namespace tavoru {
namespace {

// Averages the absolute byte difference over the first width * 3 bytes of each row, so row padding
// is ignored; b must be at least as large as a. Example: two 2 x 1 pictures differing by 6 in one
// channel give 6 / 6 = 1.0.
double MeanDifference(const Picture& a, const Picture& b) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int i = 0; i < a.width() * 3; ++i) sum += std::abs(a.row(y)[i] - b.row(y)[i]);
  return sum / (a.width() * a.height() * 3.0);
}

// A 4 x 4 CMYK JPEG as Adobe programs write it: inverted values, Adobe marker.
std::vector<uint8_t> CmykJpeg(uint8_t c, uint8_t m, uint8_t y, uint8_t k) {
  // libjpeg's standard error manager ends the process on an error, so a failure here stops the
  // test run instead of returning.
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr err{};
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // With jpeg_mem_dest, libjpeg allocates the output buffer itself and sets buffer and size when
  // compression finishes, which is why the buffer is released with std::free below.
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = 4;
  cinfo.image_height = 4;
  cinfo.input_components = 4;
  cinfo.in_color_space = JCS_CMYK;
  // jpeg_set_defaults must follow in_color_space because the defaults it picks depend on it;
  // quality 100 keeps the decoded values close to the requested inks.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 100, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  uint8_t row[16];
  // Every pixel of the single row gets the same CMYK quad, and the same row is written four times,
  // so the whole image is one uniform colour.
  for (int i = 0; i < 4; ++i) row[4 * i] = c, row[4 * i + 1] = m, row[4 * i + 2] = y, row[4 * i + 3] = k;
  while (cinfo.next_scanline < 4) {
    JSAMPROW r = row;
    jpeg_write_scanlines(&cinfo, &r, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  // The bytes are copied out before the libjpeg buffer is freed.
  std::vector<uint8_t> out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

TEST(Jpeg, DecodesWhatItEncodesCloseToTheOriginal) {
  const Picture ramp = test::Ramp(61, 37);  // not a multiple of the 16-pixel blocks
  const std::vector<uint8_t> bytes = EncodeJpeg(ramp, 95);
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes, EncodeJpeg(ramp, 95));  // no time stamps
  const PictureResult r = DecodeJpeg(bytes);
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.picture.width(), 61);
  ASSERT_EQ(r.picture.height(), 37);
  // At quality 95 the average error must stay under 2 per channel byte.
  EXPECT_LT(MeanDifference(r.picture, ramp), 2.0);
  // Channels are not swapped: a pure red stays red.
  const PictureResult red = DecodeJpeg(EncodeJpeg(Picture(16, 16, Rgb(250, 0, 0)), 95));
  ASSERT_TRUE(red.ok());
  // The centre pixel (8, 8) is sampled, away from the picture edges.
  const Color c = red.picture.pixel(8, 8);
  EXPECT_GT(RedOf(c), 240);
  EXPECT_LT(GreenOf(c), 10);
  EXPECT_LT(BlueOf(c), 10);
}

TEST(Jpeg, GreyscaleAndCmyk) {
  EnsureTextRendering();  // Qt's own JPEG writer makes the greyscale file
  QImage grey(8, 8, QImage::Format_Grayscale8);
  grey.fill(QColor(100, 100, 100));
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(grey.save(&buffer, "JPEG", 100));
  // The pointer-and-size overload of DecodeJpeg reads straight from the QByteArray.
  const PictureResult g = DecodeJpeg(reinterpret_cast<const uint8_t*>(data.data()), static_cast<size_t>(data.size()));
  ASSERT_TRUE(g.ok()) << g.error;
  EXPECT_NEAR(RedOf(g.picture.pixel(3, 3)), 100, 2);
  // Grey is expanded to equal channels, so red and blue of one pixel must match.
  EXPECT_EQ(RedOf(g.picture.pixel(3, 3)), BlueOf(g.picture.pixel(3, 3)));

  // Inverted CMYK (255 = no ink): no ink at all is white, full magenta ink
  // over no other ink is magenta.
  const PictureResult white = DecodeJpeg(CmykJpeg(255, 255, 255, 255));
  ASSERT_TRUE(white.ok()) << white.error;
  EXPECT_EQ(white.picture.pixel(1, 1), kWhite);
  // Under the inverted convention, magenta 0 is full magenta ink while cyan, yellow and black at
  // 255 add none, so red and blue stay high and green drops.
  const PictureResult magenta = DecodeJpeg(CmykJpeg(255, 0, 255, 255));
  ASSERT_TRUE(magenta.ok()) << magenta.error;
  const Color m = magenta.picture.pixel(1, 1);
  EXPECT_GT(RedOf(m), 245);
  EXPECT_LT(GreenOf(m), 10);
  EXPECT_GT(BlueOf(m), 245);
}

TEST(Jpeg, DamagedFilesGiveAClearErrorAndNeverAbort) {
  // The noise picture compresses to over 1000 bytes, so the 300-byte cut keeps only headers while
  // the half cut ends inside the scan data.
  const std::vector<uint8_t> good = EncodeJpeg(test::Noise(64, 48, 4), 80);
  ASSERT_GT(good.size(), 1000u);
  std::vector<uint8_t> endInside = good;  // an end-of-image mark inside the scan
  endInside[good.size() / 2] = 0xFF;
  endInside[good.size() / 2 + 1] = 0xD9;
  std::vector<uint8_t> badHeader = good;  // a frame with no components
  // Finds the first FF C0 frame marker, starting at 2 to skip the start-of-image mark; byte i + 9
  // is the frame's component count (after marker, length, precision, height and width), which is
  // set to 0.
  for (size_t i = 2; i + 1 < badHeader.size(); ++i)
    if (badHeader[i] == 0xFF && badHeader[i + 1] == 0xC0) {
      badHeader[i + 9] = 0;
      break;
    }
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"start mark only", {0xFF, 0xD8}},
      {"headers only", std::vector<uint8_t>(good.begin(), good.begin() + 300)},
      {"cut in half", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
      {"end mark inside the data", endInside},
      {"no components", badHeader},
      {"not a JPEG", {'B', 'M', 0, 0}},
  };
  for (const Case& c : cases) {
    const PictureResult r = DecodeJpeg(c.bytes);
    EXPECT_FALSE(r.ok()) << c.what;
    EXPECT_FALSE(r.error.empty()) << c.what;
    // Inputs of two bytes or fewer only need some error; longer ones must name JPEG in it.
    if (c.bytes.size() > 2) {
      EXPECT_NE(r.error.find("JPEG"), std::string::npos) << c.what << ": " << r.error;
    }
  }
  // Every prefix of a small file: an error or a picture, never a crash.
  const std::vector<uint8_t> small = EncodeJpeg(test::Noise(9, 9, 1), 70);
  // Prefixes run from 0 bytes up to one byte short of the whole file, so none is complete and
  // every one must fail.
  for (size_t n = 0; n < small.size(); ++n) {
    const PictureResult r = DecodeJpeg(small.data(), n);
    EXPECT_FALSE(r.ok()) << n;
  }
}

TEST(LoadPicture, RecognisesTheContentWhateverTheName) {
  test::TempDir dir;
  const Picture p = test::Ramp(20, 10);
  // The stream is a temporary, so it is flushed and closed at the end of the statement, before
  // LoadPicture opens the path that is returned.
  auto write = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(dir.path() + name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                            static_cast<std::streamsize>(bytes.size()));
    return dir.path() + name;
  };
  // BMP bytes behind a .jpg name must decode to exactly the same pixels, since BMP is lossless.
  const PictureResult bmpAsJpg = LoadPicture(write("bitmap.jpg", EncodeBmp(p)));
  ASSERT_TRUE(bmpAsJpg.ok()) << bmpAsJpg.error;
  EXPECT_TRUE(bmpAsJpg.picture.samePixels(p));
  // JPEG bytes behind a .bmp name are lossy, so only the width is checked.
  const PictureResult jpgInside = LoadPicture(write("photo.jpg.bmp", EncodeJpeg(p, 90)));
  ASSERT_TRUE(jpgInside.ok()) << jpgInside.error;
  EXPECT_EQ(jpgInside.picture.width(), 20);

  // Text named .jpg must report both that it is not a JPEG file and the file name.
  const PictureResult text = LoadPicture(write("notes.jpg", {'h', 'e', 'l', 'l', 'o'}));
  EXPECT_NE(text.error.find("not a JPEG file"), std::string::npos) << text.error;
  EXPECT_NE(text.error.find("notes.jpg"), std::string::npos);
  EXPECT_NE(LoadPicture(write("notes.bmp", {'h', 'i'})).error.find("not a BMP or JPEG"), std::string::npos);
  EXPECT_NE(LoadPicture(write("empty.bmp", {})).error.find("empty"), std::string::npos);
  EXPECT_NE(LoadPicture(dir.path() + "absent.bmp").error.find("cannot open"), std::string::npos);
  // This path has the extension .bmp and .JPG only in a directory name, yet counts as named as
  // JPEG, so the check does not go by the final extension alone.
  EXPECT_TRUE(NamedAsJpeg("C:/My.JPG.files/x.bmp"));
  EXPECT_FALSE(NamedAsJpeg("Backgrounds/Garden.bmp"));
}

}  // namespace
}  // namespace tavoru
