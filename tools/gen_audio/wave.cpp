/*
 * Builds 16-bit mono PCM WAVE bytes, and converts floating-point signals to that sample type by
 * scaling them to a chosen peak.
 */
#include "wave.h"

#include <algorithm>
#include <cmath>

namespace tavoru::gen_audio {

Bytes WaveFile(const std::vector<int16_t>& samples, int rate) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  Bytes b;
  PutText(b, "RIFF");
  // The 36 counts the header bytes after the first 8 (4 for "WAVE", 24 for the fmt chunk, 8 for
  // the data chunk header); dataBytes is two per sample.
  PutLE32(b, 36 + dataBytes);
  PutText(b, "WAVE");
  PutText(b, "fmt ");
  PutLE32(b, 16);
  PutLE16(b, 1);  // PCM
  PutLE16(b, 1);  // mono
  PutLE32(b, rate);
  PutLE32(b, rate * 2);  // bytes per second
  PutLE16(b, 2);         // bytes per frame
  PutLE16(b, 16);        // bits per sample
  PutText(b, "data");
  PutLE32(b, dataBytes);
  for (int16_t s : samples) PutLE16(b, static_cast<uint16_t>(s));
  return b;
}

std::vector<int16_t> ToPcm16(const std::vector<double>& signal, double peak) {
  double largest = 0;
  for (double v : signal) largest = std::max(largest, std::fabs(v));
  // An empty or all-zero signal gets gain 0 and comes out as zeros. For example, peak 0.5 with a
  // largest magnitude of 2.0 gives a gain of 8191.75.
  const double gain = largest > 0 ? peak * 32767.0 / largest : 0.0;
  std::vector<int16_t> out;
  out.reserve(signal.size());
  for (double v : signal) {
    // The clamp keeps the range symmetric at ±32767, so -32768 is never produced.
    const double s = std::clamp(std::round(v * gain), -32767.0, 32767.0);
    out.push_back(static_cast<int16_t>(s));
  }
  return out;
}

}  // namespace tavoru::gen_audio
