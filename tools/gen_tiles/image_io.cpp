/*
 * Encodes a QImage as a 24-bit BMP, as a JPEG through libjpeg, or as a PNG through Qt, converting
 * it first to packed RGB888. Each writer first writes a ".part" file and then renames it onto the
 * target. BMP and JPEG bytes are built in memory and handed to WriteWhole, while PNG lets Qt save
 * the part file itself. Each writer returns false when the write or the rename fails.
 */
#include "image_io.h"

#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include <jpeglib.h>

namespace gen_tiles {
namespace {

// Both helpers put the low byte first, the little-endian order of the BMP header fields.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// A reader that finds a half-written file would take it for a damaged
// picture, so every file is written beside its target and then renamed.
bool WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
  // When writing fails, the ".part" file is left where it is and the target is not touched.
  const std::string tmp = path + ".part";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  std::error_code ec;
  // std::filesystem::rename replaces an existing file at the target, so a rerun swaps the new file
  // in whole.
  std::filesystem::rename(tmp, path, ec);
  return !ec;
}

}  // namespace

bool WriteBmp24(const QImage& image, const std::string& path) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  const uint32_t w = rgb.width(), h = rgb.height();
  // Each row is rounded up to a multiple of 4 bytes: w = 5 gives 15 bytes of pixels and a stride
  // of 16.
  const uint32_t stride = (w * 3 + 3) & ~3u;
  const uint32_t pixelBytes = stride * h;
  std::vector<uint8_t> b;
  b.reserve(54 + pixelBytes);
  b.push_back('B');
  b.push_back('M');
  // 54 is the 14-byte file header plus the 40-byte info header, so the pixels start right after
  // them.
  Put32(b, 54 + pixelBytes);
  Put32(b, 0);   // reserved
  Put32(b, 54);  // offset of the pixels
  Put32(b, 40);  // BITMAPINFOHEADER
  Put32(b, w);
  Put32(b, h);   // positive: bottom-up
  Put16(b, 1);   // planes
  Put16(b, 24);
  Put32(b, 0);   // BI_RGB
  Put32(b, pixelBytes);
  Put32(b, 2835);  // 72 dpi
  Put32(b, 2835);
  Put32(b, 0);
  Put32(b, 0);
  // Rows go last to first to match the positive height, and each pixel is written as blue, green,
  // red, which is the reverse of RGB888.
  for (int y = static_cast<int>(h) - 1; y >= 0; --y) {
    const uchar* row = rgb.constScanLine(y);
    for (uint32_t x = 0; x < w; ++x) {
      b.push_back(row[3 * x + 2]);
      b.push_back(row[3 * x + 1]);
      b.push_back(row[3 * x + 0]);
    }
    for (uint32_t pad = w * 3; pad < stride; ++pad) b.push_back(0);
  }
  return WriteWhole(path, b);
}

bool WriteJpeg(const QImage& image, const std::string& path, JpegOptions opt) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  unsigned char* mem = nullptr;
  unsigned long memSize = 0;
  jpeg_mem_dest(&cinfo, &mem, &memSize);
  cinfo.image_width = rgb.width();
  cinfo.image_height = rgb.height();
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, opt.quality, TRUE);
  cinfo.dct_method = JDCT_ISLOW;  // the float DCT may differ between CPUs
  cinfo.optimize_coding = TRUE;
  // The factors are set after jpeg_set_defaults, which would otherwise put back its own
  // subsampling. A factor of 1 on every component gives 4:4:4.
  if (opt.fullChroma) {
    for (int c = 0; c < cinfo.num_components; ++c) {
      cinfo.comp_info[c].h_samp_factor = 1;
      cinfo.comp_info[c].v_samp_factor = 1;
    }
  }
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    // An RGB888 scanline is packed R,G,B triples, matching input_components 3 and JCS_RGB. The
    // const_cast only satisfies libjpeg's non-const row type.
    JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(cinfo.next_scanline));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  // The bytes are copied out before the compressor is destroyed; the buffer from jpeg_mem_dest was
  // allocated by libjpeg and is freed here with free.
  std::vector<uint8_t> bytes(mem, mem + memSize);
  jpeg_destroy_compress(&cinfo);
  free(mem);
  return WriteWhole(path, bytes);
}

bool WritePng(const QImage& image, const std::string& path) {
  const std::string tmp = path + ".part";
  if (!image.convertToFormat(QImage::Format_RGB888).save(QString::fromStdString(tmp), "PNG"))
    return false;
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  return !ec;
}

}  // namespace gen_tiles
