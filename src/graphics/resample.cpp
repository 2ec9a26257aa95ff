#include "graphics/resample.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <new>

#if defined(__x86_64__)
#include <immintrin.h>
#define TAVORU_RESAMPLE_AVX2 1
#endif

namespace tavoru {

double BoxFilter(double t) { return (t > -0.5 && t <= 0.5) ? 1.0 : 0.0; }

double TriangleFilter(double t) {
  const double a = std::fabs(t);
  return a < 1.0 ? 1.0 - a : 0.0;
}

double HermiteFilter(double t) {
  const double a = std::fabs(t);
  return a < 1.0 ? 2.0 * a * a * a - 3.0 * a * a + 1.0 : 0.0;
}

double BellFilter(double t) {
  const double a = std::fabs(t);
  if (a < 0.5) return 0.75 - a * a;
  if (a < 1.5) return (a - 1.5) * (a - 1.5) / 2.0;
  return 0.0;
}

double BSplineFilter(double t) {
  const double a = std::fabs(t);
  if (a < 1.0) return a * a * a / 2.0 - a * a + 2.0 / 3.0;
  if (a < 2.0) return (2.0 - a) * (2.0 - a) * (2.0 - a) / 6.0;
  return 0.0;
}

namespace {
double Sinc(double x) {
  if (x == 0.0) return 1.0;
  const double px = M_PI * x;
  return std::sin(px) / px;
}
}  // namespace

double Lanczos3Filter(double t) { return std::fabs(t) < 3.0 ? Sinc(t) * Sinc(t / 3.0) : 0.0; }

double MitchellFilter(double t) {
  const double a = std::fabs(t);
  if (a < 1.0) return (7.0 * a * a * a - 12.0 * a * a + 16.0 / 3.0) / 6.0;
  if (a < 2.0) return (-(7.0 / 3.0) * a * a * a + 12.0 * a * a - 20.0 * a + 32.0 / 3.0) / 6.0;
  return 0.0;
}

const std::array<ResampleFilter, 7>& ResampleFilters() {
  static const std::array<ResampleFilter, 7> filters = {{
      {"Box", BoxFilter, 0.5},
      {"Triangle", TriangleFilter, 1.0},
      {"Hermite", HermiteFilter, 1.0},
      {"Bell", BellFilter, 1.5},
      {"B-Spline", BSplineFilter, 2.0},
      {"Lanczos3", Lanczos3Filter, 3.0},
      {"Mitchell", MitchellFilter, 2.0},
  }};
  return filters;
}

const ResampleFilter* FindFilter(std::string_view name) {
  for (const auto& f : ResampleFilters()) {
    if (f.name.size() != name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < name.size() && same; ++i)
      same = std::tolower(static_cast<unsigned char>(f.name[i])) == std::tolower(static_cast<unsigned char>(name[i]));
    if (same) return &f;
  }
  return nullptr;
}

namespace {

// Reflects an index that falls outside 0..n-1 back inside: below 0 about
// the first pixel, past the end about the last pixel's outer edge.  A wide
// shrinking filter can overshoot by more than the picture's size, so the
// reflection repeats until the index lands.
int Mirror(int64_t k, int n) {
  if (n == 1) return 0;
  while (k < 0 || k >= n) k = k < 0 ? -k : 2 * int64_t{n} - 1 - k;
  return static_cast<int>(k);
}

}  // namespace

Contributors MakeContributors(int sourceSize, int targetSize, FilterFunction filter, double support) {
  Contributors c;
  if (sourceSize <= 0 || targetSize <= 0) return c;
  // The end pixels of source and target are aligned.  With a single pixel
  // on either side there is nothing to align, so the plain size ratio is
  // used: (1 - 1) / (n - 1) would make a 1-pixel target divide by zero.
  const double scale = (sourceSize == 1 || targetSize == 1)
                           ? static_cast<double>(targetSize) / sourceSize
                           : static_cast<double>(targetSize - 1) / (sourceSize - 1);
  c.begin.reserve(static_cast<size_t>(targetSize) + 1);
  c.begin.push_back(0);
  const bool enlarging = scale >= 1.0;
  const double width = enlarging ? support : support / scale;
  for (int i = 0; i < targetSize; ++i) {
    const double centre = i / scale;
    const int64_t lo = static_cast<int64_t>(std::floor(centre - width));
    const int64_t hi = static_cast<int64_t>(std::ceil(centre + width));
    for (int64_t k = lo; k <= hi; ++k) {
      const double d = centre - static_cast<double>(k);
      const double w = enlarging ? filter(d) : filter(d * scale) * scale;
      if (w == 0.0) continue;
      c.index.push_back(Mirror(k, sourceSize));
      c.weight.push_back(w);
    }
    c.begin.push_back(static_cast<int>(c.index.size()));
  }
  return c;
}

namespace {

inline uint8_t ToByte(double v) {
  if (v > 255.0) return 255;
  if (v < 0.0) return 0;
#if defined(__SSE2__)
  return static_cast<uint8_t>(_mm_cvtsd_si32(_mm_set_sd(v)));  // to nearest, ties to even
#else
  return static_cast<uint8_t>(std::nearbyint(v));
#endif
}

// ---- Portable passes: the reference arithmetic, one channel at a time. ----

void HorizontalPortable(const Picture& src, Picture& mid, const Contributors& cols) {
  const int tw = mid.width();
  for (int y = 0; y < src.height(); ++y) {
    const uint8_t* s = src.row(y);
    uint8_t* d = mid.row(y);
    for (int i = 0; i < tw; ++i) {
      double b = 0.0, g = 0.0, r = 0.0;
      for (int t = cols.begin[i]; t < cols.begin[i + 1]; ++t) {
        const double w = cols.weight[t];
        const uint8_t* p = s + 3 * cols.index[t];
        b += w * p[0];
        g += w * p[1];
        r += w * p[2];
      }
      d[3 * i] = ToByte(b);
      d[3 * i + 1] = ToByte(g);
      d[3 * i + 2] = ToByte(r);
    }
  }
}

// The vertical pass walks target rows and, inside them, column blocks small
// enough that the sums and the source stretches stay in the first-level cache.
constexpr int kBlock = 1024;

// The vector horizontal pass takes rows four at a time: they share every
// contributor list, so each weight and index is loaded once for four
// independent sums, which keeps the additions from waiting on one another.
constexpr int kRowGroup = 4;

void VerticalPortable(const Picture& mid, Picture& dst, const Contributors& rows, double* acc) {
  const int n = dst.width() * 3;
  for (int j = 0; j < dst.height(); ++j) {
    uint8_t* out = dst.row(j);
    for (int x0 = 0; x0 < n; x0 += kBlock) {
      const int len = std::min(kBlock, n - x0);
      std::fill(acc, acc + len, 0.0);
      for (int t = rows.begin[j]; t < rows.begin[j + 1]; ++t) {
        const double w = rows.weight[t];
        const uint8_t* p = mid.row(rows.index[t]) + x0;
        for (int x = 0; x < len; ++x) acc[x] += w * p[x];
      }
      for (int x = 0; x < len; ++x) out[x0 + x] = ToByte(acc[x]);
    }
  }
}

#if TAVORU_RESAMPLE_AVX2

// ---- AVX2 passes: four channels (or four bytes) per vector, the same
// multiplications and additions in the same order, so the same results. ----

// Clamps to 0..255 and rounds to nearest, ties to even, as ToByte does.
__attribute__((target("avx2"))) inline int32_t PackFour(__m256d v) {
  v = _mm256_min_pd(_mm256_max_pd(v, _mm256_setzero_pd()), _mm256_set1_pd(255.0));
  __m128i q = _mm256_cvtpd_epi32(v);
  q = _mm_packus_epi32(q, q);
  q = _mm_packus_epi16(q, q);
  return _mm_cvtsi128_si32(q);
}

// Each source row once as (B, G, R, 0) doubles; the last pixel is read with
// three bytes so as not to step past the end of the picture.
__attribute__((target("avx2"))) void WidenRow(const uint8_t* s, int sw, double* buf) {
  for (int x = 0; x < sw; ++x) {
    int32_t v = 0;
    std::memcpy(&v, s + 3 * x, x + 1 < sw ? 4 : 3);
    v &= 0x00FFFFFF;
    _mm256_store_pd(buf + 4 * x, _mm256_cvtepi32_pd(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(v))));
  }
}

// The fourth byte of a packed pixel lands on the next pixel, which is
// written next; only the last pixel of a row is stored with three bytes.
inline void StorePixel(uint8_t* d, int i, int tw, int32_t packed) { std::memcpy(d + 3 * i, &packed, i + 1 < tw ? 4 : 3); }

__attribute__((target("avx2"))) void HorizontalAvx2(const Picture& src, Picture& mid, const Contributors& cols,
                                                   double* buf) {
  const int sw = src.width(), tw = mid.width(), sh = src.height();
  const size_t rowDoubles = static_cast<size_t>(sw) * 4;
  int y = 0;
  for (; y + kRowGroup <= sh; y += kRowGroup) {
    for (int r = 0; r < kRowGroup; ++r) WidenRow(src.row(y + r), sw, buf + r * rowDoubles);
    const double* b0 = buf;
    const double* b1 = buf + rowDoubles;
    const double* b2 = buf + 2 * rowDoubles;
    const double* b3 = buf + 3 * rowDoubles;
    uint8_t* d0 = mid.row(y);
    uint8_t* d1 = mid.row(y + 1);
    uint8_t* d2 = mid.row(y + 2);
    uint8_t* d3 = mid.row(y + 3);
    for (int i = 0; i < tw; ++i) {
      __m256d a0 = _mm256_setzero_pd(), a1 = a0, a2 = a0, a3 = a0;
      for (int t = cols.begin[i]; t < cols.begin[i + 1]; ++t) {
        const __m256d w = _mm256_set1_pd(cols.weight[t]);
        const size_t k = static_cast<size_t>(cols.index[t]) * 4;
        a0 = _mm256_add_pd(a0, _mm256_mul_pd(w, _mm256_load_pd(b0 + k)));
        a1 = _mm256_add_pd(a1, _mm256_mul_pd(w, _mm256_load_pd(b1 + k)));
        a2 = _mm256_add_pd(a2, _mm256_mul_pd(w, _mm256_load_pd(b2 + k)));
        a3 = _mm256_add_pd(a3, _mm256_mul_pd(w, _mm256_load_pd(b3 + k)));
      }
      StorePixel(d0, i, tw, PackFour(a0));
      StorePixel(d1, i, tw, PackFour(a1));
      StorePixel(d2, i, tw, PackFour(a2));
      StorePixel(d3, i, tw, PackFour(a3));
    }
  }
  for (; y < sh; ++y) {
    WidenRow(src.row(y), sw, buf);
    uint8_t* d = mid.row(y);
    for (int i = 0; i < tw; ++i) {
      __m256d acc = _mm256_setzero_pd();
      for (int t = cols.begin[i]; t < cols.begin[i + 1]; ++t)
        acc = _mm256_add_pd(acc, _mm256_mul_pd(_mm256_set1_pd(cols.weight[t]), _mm256_load_pd(buf + 4 * cols.index[t])));
      StorePixel(d, i, tw, PackFour(acc));
    }
  }
}

// Sixteen bytes of a row at a time, their sums kept in registers across all
// the contributing rows; the tail of a row goes one byte at a time.
__attribute__((target("avx2"))) void VerticalAvx2(const Picture& mid, Picture& dst, const Contributors& rows) {
  const int n = dst.width() * 3;
  std::vector<const uint8_t*> from;
  for (int j = 0; j < dst.height(); ++j) {
    const int b = rows.begin[j], e = rows.begin[j + 1];
    from.clear();
    for (int t = b; t < e; ++t) from.push_back(mid.row(rows.index[t]));
    const double* wt = rows.weight.data() + b;
    const int taps = e - b;
    uint8_t* out = dst.row(j);
    int x = 0;
    for (; x + 16 <= n; x += 16) {
      __m256d a0 = _mm256_setzero_pd(), a1 = a0, a2 = a0, a3 = a0;
      for (int t = 0; t < taps; ++t) {
        const __m256d w = _mm256_set1_pd(wt[t]);
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from[t] + x));
        a0 = _mm256_add_pd(a0, _mm256_mul_pd(w, _mm256_cvtepi32_pd(_mm_cvtepu8_epi32(v))));
        a1 = _mm256_add_pd(a1, _mm256_mul_pd(w, _mm256_cvtepi32_pd(_mm_cvtepu8_epi32(_mm_srli_si128(v, 4)))));
        a2 = _mm256_add_pd(a2, _mm256_mul_pd(w, _mm256_cvtepi32_pd(_mm_cvtepu8_epi32(_mm_srli_si128(v, 8)))));
        a3 = _mm256_add_pd(a3, _mm256_mul_pd(w, _mm256_cvtepi32_pd(_mm_cvtepu8_epi32(_mm_srli_si128(v, 12)))));
      }
      const __m256d lo = _mm256_setzero_pd(), hi = _mm256_set1_pd(255.0);
      const __m128i q0 = _mm256_cvtpd_epi32(_mm256_min_pd(_mm256_max_pd(a0, lo), hi));
      const __m128i q1 = _mm256_cvtpd_epi32(_mm256_min_pd(_mm256_max_pd(a1, lo), hi));
      const __m128i q2 = _mm256_cvtpd_epi32(_mm256_min_pd(_mm256_max_pd(a2, lo), hi));
      const __m128i q3 = _mm256_cvtpd_epi32(_mm256_min_pd(_mm256_max_pd(a3, lo), hi));
      const __m128i bytes = _mm_packus_epi16(_mm_packus_epi32(q0, q1), _mm_packus_epi32(q2, q3));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), bytes);
    }
    for (; x < n; ++x) {
      double acc = 0.0;
      for (int t = 0; t < taps; ++t) acc += wt[t] * from[t][x];
      out[x] = ToByte(acc);
    }
  }
}

