// A composed piece before it becomes a file: parts of timed notes on a
// tick grid of kPpq ticks per quarter note.  Both the MIDI writer and the
// tracker-module writer read this form.
#pragma once

#include <string>
#include <vector>

namespace tavoru::gen_audio {

inline constexpr int kPpq = 480;
inline constexpr int kPercussionChannel = 9;  // channel 10 as musicians count

struct Note {
  int start = 0;  // ticks
  int length = 0;
  int pitch = 60;
  int velocity = 80;
};

struct Part {
  std::string name;
  int channel = 0;
  int program = 0;  // General MIDI, 0-based; unused on the percussion channel
  int volume = 100;
  int pan = 64;
  int reverb = 40;
  int chorus = 0;
  std::vector<Note> notes;
};

struct TempoChange {
  int tick = 0;
  double bpm = 120;
};

struct Score {
  std::string title;
  int barTicks = 4 * kPpq;
  int timeSigNumerator = 4;
  int timeSigDenominator = 4;
  int keySharps = 0;  // negative for flats
  bool minorKey = false;
  std::vector<TempoChange> tempi;
  std::vector<Part> parts;
  int endTick = 0;  // a bar boundary; every note ends by then
};

// Seconds from tick 0 to `tick` under the score's tempo changes.
double SecondsAt(const Score& score, int tick);

}  // namespace tavoru::gen_audio
