/*
 * Implements 2-D gradient noise on an integer lattice, octave sums of it, and a splitmix64 random
 * generator. Each lattice corner's gradient is chosen by hashing its integer coordinates with the
 * seed, so a value depends only on x, y and the seed. Fbm and Turbulence call operator() once per
 * octave.
 */
#include "noise.h"

#include <cmath>

namespace gen_tiles {

uint32_t Hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

uint32_t Hash2(int x, int y, uint32_t seed) {
  // y is hashed with the seed first and the result is then mixed into x's product, so swapping x
  // and y gives a different hash.
  return Hash(static_cast<uint32_t>(x) * 0x8da6b343U ^ Hash(static_cast<uint32_t>(y) * 0xd8163841U ^ seed));
}

namespace {

struct Gradients {
  // 32 unit vectors spaced evenly around the circle; a hash masked with & 31 picks one of them.
  double x[32], y[32];
  Gradients() {
    for (int k = 0; k < 32; ++k) {
      const double a = 2 * 3.14159265358979323846 * k / 32;
      x[k] = std::cos(a);
      y[k] = std::sin(a);
    }
  }
};

const Gradients& Grad() {
  static const Gradients g;
  return g;
}

// 6t^5 - 15t^4 + 10t^3 runs from 0 at t = 0 to 1 at t = 1, with its first and second derivatives
// zero at both ends, so neighbouring cells join smoothly.
double Fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

}  // namespace

double Noise::operator()(double x, double y) const {
  const double fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  // floor, not truncation, keeps dx and dy in [0, 1) for negative inputs: x = -0.25 gives ix = -1
  // and dx = 0.75.
  const double dx = x - fx, dy = y - fy;
  const Gradients& g = Grad();
  auto dot = [&](int cx, int cy, double ox, double oy) {
    const uint32_t h = Hash2(ix + cx, iy + cy, seed_) & 31;
    return g.x[h] * ox + g.y[h] * oy;
  };
  const double n00 = dot(0, 0, dx, dy), n10 = dot(1, 0, dx - 1, dy);
  const double n01 = dot(0, 1, dx, dy - 1), n11 = dot(1, 1, dx - 1, dy - 1);
  const double u = Fade(dx), v = Fade(dy);
  const double a = n00 + (n10 - n00) * u, b = n01 + (n11 - n01) * u;
  // The bilinear blend of the four corner dot products is scaled by about the square root of 2.
  return 1.4142 * (a + (b - a) * v);
}

double Noise::Fbm(double x, double y, int octaves, double gain) const {
  double sum = 0, amp = 1, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    // Each octave is turned a little so the lattice never lines up.
    sum += amp * (*this)(x + 17.3 * o, y - 9.1 * o);
    norm += amp;
    amp *= gain;
    // The matrix [1.6 1.2; -1.2 1.6] rotates each step and scales it by 2, since 1.6² + 1.2² = 4,
    // so every octave has twice the frequency of the one before.
    const double nx = 1.6 * x + 1.2 * y, ny = -1.2 * x + 1.6 * y;
    x = nx;
    y = ny;
  }
  // Dividing by the sum of the amplitudes keeps the result on one octave's scale: 3 octaves with
  // gain 0.5 give norm = 1 + 0.5 + 0.25 = 1.75.
  return sum / norm;
}

double Noise::Turbulence(double x, double y, int octaves) const {
  double sum = 0, amp = 1, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * std::fabs((*this)(x + 5.7 * o, y + 3.3 * o));
    norm += amp;
    amp *= 0.5;
    // The frequency grows by 2.02 per octave and the amplitude halves.
    x *= 2.02;
    y *= 2.02;
  }
  return sum / norm;
}

uint32_t Rng::Next() {
  // splitmix64
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  // The high 32 bits of the 64-bit mix are returned.
  return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

// Dividing by 2^32 maps every 32-bit value into [0, 1).
double Rng::Uniform() { return Next() / 4294967296.0; }
double Rng::Uniform(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

}  // namespace gen_tiles
