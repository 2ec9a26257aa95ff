/*
 * Holds pictures as 24-bit pixels in blue, green, red byte order, with rows padded to four bytes,
 * in one malloc block that copies and moves carry. It draws into them with raster-op blits,
 * nearest-neighbour stretches, rectangles, lines and flood fills, all clipped in 64 bits. Text
 * goes through a QPainter wrapped around the picture's own bytes, which needs a QGuiApplication
 * that EnsureTextRendering can create offscreen. Conversions to and from QImage, PNG writing, and
 * whole-file reading and writing complete the file.
 */
#include "graphics/picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "base/file_io.h"

namespace tavoru {

namespace {

// Byte 0 is blue and byte 2 is red, the order that QImage::Format_BGR888 and libjpeg's BGR output
// also use.
inline Color ReadPixel(const uint8_t* p) { return Rgb(p[2], p[1], p[0]); }
inline void WritePixel(uint8_t* p, Color c) {
  p[0] = static_cast<uint8_t>(BlueOf(c));
  p[1] = static_cast<uint8_t>(GreenOf(c));
  p[2] = static_cast<uint8_t>(RedOf(c));
}

// Uses memmove rather than memcpy, so Copy also holds when the ranges overlap.
void CombineBytes(uint8_t* d, const uint8_t* s, size_t n, RasterOp op) {
  switch (op) {
    case RasterOp::Copy:
      std::memmove(d, s, n);
      break;
    case RasterOp::And:
      for (size_t i = 0; i < n; ++i) d[i] &= s[i];
      break;
    case RasterOp::Or:
      for (size_t i = 0; i < n; ++i) d[i] |= s[i];
      break;
    case RasterOp::Xor:
      for (size_t i = 0; i < n; ++i) d[i] ^= s[i];
      break;
  }
}

// A Rect clipped against [0, w) x [0, h), in 64 bits so that wild
// coordinates cannot overflow on the way.
struct Span {
  int64_t lo, hi;
};
// An empty span comes out with lo >= hi; callers test for that before touching memory.
Span Clip(int64_t lo, int64_t hi, int64_t limit) { return {std::max<int64_t>(lo, 0), std::min<int64_t>(hi, limit)}; }

}  // namespace

bool Picture::SizeAllowed(int64_t width, int64_t height) {
  // Caps each side and the pixel count; the product is taken in 64 bits, so it cannot overflow
  // before the test.
  return width >= 0 && height >= 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

void Picture::FreeBlock::operator()(uint8_t* p) const noexcept { std::free(p); }

Picture::Picture(const Picture& other) { *this = other; }

Picture& Picture::operator=(const Picture& other) {
  if (this == &other) return *this;
  // If allocation fails, allocate's clear has already left the target empty and its old pixels are
  // gone. A block of the same size is reused without a new allocation.
  if (size_ != other.size_ && !allocate(other.size_, false)) return *this;
  if (size_ > 0) std::memcpy(data_.get(), other.data_.get(), size_);
  width_ = other.width_;
  height_ = other.height_;
  stride_ = other.stride_;
  return *this;
}

// Leaves other empty, with every size zero, as clear would.
Picture::Picture(Picture&& other) noexcept
    : width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      stride_(std::exchange(other.stride_, 0)),
      size_(std::exchange(other.size_, 0)),
      data_(std::move(other.data_)) {}

Picture& Picture::operator=(Picture&& other) noexcept {
  if (this == &other) return *this;
  width_ = std::exchange(other.width_, 0);
  height_ = std::exchange(other.height_, 0);
  stride_ = std::exchange(other.stride_, 0);
  size_ = std::exchange(other.size_, 0);
  data_ = std::move(other.data_);
  return *this;
}

void Picture::clear() noexcept {
  width_ = height_ = stride_ = 0;
  size_ = 0;
  data_.reset();
}

bool Picture::allocate(size_t size, bool zeroed) {
  clear();
  // A zero size is a valid empty picture, not a failure.
  if (size == 0) return true;
  // The old block goes first, so that two large pictures are never held
  // at once for one.
  void* p = zeroed ? std::calloc(size, 1) : std::malloc(size);
  if (!p) return false;
  data_.reset(static_cast<uint8_t*>(p));
  size_ = size;
  return true;
}

bool Picture::resize(int width, int height, Color fillColor) {
  if (!SizeAllowed(width, height)) {
    clear();
    return false;
  }
  // Rows are rounded up to four bytes: width 5 needs 15 bytes, and (15 + 3) & ~3 gives 16.
  const int stride = (width * 3 + 3) & ~3;
  const size_t size = static_cast<size_t>(stride) * height;
  if (size == size_ && data_) {
    // A picture of the same size keeps its memory.
    width_ = width;
    height_ = height;
    stride_ = stride;
    // Black is all zero bytes here, so one memset clears pixels and padding together.
    if (fillColor == kBlack) {
      std::memset(data_.get(), 0, size_);
      return true;
    }
  } else {
    // calloc already gives zero bytes for a black fill.
    if (!allocate(size, fillColor == kBlack)) return false;
    width_ = width;
    height_ = height;
    stride_ = stride;
    if (fillColor == kBlack) return true;
  }
  fill(fillColor);
  // The row padding stays zero, so that what is written out stays the same.
  if (stride > width * 3)
    for (int y = 0; y < height; ++y) std::memset(row(y) + width * 3, 0, static_cast<size_t>(stride - width * 3));
  return true;
}

bool Picture::resizeForOverwrite(int width, int height) {
  if (!SizeAllowed(width, height)) {
    clear();
    return false;
  }
  const int stride = (width * 3 + 3) & ~3;
  const size_t size = static_cast<size_t>(stride) * height;
  // The pixel bytes of a reused or new block are left as they were; the caller must write every
  // row, as the JPEG reader's Decode does.
  if (size != size_ || !data_) {
    if (!allocate(size, false)) return false;
  }
  width_ = width;
  height_ = height;
  stride_ = stride;
  if (stride > width * 3)
    for (int y = 0; y < height; ++y) std::memset(row(y) + width * 3, 0, static_cast<size_t>(stride - width * 3));
  return true;
}

// Reads out of range give black, and writes out of range do nothing.
Color Picture::pixel(int x, int y) const { return contains(x, y) ? ReadPixel(row(y) + 3 * x) : kBlack; }

void Picture::setPixel(int x, int y, Color c) {
  if (contains(x, y)) WritePixel(row(y) + 3 * x, c);
}

void Picture::fillRect(Rect r, Color c) {
  const Span xs = Clip(r.left, r.right, width_), ys = Clip(r.top, r.bottom, height_);
  if (xs.lo >= xs.hi || ys.lo >= ys.hi) return;
  uint8_t* first = row(static_cast<int>(ys.lo)) + 3 * xs.lo;
  // Only the first row is written pixel by pixel; the other rows copy its bytes. Filling {2,1,5,4}
  // writes three pixels on row 1, then copies nine bytes to rows 2 and 3.
  for (int64_t x = 0; x < xs.hi - xs.lo; ++x) WritePixel(first + 3 * x, c);
  const size_t n = static_cast<size_t>(xs.hi - xs.lo) * 3;
  for (int64_t y = ys.lo + 1; y < ys.hi; ++y) std::memcpy(row(static_cast<int>(y)) + 3 * xs.lo, first, n);
}

bool Picture::samePixels(const Picture& other) const {
  // Compares only width*3 bytes per row, so padding never makes two pictures differ.
  if (width_ != other.width_ || height_ != other.height_) return false;
  for (int y = 0; y < height_; ++y)
    if (std::memcmp(row(y), other.row(y), static_cast<size_t>(width_) * 3) != 0) return false;
  return true;
}

void Blit(Picture& dst, int dx, int dy, const Picture& src, Rect srcRect, RasterOp op) {
  int64_t sl = srcRect.left, st = srcRect.top, sr = srcRect.right, sb = srcRect.bottom;
  int64_t x = dx, y = dy;
  // A negative source corner moves the destination: srcRect.left -2 with dx 10 copies source
  // column 0 to x 12. A negative destination then moves the source the other way.
  if (sl < 0) x -= sl, sl = 0;
  if (st < 0) y -= st, st = 0;
  sr = std::min<int64_t>(sr, src.width());
  sb = std::min<int64_t>(sb, src.height());
  if (x < 0) sl -= x, x = 0;
  if (y < 0) st -= y, y = 0;
  const int64_t w = std::min<int64_t>(sr - sl, dst.width() - x);
  const int64_t h = std::min<int64_t>(sb - st, dst.height() - y);
  // Nothing is drawn when the clipped area is empty, including when either picture is empty.
  if (w <= 0 || h <= 0) return;
  // Blitting a picture onto itself goes through a copy of the source part, so overlapping areas
  // are read before they are written.
  if (&dst == &src) {
    Picture part(static_cast<int>(w), static_cast<int>(h));
    Blit(part, 0, 0, src, Rect::XYWH(static_cast<int>(sl), static_cast<int>(st), static_cast<int>(w), static_cast<int>(h)));
    Blit(dst, static_cast<int>(x), static_cast<int>(y), part, op);
    return;
  }
  for (int64_t r = 0; r < h; ++r)
    CombineBytes(dst.row(static_cast<int>(y + r)) + 3 * x, src.row(static_cast<int>(st + r)) + 3 * sl,
                 static_cast<size_t>(w) * 3, op);
}

namespace {

// For each target index of [lo, hi) the source index nearest to its centre,
// or -1 when that lies outside the source picture.
std::vector<int> NearestMap(const Span& target, int64_t dstStart, int64_t dstLen, int64_t srcStart, int64_t srcLen,
                            int64_t srcLimit) {
  std::vector<int> map;
  map.reserve(static_cast<size_t>(target.hi - target.lo));
  for (int64_t i = target.lo; i < target.hi; ++i) {
    const int64_t rel = i - dstStart;
    // Samples the source at each target pixel's centre: 4 target pixels from 2 source ones give
    // (1, 3, 5, 7) * 2 / 8, that is 0, 0, 1, 1.
    const int64_t s = srcStart + ((2 * rel + 1) * srcLen) / (2 * dstLen);
    map.push_back(s >= 0 && s < srcLimit ? static_cast<int>(s) : -1);
  }
  return map;
}

}  // namespace

void StretchBlit(Picture& dst, Rect dstRect, const Picture& src, Rect srcRect, RasterOp op) {
  const int64_t dw = int64_t{dstRect.right} - dstRect.left, dh = int64_t{dstRect.bottom} - dstRect.top;
  const int64_t sw = int64_t{srcRect.right} - srcRect.left, sh = int64_t{srcRect.bottom} - srcRect.top;
  // Empty or inverted rectangles draw nothing, so the divisions in NearestMap never see zero.
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  // Stretching a picture onto itself works from a full copy, since rows could otherwise be read
  // after being overwritten.
  if (&dst == &src) {
    const Picture copy = src;
    StretchBlit(dst, dstRect, copy, srcRect, op);
    return;
  }
  const Span xs = Clip(dstRect.left, dstRect.right, dst.width());
  const Span ys = Clip(dstRect.top, dstRect.bottom, dst.height());
  if (xs.lo >= xs.hi || ys.lo >= ys.hi) return;
  const std::vector<int> xmap = NearestMap(xs, dstRect.left, dw, srcRect.left, sw, src.width());
  const std::vector<int> ymap = NearestMap(ys, dstRect.top, dh, srcRect.top, sh, src.height());
  for (size_t j = 0; j < ymap.size(); ++j) {
    // Target rows or columns whose source lies outside src are skipped and keep their pixels.
    if (ymap[j] < 0) continue;
    const uint8_t* s = src.row(ymap[j]);
    uint8_t* d = dst.row(static_cast<int>(ys.lo + static_cast<int64_t>(j))) + 3 * xs.lo;
    for (size_t i = 0; i < xmap.size(); ++i, d += 3)
      if (xmap[i] >= 0) CombineBytes(d, s + 3 * xmap[i], 3, op);
  }
}

void FrameRect(Picture& pic, Rect r, Color c, int penWidth) {
  if (r.empty() || penWidth < 1) return;
  // Centres the pen on the rectangle's edge pixels: width 3 puts one pixel before and one after,
  // width 2 none before and one after. With width 1 the frame is the outermost rows and columns,
  // so {10,10,20,20} draws rows 10 and 19 and columns 10 and 19.
  const int before = (penWidth - 1) / 2, after = penWidth / 2;
  const int l = r.left - before, t = r.top - before;
  const int rr = r.right + after, bb = r.bottom + after;  // exclusive
  // Draws the top, bottom, left and right bands in turn, so corners are filled twice.
  pic.fillRect({l, t, rr, r.top + after + 1}, c);
  pic.fillRect({l, r.bottom - 1 - before, rr, bb}, c);
  pic.fillRect({l, t, r.left + after + 1, bb}, c);
  pic.fillRect({r.right - 1 - before, t, rr, bb}, c);
}

void Line(Picture& pic, int x0, int y0, int x1, int y1, Color c) {
  int64_t x = x0, y = y0;
  const int64_t dx = std::llabs(int64_t{x1} - x0), dy = -std::llabs(int64_t{y1} - y0);
  // Nothing we draw comes near this length; it only bounds hostile input.
  if (std::max(dx, -dy) > (int64_t{1} << 22)) return;
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int64_t err = dx + dy;
  // Bresenham steps run while the current point differs from the end, so the end point itself is
  // not drawn and a zero-length line draws nothing.
  while (x != x1 || y != y1) {
    if (x >= 0 && y >= 0 && x < pic.width() && y < pic.height()) pic.setPixel(static_cast<int>(x), static_cast<int>(y), c);
    const int64_t e2 = 2 * err;
    if (e2 >= dy) err += dy, x += sx;
    if (e2 <= dx) err += dx, y += sy;
  }
}

void FloodFill(Picture& pic, int x, int y, Color c) {
  if (!pic.contains(x, y)) return;
  const Color target = pic.pixel(x, y);
  // Without this return, every filled pixel would still match the target and would be seeded again
  // without end.
  if (target == c) return;
  uint8_t t[3];
  WritePixel(t, target);
  const auto isTarget = [&](const uint8_t* p) { return p[0] == t[0] && p[1] == t[1] && p[2] == t[2]; };
  std::vector<std::pair<int, int>> seeds{{x, y}};
  while (!seeds.empty()) {
    const auto [sx, sy] = seeds.back();
    seeds.pop_back();
    uint8_t* row = pic.row(sy);
    // A seed may already have been filled through another run; such seeds are skipped.
    if (!isTarget(row + 3 * sx)) continue;
    // Widens the seed to the whole run of target colour on its row and fills it. It then pushes
    // one seed per run of matching pixels in the rows above and below, so the fill is
    // four-connected.
    int left = sx, right = sx;
    while (left > 0 && isTarget(row + 3 * (left - 1))) --left;
    while (right + 1 < pic.width() && isTarget(row + 3 * (right + 1))) ++right;
    for (int i = left; i <= right; ++i) WritePixel(row + 3 * i, c);
    for (const int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= pic.height()) continue;
      const uint8_t* nrow = pic.row(ny);
      bool inRun = false;
      for (int i = left; i <= right; ++i) {
        const bool hit = isTarget(nrow + 3 * i);
        if (hit && !inRun) seeds.emplace_back(i, ny);
        inRun = hit;
      }
    }
  }
}

void ScaleChannels(Picture& pic, double factor) {
  std::array<uint8_t, 256> table{};
  // Builds one rounded, clamped lookup per byte value: factor 1.5 maps 100 to 150 and 200 to 255.
  // Padding bytes are not touched.
  for (int v = 0; v < 256; ++v)
    table[v] = static_cast<uint8_t>(std::clamp(std::nearbyint(v * factor), 0.0, 255.0));
  for (int y = 0; y < pic.height(); ++y) {
    uint8_t* p = pic.row(y);
    for (int i = 0; i < pic.width() * 3; ++i) p[i] = table[p[i]];
  }
}

namespace {

// Text needs a GUI application object; with a plain QCoreApplication, or none, the text calls do
// nothing.
bool HaveGui() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

QFont MakeFont(const TextStyle& style) {
  QFont font(QString::fromStdString(style.face));
  // Converts points to pixels at 96 per inch: 12 pt becomes 16 px, and the size is never less than
  // 1.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(style.points * 96.0 / 72.0))));
  font.setBold(style.bold);
  font.setItalic(style.italic);
  font.setUnderline(style.underline);
  font.setStyleStrategy(style.antialias ? QFont::PreferAntialias : QFont::NoAntialias);
  return font;
}

}  // namespace

bool DrawText(Picture& pic, int x, int y, std::string_view utf8, const TextStyle& style) {
  // Returns false only when text cannot be drawn at all; an empty picture or string counts as
  // done.
  if (!HaveGui()) return false;
  if (pic.empty() || utf8.empty()) return true;
  // The QImage wraps the picture's bytes without copying, so the painter draws straight into pic;
  // passing the stride keeps the padding out.
  QImage canvas(pic.bits(), pic.width(), pic.height(), pic.stride(), QImage::Format_BGR888);
  QPainter painter(&canvas);
  const QFont font = MakeFont(style);
  painter.setFont(font);
  painter.setPen(QColor(RedOf(style.color), GreenOf(style.color), BlueOf(style.color)));
  const QFontMetrics metrics(font);
  // y is the top of the text; adding the ascent gives the baseline that QPainter expects.
  painter.drawText(x, y + metrics.ascent(), QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
  return true;
}

std::pair<int, int> TextExtent(std::string_view utf8, const TextStyle& style) {
  if (!HaveGui()) return {0, 0};
  const QFontMetrics metrics(MakeFont(style));
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  // The width is the advance of the whole string and the height is the font's line height.
  return {metrics.horizontalAdvance(text), metrics.height()};
}

void EnsureTextRendering() {
  // Does nothing once any application object exists.
  if (QCoreApplication::instance()) return;
  // Chooses Qt's offscreen platform unless one is already set, so text can be drawn without a
  // display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // These are static because QGuiApplication keeps references to argc and argv for its whole life;
  // the application is made once and never deleted.
  static int argc = 1;
  static char name[] = "tavoru";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  (void)app;
}

QImage ToQImage(const Picture& pic) {
  if (pic.empty()) return QImage();
  const QImage view(pic.bits(), pic.width(), pic.height(), pic.stride(), QImage::Format_BGR888);
  // Converting gives an image with its own pixels, so the result outlives pic.
  return view.convertToFormat(QImage::Format_RGB32);
}

Picture FromQImage(const QImage& image) {
  Picture pic;
  // A null or oversized image gives an empty picture.
  if (image.isNull() || !pic.resize(image.width(), image.height())) return pic;
  const QImage bgr = image.convertToFormat(QImage::Format_BGR888);
  for (int y = 0; y < pic.height(); ++y)
    std::memcpy(pic.row(y), bgr.constScanLine(y), static_cast<size_t>(pic.width()) * 3);
  return pic;
}

Status WritePng(const Picture& pic, const std::string& path) {
  if (pic.empty()) return Status::Fail("cannot write '" + path + "': the picture is empty");
  QByteArray bytes;
  QBuffer buffer(&bytes);
  // Encodes in memory first, so no file is touched when PNG encoding fails.
  buffer.open(QIODevice::WriteOnly);
  // Qt's quality 80 is zlib level 1: several times faster than the default
  // for slightly larger files, and pictures are written far more often
  // (renders, tests) than they are kept.
  if (!ToQImage(pic).save(&buffer, "PNG", 80)) return Status::Fail("cannot encode '" + path + "' as PNG");
  return WriteFileAtomically(path, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

Status WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::string error;
  if (!WriteFileWhole(path, bytes.data(), bytes.size(), error)) return Status::Fail("cannot write " + error);
  return {};
}

Status ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, size_t maxBytes) {
  const FileRead r = ReadFileWhole(path, maxBytes, bytes);
  // A file over maxBytes is reported as "cannot read", and every other failure as "cannot open".
  if (r.status == FileRead::Status::TooLarge) return Status::Fail("cannot read " + r.error);
  if (!r.ok()) return Status::Fail("cannot open " + r.error);
  return {};
}

}  // namespace tavoru
