/*
 * Composes a whole looping piece from a PieceDef. Plan turns each section's chord text into slots
 * and lays the form out as bars with start ticks. Run then builds the ladder of melody scale tones
 * and the tempo map, and adds a part for each distinct lead voice name, each accompaniment layer,
 * the bass and the drums. Each kind of part is filled from its own Rng seeded from def_.seed, and
 * every part is sorted by start tick. Melody is written a section at a time in four-bar question
 * and answer phrases, carrying the current pitch and last interval from bar to bar. Plan and
 * scaleTones_ must be ready before any melody code runs.
 */
#include "composer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <stdexcept>

#include "rng.h"

namespace tavoru::gen_audio {
namespace {

constexpr int kUnit = kPpq / 4;  // the composer's grid is the sixteenth note

// ---------------------------------------------------------------- chords

enum class Quality { kMajor, kMinor, kDom7, kMaj7, kMin7, kMaj6, kSus2, kSus4, kFifth, kAdd9, kDim, kHalfDim };

struct Chord {
  int root = 0;  // semitones above the tonic
  Quality quality = Quality::kMajor;
  friend bool operator==(const Chord&, const Chord&) = default;
};

// Semitones above the chord root, root first and third second; the rootless comp and the line
// layer rely on that order. The add9's 14 folds to a second under Pc.
std::vector<int> Intervals(Quality q) {
  switch (q) {
    case Quality::kMajor: return {0, 4, 7};
    case Quality::kMinor: return {0, 3, 7};
    case Quality::kDom7: return {0, 4, 7, 10};
    case Quality::kMaj7: return {0, 4, 7, 11};
    case Quality::kMin7: return {0, 3, 7, 10};
    case Quality::kMaj6: return {0, 4, 7, 9};
    case Quality::kSus2: return {0, 2, 7};
    case Quality::kSus4: return {0, 5, 7};
    case Quality::kFifth: return {0, 7};
    case Quality::kAdd9: return {0, 4, 7, 14};
    case Quality::kDim: return {0, 3, 6};
    case Quality::kHalfDim: return {0, 3, 6, 10};
  }
  return {0, 4, 7};
}

// The four-note qualities with a seventh; only these get the rootless swing voicing, which needs
// four tones.
bool IsSeventh(Quality q) {
  return q == Quality::kDom7 || q == Quality::kMaj7 || q == Quality::kMin7 || q == Quality::kHalfDim;
}

// Reads an optional b or # shift, a Roman numeral whose case gives major or minor, and a suffix.
// For "bVII7": shift -1, VII gives 11, root (11 - 1 + 12) % 12 = 10, and an uppercase numeral with
// 7 is dominant; "ii7" is root 2, minor seventh. Unknown numerals or suffixes throw logic_error.
Chord ParseChord(const std::string& token) {
  size_t i = 0;
  int shift = 0;
  if (i < token.size() && (token[i] == 'b' || token[i] == '#')) shift = token[i++] == 'b' ? -1 : 1;
  size_t j = i;
  while (j < token.size() && std::strchr("IViv", token[j])) ++j;
  std::string numeral = token.substr(i, j - i);
  const std::string suffix = token.substr(j);
  if (numeral.empty()) throw std::logic_error("chord without a numeral: " + token);
  const bool major = std::isupper(static_cast<unsigned char>(numeral[0]));
  for (char& c : numeral) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  static const std::map<std::string, int> kDegrees = {{"I", 0},  {"II", 2}, {"III", 4}, {"IV", 5},
                                                      {"V", 7},  {"VI", 9}, {"VII", 11}};
  const auto degree = kDegrees.find(numeral);
  if (degree == kDegrees.end()) throw std::logic_error("unknown numeral: " + token);
  Chord c;
  c.root = (degree->second + shift + 12) % 12;
  // Only the plain and 7 suffixes read the numeral's case; the others fix the quality whatever the
  // case.
  if (suffix.empty()) c.quality = major ? Quality::kMajor : Quality::kMinor;
  else if (suffix == "7") c.quality = major ? Quality::kDom7 : Quality::kMin7;
  else if (suffix == "maj7") c.quality = Quality::kMaj7;
  else if (suffix == "6") c.quality = Quality::kMaj6;
  else if (suffix == "sus2") c.quality = Quality::kSus2;
  else if (suffix == "sus4") c.quality = Quality::kSus4;
  else if (suffix == "5") c.quality = Quality::kFifth;
  else if (suffix == "add9") c.quality = Quality::kAdd9;
  else if (suffix == "dim") c.quality = Quality::kDim;
  else if (suffix == "7b5") c.quality = Quality::kHalfDim;
  else throw std::logic_error("unknown chord suffix: " + token);
  return c;
}

// Bars are separated by whitespace and chords within a bar by '-', so "I-V vi" gives two bars: [I,
// V] and [vi].
std::vector<std::vector<Chord>> ParseProgression(const std::string& text) {
  std::vector<std::vector<Chord>> bars;
  std::istringstream in(text);
  std::string bar;
  while (in >> bar) {
    std::vector<Chord> chords;
    size_t from = 0;
    while (true) {
      const size_t dash = bar.find('-', from);
      // When no dash is left, dash - from is a huge length and substr takes the rest of the bar.
      chords.push_back(ParseChord(bar.substr(from, dash - from)));
      if (dash == std::string::npos) break;
      from = dash + 1;
    }
    bars.push_back(chords);
  }
  return bars;
}

// A pitch class from 0 to 11 even for negative input: Pc(-1) is 11.
int Pc(int pitch) { return ((pitch % 12) + 12) % 12; }

// ---------------------------------------------------------------- meter and rhythm

struct MeterInfo {
  int units;      // sixteenths per bar
  int numerator, denominator;
  int beatUnits;  // the counted beat
  std::vector<int> strong;
  std::vector<int> arpeggio;  // broken-chord order over one bar of eighths
};

MeterInfo InfoOf(Meter m) {
  switch (m) {
    case Meter::kFourFour: return {16, 4, 4, 4, {0, 8}, {0, 1, 2, 3, 4, 3, 2, 1}};
    case Meter::kThreeFour: return {12, 3, 4, 4, {0}, {0, 1, 2, 3, 2, 1}};
    case Meter::kSixEight: return {12, 6, 8, 6, {0, 6}, {0, 1, 2, 3, 2, 1}};
  }
  return InfoOf(Meter::kFourFour);
}

// 'x' starts a note that lasts until the next 'x' or '-' (a rest); '.' holds.
struct RhythmBook {
  std::vector<std::string> body, cadence;
};

// Body patterns fill ordinary bars and cadence patterns end phrases; each character is one
// sixteenth.
RhythmBook RhythmsFor(Feel feel) {
  switch (feel) {
    case Feel::kCalm:
      return {{"x.......x.......", "x.....x.x.......", "x...x...x.......", "x.......x...x...",
               "x.....x.x...x...", "x...x...x...x..."},
              {"x...............", "x.......x.......", "x...x...x......."}};
    case Feel::kFlowing:
      return {{"x...x.x.x...x...", "x.x.x...x.......", "x...x...x.x.x...", "x.....x.x...x.x.",
               "x.x.x.x.x.......", "x...x.x.x.x.x..."},
              {"x.......x.......", "x...x...x.......", "x...............", "x.x.x..........."}};
    case Feel::kPlayful:
      return {{"x.x.x.x.x...x...", "x.xxx.x.x.x.x...", "x..x..x.x.x.x...", "x.x.x-x-x.x.x...",
               "xxx.x.x.x...x.x.", "x-x-x.x.x.x.x.x."},
              {"x.x.x...x.......", "x...x...x.......", "x.x.x.x.x......."}};
    case Feel::kSwing:
      return {{"x.x.x.x.x...-.x.", "-.x.x.x.x...x...", "x...x.x.-.x.x...", "x.x.-.x.x.x.x...",
               "x.....x.x.x.-.x.", "-.x.x...x.x.x.x."},
              {"x.x.x.......-...", "x...x.x.x.......", "x.x.x.x.x......."}};
    case Feel::kWaltz:
      return {{"x...x...x...", "x.....x.x.x.", "x.......x...", "x...x.x.x...", "x.x.x...x..."},
              {"x...........", "x.......x...", "x.....x....."}};
    case Feel::kJig:
      return {{"x.x.x.x.x.x.", "x...x.x...x.", "x.x.x.x...x.", "x...x.x.x.x.", "x.x.x.x.x..."},
              {"x.....x.....", "x...........", "x.x.x.x....."}};
    case Feel::kPentatonic:
      return {{"x.....x.x.......", "x...x.x.x.......", "x.x.x...x...x...", "x.......x.x.x...",
               "x...x...x.x.x.x.", "x.....x.x...x..."},
              {"x...............", "x.....x.x.......", "x.......x......."}};
  }
  return RhythmsFor(Feel::kCalm);
}

struct Onset {
  int unit, end;
};

// An onset runs over the dots after its 'x'; a '-' or the next 'x' ends it. "x...x-.." gives {0,
// 4} and {4, 5}, and the units after '-' stay silent.
std::vector<Onset> ParseRhythm(const std::string& r) {
  std::vector<Onset> out;
  const int n = static_cast<int>(r.size());
  for (int u = 0; u < n; ++u) {
    if (r[u] != 'x') continue;
    int e = u + 1;
    while (e < n && r[e] == '.') ++e;
    out.push_back({u, e});
  }
  return out;
}

// ---------------------------------------------------------------- the plan of bars

struct Slot {
  int unit = 0, units = 0;  // within the bar
  Chord chord;
};

// One bar of the laid-out form. sectionStart is where WriteMelody splits sections, and last marks
// the closing bar, which every writer treats specially.
struct BarPlan {
  int start = 0;  // tick
  char label = 'A';
  int occurrence = 0;  // earlier playings of this section
  int barInSection = 0;
  std::vector<Slot> slots;
  bool sectionStart = false, sectionEnd = false, last = false;
};

// A melody note in sixteenth units within its bar; end is exclusive.
struct MNote {
  int unit, end, pitch;
};
using MBar = std::vector<MNote>;

// Holds one piece's working state and is used once through Run. def_ is a reference, so the
// PieceDef must outlive the Composer.
class Composer {
 public:
  explicit Composer(const PieceDef& def) : def_(def), m_(InfoOf(def.meter)) {}

