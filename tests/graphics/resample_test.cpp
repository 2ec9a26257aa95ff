#include "graphics/resample.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support.h"

namespace tavoru {
namespace {

// The resampler written the slow, obvious way, straight from its
// description: for every target pixel of every pass, walk the source
// indices, weigh, mirror, sum in doubles, clamp and round (ties to even).
// It shares nothing with the library but the filter functions.
int ReferenceMirror(int64_t k, int n) {
  const int64_t period = 2 * int64_t{n} - 1;  // -k, then 2n - 1 - k, repeating
  int64_t m = ((k % period) + period) % period;
  return static_cast<int>(m >= n ? period - m : m);
}

uint8_t ReferenceRound(double v) {
  if (v > 255) return 255;
  if (v < 0) return 0;
  return static_cast<uint8_t>(std::nearbyint(v));
}

double ReferenceSum(int n, int m, int i, FilterFunction f, double s, const std::function<int(int)>& sample) {
  const double scale = (n == 1 || m == 1) ? double(m) / n : double(m - 1) / (n - 1);
  const double centre = i / scale;
  double sum = 0;
  if (scale >= 1) {
    for (int64_t k = static_cast<int64_t>(std::floor(centre - s)); k <= static_cast<int64_t>(std::ceil(centre + s)); ++k)
      sum += f(centre - k) * sample(ReferenceMirror(k, n));
  } else {
    const double width = s / scale;
    for (int64_t k = static_cast<int64_t>(std::floor(centre - width));
         k <= static_cast<int64_t>(std::ceil(centre + width)); ++k)
      sum += (f((centre - k) * scale) * scale) * sample(ReferenceMirror(k, n));
  }
  return sum;
}

Picture ReferenceStretch(const Picture& src, int tw, int th, FilterFunction f, double s) {
  const int sw = src.width(), sh = src.height();
  std::vector<uint8_t> mid(static_cast<size_t>(tw) * sh * 3);
  for (int y = 0; y < sh; ++y)
    for (int i = 0; i < tw; ++i)
      for (int ch = 0; ch < 3; ++ch)
        mid[(static_cast<size_t>(y) * tw + i) * 3 + ch] =
            ReferenceRound(ReferenceSum(sw, tw, i, f, s, [&](int k) { return src.row(y)[3 * k + ch]; }));
  Picture out(tw, th);
  for (int x = 0; x < tw; ++x)
    for (int j = 0; j < th; ++j)
      for (int ch = 0; ch < 3; ++ch)
        out.row(j)[3 * x + ch] = ReferenceRound(
            ReferenceSum(sh, th, j, f, s, [&](int k) { return mid[(static_cast<size_t>(k) * tw + x) * 3 + ch]; }));
  return out;
}

TEST(Filters, TableValues) {
  struct Case {
    FilterIndex filter;
    double t, expected;
  };
  const Case cases[] = {
      {FilterIndex::Box, 0.5, 1},        {FilterIndex::Box, -0.5, 0},          {FilterIndex::Box, 0.7, 0},
      {FilterIndex::Triangle, 0.25, 0.75}, {FilterIndex::Triangle, -1, 0},
      {FilterIndex::Hermite, 0.5, 0.5},  {FilterIndex::Hermite, 0, 1},         {FilterIndex::Hermite, 1, 0},
      {FilterIndex::Bell, 0, 0.75},      {FilterIndex::Bell, 1, 0.125},        {FilterIndex::Bell, -1.5, 0},
      {FilterIndex::BSpline, 0, 2.0 / 3}, {FilterIndex::BSpline, 1, 1.0 / 6},  {FilterIndex::BSpline, 2, 0},
      {FilterIndex::Lanczos3, 0, 1},     {FilterIndex::Lanczos3, 1, 0},        {FilterIndex::Lanczos3, 3, 0},
      {FilterIndex::Lanczos3, 0.5, 0.6079271018540267},
      {FilterIndex::Mitchell, 0, 8.0 / 9}, {FilterIndex::Mitchell, 1, 1.0 / 18}, {FilterIndex::Mitchell, -2, 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Filter(c.filter).weight(c.t), c.expected, 1e-12) << Filter(c.filter).name << " at " << c.t;
  const char* names[] = {"Box", "Triangle", "Hermite", "Bell", "B-Spline", "Lanczos3", "Mitchell"};
  const double supports[] = {0.5, 1, 1, 1.5, 2, 3, 2};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(ResampleFilters()[i].name, names[i]);
    EXPECT_EQ(ResampleFilters()[i].support, supports[i]);
  }
  EXPECT_EQ(FindFilter("b-spline"), &ResampleFilters()[4]);
  EXPECT_EQ(FindFilter("Gauss"), nullptr);
}

// Hand-worked pixels: rounding ties to even, mirrored edges, unnormalised
// weights, the 1-pixel source.
TEST(Stretch, HandWorkedPixels) {
  auto row = [](std::initializer_list<int> values) {
    Picture p(static_cast<int>(values.size()), 1);
    int x = 0;
    for (int v : values) p.setPixel(x++, 0, Rgb(v, v, v));
    return p;
  };
  auto red = [](const Picture& p, int x) { return RedOf(p.pixel(x, 0)); };
  {
    // 2 -> 3 with Triangle: the middle pixel is (a + b) / 2 exactly.
    Picture t(3, 1);
    ASSERT_TRUE(Stretch(row({10, 21}), t, Filter(FilterIndex::Triangle)).ok());
    EXPECT_EQ(red(t, 1), 16);  // 15.5 goes to the even neighbour
    ASSERT_TRUE(Stretch(row({10, 23}), t, Filter(FilterIndex::Triangle)).ok());
    EXPECT_EQ(red(t, 1), 16);  // 16.5 too
    EXPECT_EQ(red(t, 0), 10);
    EXPECT_EQ(red(t, 2), 23);
  }
  {
    // Same size with Mitchell: pixel 0 is 8/9 of itself plus 1/18 of its
    // right neighbour twice, since index -1 mirrors onto 1: 130 / 9 = 14.4.
    Picture t(3, 1);
    ASSERT_TRUE(Stretch(row({10, 50, 90}), t, Filter(FilterIndex::Mitchell)).ok());
    EXPECT_EQ(red(t, 0), 14);
    // Past the right end, index 3 mirrors onto 2: 90 * 17/18 + 50 / 18 = 87.8.
    EXPECT_EQ(red(t, 2), 88);
  }
  {
    // Lanczos3 weights do not add up to 1: at the half-pixel position of a
    // 2 -> 3 enlargement they add up to 2 * 0.6079 - 2 * 0.1351 + 2 * 0.0243
    // = 0.9942, so flat 200 comes out as 198.8 -> 199 between the pixels.
    Picture t(3, 1);
    ASSERT_TRUE(Stretch(row({200, 200}), t, Filter(FilterIndex::Lanczos3)).ok());
    EXPECT_EQ(red(t, 1), 199);
    EXPECT_EQ(red(t, 0), 200);
  }
  {
    // Clamping: Lanczos overshoots at a hard edge.
    Picture t(9, 1);
    ASSERT_TRUE(Stretch(row({0, 0, 255, 255}), t, Filter(FilterIndex::Lanczos3)).ok());
    int high = 0;
    for (int x = 0; x < 9; ++x) high = std::max(high, red(t, x));
    EXPECT_EQ(high, 255);
  }
  {
    // A 1-pixel source scales by target / source and stays flat.
    Picture t(5, 4);
    ASSERT_TRUE(Stretch(Picture(1, 1, Rgb(7, 70, 170)), t, Filter(FilterIndex::Triangle)).ok());
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 5; ++x) EXPECT_EQ(t.pixel(x, y), Rgb(7, 70, 170));
  }
}

TEST(Stretch, EmptySourceIsTooSmallAndEmptyTargetIsNothingToDo) {
  Picture target(10, 10, kWhite);
  for (const Picture& source : {Picture(), Picture(0, 5), Picture(5, 0)}) {
    const Status s = Stretch(source, target, Filter(FilterIndex::Mitchell));
    EXPECT_EQ(s.error, "Source bitmap too small");
  }
  EXPECT_EQ(target.pixel(5, 5), kWhite);
  Picture none;
  EXPECT_TRUE(Stretch(test::Noise(4, 4, 1), none, Filter(FilterIndex::Box)).ok());
  EXPECT_FALSE(Stretch(test::Noise(4, 4, 1), target, BoxFilter, 0.0).ok());
  EXPECT_FALSE(Stretch(test::Noise(4, 4, 1), target, BoxFilter, std::nan("")).ok());
}

// Every filter, enlarging, shrinking, mixed, thin and 1-pixel pictures,
// against the reference, pixel for pixel, on both inner-loop paths.
TEST(Stretch, MatchesTheReferenceExactlyForEveryFilter) {
  struct Size {
    int sw, sh, tw, th;
  };
  const Size sizes[] = {
      {7, 5, 13, 11},  // enlarging
      {23, 17, 6, 5},  // shrinking
      {9, 14, 20, 3},  // wider and flatter
      {5, 4, 2, 3},    // shrinking so far that mirrored indices overshoot
      {1, 6, 4, 1},    // single source column, single target row
      {3, 1, 1, 7},    // single target column
      {10, 10, 10, 10},
      {33, 2, 47, 5},  // rows longer than a vector block's tail
  };
  for (const ResampleFilter& f : ResampleFilters())
    for (const Size& s : sizes) {
      const Picture src = (s.sw * s.sh) % 2 ? test::Noise(s.sw, s.sh, s.tw) : test::Ramp(s.sw, s.sh);
      const Picture expected = ReferenceStretch(src, s.tw, s.th, f.weight, f.support);
      Picture fast(s.tw, s.th);
      ASSERT_TRUE(Stretch(src, fast, f).ok());
      EXPECT_TRUE(fast.samePixels(expected)) << f.name << " " << s.sw << "x" << s.sh << " -> " << s.tw << "x" << s.th;
      Picture portable;
      ASSERT_TRUE(Resampler(s.sw, s.sh, s.tw, s.th, f.weight, f.support).apply(src, portable, ResamplePath::Portable).ok());
      EXPECT_TRUE(portable.samePixels(expected)) << f.name << " portable";
    }
}

TEST(Stretch, LongRowsOnBothPathsAgree) {
  // Wide enough for several column blocks of the vertical pass.
  const Picture src = test::Noise(700, 9, 77);
  const ResampleFilter& f = Filter(FilterIndex::Mitchell);
  Resampler r(700, 9, 1111, 13, f.weight, f.support);
  Picture fast, portable;
  ASSERT_TRUE(r.apply(src, fast).ok());
  ASSERT_TRUE(r.apply(src, portable, ResamplePath::Portable).ok());
  EXPECT_TRUE(fast.samePixels(portable));
  EXPECT_FALSE(r.apply(test::Noise(5, 5, 1), fast).ok());  // wrong source size
  // A picture resampled into itself is read whole before it is replaced.
  Picture self = src;
  ASSERT_TRUE(r.apply(self, self).ok());
  EXPECT_TRUE(self.samePixels(fast));
}

TEST(Contributors, ShrinkingWidensTheSupportAndMirrorsIntoRange) {
  // 9 -> 5 with Triangle: scale 1/2, support 2, weights w(d / 2) / 2.
  const Contributors c = MakeContributors(9, 5, TriangleFilter, 1.0);
  ASSERT_EQ(c.targets(), 5);
  auto taps = [&](int i) {
    std::vector<std::pair<int, double>> t;
    for (int k = c.begin[i]; k < c.begin[i + 1]; ++k) t.emplace_back(c.index[k], c.weight[k]);
    return t;
  };
  using Taps = std::vector<std::pair<int, double>>;
  EXPECT_EQ(taps(1), (Taps{{1, 0.25}, {2, 0.5}, {3, 0.25}}));  // zero weights at 0 and 4 dropped
  EXPECT_EQ(taps(0), (Taps{{1, 0.25}, {0, 0.5}, {1, 0.25}}));  // index -1 mirrored onto 1
  EXPECT_EQ(taps(4), (Taps{{7, 0.25}, {8, 0.5}, {8, 0.25}}));  // index 9 mirrored onto 8
  EXPECT_EQ(MakeContributors(0, 5, TriangleFilter, 1).targets(), -1);
}

}  // namespace
}  // namespace tavoru
