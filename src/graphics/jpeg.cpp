/*
 * Decodes and encodes JPEG in memory through libjpeg. Every libjpeg error, and every warning but
 * three, becomes a longjmp back to the frame that set up the error manager. DecodeJpeg checks the
 * start marker, then lets Decode read the header, check size and colour space, and fill a BGR
 * Picture row by row, converting CMYK by hand. It destroys the decompressor whatever the outcome.
 * EncodeJpeg runs Encode into a buffer that libjpeg grows, copies that buffer into a vector and
 * frees it.
 */
#include "graphics/jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

// jpeglib.h needs FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

namespace tavoru {

namespace {

// pub must come first, because libjpeg hands back only cinfo->err and OnError casts that pointer
// to the whole struct to reach jump and message.
struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// Formats the message before jumping, so that Decode's setjmp branch can report libjpeg's own
// text; control never returns to libjpeg.
[[noreturn]] void OnError(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

// libjpeg reports damaged data as warnings and goes on decoding grey; we stop
// at the first one instead.  Only the warnings about odd but harmless markers
// are let through.
void OnMessage(j_common_ptr cinfo, int level) {
  // Levels 0 and up are trace messages and are ignored; only negative levels, the warnings, go on.
  if (level >= 0) return;
  const int code = cinfo->err->msg_code;
  if (code == JWRN_JFIF_MAJOR || code == JWRN_ADOBE_XFORM || code == JWRN_BOGUS_ICC) return;
  OnError(cinfo);
}

// Keeps libjpeg from printing anything itself.
void Silent(j_common_ptr) {}

void InstallErrorManager(jpeg_error_mgr& pub) {
  jpeg_std_error(&pub);
  pub.error_exit = OnError;
  pub.emit_message = OnMessage;
  pub.output_message = Silent;
}

// Multiplies two 0..255 values as fractions of 255, rounded: 200 and 128 give (25600 + 127) / 255
// = 100.
uint8_t Mul255(unsigned a, unsigned b) { return static_cast<uint8_t>((a * b + 127) / 255); }

// The decoding proper, in a frame of its own: everything longjmp may cross
// lives in `cinfo`, `err` and `pic`, whose addresses outlive the jump.
bool Decode(jpeg_decompress_struct& cinfo, ErrorManager& err, const uint8_t* data, size_t size, Picture& pic,
            std::string& why) {
  cinfo.err = &err.pub;
  InstallErrorManager(err.pub);
  // A libjpeg error in any later call lands here with err.message already set; the caller still
  // destroys cinfo.
  if (setjmp(err.jump)) {
    why = err.message;
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
    why = "the file holds no picture";
    return false;
  }
  // Checked before the picture's memory is asked for, so a header claiming a huge size is refused
  // at once.
  if (!Picture::SizeAllowed(cinfo.image_width, cinfo.image_height) || cinfo.image_width == 0 || cinfo.image_height == 0) {
    why = "unusable picture size " + std::to_string(cinfo.image_width) + " x " + std::to_string(cinfo.image_height);
    return false;
  }
  const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  if (!cmyk && cinfo.jpeg_color_space != JCS_GRAYSCALE && cinfo.jpeg_color_space != JCS_YCbCr &&
      cinfo.jpeg_color_space != JCS_RGB) {
    why = "unsupported colour space";
    return false;
  }
  // libjpeg-turbo writes grey, YCbCr and RGB straight into BGR bytes, the Picture's own layout;
  // CMYK is converted below by hand.
  cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
  jpeg_start_decompress(&cinfo);
  if (!pic.resizeForOverwrite(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height))) {
    why = "not enough memory for the picture";
    return false;
  }
  // One row of four bytes per pixel from libjpeg's image pool, released along with the
  // decompressor.
  JSAMPARRAY cmykRow = cmyk ? (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                          cinfo.output_width * 4, 1)
                            : nullptr;
  // Adobe writes CMYK inverted; so do nearly all CMYK JPEGs in the wild.
  const bool inverted = cinfo.saw_Adobe_marker;
  while (cinfo.output_scanline < cinfo.output_height) {
    const int y = static_cast<int>(cinfo.output_scanline);
    if (!cmyk) {
      // Decodes straight into the picture's row; only width*3 bytes are written, so the padding
      // stays as resizeForOverwrite zeroed it.
      JSAMPROW row = pic.row(y);
      jpeg_read_scanlines(&cinfo, &row, 1);
      continue;
    }
    jpeg_read_scanlines(&cinfo, cmykRow, 1);
    uint8_t* d = pic.row(y);
    for (int x = 0; x < pic.width(); ++x) {
      const uint8_t* s = cmykRow[0] + 4 * x;
      unsigned c = s[0], m = s[1], yy = s[2], k = s[3];
      // Brings plain CMYK to the inverted form, where 255 means no ink; each colour is then its
      // channel times k, with yellow giving blue, magenta green and cyan red, in BGR order.
      if (!inverted) c = 255 - c, m = 255 - m, yy = 255 - yy, k = 255 - k;
      d[3 * x] = Mul255(yy, k);
      d[3 * x + 1] = Mul255(m, k);
      d[3 * x + 2] = Mul255(c, k);
    }
  }
  jpeg_finish_decompress(&cinfo);
  return true;
}

bool Encode(jpeg_compress_struct& cinfo, ErrorManager& err, const Picture& pic, int quality, unsigned char** buffer,
            unsigned long* length) {
  cinfo.err = &err.pub;
  InstallErrorManager(err.pub);
  // After a jump, any buffer jpeg_mem_dest already made is left for EncodeJpeg to free.
  if (setjmp(err.jump)) return false;
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, buffer, length);
  cinfo.image_width = static_cast<JDIMENSION>(pic.width());
  cinfo.image_height = static_cast<JDIMENSION>(pic.height());
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_EXT_BGR;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<uint8_t*>(pic.row(static_cast<int>(cinfo.next_scanline)));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  return true;
}

}  // namespace