  Score Run();

 private:
  // Pitch sets.
  std::vector<int> ChordPcs(const Chord& c) const;
  std::vector<int> ScalePcs() const;
  std::vector<int> ChordScalePcs(const Chord& c) const;
  static std::vector<int> PitchesIn(const std::vector<int>& pcs, int low, int high);
  static bool Has(const std::vector<int>& pcs, int pitch) {
    return std::find(pcs.begin(), pcs.end(), Pc(pitch)) != pcs.end();
  }
  static int Nearest(const std::vector<int>& pitches, int target);
  double StepPos(int pitch) const;

  // With swing, the second eighth of each beat (unit 2 of every four) is delayed by two thirds of
  // a sixteenth; notes starting or ending there move with it.
  int Tick(int unit) const { return unit * kUnit + (def_.swing && unit % 4 == 2 ? kUnit * 2 / 3 : 0); }
  bool Strong(int unit) const {
    return std::find(m_.strong.begin(), m_.strong.end(), unit) != m_.strong.end();
  }
  static const Chord& ChordAt(const std::vector<Slot>& slots, int unit);

  void Plan();
  // Melody.
  std::vector<MBar> SectionMelody(char label, const std::vector<const BarPlan*>& bars, int occurrence);
  int ChooseNext(Rng& rng, int cur, int lastInterval, const std::vector<int>& cands, bool strong, int dir) const;
  MBar FreshBar(Rng& rng, const std::string& rhythm, const std::vector<Slot>& slots, int& cur, int& lastInt,
                int arch, int phraseBar) const;
  MBar CadenceBar(Rng& rng, const std::string& rhythm, const std::vector<Slot>& slots, int& cur, int& lastInt,
                  bool full) const;
  bool SequenceBar(const MBar& src, const std::vector<Slot>& slots, int arch, MBar& out) const;
  MBar FitBar(const MBar& src, const std::vector<Slot>& slots) const;
  int ShiftDiatonic(int pitch, int steps) const;
  void WriteMelody(std::vector<Part>& parts, std::map<std::string, int>& leadPart);
  // Accompaniment.
  std::vector<int> Voicing(const std::vector<int>& pcs, int low, int high, const std::vector<int>& prev) const;
  void WriteLayer(const Layer& layer, Part& part, uint64_t salt);
  void WriteBass(Part& part);
  void WriteDrums(Part& part);
  const Chord& NextChord(size_t bar, size_t slot) const;
  // An empty label list means every section.
  bool Plays(const std::string& labels, char label) const {
    return labels.empty() || labels.find(label) != std::string::npos;
  }
  // Jitters a velocity by up to spread either way and keeps it in the MIDI range 1 to 127.
  int Human(Rng& rng, int velocity, int spread = 4) const {
    return std::clamp(velocity + rng.Range(-spread, spread), 1, 127);
  }

