/*
 * Checks a Module against the four-channel "M.K." layout and writes it out: a 20-byte title, 31
 * sample headers of 30 bytes each, the song length, a restart byte, a 128-entry order table, the
 * tag, every pattern's cells, then the raw sample bytes. Checks run while the bytes are written,
 * so a broken rule throws std::logic_error partway through and the partial buffer is dropped. Each
 * cell's note indexes kModPeriods to get the period stored in the cell.
 */
#include "tracker.h"

#include <algorithm>
#include <stdexcept>

namespace tavoru::gen_audio {

// Indexed by Cell::note. Note 12 (C-2) gives 428, the period kModRate refers to. Periods halve
// with each octave: 856, 428, 214.
const std::array<int, kModNotes> kModPeriods = {
    856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,  // C-1 .. B-1
    428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,  // C-2 .. B-2
    214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113,  // C-3 .. B-3
};

namespace {

// Only the first failed rule is reported, as a std::logic_error with a "module: " prefix.
void Check(bool ok, const std::string& what) {
  if (!ok) throw std::logic_error("module: " + what);
}

}  // namespace

Bytes ModFile(const Module& m) {
  Check(m.samples.size() <= kModSampleSlots, "too many samples");
  Check(!m.order.empty() && m.order.size() <= 128, "song length must be 1 to 128 positions");
  Check(!m.patterns.empty() && m.patterns.size() <= 64, "pattern count must be 1 to 64");
  // Each order entry must index a stored pattern, so negative numbers and numbers equal to or
  // above the pattern count throw.
  for (int p : m.order) Check(p >= 0 && p < static_cast<int>(m.patterns.size()), "order names a missing pattern");
  // Every stored pattern is reachable: players count patterns by the
  // highest number in the order table.
  Check(*std::max_element(m.order.begin(), m.order.end()) + 1 == static_cast<int>(m.patterns.size()),
        "unused patterns at the end");

  Bytes b;
  PutField(b, m.title, 20);
  for (int i = 0; i < kModSampleSlots; ++i) {
    // Slots past the supplied samples get a blank header. It has zero length, volume and loop
    // start, and a loop length of one word, which are the same words a one-shot sample writes.
    if (i >= static_cast<int>(m.samples.size())) {
      PutField(b, "", 22);
      PutBE16(b, 0);
      PutU8(b, 0);
      PutU8(b, 0);
      PutBE16(b, 0);
      PutBE16(b, 1);
      continue;
    }
    const ModSample& s = m.samples[i];
    const int size = static_cast<int>(s.data.size());
    // The length is stored in 16-bit words, so the byte count must be even and at most 0x1FFFE
    // (65535 words).
    Check(size % 2 == 0 && size <= 0x1FFFE, s.name + ": length must be even and below 128 KiB");
    Check(s.volume >= 0 && s.volume <= 64, s.name + ": volume above 64");
    Check(s.loopStart % 2 == 0 && s.loopLength % 2 == 0, s.name + ": loop must be whole words");
    Check(s.loopStart + s.loopLength <= size, s.name + ": loop runs past the end");
    PutField(b, s.name, 22);
    PutBE16(b, size / 2);
    PutU8(b, 0);  // finetune
    PutU8(b, s.volume);
    // Loop fields are in words. For example, loopStart 200 and loopLength 100 bytes become 100 and
    // 50. With no loop, the header holds start 0 and length 1.
    PutBE16(b, s.loopLength > 0 ? s.loopStart / 2 : 0);
    PutBE16(b, s.loopLength > 0 ? s.loopLength / 2 : 1);
  }
  // The order size is already known to be 1 to 128, so it fits the byte.
  PutU8(b, static_cast<int>(m.order.size()));
  PutU8(b, 0);  // restart position: the top of the song
  // The table is always 128 bytes long; positions past the song are padded with pattern 0.
  for (int i = 0; i < 128; ++i) PutU8(b, i < static_cast<int>(m.order.size()) ? m.order[i] : 0);
  PutText(b, "M.K.");
  for (const Pattern& p : m.patterns) {
    for (const Row& row : p) {
      for (const Cell& c : row) {
        Check(c.note >= -1 && c.note < kModNotes, "note out of range");
        Check(c.sample >= 0 && c.sample <= static_cast<int>(m.samples.size()), "cell names a missing sample");
        Check(c.effect >= 0 && c.effect <= 15 && c.param >= 0 && c.param <= 255, "bad effect");
        const int period = c.note >= 0 ? kModPeriods[c.note] : 0;
        // Cell bytes: the sample's high nibble with the period's top bits, the period's low byte,
        // then the sample's low nibble with the effect. For sample 17 and note 12 (period 428 =
        // 0x1AC), the bytes are 0x11, 0xAC, 0x10|effect, then param.
        PutU8(b, (c.sample & 0xF0) | (period >> 8));
        PutU8(b, period & 0xFF);
        PutU8(b, ((c.sample & 0x0F) << 4) | c.effect);
        PutU8(b, c.param);
      }
    }
  }
  // Sample data follows the patterns in slot order, with lengths matching the headers; blank slots
  // add no bytes.
  for (const ModSample& s : m.samples)
    for (int8_t v : s.data) PutU8(b, static_cast<uint8_t>(v));
  return b;
}

}  // namespace tavoru::gen_audio
