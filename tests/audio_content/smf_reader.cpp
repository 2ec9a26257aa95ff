/*
 * Parses Standard MIDI File bytes into Smf, SmfTrack and SmfEvent, and converts ticks to seconds.
 * ParseSmf checks the MThd header, then walks each MTrk chunk, handing ParseTrack a Cursor bounded
 * to that chunk so no track reads past its own length. ParseTrack carries running status between
 * channel events and stops at end-of-track. SmfSeconds reads the tempo events back out of a parsed
 * file, and ReadBytes supplies the raw bytes.
 */
#include "smf_reader.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <utility>

namespace audio_test {
namespace {

class Cursor {
 public:
  // Reads the half-open range [from, to) of b. Every read fails rather than pass to, so a cut-off
  // event is reported instead of being read from the next chunk.
  Cursor(const std::vector<uint8_t>& b, size_t from, size_t to) : b_(b), at_(from), end_(to) {}
  bool done() const { return at_ >= end_; }
  bool byte(int& v) {
    if (at_ >= end_) return false;
    v = b_[at_++];
    return true;
  }
  bool peek(int& v) const {
    if (at_ >= end_) return false;
    v = b_[at_];
    return true;
  }
  // Decodes a variable-length quantity: seven bits per byte, with the high bit set on every byte
  // but the last. For example, 0x81 0x00 gives 1 << 7 | 0 = 128.
  bool varLen(uint32_t& v) {
    v = 0;
    for (int i = 0; i < 4; ++i) {
      int c;
      if (!byte(c)) return false;
      v = (v << 7) | (c & 0x7F);
      if (!(c & 0x80)) return true;
    }
    return false;  // longer than the four bytes the format allows
  }
  bool bytes(uint32_t n, std::vector<uint8_t>& out) {
    // The test n > end_ - at_ cannot wrap around, even for a huge length read from the file.
    if (n > end_ - at_) return false;
    out.assign(b_.begin() + static_cast<long>(at_), b_.begin() + static_cast<long>(at_ + n));
    at_ += n;
    return true;
  }

 private:
  const std::vector<uint8_t>& b_;
  size_t at_, end_;
};

uint32_t Be(const std::vector<uint8_t>& b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | b[at + i];
  return v;
}

// The Cursor is taken by value, so each track parses from its own position.
bool ParseTrack(Cursor c, SmfTrack& track, std::string& error) {
  int tick = 0, running = -1;
  while (!c.done()) {
    uint32_t delta;
    if (!c.varLen(delta)) return error = "bad delta time", false;
    // Delta times add up into the absolute tick stored on each event.
    tick += static_cast<int>(delta);
    int first;
    if (!c.peek(first)) return error = "event cut off", false;
    SmfEvent e;
    e.tick = tick;
    if (first == 0xFF) {
      int type;
      uint32_t len;
      // Consumes the 0xFF that peek only looked at.
      c.byte(first);
      if (!c.byte(type) || !c.varLen(len) || !c.bytes(len, e.payload)) return error = "meta event cut off", false;
      e.status = 0xFF;
      e.metaType = type;
      // Meta and sysex events cancel running status, so a following data byte with no status of
      // its own is an error.
      running = -1;
    } else if (first == 0xF0 || first == 0xF7) {
      uint32_t len;
      c.byte(first);
      if (!c.varLen(len) || !c.bytes(len, e.payload)) return error = "sysex cut off", false;
      e.status = first;
      running = -1;
    } else {
      // A byte with the high bit set starts a new status. Otherwise the previous status is reused
      // and the byte is left to be read as data1.
      if (first & 0x80) {
        c.byte(first);
        running = first;
      } else if (running < 0) {
        return error = "data byte without a status", false;
      }
      e.status = running;
      const int kind = running & 0xF0;
      // Program change (0xC0) and channel pressure (0xD0) carry one data byte, and every other
      // channel message carries two. data2 stays 0 for the one-byte kinds.
      const int count = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
      if (!c.byte(e.data1) || (count == 2 && !c.byte(e.data2))) return error = "channel event cut off", false;
      // A status byte found where data was expected shows up here as a value above 127.
      if (e.data1 > 127 || e.data2 > 127) return error = "data byte above 127", false;
    }
    track.events.push_back(std::move(e));
    if (track.events.back().metaType == 0x2F) {
      // End-of-track must close the chunk, which is what lets callers treat events.back() as that
      // event.
      if (!c.done()) return error = "events after end-of-track", false;
      return true;
    }
  }
  return error = "track without end-of-track", false;
}

}  // namespace

bool ParseSmf(const std::vector<uint8_t>& b, Smf& out, std::string& error) {
  out = Smf{};
  if (b.size() < 14 || std::string(b.begin(), b.begin() + 4) != "MThd" || Be(b, 4, 4) != 6)
    return error = "no MThd header", false;
  out.format = static_cast<int>(Be(b, 8, 2));
  const uint32_t count = Be(b, 10, 2);
  out.division = static_cast<int>(Be(b, 12, 2));
  if (out.format > 1) return error = "format above 1", false;
  // A division with the top bit set is SMPTE timing, which SmfSeconds could not convert.
  if (out.division == 0 || (out.division & 0x8000)) return error = "not ticks per quarter note", false;
  size_t at = 14;
  for (uint32_t t = 0; t < count; ++t) {
    if (b.size() - at < 8 || std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + 4)) != "MTrk")
      return error = "missing MTrk chunk", false;
    const uint32_t len = Be(b, at + 4, 4);
    // Checks the declared length against the bytes left after the 8-byte chunk header, so the
    // Cursor never extends beyond b.
    if (len > b.size() - at - 8) return error = "track runs past the file", false;
    SmfTrack track;
    if (!ParseTrack(Cursor(b, at + 8, at + 8 + len), track, error)) return false;
    out.tracks.push_back(std::move(track));
    at += 8 + len;
  }
  if (at != b.size()) return error = "bytes after the last track", false;
  if (out.format == 0 && out.tracks.size() != 1) return error = "format 0 with several tracks", false;
  return true;
}

double SmfSeconds(const Smf& smf, int tick) {
  std::vector<std::pair<int, uint32_t>> tempi;
  for (const SmfTrack& t : smf.tracks)
    for (const SmfEvent& e : t.events)
      if (e.metaType == 0x51 && e.payload.size() == 3)
        tempi.push_back({e.tick, (uint32_t{e.payload[0]} << 16) | (uint32_t{e.payload[1]} << 8) | e.payload[2]});
  // Tempo events from all tracks are merged by tick, and the stable sort keeps track order among
  // events on the same tick.
  std::stable_sort(tempi.begin(), tempi.end(), [](auto& a, auto& b) { return a.first < b.first; });
  double seconds = 0;
  uint32_t usPerQuarter = 500000;
  int at = 0;
  for (const auto& [t, us] : tempi) {
    if (t >= tick) break;
    // Each stretch between tempo changes adds ticks × microseconds per quarter / 1e6 / division
    // seconds. At division 96 and 1,000,000 us, 224 ticks come to 224 / 96 seconds.
    seconds += static_cast<double>(t - at) * usPerQuarter / 1e6 / smf.division;
    at = t;
    usPerQuarter = us;
  }
  return seconds + static_cast<double>(tick - at) * usPerQuarter / 1e6 / smf.division;
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A path that cannot be opened yields an empty vector.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace audio_test
