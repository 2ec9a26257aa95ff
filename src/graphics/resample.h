// High-quality resampling for stretched backgrounds and tile faces: the
// general two-pass filtered rescaling with precomputed contributor lists.
//
// The arithmetic is that of the straightforward algorithm, kept on purpose:
// double weights that are not normalised, one rounding to 8 bits after the
// horizontal pass and one after the vertical pass, mirrored edges.  The fast
// paths only reorder memory traffic (rows converted once, vertical pass in
// cache-sized column blocks, four channels per vector), never the sums, so
// every path gives the same bytes.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "graphics/picture.h"

namespace tavoru {

using FilterFunction = double (*)(double);

struct ResampleFilter {
  std::string_view name;
  FilterFunction weight;
  double support;  // half-width of the filter, in source pixels
};

enum class FilterIndex : int { Box = 0, Triangle = 1, Hermite = 2, Bell = 3, BSpline = 4, Lanczos3 = 5, Mitchell = 6 };

// The seven filters, in the order of their indices ("Box" ... "Mitchell").
const std::array<ResampleFilter, 7>& ResampleFilters();
inline const ResampleFilter& Filter(FilterIndex i) { return ResampleFilters()[static_cast<int>(i)]; }
// By name, ignoring case; nullptr when there is no such filter.
const ResampleFilter* FindFilter(std::string_view name);

double BoxFilter(double t);
double TriangleFilter(double t);
double HermiteFilter(double t);
double BellFilter(double t);
double BSplineFilter(double t);
double Lanczos3Filter(double t);
double MitchellFilter(double t);

// The source pixels and weights that make one target column (or row).
struct Contributors {
  std::vector<int> begin;  // target index i uses taps [begin[i], begin[i + 1])
  std::vector<int> index;  // source index, already mirrored into range
  std::vector<double> weight;

  int targets() const { return static_cast<int>(begin.size()) - 1; }
};

// The contributors of every target index when `sourceSize` pixels are
// resampled to `targetSize`.  Empty (targets() < 1) when either size is 0.
Contributors MakeContributors(int sourceSize, int targetSize, FilterFunction filter, double support);

// Resamples the whole of `source` into the whole of `target` (whose size is
// the size wanted).  Fails with "Source bitmap too small" when the source has
// no pixels; a target without pixels is left as it is.
Status Stretch(const Picture& source, Picture& target, FilterFunction filter, double support);
inline Status Stretch(const Picture& source, Picture& target, const ResampleFilter& filter) {
  return Stretch(source, target, filter.weight, filter.support);
}

// Which inner loops run: the fastest the processor offers, or the portable
// ones (the same results; tests compare the two).
enum class ResamplePath { Fastest, Portable };

// The same resampling for many pictures of one size (the 43 tile faces):
// the contributor lists are made once.
class Resampler {
 public:
  Resampler(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight, FilterFunction filter,
            double support);
  // `source` must be sourceWidth x sourceHeight; `target` is resized.
  Status apply(const Picture& source, Picture& target) const;
  Status apply(const Picture& source, Picture& target, ResamplePath path) const;

 private:
  int sw_, sh_, tw_, th_;
  Status invalid_;
  Contributors columns_, rows_;
};

}  // namespace tavoru
