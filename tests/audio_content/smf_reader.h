// A strict, bounds-checked reader of Standard MIDI Files for the content
// tests: it is the independent second opinion on what the generator wrote.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace audio_test {

struct SmfEvent {
  int tick = 0;
  int status = 0;  // 0x80..0xEF channel, 0xFF meta, 0xF0/0xF7 sysex
  int data1 = 0, data2 = 0;
  int metaType = -1;
  std::vector<uint8_t> payload;  // meta and sysex bytes
};

struct SmfTrack {
  std::vector<SmfEvent> events;  // the last one is the end-of-track meta event
};

struct Smf {
  int format = 0;
  int division = 0;  // ticks per quarter note
  std::vector<SmfTrack> tracks;
};

// False with a reason on anything malformed: truncation, a data byte with no
// running status, a track that does not end with end-of-track, ...
bool ParseSmf(const std::vector<uint8_t>& bytes, Smf& out, std::string& error);

// Seconds from the start to `tick`, following every tempo event of every
// track (120 beats per minute until the first one).
double SmfSeconds(const Smf& smf, int tick);

std::vector<uint8_t> ReadBytes(const std::string& path);

}  // namespace audio_test
