// RIFF WAVE files: 16-bit mono PCM, a 44-byte header and one data chunk.
#pragma once

#include <cstdint>
#include <vector>

#include "binary_writer.h"

namespace tavoru::gen_audio {

inline constexpr int kEffectRate = 11025;

Bytes WaveFile(const std::vector<int16_t>& samples, int rate);

// Scales a signal so its largest magnitude becomes `peak` (0..1 of full
// scale) and rounds it to 16 bits.
std::vector<int16_t> ToPcm16(const std::vector<double>& signal, double peak);

}  // namespace tavoru::gen_audio
