#include "modules.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

#include "composer.h"
#include "instruments.h"

namespace tavoru::gen_audio {
namespace {

constexpr int kRowTicks = kPpq / 4;  // one row is a sixteenth note (speed 6)

// Where a composed part goes in the module.
struct Track {
  std::string part;
  int channel;
  int sample;     // 1-based slot
  int basePitch;  // the MIDI pitch the sample sounds at C-2
  int volume;     // 0 .. 64 at full velocity
  bool vibrato = false;
};

// A drum of the composer's kit as one of our drum samples.
struct DrumHit {
  int sample;
  int note;
  int volume;
  int priority;  // one drum channel: the most important hit of a row wins
};

int NoteIndex(int pitch, int basePitch) {
  int i = pitch - basePitch + 12;
  while (i < 0) i += 12;
  while (i >= kModNotes) i -= 12;
  return i;
}

void PlaceGlobal(std::vector<Row>& rows, int effect, int param) {
  // Speed and tempo ride on any channel of the first row that has no effect
  // of its own; a note there gives up its volume setting if it must.
  for (int pass = 0; pass < 2; ++pass)
    for (int ch : {0, 3, 1, 2}) {
      Cell& c = rows[0][ch];
      if (c.effect == 0xF) continue;
      if ((c.effect == 0 && c.param == 0) || pass == 1) {
        c.effect = effect;
        c.param = param;
        return;
      }
    }
  throw std::logic_error("module: no room for the speed and tempo");
}

// `level` trims the whole module so that it plays about as loud as the MIDI
// pieces do through the game's player.
Module Build(const std::string& title, const PieceDef& def, std::vector<ModSample> samples,
             const std::vector<Track>& tracks, const std::map<int, DrumHit>& drums, int drumChannel, double level) {
  const Score score = Compose(def);
  auto volume = [level](int full, int velocity) {
    return std::clamp(static_cast<int>(std::lround(full * velocity / 100.0 * level)), 1, 64);
  };
  if (score.endTick % (kModRows * kRowTicks) != 0) throw std::logic_error(title + ": not whole patterns");
  const int total = score.endTick / kRowTicks;
  std::vector<Row> rows(total);
  for (const Part& part : score.parts) {
    if (part.channel == kPercussionChannel) {
      for (const Note& n : part.notes) {
        const auto d = drums.find(n.pitch);
        if (d == drums.end()) continue;
        if (n.start % kRowTicks) throw std::logic_error(title + ": a drum off the row grid");
        Cell& c = rows[n.start / kRowTicks][drumChannel];
        const auto held = std::find_if(drums.begin(), drums.end(), [&](const auto& e) {
          return e.second.sample == c.sample && e.second.note == c.note;
        });
        if (c.sample && held != drums.end() && held->second.priority >= d->second.priority) continue;
        c = {d->second.note, d->second.sample, 0xC, volume(d->second.volume, n.velocity)};
      }
      continue;
    }
    const auto t = std::find_if(tracks.begin(), tracks.end(), [&](const Track& tr) { return tr.part == part.name; });
    if (t == tracks.end()) continue;
    for (size_t i = 0; i < part.notes.size(); ++i) {
      const Note& n = part.notes[i];
      if (n.start % kRowTicks) throw std::logic_error(title + ": a note off the row grid");
      const int row = n.start / kRowTicks;
      const int endRow = std::min(total, (n.start + n.length + kRowTicks - 1) / kRowTicks);
      Cell& c = rows[row][t->channel];
      // A channel plays one note at a time: of a chord (the held last
      // chord of an arpeggio) the first, lowest note stays.
      if (c.note >= 0) continue;
      c = {NoteIndex(n.pitch, t->basePitch), t->sample, 0xC, volume(t->volume, n.velocity)};
      if (t->vibrato && endRow - row >= 6)
        for (int r = row + 3; r < endRow; ++r) rows[r][t->channel] = {-1, 0, 0x4, 0x32};
      const int next = i + 1 < part.notes.size() ? part.notes[i + 1].start / kRowTicks : total;
      // A note stops where the composer ended it, not when the next one comes.
      if (endRow < next && endRow < total) rows[endRow][t->channel] = {-1, 0, 0xC, 0};
    }
  }
  // Silence every channel on the last row, so the loop starts clean.
  for (int ch = 0; ch < kModChannels; ++ch)
    if (rows[total - 1][ch].note < 0) rows[total - 1][ch] = {-1, 0, 0xC, 0};
  PlaceGlobal(rows, 0xF, 6);
  PlaceGlobal(rows, 0xF, static_cast<int>(std::lround(def.bpm)));

  Module m;
  m.title = title;
  m.samples = std::move(samples);
  for (int start = 0; start < total; start += kModRows) {
    Pattern p;
    std::copy(rows.begin() + start, rows.begin() + start + kModRows, p.begin());
    // A section that comes back unchanged plays its stored pattern again.
    const auto same = std::find(m.patterns.begin(), m.patterns.end(), p);
    if (same != m.patterns.end()) {
      m.order.push_back(static_cast<int>(same - m.patterns.begin()));
    } else {
      m.order.push_back(static_cast<int>(m.patterns.size()));
      m.patterns.push_back(p);
    }
  }
  return m;
}

Voice Named(const char* name) { return {name, 0, 100, 64, 0, 0, 96}; }

Module ClockworkGarden() {
  PieceDef d;
  d.title = "Clockwork Garden";
  d.seed = 8009;
  d.bpm = 125;
  d.tonic = 0;  // C major
  d.scale = {0, 2, 4, 5, 7, 9, 11};
  d.sections = {{'i', "I IV V I"}, {'A', "I vi IV V I IV V I"}, {'B', "IV V iii vi ii V IV V"}};
  d.form = "iAABABA";
  d.feel = Feel::kPlayful;
  d.melodyLow = 60;
  d.melodyHigh = 79;
  d.leads = {Named("lead"), Named("bell")};
  d.layers = {{Accompaniment::kArpeggio, Named("arp"), 55, 67, "", false, 1}};
  d.bass = BassLine::kOompah;
  d.bassVoice = Named("bass");
  d.drums = DrumKit::kPop;
  d.drumVoice = Named("drums");
  d.drumSections = "AB";
  // Samples: 1 lead, 2 bell, 3 pluck, 4 bass, 5 kick, 6 snare, 7 hi-hat.
  std::vector<ModSample> samples = {SoftLead(), GlassBell(), PluckedString(811), RoundBass(),
                                    Kick(812),  Snare(813),  HiHat(814)};
  const std::vector<Track> tracks = {{"lead", 0, 1, 60, 48, true},
                                     {"bell", 0, 2, 60, 52},
                                     {"arp", 1, 3, 60, 34},
                                     {"bass", 2, 4, 48, 56}};
  // C-2 is index 12, C-3 index 24; the toms are the kick tuned up.
  const std::map<int, DrumHit> drums = {{36, {5, 12, 60, 5}}, {38, {6, 12, 46, 4}}, {42, {7, 24, 24, 1}},
                                        {76, {7, 19, 18, 0}}, {49, {7, 12, 34, 3}}, {45, {5, 17, 50, 2}},
                                        {47, {5, 19, 50, 2}}, {48, {5, 21, 50, 2}}, {50, {5, 24, 50, 2}}};
  return Build(d.title, d, samples, tracks, drums, 3, 0.4);
}

Module Tidepool() {
  PieceDef d;
  d.title = "Tidepool";
  d.seed = 9001;
  d.bpm = 92;
  d.tonic = 9;  // A dorian
  d.minor = true;
  d.scale = {0, 2, 3, 5, 7, 9, 10};
  d.sections = {{'i', "i7 IV i7 IV"},
                {'A', "i7 IV i7 bVII i7 IV bVII-IV i7"},
                {'B', "bIII bVII IV i7 bIII bVII v7 IV"}};
  d.form = "iAABA";
  d.feel = Feel::kCalm;
  d.melodyLow = 60;
  d.melodyHigh = 79;
  d.leads = {Named("pluck"), Named("lead")};
  d.layers = {{Accompaniment::kLine, Named("pad"), 57, 69, "", false, 1},
              {Accompaniment::kArpeggio, Named("bell"), 57, 69, "AB", false, 1}};
  d.bass = BassLine::kHeld;
  d.bassVoice = Named("bass");
  std::vector<ModSample> samples = {PluckedString(901), SoftLead(), WarmPad(), RoundBass(), GlassBell()};
  const std::vector<Track> tracks = {{"pluck", 0, 1, 60, 56},
                                     {"lead", 0, 2, 60, 44, true},
                                     {"pad", 1, 3, 60, 30},
                                     {"bass", 2, 4, 48, 52},
                                     {"bell", 3, 5, 60, 22}};
  return Build(d.title, d, samples, tracks, {}, 3, 0.55);
}

}  // namespace

std::vector<Module> Modules() { return {ClockworkGarden(), Tidepool()}; }

}  // namespace tavoru::gen_audio
