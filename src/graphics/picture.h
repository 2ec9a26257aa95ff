// Tavoru's off-screen pictures: 24 bits per pixel with direct row access, and
// the raster operations everything in 2D is composed with (copy, AND, OR, XOR,
// stretched copy, rectangles, lines, flood fill, text).  There is no alpha
// channel anywhere: transparency is a mask AND-ed before the picture is OR-ed.
//
// Memory layout: rows top to bottom; each row holds `width` pixels of three
// bytes in the order blue, green, red, padded to a multiple of four bytes
// (`stride`).  That is the layout of a 24-bit BMP row and of
// QImage::Format_BGR888, so files and Qt can share the memory as it stands.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QImage;

namespace tavoru {

// 0x00BBGGRR, red in the low byte, as in memory and in the settings.
using Color = uint32_t;

constexpr Color Rgb(int r, int g, int b) {
  return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(Color c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(Color c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(Color c) { return static_cast<int>((c >> 16) & 0xFF); }

inline constexpr Color kBlack = 0x000000;
inline constexpr Color kWhite = 0xFFFFFF;

// What an operation that can fail hands back: an empty message is success.
// Nothing in the graphics library throws across its boundary.
struct Status {
  std::string error;
  bool ok() const { return error.empty(); }
  explicit operator bool() const { return ok(); }
  static Status Fail(std::string message) { return Status{std::move(message)}; }
};

// A rectangle with exclusive right and bottom edges.
struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  static Rect XYWH(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool empty() const { return right <= left || bottom <= top; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

enum class RasterOp { Copy, And, Or, Xor };

class Picture {
 public:
  // Larger pictures are refused: no board, tileset or background comes near,
  // and a damaged file must not make us allocate gigabytes.
  static constexpr int kMaxSide = 32767;
  static constexpr int64_t kMaxPixels = int64_t{1} << 26;

  Picture() = default;
  Picture(int width, int height, Color fill = kBlack) { resize(width, height, fill); }
  // Copies are one block copy; a picture moved from is empty.
  Picture(const Picture& other);
  Picture& operator=(const Picture& other);
  Picture(Picture&& other) noexcept;
  Picture& operator=(Picture&& other) noexcept;

  // False (and an empty picture) for a negative or absurd size or when memory
  // runs out; the contents are lost either way.  A black picture of a new
  // size takes memory that comes zeroed: its pages are not touched here.
  bool resize(int width, int height, Color fill = kBlack);
  // As resize, but the pixels are whatever the memory held: for a caller
  // that writes every pixel (a decoder, a resampler).  The row padding is
  // zeroed, so that what is written out from the picture stays the same.
  bool resizeForOverwrite(int width, int height);
  static bool SizeAllowed(int64_t width, int64_t height);

  int width() const { return width_; }
  int height() const { return height_; }
  int stride() const { return stride_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  Rect bounds() const { return {0, 0, width_, height_}; }

  uint8_t* row(int y) { return data_.get() + static_cast<size_t>(y) * stride_; }
  const uint8_t* row(int y) const { return data_.get() + static_cast<size_t>(y) * stride_; }
  uint8_t* bits() { return data_.get(); }
  const uint8_t* bits() const { return data_.get(); }

  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  // Outside the picture: black is read, nothing is written.
  Color pixel(int x, int y) const;
  void setPixel(int x, int y, Color c);

  void fill(Color c) { fillRect(bounds(), c); }
  void fillRect(Rect r, Color c);  // clipped to the picture

  // Same size and same pixels (the row padding is not compared).
  bool samePixels(const Picture& other) const;

 private:
  // The pixels live in a block of their own from malloc or calloc: a new
  // picture is neither filled twice nor copied element by element.
  struct FreeBlock {
    void operator()(uint8_t* p) const noexcept;
  };
  // A block of `size` bytes, zeroed when asked; false when memory ran out
  // (the picture is then empty).
  bool allocate(size_t size, bool zeroed);
  void clear() noexcept;

  int width_ = 0, height_ = 0, stride_ = 0;
  size_t size_ = 0;
  std::unique_ptr<uint8_t[], FreeBlock> data_;
};

// A picture read from a file or memory, or the reason it could not be.
struct PictureResult {
  Picture picture;
  std::string error;
  bool ok() const { return error.empty(); }
  explicit operator bool() const { return ok(); }
  static PictureResult Fail(std::string message) { return PictureResult{Picture(), std::move(message)}; }
};

// `src` restricted to `srcRect` onto `dst` at (dx, dy), combined by `op`.
// Both ends are clipped; a picture may be blitted onto itself.
void Blit(Picture& dst, int dx, int dy, const Picture& src, Rect srcRect, RasterOp op = RasterOp::Copy);
inline void Blit(Picture& dst, int dx, int dy, const Picture& src, RasterOp op = RasterOp::Copy) {
  Blit(dst, dx, dy, src, src.bounds(), op);
}

// Plain stretched copy: each target pixel takes the source pixel nearest to
// its centre.  Target pixels whose source lies outside `src` are left alone.
void StretchBlit(Picture& dst, Rect dstRect, const Picture& src, Rect srcRect, RasterOp op = RasterOp::Copy);
inline void StretchBlit(Picture& dst, Rect dstRect, const Picture& src, RasterOp op = RasterOp::Copy) {
  StretchBlit(dst, dstRect, src, src.bounds(), op);
}

// Outline of `r` (right and bottom exclusive, as the window system's
// rectangle) with a square pen `penWidth` pixels wide centred on the outline;
// the inside is left alone.
void FrameRect(Picture& pic, Rect r, Color c, int penWidth = 1);

// A one-pixel line as the window system draws it: the end point is excluded,
// so a polyline drawn segment by segment sets every corner exactly once.
void Line(Picture& pic, int x0, int y0, int x1, int y1, Color c);

// Replaces the 4-connected area that has the colour found at (x, y).
void FloodFill(Picture& pic, int x, int y, Color c);

// Every channel of every pixel v becomes min(255, round(v * factor)).
void ScaleChannels(Picture& pic, double factor);

struct TextStyle {
  std::string face = "Arial";
  int points = 10;  // at 96 pixels per inch, as the program was drawn
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool antialias = true;
  Color color = kBlack;
};

// Text with its cell's top-left corner at (x, y) on a transparent background.
// Needs a QGuiApplication (the window's, or EnsureTextRendering's); without
// one nothing is drawn and false comes back.
bool DrawText(Picture& pic, int x, int y, std::string_view utf8, const TextStyle& style);
// Width and height in pixels of the text's cell, (0, 0) without a GUI.
std::pair<int, int> TextExtent(std::string_view utf8, const TextStyle& style);

// For programs without a window (the command-line tool, tests, benchmarks):
// creates an off-screen QGuiApplication once, on the calling thread, so that
// fonts can be used.  Does nothing when an application already exists.
void EnsureTextRendering();

// Conversions: ToQImage gives a deep copy in QImage::Format_RGB32; FromQImage
// accepts any format and drops alpha.
QImage ToQImage(const Picture& pic);
Picture FromQImage(const QImage& image);

// PNG through Qt, written whole or not at all.
Status WritePng(const Picture& pic, const std::string& path);

// Writes `bytes` to `path` through a temporary file beside it and a rename.
Status WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes);
// The whole file, refused above `maxBytes`.
Status ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, size_t maxBytes = size_t{512} << 20);

}  // namespace tavoru