bool HaveAvx2() {
  static const bool have = __builtin_cpu_supports("avx2");
  return have;
}

#endif

// 32-byte aligned scratch for the vector passes.
struct Scratch {
  double* data = nullptr;
  explicit Scratch(size_t doubles) {
    data = static_cast<double*>(::operator new[](std::max<size_t>(doubles, 4) * sizeof(double), std::align_val_t{32},
                                                 std::nothrow));
  }
  ~Scratch() { ::operator delete[](data, std::align_val_t{32}); }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
};

}  // namespace

Resampler::Resampler(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight, FilterFunction filter,
                     double support)
    : sw_(sourceWidth), sh_(sourceHeight), tw_(targetWidth), th_(targetHeight) {
  if (sw_ <= 0 || sh_ <= 0) {
    invalid_ = Status::Fail("Source bitmap too small");
    return;
  }
  // The program's filters reach at most 3 pixels; this only keeps a bad
  // caller from asking for lists of unbounded length.
  if (filter == nullptr || !(support > 0.0 && support <= 64.0)) {
    invalid_ = Status::Fail("invalid resampling filter");
    return;
  }
  if (!Picture::SizeAllowed(tw_, th_)) {
    invalid_ = Status::Fail("target picture too large");
    return;
  }
  try {
    columns_ = MakeContributors(sw_, tw_, filter, support);
    rows_ = MakeContributors(sh_, th_, filter, support);
  } catch (const std::bad_alloc&) {
    invalid_ = Status::Fail("not enough memory to resample");
  }
}

