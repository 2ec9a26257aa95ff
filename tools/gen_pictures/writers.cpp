/*
 * Encodes a QImage as BMP, JPEG or PNG entirely in memory and only then passes the bytes to
 * WriteWhole, so a failed encode never touches the target path. BMP bytes are assembled by hand
 * with little-endian helpers, JPEG goes through libjpeg into a buffer it allocates, and PNG goes
 * through Qt's encoder into a QBuffer.
 */
#include "writers.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>

#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace gen {

// QSaveFile writes to a temporary file and only commit() replaces path. If open, a short write or
// the commit fails, the uncommitted temporary is discarded and any existing file stays as it was.
// error, when non-null, receives the reason.
bool WriteWhole(const QByteArray& bytes, const QString& path, QString* error) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    if (error) *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    return false;
  }
  return true;
}

namespace {
// Little-endian, as every BMP header field is; only the low 16 bits of v are kept.
void Put16(QByteArray& b, int v) {
  b.append(static_cast<char>(v & 0xff));
  b.append(static_cast<char>((v >> 8) & 0xff));
}
void Put32(QByteArray& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.append(static_cast<char>((v >> (8 * i)) & 0xff));
}
}  // namespace

bool WriteBmp(const QImage& img, const QString& path, QString* error) {
  const QImage src = img.convertToFormat(QImage::Format_RGB888);
  const int w = src.width(), h = src.height();
  // BMP rows are padded to a multiple of four bytes: width 5 gives 15 bytes of pixels, rounded up
  // to 16.
  const int stride = (w * 3 + 3) & ~3;
  const uint32_t dataSize = static_cast<uint32_t>(stride) * h;
  QByteArray b;
  b.reserve(54 + static_cast<int>(dataSize));
  b.append("BM");
  // The 14-byte file header plus the 40-byte info header make 54, which is also the pixel data
  // offset written next.
  Put32(b, 54 + dataSize);
  Put32(b, 0);
  Put32(b, 54);
  Put32(b, 40);  // BITMAPINFOHEADER
  Put32(b, static_cast<uint32_t>(w));
  Put32(b, static_cast<uint32_t>(h));  // positive: rows stored bottom-up
  Put16(b, 1);
  Put16(b, 24);
  Put32(b, 0);  // BI_RGB
  Put32(b, dataSize);
  Put32(b, 2835);  // 72 dpi
  Put32(b, 2835);
  Put32(b, 0);
  Put32(b, 0);
  for (int y = h - 1; y >= 0; --y) {
    const uchar* row = src.constScanLine(y);
    for (int x = 0; x < w; ++x) {
      // BMP stores blue, green, red, so each RGB888 triple is written in reverse.
      b.append(static_cast<char>(row[3 * x + 2]));
      b.append(static_cast<char>(row[3 * x + 1]));
      b.append(static_cast<char>(row[3 * x]));
    }
    for (int pad = w * 3; pad < stride; ++pad) b.append('\0');
  }
  return WriteWhole(b, path, error);
}

bool WriteJpeg(const QImage& img, const QString& path, int quality, QString* error) {
  const QImage src = img.convertToFormat(QImage::Format_RGB888);
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr jerr{};
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  unsigned char* mem = nullptr;
  unsigned long memSize = 0;
  // libjpeg allocates and grows mem itself; it is released with free once the bytes are copied
  // out.
  jpeg_mem_dest(&cinfo, &mem, &memSize);
  cinfo.image_width = static_cast<JDIMENSION>(src.width());
  cinfo.image_height = static_cast<JDIMENSION>(src.height());
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  cinfo.optimize_coding = TRUE;
  // This must come after jpeg_set_defaults, which picks subsampled chroma; 1×1 for every component
  // keeps full colour resolution.
  for (int c = 0; c < cinfo.num_components; ++c) {
    cinfo.comp_info[c].h_samp_factor = 1;
    cinfo.comp_info[c].v_samp_factor = 1;
  }
  cinfo.density_unit = 1;
  cinfo.X_density = 72;
  cinfo.Y_density = 72;
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(src.constScanLine(static_cast<int>(cinfo.next_scanline)));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  const QByteArray bytes(reinterpret_cast<const char*>(mem), static_cast<qsizetype>(memSize));
  std::free(mem);
  return WriteWhole(bytes, path, error);
}

bool WritePng(const QImage& img, const QString& path, QString* error) {
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  // ARGB32 keeps any alpha channel.
  if (!img.convertToFormat(QImage::Format_ARGB32).save(&buf, "PNG")) {
    if (error) *error = QStringLiteral("cannot encode %1 as PNG").arg(path);
    return false;
  }
  return WriteWhole(bytes, path, error);
}

}  // namespace gen
