// Seeded gradient noise and a small random generator.  Everything here is
// plain integer hashing, so a seed always gives the same picture.
#pragma once

#include <cstdint>

namespace gen_tiles {

uint32_t Hash(uint32_t x);
uint32_t Hash2(int x, int y, uint32_t seed);

class Noise {
 public:
  explicit Noise(uint32_t seed) : seed_(seed) {}
  double operator()(double x, double y) const;  // about -1..1
  double Fbm(double x, double y, int octaves, double gain = 0.5) const;
  double Turbulence(double x, double y, int octaves) const;  // sum of |noise|

 private:
  uint32_t seed_;
};

class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint32_t Next();
  double Uniform();                        // [0, 1)
  double Uniform(double lo, double hi);    // [lo, hi)

 private:
  uint64_t state_;
};

}  // namespace gen_tiles
