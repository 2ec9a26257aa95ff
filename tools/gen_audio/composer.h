// The composing generator: a piece is described by its key, its chord
// progressions, its form and its band; melody, accompaniment, bass and drums
// are then written from the piece's own seed.
//
// The melody is built the way a songwriter builds a tune: a period of two
// four-bar phrases, the first answered by the second, bars that repeat or
// move in sequence, chord tones on the strong beats, steps rather than
// leaps, and a cadence on the tonic at the end of each section.  The last bar
// of a piece holds the tonic chord, so the piece can loop without a seam.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "score.h"

namespace tavoru::gen_audio {

enum class Meter { kFourFour, kThreeFour, kSixEight };
// The rhythm vocabulary of the melody.
enum class Feel { kCalm, kFlowing, kPlayful, kSwing, kWaltz, kJig, kPentatonic };
enum class Accompaniment { kPad, kArpeggio, kAlberti, kWaltzChords, kSwingComp, kStrum, kOffbeat, kLine };
enum class BassLine { kNone, kHeld, kRootFifth, kOompah, kWalking, kPulse, kJig };
enum class DrumKit { kNone, kBrushes, kPop, kSwing, kTaiko, kJig };

struct Voice {
  std::string name;
  int program = 0;  // General MIDI, 0-based
  int volume = 100;
  int pan = 64;
  int reverb = 40;
  int chorus = 0;
  int velocity = 80;
};

struct Layer {
  Accompaniment style = Accompaniment::kPad;
  Voice voice;
  int low = 48, high = 72;    // register of the chord voicing
  std::string sections;       // section labels it plays in; empty: all
  bool repeatsOnly = false;   // joins from a section's second playing on
  int sustainSteps = 2;       // arpeggio notes ring this many steps
};

// Bars separated by blanks, two chords in one bar joined by '-'.  Chords are
// Roman numerals over the major scale of the tonic (upper case major, lower
// case minor, 'b' lowers the root) with an optional suffix: 7, maj7, 6,
// sus2, sus4, 5, add9, dim, 7b5.  Example: "I vi ii7-V7 I".
struct Section {
  char label = 'A';  // lower-case labels are accompaniment only (intros)
  std::string chords;
};

struct PieceDef {
  std::string title;
  uint64_t seed = 1;
  double bpm = 100;
  Meter meter = Meter::kFourFour;
  int tonic = 0;  // pitch class, 0 = C
  bool minor = false;
  int keySharps = 0;
  std::vector<int> scale;  // melody pitch classes above the tonic
  std::vector<Section> sections;
  std::string form;  // section labels in playing order, e.g. "iAABA"
  Feel feel = Feel::kCalm;
  bool swing = false;
  int melodyLow = 60, melodyHigh = 81;
  std::vector<Voice> leads;  // one per playing of a section, in turn
  std::vector<Layer> layers;
  BassLine bass = BassLine::kNone;
  Voice bassVoice;
  int bassLow = 36, bassHigh = 55;
  DrumKit drums = DrumKit::kNone;
  Voice drumVoice;
  std::string drumSections;  // empty: all
  bool ritardando = false;   // broaden the last bar
};

// Throws std::logic_error when the description cannot be played (unknown
// chord, a section that is not a whole number of phrases, ...).
Score Compose(const PieceDef& def);

}  // namespace tavoru::gen_audio