Status Resampler::apply(const Picture& source, Picture& target) const {
  return apply(source, target, ResamplePath::Fastest);
}

Status Resampler::apply(const Picture& source, Picture& target, ResamplePath path) const {
  if (!invalid_.ok()) return invalid_;
  if (source.width() != sw_ || source.height() != sh_) return Status::Fail("source picture has the wrong size");
  if (&source == &target) {
    const Picture copy = source;
    return apply(copy, target, path);
  }
  if (target.width() != tw_ || target.height() != th_) {
    if (!target.resizeForOverwrite(tw_, th_)) return Status::Fail("not enough memory to resample");
  }
  if (target.empty()) return {};
  Picture mid;
  if (!mid.resizeForOverwrite(tw_, sh_)) return Status::Fail("not enough memory to resample");
  Scratch scratch(std::max<size_t>(static_cast<size_t>(sw_) * 4 * kRowGroup, kBlock));
  if (!scratch.data) return Status::Fail("not enough memory to resample");
#if TAVORU_RESAMPLE_AVX2
  if (path == ResamplePath::Fastest && HaveAvx2()) {
    HorizontalAvx2(source, mid, columns_, scratch.data);
    VerticalAvx2(mid, target, rows_);
    return {};
  }
#endif
  HorizontalPortable(source, mid, columns_);
  VerticalPortable(mid, target, rows_, scratch.data);
  return {};
}

Status Stretch(const Picture& source, Picture& target, FilterFunction filter, double support) {
  if (source.empty()) return Status::Fail("Source bitmap too small");
  if (target.empty()) return {};
  return Resampler(source.width(), source.height(), target.width(), target.height(), filter, support)
      .apply(source, target);
}

}  // namespace tavoru
