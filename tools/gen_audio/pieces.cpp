/*
 * Describes the seven MIDI pieces as PieceDef values for the composer, each with its own fixed
 * seed so its notes come out the same on every run. V and L are positional shorthands for a Voice
 * and a Layer with defaults for the trailing fields. MidiPieces pairs each definition with the
 * Standard MIDI File format it is written in; main.cpp composes each one, checks its length and
 * writes title plus ".mid".
 */
#include "pieces.h"

namespace tavoru::gen_audio {
namespace {

// Scales are semitone offsets above the tonic, seven steps for major and natural minor and five
// for the pentatonic.
const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kMinor = {0, 2, 3, 5, 7, 8, 10};
const std::vector<int> kMinorPentatonic = {0, 3, 5, 7, 10};

// Arguments fill the Voice in the order name, program, volume, pan, reverb, chorus, velocity, so
// chorus, last and optional here, lands in the sixth slot; e.g. V("Flute", 73, 104, 60, 50, 84)
// has chorus 0 and velocity 84.
Voice V(const char* name, int program, int volume, int pan, int reverb, int velocity, int chorus = 0) {
  return {name, program, volume, pan, reverb, chorus, velocity};
}

// Defaults are an empty section list, repeatsOnly false and sustain 2, so most layers below pass
// only style, voice and range.
Layer L(Accompaniment style, Voice voice, int low, int high, const char* sections = "", bool repeatsOnly = false,
        int sustain = 2) {
  return {style, voice, low, high, sections, repeatsOnly, sustain};
}

// The default piece: unhurried and warm, so it can play for an hour.
PieceDef Endless() {
  PieceDef d;
  d.title = "Endless";
  d.seed = 1009;
  d.bpm = 88;
  d.tonic = 2;  // D major
  // The key signature is given by hand next to the tonic and nothing here derives one from the
  // other, so a new piece must keep them in agreement.
  d.keySharps = 2;
  d.scale = kMajor;
  // Each letter used in form names an entry here; the lowercase 'i' section opens the form.
  d.sections = {{'i', "I IV I V"}, {'A', "I vi IV V I vi ii-V I"}, {'B', "IV V iii vi ii iii IV V"}};
  d.form = "iAABABA";
  d.feel = Feel::kFlowing;
  d.melodyLow = 62;
  d.melodyHigh = 81;
  d.leads = {V("Flute", 73, 104, 60, 50, 84), V("Clarinet", 71, 100, 68, 50, 82)};
  // Each layer is given a range in the same pitch numbers as melodyLow and melodyHigh.
  d.layers = {L(Accompaniment::kArpeggio, V("Piano", 0, 84, 44, 45, 56), 50, 66, "", false, 3),
              L(Accompaniment::kPad, V("Strings", 49, 74, 84, 60, 48), 55, 72, "B"),
              L(Accompaniment::kLine, V("Cello", 42, 78, 92, 50, 54), 48, 62, "A", true)};
  d.bass = BassLine::kRootFifth;
  d.bassVoice = V("Bass", 33, 96, 64, 20, 78);
  d.drums = DrumKit::kBrushes;
  d.drumVoice = V("Drums", 0, 80, 64, 30, 58);
  // The letters list the sections that get drums; 'i' is left out, as in every drummed piece here.
  d.drumSections = "AB";
  return d;
}

PieceDef StillWater() {
  PieceDef d;
  d.title = "Still Water";
  d.seed = 2003;
  // The slowest tempo here; with main.cpp rejecting pieces under 90 seconds, a shorter form at
  // this tempo can stop the whole run.
  d.bpm = 66;
  d.tonic = 5;  // F major
  // A negative count means flats, so -1 is one flat.
  d.keySharps = -1;
  d.scale = kMajor;
  d.sections = {{'i', "Imaj7 IVmaj7 Imaj7 IVmaj7"},
                {'A', "Imaj7 vi7 IVmaj7 V Imaj7 iii7 IV-V I"},
                {'B', "vi iii IV I ii vi IV Vsus4"}};
  d.form = "iAABA";
  d.feel = Feel::kCalm;
  d.melodyLow = 65;
  d.melodyHigh = 84;
  d.leads = {V("Vibraphone", 11, 100, 64, 70, 78), V("Flute", 73, 98, 60, 70, 76)};
  d.layers = {L(Accompaniment::kPad, V("Warm Pad", 89, 80, 80, 70, 50), 53, 70),
              L(Accompaniment::kArpeggio, V("Harp", 46, 82, 40, 70, 52), 48, 64, "", false, 4),
              L(Accompaniment::kLine, V("Cello", 42, 74, 96, 60, 50), 48, 62, "A", true)};
  d.bass = BassLine::kHeld;
  d.bassVoice = V("Bass", 32, 90, 64, 40, 70);
  d.ritardando = true;
  return d;
}

PieceDef PebbleHop() {
  PieceDef d;
  d.title = "Pebble Hop";
  d.seed = 3011;
  d.bpm = 132;
  d.tonic = 7;  // G major
  d.keySharps = 1;
  d.scale = kMajor;
  // The only piece with a fourth section, 'C', which its form and drumSections both use.
  d.sections = {{'i', "I V"},
                {'A', "I IV I V I IV V I"},
                {'B', "IV I V I IV I ii V"},
                {'C', "vi ii V I vi ii V I"}};
  d.form = "iAABACABA";
  d.feel = Feel::kPlayful;
  d.melodyLow = 67;
  d.melodyHigh = 86;
  d.leads = {V("Marimba", 12, 108, 56, 40, 92), V("Clarinet", 71, 100, 72, 40, 84)};
  d.layers = {L(Accompaniment::kOffbeat, V("Pizzicato", 45, 86, 40, 40, 68), 55, 72),
              L(Accompaniment::kLine, V("Glockenspiel", 9, 70, 90, 50, 54), 79, 91, "AC", true)};
  d.bass = BassLine::kOompah;
  d.bassVoice = V("Tuba", 58, 96, 64, 30, 86);
  // These override the default bass range with the same pitch numbers as the melody range.
  d.bassLow = 31;
  d.bassHigh = 50;
  d.drums = DrumKit::kPop;
  d.drumVoice = V("Drums", 0, 76, 64, 30, 70);
  d.drumSections = "ABC";
  return d;
}

PieceDef BambooTerrace() {
  PieceDef d;
  d.title = "Bamboo Terrace";
  d.seed = 4001;
  d.bpm = 84;
  d.tonic = 4;  // E minor, on its five-tone scale
  d.minor = true;
  d.keySharps = 1;
  // The five-step scale leaves the melody only these degrees to draw on.
  d.scale = kMinorPentatonic;
  d.sections = {{'i', "i5 i5 bVIIsus2 i5"},
                {'A', "i bIII iv5 bVIIsus2 i bIII bVIIsus2 i"},
                {'B', "bIII bIII i i bVIIsus2 bVIIsus2 iv5 bVIIsus2"}};
  d.form = "iAABBA";
  d.feel = Feel::kPentatonic;
  d.melodyLow = 64;
  d.melodyHigh = 83;
  d.leads = {V("Koto", 107, 108, 56, 60, 90), V("Shakuhachi", 77, 100, 70, 70, 84)};
  d.layers = {L(Accompaniment::kPad, V("Strings", 49, 70, 80, 70, 44), 52, 69),
              L(Accompaniment::kArpeggio, V("Kalimba", 108, 72, 36, 60, 50), 64, 76, "B", false, 2)};
  d.bass = BassLine::kHeld;
  d.bassVoice = V("Contrabass", 43, 88, 64, 40, 70);
  d.drums = DrumKit::kTaiko;
  d.drumVoice = V("Drums", 0, 84, 64, 50, 72);
  d.drumSections = "AB";
  return d;
}

PieceDef VelvetCorner() {
  PieceDef d;
  d.title = "Velvet Corner";
  d.seed = 5003;
  d.bpm = 116;
  // Swing is set both by this flag and by Feel::kSwing below.
  d.swing = true;
  d.tonic = 10;  // B flat major
  d.keySharps = -2;
  d.scale = kMajor;
  d.sections = {{'i', "Imaj7-vi7 ii7-V7"},
                {'A', "Imaj7 vi7 ii7 V7 iii7 VI7 ii7-V7 Imaj7"},
                {'B', "iii7 VI7 ii7 V7 Imaj7 I7 IVmaj7 ii7-V7"}};
  d.form = "iAABAABA";
  d.feel = Feel::kSwing;
  d.melodyLow = 62;
  d.melodyHigh = 82;
  d.leads = {V("Tenor Sax", 66, 100, 60, 50, 86), V("Vibraphone", 11, 100, 70, 60, 84)};
  d.layers = {L(Accompaniment::kSwingComp, V("Piano", 0, 80, 40, 50, 60), 53, 70)};
  d.bass = BassLine::kWalking;
  d.bassVoice = V("Bass", 32, 100, 64, 30, 84);
  d.bassLow = 31;
  d.bassHigh = 52;
  d.drums = DrumKit::kSwing;
  d.drumVoice = V("Drums", 0, 84, 64, 40, 62);
  d.drumSections = "AB";
  return d;
}

PieceDef LanternWaltz() {
  PieceDef d;
  d.title = "Lantern Waltz";
  d.seed = 6007;
  d.bpm = 144;
  // Meter is left at its default in every piece but this one and the jig.
  d.meter = Meter::kThreeFour;
  d.tonic = 9;  // A minor
  d.minor = true;
  d.keySharps = 0;
  d.scale = kMinor;  // the dominant chord brings its own raised seventh
  d.sections = {{'i', "i V"},
                {'A', "i i iv iv V V i i iv iv i i V V i i"},
                {'B', "bIII bIII iv iv bVII bVII bIII bIII bVI bVI iv iv V V V V"}};
  d.form = "iAABBA";
  d.feel = Feel::kWaltz;
  d.melodyLow = 62;
  d.melodyHigh = 81;
  d.leads = {V("Accordion", 21, 96, 60, 50, 84), V("Violin", 40, 100, 70, 60, 84)};
  d.layers = {L(Accompaniment::kWaltzChords, V("Guitar", 24, 86, 44, 40, 62), 55, 69),
              L(Accompaniment::kLine, V("Cello", 42, 76, 92, 50, 54), 48, 62, "AB", true)};
  d.bass = BassLine::kOompah;
  d.bassVoice = V("Bass", 32, 94, 64, 30, 80);
  d.ritardando = true;
  return d;
}

PieceDef HilltopJig() {
  PieceDef d;
  d.title = "Hilltop Jig";
  d.seed = 7001;
  d.bpm = 165;  // a dotted quarter at 110
  d.meter = Meter::kSixEight;
  d.tonic = 2;  // D major
  d.keySharps = 2;
  d.scale = kMajor;
  d.sections = {{'i', "I I"}, {'A', "I IV I V I IV V I"}, {'B', "vi IV I V vi IV V I"}};
  // The longest form here, thirteen sections, repeating the AABB pair three times after the intro.
  d.form = "iAABBAABBAABB";
  d.feel = Feel::kJig;
  d.melodyLow = 62;
  d.melodyHigh = 83;
  d.leads = {V("Flute", 73, 84, 58, 40, 90), V("Fiddle", 110, 100, 72, 40, 88)};
  d.layers = {L(Accompaniment::kStrum, V("Guitar", 25, 82, 40, 40, 66), 52, 67)};
  d.bass = BassLine::kJig;
  d.bassVoice = V("Bass", 32, 92, 64, 20, 78);
  d.drums = DrumKit::kJig;
  d.drumVoice = V("Drums", 0, 84, 64, 30, 66);
  d.drumSections = "AB";
  return d;
}

}  // namespace

// The list order is the order main.cpp writes the files; Still Water and Lantern Waltz are written
// as format 0 and the rest as format 1, and each definition is built afresh on every call.
std::vector<MidiPiece> MidiPieces() {
  return {{Endless(), 1},      {StillWater(), 0},   {PebbleHop(), 1},   {BambooTerrace(), 1},
          {VelvetCorner(), 1}, {LanternWaltz(), 0}, {HilltopJig(), 1}};
}

}  // namespace tavoru::gen_audio
