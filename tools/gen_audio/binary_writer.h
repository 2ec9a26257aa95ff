// Byte-exact little- and big-endian output for the three file formats.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavoru::gen_audio {

using Bytes = std::vector<uint8_t>;

inline void PutU8(Bytes& b, int v) { b.push_back(static_cast<uint8_t>(v)); }
inline void PutLE16(Bytes& b, uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
inline void PutLE32(Bytes& b, uint32_t v) {
  PutLE16(b, v & 0xFFFF);
  PutLE16(b, v >> 16);
}
inline void PutBE16(Bytes& b, uint32_t v) {
  b.push_back((v >> 8) & 0xFF);
  b.push_back(v & 0xFF);
}
inline void PutBE32(Bytes& b, uint32_t v) {
  PutBE16(b, v >> 16);
  PutBE16(b, v & 0xFFFF);
}
inline void PutText(Bytes& b, const std::string& s) { b.insert(b.end(), s.begin(), s.end()); }
// A fixed-width text field, cut or padded with zero bytes.
inline void PutField(Bytes& b, const std::string& s, size_t width) {
  for (size_t i = 0; i < width; ++i) b.push_back(i < s.size() ? static_cast<uint8_t>(s[i]) : 0);
}

// Writes the whole file or reports why not; a half-written file is removed.
bool WriteFile(const std::string& path, const Bytes& data, std::string& error);

}  // namespace tavoru::gen_audio
