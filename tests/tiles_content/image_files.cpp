/*
 * Decodes the test pictures into Image values, top row first. Bitmaps are parsed by hand, and
 * every header field is checked against the file's real length. JPEGs go through libjpeg, whose
 * fatal errors come back as returned messages by way of a longjmp. Because both readers fill Image
 * the same way, MeanDifference can compare a bitmap and a JPEG of one picture pixel by pixel.
 * ProgramDir and TwinsDir name the two build folders the tests read from.
 */
#include "image_files.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <jpeglib.h>

namespace tiles_test {
namespace {

// Little-endian reads that assume at + 3 lies inside b. The top byte is widened to uint32_t first,
// so a byte of 128 or more can shift by 24 without leaving int's range.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return b[at] | (b[at + 1] << 8); }

// mgr must stay the first member: libjpeg only holds a jpeg_error_mgr pointer, and OnJpegError
// casts that pointer back to the whole JpegError.
struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// libjpeg's error_exit must not return. It formats the message into the buffer, then jumps back to
// the setjmp in ReadJpeg.
void OnJpegError(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<JpegError*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

}  // namespace

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ReadBmp24(const std::string& path, Image& out) {
  const std::vector<uint8_t> b = ReadBytes(path);
  // This comes before any U32 or U16 read, so those reads stay within the 54-byte header.
  if (b.size() < 54) return "shorter than a bitmap header";
  if (b[0] != 'B' || b[1] != 'M') return "no BM signature";
  // A truncated or padded file fails here, before the pixel offset or dimensions are trusted.
  if (U32(b, 2) != b.size()) return "file size field " + std::to_string(U32(b, 2)) + " but file has " + std::to_string(b.size());
  if (U32(b, 10) != 54) return "pixel offset is not 54";
  if (U32(b, 14) != 40) return "info header is not 40 bytes";
  const int32_t w = static_cast<int32_t>(U32(b, 18)), h = static_cast<int32_t>(U32(b, 22));
  if (w <= 0 || h <= 0) return "width or height not positive (top-down or empty)";
  if (U16(b, 26) != 1) return "planes is not 1";
  if (U16(b, 28) != 24) return "not 24 bits per pixel";
  if (U32(b, 30) != 0) return "compressed";
  // Rows are padded to a multiple of four bytes. For example, width 38 gives 114 bytes, rounded up
  // to a stride of 116.
  const size_t stride = (static_cast<size_t>(w) * 3 + 3) & ~size_t{3};
  if (U32(b, 34) != stride * h) return "image size field does not match";
  if (b.size() != 54 + stride * h) return "pixel data length does not match the size";
  out.width = w;
  out.height = h;
  out.pixels.resize(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    // Bitmaps store the bottom row first, so output row y reads stored row h - 1 - y. Each pixel
    // is stored as blue, green, red and is reordered into Rgb.
    const uint8_t* row = b.data() + 54 + stride * (h - 1 - y);
    for (int x = 0; x < w; ++x) out.pixels[static_cast<size_t>(y) * w + x] = {row[3 * x + 2], row[3 * x + 1], row[3 * x]};
  }
  return "";
}

std::string ReadJpeg(const std::string& path, Image& out) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return "cannot open";
  jpeg_decompress_struct cinfo;
  JpegError err;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = OnJpegError;
  // setjmp returns nonzero only when OnJpegError jumps back, so this branch is the cleanup path
  // for every fatal libjpeg error.
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    std::fclose(f);
    return std::string("libjpeg: ") + err.message;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, f);
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  // Anything that does not decode to three components per pixel is rejected before out is sized.
  if (cinfo.output_components != 3) {
    jpeg_destroy_decompress(&cinfo);
    std::fclose(f);
    return "not a three-component picture";
  }
  out.width = cinfo.output_width;
  out.height = cinfo.output_height;
  out.pixels.resize(static_cast<size_t>(out.width) * out.height);
  std::vector<uint8_t> row(static_cast<size_t>(out.width) * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    const int y = cinfo.output_scanline;
    JSAMPROW r = row.data();
    jpeg_read_scanlines(&cinfo, &r, 1);
    for (int x = 0; x < out.width; ++x)
      out.pixels[static_cast<size_t>(y) * out.width + x] = {row[3 * x], row[3 * x + 1], row[3 * x + 2]};
  }
  // A stream libjpeg only warns about still counts as a failure, even though out has already been
  // filled.
  const bool warned = err.mgr.num_warnings > 0;
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  std::fclose(f);
  return warned ? "libjpeg reported a damaged stream" : "";
}

// Sums the absolute red, green and blue differences and divides by 3wh. For example, every pixel
// off by 6 in a single channel gives 2.0. Image::at does no bounds check, so both regions must lie
// inside their images.
double MeanDifference(const Image& a, int ax, int ay, const Image& b, int bx, int by, int w, int h) {
  double sum = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Rgb p = a.at(ax + x, ay + y), q = b.at(bx + x, by + y);
      sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
    }
  return sum / (3.0 * w * h);
}

// Both paths come from macros set by the build.
std::string ProgramDir() { return TAVORU_PROGRAM_DIR; }
std::string TwinsDir() { return std::string(TAVORU_BINARY_DIR) + "/twins"; }

}  // namespace tiles_test