  const PieceDef& def_;
  MeterInfo m_;
  // Parsed chords per section label, filled by Plan.
  std::map<char, std::vector<std::vector<Chord>>> progressions_;
  // The form in order, one entry per bar, filled by Plan.
  std::vector<BarPlan> bars_;
  std::vector<int> scaleTones_;  // every melody scale tone, ascending
};

// ---------------------------------------------------------------- pitch sets

std::vector<int> Composer::ChordPcs(const Chord& c) const {
  // Absolute pitch classes of the chord in the key, in Intervals order, root first.
  std::vector<int> pcs;
  for (int i : Intervals(c.quality)) pcs.push_back(Pc(def_.tonic + c.root + i));
  return pcs;
}

std::vector<int> Composer::ScalePcs() const {
  std::vector<int> pcs;
  for (int s : def_.scale) pcs.push_back(Pc(def_.tonic + s));
  return pcs;
}

// The scale the melody may use over a chord: a chord tone foreign to the key
// takes the place of its neighbour in the scale.  A foreign major third is a
// raised note (the leading tone of a minor key's dominant, the third of a
// secondary dominant) and replaces the tone below it; any other foreign tone
// is a lowered one (a borrowed flat seventh or minor third) and replaces the
// tone above.
std::vector<int> Composer::ChordScalePcs(const Chord& c) const {
  std::vector<int> pcs = ScalePcs();
  const std::vector<int> intervals = Intervals(c.quality);
  // In C major, chord III (E, G#, B) has a foreign G# that is a major third, so G below it gives
  // way. Over bVII (Bb, D, F), Bb is foreign and not a third, so B above it gives way. The result
  // is unsorted; callers only test membership.
  for (size_t i = 0; i < intervals.size(); ++i) {
    const int t = Pc(def_.tonic + c.root + intervals[i]);
    if (Has(pcs, t)) continue;
    const int below = Pc(t - 1), above = Pc(t + 1);
    const bool raised = intervals[i] == 4;
    // If the preferred neighbour is not in the scale, the other one is removed; if neither is
    // present, erase removes nothing and the set just grows.
    const int replaced = raised ? (Has(pcs, below) ? below : above) : (Has(pcs, above) ? above : below);
    std::erase(pcs, replaced);
    pcs.push_back(t);
  }
  return pcs;
}

// Every pitch from low to high inclusive whose class is in pcs, ascending; empty when none fits.
std::vector<int> Composer::PitchesIn(const std::vector<int>& pcs, int low, int high) {
  std::vector<int> out;
  for (int p = low; p <= high; ++p)
    if (Has(pcs, p)) out.push_back(p);
  return out;
}

// pitches must not be empty. On a tie the earlier entry is kept, so on an ascending list the lower
// pitch wins: Nearest({60, 64}, 62) is 60.
int Composer::Nearest(const std::vector<int>& pitches, int target) {
  int best = pitches.front();
  for (int p : pitches)
    if (std::abs(p - target) < std::abs(best - target)) best = p;
  return best;
}

// Position on the ladder of scale tones; a tone between two rungs sits half-way.
double Composer::StepPos(int pitch) const {
  // With a ladder 60, 62, 64, pitch 62 sits at 1 and 61 at 0.5, so a tone off the scale counts as
  // half a step.
  const auto it = std::lower_bound(scaleTones_.begin(), scaleTones_.end(), pitch);
  const double below = static_cast<double>(it - scaleTones_.begin());
  return (it != scaleTones_.end() && *it == pitch) ? below : below - 0.5;
}

// The slot covering unit; a unit past every slot falls back to the last chord.
const Chord& Composer::ChordAt(const std::vector<Slot>& slots, int unit) {
  for (const Slot& s : slots)
    if (unit >= s.unit && unit < s.unit + s.units) return s.chord;
  return slots.back().chord;
}

// ---------------------------------------------------------------- plan

void Composer::Plan() {
  // Each label's progression is parsed once, however often the form repeats it.
  for (const Section& s : def_.sections) progressions_[s.label] = ParseProgression(s.chords);
  std::map<char, int> played;
  int tick = 0;
  for (char label : def_.form) {
    const auto prog = progressions_.find(label);
    if (prog == progressions_.end()) throw std::logic_error(def_.title + ": no section " + label);
    const auto& chords = prog->second;
    // occurrence counts earlier playings of this label, 0 the first time.
    const int occurrence = played[label]++;
    for (size_t b = 0; b < chords.size(); ++b) {
      BarPlan bar;
      bar.start = tick;
      bar.label = label;
      bar.occurrence = occurrence;
      bar.barInSection = static_cast<int>(b);
      bar.sectionStart = b == 0;
      bar.sectionEnd = b + 1 == chords.size();
      const int n = static_cast<int>(chords[b].size());
      // Chords split the bar evenly. In 4/4, two chords get eight units each at 0 and 8, while
      // three cannot divide 16 and throw.
      if (m_.units % n != 0) throw std::logic_error(def_.title + ": chords do not divide the bar");
      for (int i = 0; i < n; ++i) bar.slots.push_back({i * m_.units / n, m_.units / n, chords[b][i]});
      bars_.push_back(bar);
      // Bars follow each other without gaps, each m_.units * kUnit ticks long.
      tick += m_.units * kUnit;
    }
  }
  if (bars_.empty()) throw std::logic_error(def_.title + ": empty form");
  bars_.back().last = true;
  // The loop point must feel like home: the last chord is the tonic.
  if (bars_.back().slots.back().chord.root != 0)
    throw std::logic_error(def_.title + ": the last bar is not on the tonic");
}

// The chord after a slot, crossing into the next bar; after the final bar it wraps to the first
// chord.
const Chord& Composer::NextChord(size_t bar, size_t slot) const {
  if (slot + 1 < bars_[bar].slots.size()) return bars_[bar].slots[slot + 1].chord;
  if (bar + 1 < bars_.size()) return bars_[bar + 1].slots.front().chord;
  return bars_.front().slots.front().chord;  // the piece loops
}

// ---------------------------------------------------------------- melody

int Composer::ChooseNext(Rng& rng, int cur, int lastInterval, const std::vector<int>& cands, bool strong,
                         int dir) const {
  // mid and reach mark a central band. With a melody range of 60 to 84, mid is 72 and reach 8.4,
  // so upward moves above 80.4 and downward moves below 63.6 lose weight.
  const double mid = (def_.melodyLow + def_.melodyHigh) / 2.0;
  const double reach = (def_.melodyHigh - def_.melodyLow) * 0.35;
  std::vector<double> w;
  for (int c : cands) {
    const int d = c - cur;
    // Distance in scale steps rather than semitones, so the same leap counts as fewer steps in a
    // sparse scale.
    const double steps = std::fabs(StepPos(c) - StepPos(cur));
    double x;
    // Strong beats favour moves of one or two steps (weight 5) and weak beats single steps (weight
    // 6); repeats and wide moves are rare on both.
    if (strong) {
      x = steps < 0.5 ? 1.2 : steps <= 2 ? 5 : steps <= 3 ? 2 : steps <= 4 ? 0.8 : steps <= 6 ? 0.2 : 0.03;
    } else {
      x = steps < 0.5 ? 0.5 : steps <= 1 ? 6 : steps <= 2 ? 2.2 : steps <= 3 ? 0.8 : steps <= 4 ? 0.3 : 0.05;
    }
    // Scale steps alone would let a five-tone tune leap about: two of its
    // steps already span a fourth.
    if (std::abs(d) > 7) x *= 0.25;
    if (std::abs(d) > 9) x *= 0.3;
    if (std::abs(d) > 12) x = 0;
    // A repeated note takes no direction, leap-recovery or range factor.
    if (d != 0) {
      const int sign = d > 0 ? 1 : -1;
      // Moving with the arch direction gains half again; moving against it loses a quarter.
      x *= sign == dir ? 1.5 : 0.75;
      // After a leap the line turns back and fills the gap.
      if (std::abs(lastInterval) >= 5) x *= sign == (lastInterval > 0 ? -1 : 1) ? 2.5 : 0.3;
      if (c > mid + reach && d > 0) x *= 0.4;
      if (c < mid - reach && d < 0) x *= 0.4;
    }
    w.push_back(x);
  }
  return cands[rng.Weighted(w)];
}

MBar Composer::FreshBar(Rng& rng, const std::string& rhythm, const std::vector<Slot>& slots, int& cur,
                        int& lastInt, int arch, int phraseBar) const {
  // Picks a pitch per onset of the rhythm, chord tones on strong units and chord-scale tones
  // elsewhere. cur and lastInt are passed by reference, so the next bar continues the line.
  MBar bar;
  for (const Onset& o : ParseRhythm(rhythm)) {
    const Chord& chord = ChordAt(slots, o.unit);
    const bool strong = Strong(o.unit);
    const auto cands = PitchesIn(strong ? ChordPcs(chord) : ChordScalePcs(chord), def_.melodyLow, def_.melodyHigh);
    // An arch over the phrase: up through its first half, down to the cadence.
    const int dir = phraseBar * m_.units + o.unit < 2 * m_.units ? arch : -arch;
    const int p = ChooseNext(rng, cur, lastInt, cands, strong, dir);
    lastInt = p - cur;
    cur = p;
    bar.push_back({o.unit, o.end, p});
  }
  return bar;
}

MBar Composer::CadenceBar(Rng& rng, const std::string& rhythm, const std::vector<Slot>& slots, int& cur,
                          int& lastInt, bool full) const {
  // The pitch before this bar, used as the note two back when the bar has only two notes.
  const int entry = cur;
  // Bar four lies in the phrase's second half, so arch +1 heads downwards.
  MBar bar = FreshBar(rng, rhythm, slots, cur, lastInt, 1, 3);
  MNote& end = bar.back();
  const Chord& chord = ChordAt(slots, end.unit);
  // The note before the last one, or the last note itself when the bar holds only one.
  const int before = bar.size() > 1 ? bar[bar.size() - 2].pitch : end.pitch;
  // A full cadence comes to rest on the tonic itself; a half cadence on any
  // tone of its chord, whichever is nearest.
  std::vector<int> pcs = full && chord.root == 0 ? std::vector<int>{Pc(def_.tonic)} : ChordPcs(chord);
  // A full cadence on a chord not rooted on the tonic may still end on any of its chord tones.
  end.pitch = Nearest(PitchesIn(pcs, def_.melodyLow, def_.melodyHigh), before);
  if (bar.size() > 1 && end.pitch == before) {
    // Arriving on the note already sounding is no arrival: lean in from the
    // neighbouring scale tone on the side the melody comes from.
    const int prior = bar.size() > 2 ? bar[bar.size() - 3].pitch : entry;
    // ShiftDiatonic returns -1 off the ladder, which fails both range checks below.
    const int above = ShiftDiatonic(end.pitch, 1), below = ShiftDiatonic(end.pitch, -1);
    const bool aboveFits = above >= def_.melodyLow && above <= def_.melodyHigh;
    const bool belowFits = below >= def_.melodyLow && below <= def_.melodyHigh;
    // The neighbour nearer the note before it wins, above on a tie; if neither fits the range, the
    // bar is left as is.
    if (aboveFits && (!belowFits || std::abs(above - prior) <= std::abs(below - prior)))
      bar[bar.size() - 2].pitch = above;
    else if (belowFits)
      bar[bar.size() - 2].pitch = below;
  }
  // cur and lastInt are reset here because the last note, and perhaps the one before, changed
  // after FreshBar set them.
  lastInt = end.pitch - bar[bar.size() > 1 ? bar.size() - 2 : 0].pitch;
  cur = end.pitch;
  return bar;
}

// Moves by steps along scaleTones_. A pitch off the ladder keeps its offset from the tone at or
// above it: on 60, 62, 64, pitch 61 shifted by 1 gives 64 + (61 - 62) = 63. A pitch above the
// ladder is measured from its top tone. Returns -1 when the move leaves the ladder.
int Composer::ShiftDiatonic(int pitch, int steps) const {
  auto it = std::lower_bound(scaleTones_.begin(), scaleTones_.end(), pitch);
  if (it == scaleTones_.end()) --it;
  const int index = static_cast<int>(it - scaleTones_.begin()) + steps;
  if (index < 0 || index >= static_cast<int>(scaleTones_.size())) return -1;
  return scaleTones_[index] + (pitch - *it);
}

// The same figure moved up or down the scale so that it starts on a tone of
// the new chord: the sequence that makes a tune sound planned.
bool Composer::SequenceBar(const MBar& src, const std::vector<Slot>& slots, int arch, MBar& out) const {
  // Shifts in scale steps, tried in order: a rising arch tries up two first, a falling one down
  // one first.
  const std::vector<int> order = arch > 0 ? std::vector<int>{2, 1, 3, -1, -2, 4, -3}
                                          : std::vector<int>{-1, -2, 1, -3, 2, -4, 3};
  for (int k : order) {
    MBar moved;
    bool ok = true;
    for (const MNote& n : src) {
      const int p = ShiftDiatonic(n.pitch, k);
      if (p < def_.melodyLow || p > def_.melodyHigh) {
        ok = false;
        break;
      }
      moved.push_back({n.unit, n.end, p});
    }
    // A shift is taken only if every note stays in the melody range and the first note is a tone
    // of the chord under it; FitBar then corrects the rest.
    if (!ok || moved.empty() || !Has(ChordPcs(ChordAt(slots, moved.front().unit)), moved.front().pitch)) continue;
    out = FitBar(moved, slots);
    return true;
  }
  // No shift fitted; out is untouched and the caller writes a fresh bar.
  return false;
}

// Keeps a borrowed figure in tune with the chords under it.
MBar Composer::FitBar(const MBar& src, const std::vector<Slot>& slots) const {
  // Each note keeps its timing. A pitch outside the allowed set for its unit (chord tones on
  // strong units, chord scale otherwise) moves to the nearest allowed pitch in range.
  MBar out = src;
  for (MNote& n : out) {
    const Chord& chord = ChordAt(slots, n.unit);
    const auto& pcs = Strong(n.unit) ? ChordPcs(chord) : ChordScalePcs(chord);
    if (!Has(pcs, n.pitch)) n.pitch = Nearest(PitchesIn(pcs, def_.melodyLow, def_.melodyHigh), n.pitch);
  }
  return out;
}

std::vector<MBar> Composer::SectionMelody(char label, const std::vector<const BarPlan*>& bars, int occurrence) {
  const int n = static_cast<int>(bars.size());
  // Sections must be whole four-bar phrases: 8 bars make a question and an answer, and 12 add a
  // second question.
  if (n % 4 != 0) throw std::logic_error(def_.title + ": section bars are not whole phrases");
  // rng depends only on seed and label, so each playing of a section starts the same sequence;
  // variant also mixes in the occurrence.
  Rng rng(def_.seed * 7919 + static_cast<uint64_t>(label));
  // Later playings vary the free bar of each answering phrase only.
  Rng variant(def_.seed * 104729 + static_cast<uint64_t>(label) * 31 + static_cast<uint64_t>(occurrence));
  // On the first playing, free is rng itself, so the answer's free bars draw from the main
  // sequence.
  Rng& free = occurrence == 0 ? rng : variant;
  const RhythmBook book = RhythmsFor(def_.feel);
  const auto& firstSlots = bars[0]->slots;
  // The line starts on the first chord's tone nearest the middle of the range, shifted by up to 3
  // semitones.
  int cur = Nearest(PitchesIn(ChordPcs(firstSlots[0].chord), def_.melodyLow, def_.melodyHigh),
                    (def_.melodyLow + def_.melodyHigh) / 2 + rng.Range(-3, 3));
  int lastInt = 0;
  std::vector<MBar> out;
  MBar question0, question1;
  for (int p = 0; p < n / 4; ++p) {
    const auto& s0 = bars[p * 4]->slots;
    const auto& s1 = bars[p * 4 + 1]->slots;
    const auto& s2 = bars[p * 4 + 2]->slots;
    const auto& s3 = bars[p * 4 + 3]->slots;
    // arch 1 (70 percent) rises over the first half of the phrase; -1 falls.
    const int arch = rng.Chance(0.7) ? 1 : -1;
    // Even phrases are questions: two fresh bars, a third that sequences bar one onto its own
    // chord or else is fresh on bar one's rhythm, and a cadence.
    if (p % 2 == 0) {
      const std::string& ra = rng.Pick(book.body);
      const std::string& rb = rng.Pick(book.body);
      const std::string& rc = rng.Pick(book.cadence);
      question0 = FreshBar(rng, ra, s0, cur, lastInt, arch, 0);
      question1 = FreshBar(rng, rb, s1, cur, lastInt, arch, 1);
      MBar third;
      if (!SequenceBar(question0, s2, arch, third)) third = FreshBar(rng, ra, s2, cur, lastInt, arch, 2);
      // SequenceBar does not move cur, so it is set here from the third bar's last note.
      cur = third.back().pitch;
      out.push_back(question0);
      out.push_back(question1);
      out.push_back(third);
      // The last phrase of a section always closes, even an odd one.
      out.push_back(CadenceBar(rng, rc, s3, cur, lastInt, p + 1 == n / 4));
    } else {
      // Odd phrases answer the question before them: its first two bars refitted to these chords,
      // then a free bar and a full cadence drawn from free.
      const std::string& rd = rng.Pick(book.body);
      const std::string& rc = rng.Pick(book.cadence);
      out.push_back(FitBar(question0, s0));
      out.push_back(FitBar(question1, s1));
      // cur follows the repeated second bar, so the free bar continues from it.
      cur = out.back().back().pitch;
      out.push_back(FreshBar(free, rd, s2, cur, lastInt, arch, 2));
      out.push_back(CadenceBar(free, rc, s3, cur, lastInt, true));
    }
  }
  return out;
}

void Composer::WriteMelody(std::vector<Part>& parts, std::map<std::string, int>& leadPart) {
  if (def_.leads.empty()) return;
  // legato is the share of each note's span that actually sounds, shorter for the livelier feels.
  double legato = 0.9;
  switch (def_.feel) {
    case Feel::kCalm: legato = 0.96; break;
    case Feel::kFlowing: legato = 0.92; break;
    case Feel::kPlayful: legato = 0.7; break;
    case Feel::kSwing: legato = 0.85; break;
    case Feel::kWaltz: legato = 0.88; break;
    case Feel::kJig: legato = 0.8; break;
    case Feel::kPentatonic: legato = 0.93; break;
  }
  // One Rng humanises every melody velocity, in order across all sections.
  Rng human(def_.seed * 31 + 5);
  size_t b = 0;
  while (b < bars_.size()) {
    const char label = bars_[b].label;
    const int occurrence = bars_[b].occurrence;
    std::vector<const BarPlan*> section;
    // A section runs from its first bar up to the next sectionStart, so two playings of the same
    // label stay separate.
    for (size_t k = b; k < bars_.size() && (k == b || !bars_[k].sectionStart); ++k) section.push_back(&bars_[k]);
    // Sections with lowercase labels get no melody.
    if (std::islower(static_cast<unsigned char>(label))) {
      b += section.size();
      continue;
    }
    // Lead voices take turns by occurrence: with two leads, the first playing of a section uses
    // the first lead and the second playing the second lead.
    const Voice& voice = def_.leads[occurrence % def_.leads.size()];
    Part& part = parts[leadPart.at(voice.name)];
    const std::vector<MBar> melody = SectionMelody(label, section, occurrence);
    for (size_t i = 0; i < section.size(); ++i) {
      const BarPlan& bar = *section[i];
      for (size_t k = 0; k < melody[i].size(); ++k) {
        const MNote& n = melody[i][k];
        const int start = bar.start + Tick(n.unit);
        const int end = bar.start + Tick(n.end);
        // Length is the legato share of the span, but never less than one sixteenth or the span if
        // shorter. An eight-unit note at 0.7 sounds for 5.6 units; a one-unit note sounds whole.
        int length = std::max(std::min(kUnit, end - start), static_cast<int>((end - start) * legato));
        // The piece's final note is held to the end of its bar.
        if (bar.last && k + 1 == melody[i].size()) length = bar.start + m_.units * kUnit - start;
        // Strong units gain 10 velocity and other beat starts 4.
        const int accent = Strong(n.unit) ? 10 : n.unit % m_.beatUnits == 0 ? 4 : 0;
        part.notes.push_back({start, length, n.pitch, Human(human, voice.velocity + accent)});
      }
    }
    b += section.size();
  }
}

// ---------------------------------------------------------------- accompaniment

// The inversion of the chord inside [low, high] that moves the voices least
// from the previous chord (or, for the first one, sits mid-register).
std::vector<int> Composer::Voicing(const std::vector<int>& pcs, int low, int high, const std::vector<int>& prev) const {
  // Tries as the lowest note each pitch in the octave from low whose class is a chord tone, stacks
  // the remaining tones upwards in chord order, and drops stacks whose top exceeds high. For C
  // major from 48 this gives 48-52-55, 52-55-60 and 55-60-64.
  std::vector<int> best;
  double bestScore = 1e9;
  const int n = static_cast<int>(pcs.size());
  for (int s = low; s < low + 12; ++s) {
    const auto first = std::find(pcs.begin(), pcs.end(), Pc(s));
    if (first == pcs.end()) continue;
    const int at = static_cast<int>(first - pcs.begin());
    std::vector<int> v{s};
    for (int i = 1; i < n; ++i) {
      int p = v.back() + 1;
      while (Pc(p) != pcs[(at + i) % n]) ++p;
      v.push_back(p);
    }
    if (v.back() > high) continue;
    double score = 0;
    // With a previous voicing of the same size, the score is the total movement of the voices;
    // otherwise it is the distance of the mean from the middle of the register.
    if (prev.size() == v.size()) {
      for (int i = 0; i < n; ++i) score += std::abs(v[i] - prev[i]);
    } else {
      double mean = 0;
      for (int p : v) mean += p;
      score = std::fabs(mean / n - (low + high) / 2.0);
    }
    // Strict < keeps the lowest-starting stack on a tie.
    if (score < bestScore) {
      bestScore = score;
      best = v;
    }
  }
  if (best.empty()) {  // a register too narrow for the chord: close position from the bottom
    int p = low;
    for (int pc : pcs) {
      while (Pc(p) != pc) ++p;
      best.push_back(p);
    }
    std::sort(best.begin(), best.end());
  }
  return best;
}

void Composer::WriteLayer(const Layer& layer, Part& part, uint64_t salt) {
  // Each layer gets its own sequence through salt, the layer index plus one.
  Rng rng(def_.seed * 6151 + salt);
  std::vector<int> prev;
  // line is the running pitch of a kLine layer, starting mid-register.
  int line = (layer.low + layer.high) / 2;
  const int vel = layer.voice.velocity;
  auto add = [&](int start, int length, int pitch, int velocity) {
    if (length > 0) part.notes.push_back({start, length, pitch, Human(rng, velocity)});
  };
  for (const BarPlan& bar : bars_) {
    // Layers play only in their listed sections, and repeatsOnly layers skip first playings.
    if (!Plays(layer.sections, bar.label) || (layer.repeatsOnly && bar.occurrence == 0)) continue;
    for (const Slot& slot : bar.slots) {
      const int t0 = bar.start + slot.unit * kUnit;
      const int slotTicks = slot.units * kUnit;
      std::vector<int> pcs = ChordPcs(slot.chord);
      if (layer.style == Accompaniment::kSwingComp && IsSeventh(slot.chord.quality)) {
        // Rootless: the bass has the root; third, fifth, seventh and a colour tone.
        const int colour = Pc(def_.tonic + slot.chord.root + (slot.chord.quality == Quality::kHalfDim ? 5 : 2));
        // Seventh qualities have four intervals, so pcs[1] to pcs[3] exist; the colour tone is the
        // ninth, or the eleventh over a half-diminished chord.
        pcs = {pcs[1], pcs[2], pcs[3], colour};
      }
      if (layer.style == Accompaniment::kLine) {
        std::vector<int> tones = pcs;
        if (tones.size() >= 3) tones.erase(tones.begin());  // the root belongs to the bass
        // Moves to the remaining chord tone nearest the last line note, so the voice changes as
        // little as possible; prev is not updated.
        line = Nearest(PitchesIn(tones, layer.low, layer.high), line);
        // Notes stop a quarter sixteenth before the slot ends, except in the last bar.
        add(t0, bar.last ? slotTicks : slotTicks - kUnit / 4, line, vel);
        continue;
      }
      const std::vector<int> v = Voicing(pcs, layer.low, layer.high, prev);
      // prev carries this voicing into the next slot, so the next Voicing moves least from it.
      prev = v;
      if (bar.last || layer.style == Accompaniment::kPad) {
        for (int p : v) add(t0, bar.last ? slotTicks : slotTicks - kUnit / 4, p, vel);
        continue;
      }
      switch (layer.style) {
        case Accompaniment::kArpeggio:
        case Accompaniment::kAlberti: {
          // The voicing plus its octave gives twice as many tones to index. Indexes past the end
          // clamp to the top, as when a two-note fifth chord meets the 4/4 arpeggio order, which
          // reaches index 4.
          std::vector<int> ext = v;
          for (int p : v) ext.push_back(p + 12);
          const std::vector<int> order =
              layer.style == Accompaniment::kAlberti ? std::vector<int>{0, 2, 1, 2} : m_.arpeggio;
          // One note per eighth of the slot.
          const int steps = slot.units / 2;
          for (int i = 0; i < steps; ++i) {
            const int u = slot.unit + i * 2;
            const int start = bar.start + Tick(u);
            // A note rings for sustainSteps eighths but never past the bar's end or the slot's
            // end. It is then cut an eighth of a sixteenth short, and beat starts gain 6 velocity.
            const int ringEnd = std::min(bar.start + Tick(std::min(u + 2 * layer.sustainSteps, m_.units)),
                                         t0 + slotTicks);
            const int idx = std::min(order[i % order.size()], static_cast<int>(ext.size()) - 1);
            add(start, ringEnd - start - kUnit / 8, ext[idx], vel + (u % m_.beatUnits == 0 ? 6 : 0));
          }
          break;
        }
        case Accompaniment::kWaltzChords:
        case Accompaniment::kOffbeat: {
          // Off the beat: beats 2 and 3 of a waltz bar, 2 and 4 of a common-time bar.
          for (int u = slot.unit; u < slot.unit + slot.units; u += m_.beatUnits) {
            // In six-eight, with beatUnits 6, only unit 6 of each bar sounds.
            if (u % (def_.meter == Meter::kThreeFour ? 12 : 8) == 0) continue;
            for (int p : v) add(bar.start + Tick(u), kUnit * 3 / 2, p, vel);
          }
          break;
        }
        case Accompaniment::kSwingComp: {
          static const std::vector<std::vector<int>> kLong = {{0, 6}, {2, 10}, {0, 10}, {6, 14}, {2, 8, 14}};
          static const std::vector<std::vector<int>> kShort = {{0}, {2}, {0, 6}, {6}};
          // Full-bar slots draw a long pattern of offsets and shorter slots a short one; offsets
          // are sixteenths from the slot start.
          const auto& hits = slot.units >= 16 ? rng.Pick(kLong) : rng.Pick(kShort);
          for (int h : hits) {
            // Offsets past the slot are dropped, so {6} never sounds in a four-unit slot.
            if (h >= slot.units) continue;
            for (int p : v) add(bar.start + Tick(slot.unit + h), kUnit * 5 / 3, p, vel + (h == 0 ? 0 : 6));
          }
          break;
        }
        case Accompaniment::kStrum: {
          // The strings are the voicing plus octaves of its lowest two notes, sorted.
          std::vector<int> strings = v;
          strings.push_back(v[0] + 12);
          if (v.size() > 1) strings.push_back(v[1] + 12);
          std::sort(strings.begin(), strings.end());
          std::vector<int> hits;
          for (int u = 0; u < slot.units; u += 2) {
            const int at = slot.unit + u;
            const bool down = at % m_.beatUnits == 0;
            // Down-strokes fall on beat starts. Up-strokes fall on unit 4 of each dotted beat in
            // 6/8, and on units 6 and 14 otherwise.
            const bool up = def_.meter == Meter::kSixEight ? at % 6 == 4 : at % 4 == 2 && at % 8 == 6;
            if (down || up) hits.push_back(u);
          }
          for (size_t h = 0; h < hits.size(); ++h) {
            const int u = slot.unit + hits[h];
            const bool down = u % m_.beatUnits == 0;
            const int next = h + 1 < hits.size() ? slot.unit + hits[h + 1] : slot.unit + slot.units;
            const int start = bar.start + Tick(u);
            // Each stroke lasts until the next one, ending a sixth of a sixteenth early.
            const int end = bar.start + Tick(next) - kUnit / 6;
            // A down-stroke sweeps low to high, an up-stroke catches the top strings.
            std::vector<int> played = strings;
            if (!down) {
              played.assign(strings.end() - std::min<size_t>(3, strings.size()), strings.end());
              std::reverse(played.begin(), played.end());
            }
            for (size_t s = 0; s < played.size(); ++s) {
              // Strings sound 12 ticks apart, each later one shorter, so all stop together.
              // Up-strokes play the top three strings from high to low, 18 softer.
              const int offset = static_cast<int>(s) * 12;
              add(start + offset, end - start - offset, played[s], down ? vel : vel - 18);
            }
          }
          break;
        }
        default:
          break;
      }
    }
  }
}

void Composer::WriteBass(Part& part) {
  if (def_.bass == BassLine::kNone) return;
  Rng rng(def_.seed * 3571 + 11);
  const int low = def_.bassLow, high = def_.bassHigh;
  // The bass's home sits three semitones below the middle of its range.
  const int home = (low + high) / 2 - 3;
  int prev = home;
  const int vel = def_.bassVoice.velocity;
  // Nearest to the last note, with a pull back to the bass's home register:
  // left alone, a line of nearest roots creeps up under the chords.
  auto pitchOf = [&](int pc, int near) { return Nearest(PitchesIn({Pc(pc)}, low, high), (2 * near + home) / 3); };
  auto add = [&](int start, int length, int pitch, int velocity) {
    part.notes.push_back({start, length, pitch, Human(rng, velocity)});
    // prev follows every note added, so each root is chosen near the one before.
    prev = pitch;
  };
  for (size_t b = 0; b < bars_.size(); ++b) {
    const BarPlan& bar = bars_[b];
    for (size_t si = 0; si < bar.slots.size(); ++si) {
      const Slot& slot = bar.slots[si];
      const int t0 = bar.start + slot.unit * kUnit;
      const int slotTicks = slot.units * kUnit;
      const int rootPc = def_.tonic + slot.chord.root;
      const int root = pitchOf(rootPc, prev);
      const int fifthPc = rootPc + (slot.chord.quality == Quality::kDim || slot.chord.quality == Quality::kHalfDim ? 6 : 7);
      // The fifth is sought near five semitones above the root, so it usually lies above it;
      // diminished qualities take a flat fifth.
      const int fifth = pitchOf(fifthPc, root + 5);
      if (bar.last) {
        // The final chord stands on the lowest tonic the bass has.
        add(t0, slotTicks, PitchesIn({Pc(rootPc)}, low, high).front(), vel);
        continue;
      }
      switch (def_.bass) {
        case BassLine::kHeld:
          add(t0, slotTicks - kUnit / 4, root, vel);
          break;
        case BassLine::kRootFifth: {
          // Only slots of at least 12 units outside 3/4 split into root then fifth; a full 4/4 bar
          // gives the root on unit 0 and the fifth on unit 8.
          const int half = def_.meter == Meter::kThreeFour ? slot.units : slot.units / 2;
          if (slot.units >= 12 && def_.meter != Meter::kThreeFour) {
            add(t0, half * kUnit - kUnit / 4, root, vel);
            add(t0 + half * kUnit, half * kUnit - kUnit / 4, fifth, vel - 8);
          } else {
            add(t0, slotTicks - kUnit / 4, root, vel);
          }
          break;
        }
        case BassLine::kOompah: {
          if (def_.meter == Meter::kThreeFour) {
            // In 3/4, one note three sixteenths long per slot: the root in even bars of the
            // section, the fifth in odd ones.
            add(t0, kUnit * 3, bar.barInSection % 2 == 0 ? root : fifth, vel);
          } else {
            add(t0, kUnit * 2, root, vel);
            // Otherwise the root on the slot start and, in full 16-unit slots, the fifth eight
            // units later.
            if (slot.units >= 16) add(t0 + 8 * kUnit, kUnit * 2, fifth, vel - 6);
          }
          break;
        }
        case BassLine::kWalking: {
          // One note per four units.
          const int beats = slot.units / 4;
          const Chord& next = NextChord(b, si);
          // target is the next chord's root placed near this root; the walk aims at a semitone
          // beside it.
          const int target = pitchOf(def_.tonic + next.root, root);
          std::vector<int> line{root};
          // The last beat leans into the next root from a semitone away.
          int approach = rng.Chance(0.5) ? target - 1 : target + 1;
          // If the chosen side leaves the range, the other side is used.
          if (approach < low || approach > high) approach = target + (target - 1 < low ? 1 : -1);
          const auto tones = PitchesIn(ChordScalePcs(slot.chord), low, high);
          for (int i = 1; i < beats - 1; ++i) {
            const int remaining = beats - 1 - i;
            // Each middle beat covers an equal share of the distance still left, jittered by one.
            // From root 40 toward approach 44 over four beats, beat two aims at 40 + 4 / 3 = 41,
            // plus or minus 1.
            const int ideal = line.back() + (approach - line.back()) / (remaining + 1) + rng.Range(-1, 1);
            std::vector<int> choice;
            // Repeating the previous note is excluded.
            for (int t : tones)
              if (t != line.back()) choice.push_back(t);
            int p = Nearest(choice, ideal);
            // Beat three prefers a chord tone.
            if (i == 2) {
              auto ct = PitchesIn(ChordPcs(slot.chord), low, high);
              std::erase(ct, line.back());
              if (!ct.empty() && std::abs(Nearest(ct, ideal) - ideal) <= 2) p = Nearest(ct, ideal);
            }
            line.push_back(p);
          }
          // A one-beat slot plays only its root; from two beats on, the approach note ends the
          // walk.
          if (beats >= 2) line.push_back(approach);
          for (int i = 0; i < beats; ++i)
            add(t0 + i * 4 * kUnit, kUnit * 4 * 7 / 8, line[i], vel + (i % 2 == 0 ? 4 : 0));
          break;
        }
        case BassLine::kPulse:
          for (int u = 0; u < slot.units; u += 2)
            add(t0 + u * kUnit, kUnit * 3 / 2, root, vel + ((slot.unit + u) % m_.beatUnits == 0 ? 8 : 0));
          break;
        case BassLine::kJig:
          for (int u = 0; u < slot.units; u += 6) {
            // For each dotted quarter, a long root and, four units in, a short fifth.
            add(t0 + u * kUnit, kUnit * 7 / 2, root, vel);
            if (u + 4 < slot.units) add(t0 + (u + 4) * kUnit, kUnit * 3 / 2, fifth, vel - 10);
          }
          break;
        case BassLine::kNone:
          break;
      }
    }
  }
}

// ---------------------------------------------------------------- drums

struct DrumLine {
  int key;
  const char* pattern;  // 'X' accent, 'x' normal, 'o' soft
};

struct Kit {
  std::vector<DrumLine> groove;
  std::vector<int> fillToms;  // played on the last eighths of a section
  int crash = 0;              // on the first beat of a section (0: none)
  std::vector<int> ending;    // struck together on the last downbeat
};

// Only some kit and meter pairs have patterns: brushes, pop, swing and taiko need 4/4, and jig
// needs 6/8. Any other pairing throws. Patterns have one character per sixteenth of the bar.
Kit KitFor(DrumKit kit, Meter meter) {
  const bool four = meter == Meter::kFourFour;
  switch (kit) {
    case DrumKit::kBrushes:
      if (four)
        return {{{36, "x.........o....."}, {37, "....x.......x..."}, {70, "o.x.o.x.o.x.o.x."}},
                {48, 47, 45, 43}, 0, {36, 70}};
      break;
    case DrumKit::kPop:
      if (four)
        return {{{36, "X.....x.x......."}, {38, "....X.......X..."}, {42, "x.o.x.o.x.o.x.o."},
                 {76, "......o.......o."}},
                {50, 48, 47, 45}, 49, {36, 49}};
      break;
    case DrumKit::kSwing:
      if (four)
        return {{{51, "x...x.o.x...x.o."}, {44, "....x.......x..."}, {36, "o...o...o...o..."}},
                {38, 38, 45, 38}, 49, {36, 51}};
      break;
    case DrumKit::kTaiko:
      if (four)
        return {{{41, "X.......x.x....."}, {45, "......o.......x."}, {53, "o.......o......."}},
                {48, 47, 45, 41}, 0, {41, 53}};
      break;
    case DrumKit::kJig:
      if (meter == Meter::kSixEight)
        return {{{45, "X.o.o.x.o.o."}, {54, "..o...o...o."}, {36, "x.....o....."}}, {45, 45, 45}, 0, {45, 36}};
      break;
    case DrumKit::kNone:
      return {};
  }
  throw std::logic_error("no drum patterns for this kit and meter");
}

void Composer::WriteDrums(Part& part) {
  if (def_.drums == DrumKit::kNone) return;
  const Kit kit = KitFor(def_.drums, def_.meter);
  Rng rng(def_.seed * 2713 + 17);
  const int vel = def_.drumVoice.velocity;
  auto hit = [&](int tick, int key, int velocity) {
    // Every hit lasts one sixteenth, with velocity jitter of up to 5.
    part.notes.push_back({tick, kUnit, key, Human(rng, velocity, 5)});
  };
  // 'X' plays 14 above the voice velocity, 'x' at it, and 'o' 25 below.
  auto level = [&](char c) { return c == 'X' ? vel + 14 : c == 'x' ? vel : vel - 25; };
  for (size_t b = 0; b < bars_.size(); ++b) {
    const BarPlan& bar = bars_[b];
    if (!Plays(def_.drumSections, bar.label)) continue;
    // The final bar holds only the ending strike.
    if (bar.last) {
      for (int key : kit.ending) hit(bar.start, key, vel + 6);
      continue;
    }
    // A fill closes a section only when the next bar is drummed and is not the final bar.
    const bool fill = bar.sectionEnd && b + 1 < bars_.size() && !bars_[b + 1].last &&
                      Plays(def_.drumSections, bars_[b + 1].label);
    const bool playedBefore = b > 0 && Plays(def_.drumSections, bars_[b - 1].label);
    // The fill takes the last eighths, one per tom: four toms in 4/4 start at unit 8.
    const int fillFrom = m_.units - 2 * static_cast<int>(kit.fillToms.size());
    for (const DrumLine& line : kit.groove) {
      for (int u = 0; u < m_.units; ++u) {
        const char c = line.pattern[u];
        if (c == '.' || (fill && u >= fillFrom)) continue;
        // On a crash bar the first groove line's downbeat is left out; the crash and key 36 take
        // its place.
        if (bar.sectionStart && u == 0 && kit.crash && playedBefore && line.key == kit.groove[0].key) continue;
        hit(bar.start + Tick(u), line.key, level(c));
      }
    }
    // The crash needs a kit that has one and a drummed bar before, so the piece's opening bar gets
    // none.
    if (bar.sectionStart && kit.crash && playedBefore) {
      hit(bar.start, kit.crash, vel);
      hit(bar.start, 36, vel);
    }
    if (fill)
      for (size_t i = 0; i < kit.fillToms.size(); ++i)
        hit(bar.start + Tick(fillFrom + 2 * static_cast<int>(i)), kit.fillToms[i], vel - 6 + 4 * static_cast<int>(i));
  }
}

// ---------------------------------------------------------------- the whole piece

Score Composer::Run() {
  Plan();
  // The ladder holds every scale tone from an octave below melodyLow to an octave above
  // melodyHigh, so ShiftDiatonic and StepPos can look past the range.
  for (int oct = 0; oct <= 10; ++oct)
    for (int s : def_.scale) {
      const int p = oct * 12 + def_.tonic + s;
      if (p >= def_.melodyLow - 12 && p <= def_.melodyHigh + 12) scaleTones_.push_back(p);
    }
  // lower_bound in StepPos and ShiftDiatonic needs the ladder ascending, whatever order def_.scale
  // lists.
  std::sort(scaleTones_.begin(), scaleTones_.end());

  Score score;
  score.title = def_.title;
  score.barTicks = m_.units * kUnit;
  score.timeSigNumerator = m_.numerator;
  score.timeSigDenominator = m_.denominator;
  score.keySharps = def_.keySharps;
  score.minorKey = def_.minor;
  score.endTick = static_cast<int>(bars_.size()) * score.barTicks;
  score.tempi.push_back({0, def_.bpm});
  // A ritardando slows each quarter beat of the last bar from 0.94 of the tempo down to 0.70: with
  // four beats, 0.94, 0.86, 0.78 and 0.70.
  if (def_.ritardando) {
    const int lastBar = bars_.back().start;
    const int beats = score.barTicks / kPpq;
    for (int i = 0; i < beats; ++i)
      score.tempi.push_back({lastBar + i * kPpq, def_.bpm * (0.94 - 0.24 * i / std::max(1, beats - 1))});
  }

  int channel = 0;
  // Channels are handed out in order, skipping the percussion channel; a part that would need a
  // channel above 15 throws.
  auto nextChannel = [&]() {
    if (channel == kPercussionChannel) ++channel;
    if (channel > 15) throw std::logic_error(def_.title + ": too many parts");
    return channel++;
  };
  auto makePart = [&](const Voice& v, int ch) {
    Part p;
    p.name = v.name;
    p.channel = ch;
    p.program = v.program;
    p.volume = v.volume;
    p.pan = v.pan;
    p.reverb = v.reverb;
    p.chorus = v.chorus;
    return p;
  };
  std::map<std::string, int> leadPart;
  for (const Voice& v : def_.leads) {
    // Leads sharing a name share one part and one channel.
    if (leadPart.count(v.name)) continue;
    leadPart[v.name] = static_cast<int>(score.parts.size());
    score.parts.push_back(makePart(v, nextChannel()));
  }
  // Lead parts are filled first; each layer, bass or drum part is then written right after it is
  // created.
  WriteMelody(score.parts, leadPart);
  for (size_t i = 0; i < def_.layers.size(); ++i) {
    score.parts.push_back(makePart(def_.layers[i].voice, nextChannel()));
    WriteLayer(def_.layers[i], score.parts.back(), i + 1);
  }
  if (def_.bass != BassLine::kNone) {
    score.parts.push_back(makePart(def_.bassVoice, nextChannel()));
    WriteBass(score.parts.back());
  }
  if (def_.drums != DrumKit::kNone) {
    // Drums always use the percussion channel and take nothing from nextChannel.
    Part drums = makePart(def_.drumVoice, kPercussionChannel);
    WriteDrums(drums);
    score.parts.push_back(drums);
  }
  for (Part& p : score.parts)
    std::stable_sort(p.notes.begin(), p.notes.end(), [](const Note& a, const Note& b) { return a.start < b.start; });
  return score;
}

}  // namespace

// Builds a fresh Composer for each call, so no state carries over between pieces.
Score Compose(const PieceDef& def) { return Composer(def).Run(); }

}  // namespace tavoru::gen_audio
