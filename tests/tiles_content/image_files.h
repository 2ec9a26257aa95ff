// Strict readers for the generated pictures: they accept only what the game
// expects to find (24-bit uncompressed bitmaps, baseline colour JPEGs) and
// say exactly what is wrong otherwise.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tiles_test {

struct Rgb {
  uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};

struct Image {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;  // top row first
  Rgb at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

std::vector<uint8_t> ReadBytes(const std::string& path);

// Empty string on success, otherwise what is wrong with the file.
std::string ReadBmp24(const std::string& path, Image& out);
std::string ReadJpeg(const std::string& path, Image& out);

// Mean absolute difference per channel between two same-sized regions.
double MeanDifference(const Image& a, int ax, int ay, const Image& b, int bx, int by, int w, int h);

std::string ProgramDir();  // the build's program directory
// The forms the program never opens (tileset JPEGs, background bitmaps),
// kept in the build tree beside the program directory.
std::string TwinsDir();

}  // namespace tiles_test
