// Small fixtures shared by the graphics tests: deterministic synthetic
// pictures, a tileset drawn by code, and a place to write pictures to look at.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/picture.h"

namespace tavoru::test {

// Pseudo-random pixels from a fixed seed (the same picture on every run).
Picture Noise(int width, int height, uint32_t seed);

// Smooth diagonal colour ramps: resampling faults show up as bands.
Picture Ramp(int width, int height);

// A tileset file in the normal form: 9 x 5 cells of cellW x cellH, each an
// ivory tile with a frame and a disc whose colour depends on the picture.
Picture SyntheticTileset(int cellW, int cellH);
// The colour of picture p's disc in SyntheticTileset.
Color DiscColor(int picture);

// A temporary directory removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }  // ends with '/'
 private:
  std::string path_;
};

// Where pictures written for a human to look at go (created on demand).
std::string LookDir();

}  // namespace tavoru::test
