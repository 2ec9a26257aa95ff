// Four-channel tracker modules, "M.K." layout: 31 sample slots, up to 128
// positions, patterns of 64 rows, signed 8-bit sample data.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "binary_writer.h"

namespace tavoru::gen_audio {

inline constexpr int kModChannels = 4;
inline constexpr int kModRows = 64;
inline constexpr int kModSampleSlots = 31;
inline constexpr int kModNotes = 36;  // three octaves, C-1 .. B-3
// The playing rate of a sample at C-2 (period 428 on a PAL machine).
inline constexpr double kModRate = 8287.137;

// Periods of the notes C-1 .. B-3 with finetune 0.
extern const std::array<int, kModNotes> kModPeriods;

struct ModSample {
  std::string name;
  std::vector<int8_t> data;  // an even number of bytes
  int volume = 64;           // 0 .. 64
  int loopStart = 0;         // bytes, even
  int loopLength = 0;        // bytes, even; 0: played once
};

struct Cell {
  int note = -1;  // 0 .. 35 (C-1 .. B-3); -1: none
  int sample = 0;  // 1 .. 31; 0: none
  int effect = 0;
  int param = 0;
  bool empty() const { return note < 0 && sample == 0 && effect == 0 && param == 0; }
  friend bool operator==(const Cell&, const Cell&) = default;
};

using Row = std::array<Cell, kModChannels>;
using Pattern = std::array<Row, kModRows>;

struct Module {
  std::string title;
  std::vector<ModSample> samples;  // slot 1 first; at most 31
  std::vector<Pattern> patterns;
  std::vector<int> order;          // pattern numbers in playing order
};

// Throws std::logic_error when the module does not fit the format.
Bytes ModFile(const Module& module);

}  // namespace tavoru::gen_audio