PictureResult DecodeJpeg(const uint8_t* data, size_t size) {
  // 0xFF 0xD8 is the JPEG start-of-image marker; anything else is refused before libjpeg sees it.
  if (size < 3 || data[0] != 0xFF || data[1] != 0xD8) return PictureResult::Fail("not a JPEG file");
  PictureResult result;
  jpeg_decompress_struct cinfo{};
  ErrorManager err{};
  std::string why;
  const bool ok = Decode(cinfo, err, data, size, result.picture, why);
  // Runs on success and after a jump alike, freeing libjpeg's pools.
  jpeg_destroy_decompress(&cinfo);
  if (!ok) return PictureResult::Fail("damaged JPEG file (" + why + ")");
  return result;
}

PictureResult ReadJpegFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (Status s = ReadWholeFile(path, bytes); !s) return PictureResult::Fail(s.error);
  PictureResult r = DecodeJpeg(bytes);
  if (!r) r.error = "cannot read '" + path + "': " + r.error;
  return r;
}

std::vector<uint8_t> EncodeJpeg(const Picture& pic, int quality) {
  // An empty picture or a quality outside 1..100 gives an empty vector, the failure value.
  if (pic.empty() || quality < 1 || quality > 100) return {};
  jpeg_compress_struct cinfo{};
  ErrorManager err{};
  unsigned char* buffer = nullptr;
  unsigned long length = 0;
  const bool ok = Encode(cinfo, err, pic, quality, &buffer, &length);
  jpeg_destroy_compress(&cinfo);
  std::vector<uint8_t> out;
  if (ok && buffer) out.assign(buffer, buffer + length);
  // Frees the block libjpeg allocated for the output, whether or not encoding finished.
  std::free(buffer);
  return out;
}

}  // namespace tavoru
