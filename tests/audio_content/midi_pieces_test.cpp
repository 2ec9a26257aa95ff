// The MIDI pieces of Musics/: well-formed, long enough, and safe to loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>

#include "audio_content/smf_reader.h"

namespace fs = std::filesystem;
using audio_test::ParseSmf;
using audio_test::ReadBytes;
using audio_test::Smf;
using audio_test::SmfEvent;

namespace {

const fs::path kMusic = fs::path(TAVORU_PROGRAM_DIR) / "Musics";

// Lists every .mid file in sorted path order, so failures are reported in the same sequence on
// each run. A missing directory gives an empty list.
std::vector<fs::path> Pieces() {
  std::vector<fs::path> out;
  if (fs::is_directory(kMusic))
    for (const auto& e : fs::directory_iterator(kMusic))
      if (e.is_regular_file() && e.path().extension() == ".mid") out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

// A parse failure is recorded through EXPECT, and the Smf is returned either way.
Smf Load(const fs::path& p) {
  Smf smf;
  std::string error;
  EXPECT_TRUE(ParseSmf(ReadBytes(p.string()), smf, error)) << error;
  return smf;
}

// Gives the last tick of the piece: the latest end-of-track over all tracks, since every parsed
// track ends with one.
int EndTick(const Smf& smf) {
  int end = 0;
  for (const auto& t : smf.tracks) end = std::max(end, t.events.back().tick);
  return end;
}

// Returns the first meta event of the given type, searching the tracks in order, or null if there
// is none.
const SmfEvent* FindMeta(const Smf& smf, int type) {
  for (const auto& t : smf.tracks)
    for (const auto& e : t.events)
      if (e.metaType == type) return &e;
  return nullptr;
}

// A note-on with velocity 0 counts as a note-off, so IsNoteOn and IsNoteOff never both hold for
// one event.
bool IsNoteOn(const SmfEvent& e) { return (e.status & 0xF0) == 0x90 && e.data2 > 0; }
bool IsNoteOff(const SmfEvent& e) {
  return (e.status & 0xF0) == 0x80 || ((e.status & 0xF0) == 0x90 && e.data2 == 0);
}

// The events of all tracks in time order, note-offs before note-ons at one tick.
std::vector<SmfEvent> Merged(const Smf& smf) {
  std::vector<SmfEvent> all;
  for (const auto& t : smf.tracks) all.insert(all.end(), t.events.begin(), t.events.end());
  std::stable_sort(all.begin(), all.end(), [](const SmfEvent& a, const SmfEvent& b) {
    // Orders by tick, then by !IsNoteOff with false first, so note-offs lead at each tick, and the
    // stable sort keeps track order among the rest. Because offs come first, a note released and
    // struck again on one tick stays held.
    return std::tuple(a.tick, !IsNoteOff(a)) < std::tuple(b.tick, !IsNoteOff(b));
  });
  return all;
}

// A format 0 file around one track's bytes, 96 ticks per quarter note.
std::vector<uint8_t> Smf0(const std::vector<uint8_t>& track) {
  const auto n = static_cast<uint32_t>(track.size());
  // Builds a header chunk of length 6 with format 0, one track and division 96, then the MTrk tag
  // and the track length as four big-endian bytes.
  std::vector<uint8_t> b = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k',
                            static_cast<uint8_t>(n >> 24), static_cast<uint8_t>(n >> 16),
                            static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n)};
  for (uint8_t v : track) b.push_back(v);
  return b;
}

}  // namespace

TEST(SmfReader, ReadsRunningStatusBothNoteOffFormsAndTempo) {
  const auto bytes = Smf0({
      0x00, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40,  // 1,000,000 us per quarter
      0x00, 0x90, 0x3C, 0x40,                    // note on
      0x60, 0x3E, 0x50,                          // running status: another note on
      0x00, 0xFF, 0x01, 0x01, 'x',               // a meta event ends running status
      0x81, 0x00, 0x80, 0x3C, 0x00,              // note off after 128 ticks
      0x00, 0x90, 0x3E, 0x00,                    // note on, velocity 0
      0x00, 0xFF, 0x2F, 0x00});
  Smf smf;
  std::string error;
  ASSERT_TRUE(ParseSmf(bytes, smf, error)) << error;
  const auto& ev = smf.tracks.at(0).events;
  // Seven events: the tempo, two note-ons, the text meta, the 0x80 note-off, the velocity-0
  // note-on and end-of-track.
  ASSERT_EQ(ev.size(), 7u);
  EXPECT_EQ(ev[2].status, 0x90);
  EXPECT_EQ(ev[2].data1, 0x3E);
  // The running-status note-on comes 0x60 = 96 ticks after the first one.
  EXPECT_EQ(ev[2].tick, 96);
  EXPECT_TRUE(IsNoteOff(ev[4]));
  // The two-byte delta 0x81 0x00 is 128, and 96 + 128 gives 224.
  EXPECT_EQ(ev[4].tick, 224);
  EXPECT_TRUE(IsNoteOff(ev[5]));
  // At 1,000,000 us per quarter and 96 ticks per quarter, each tick lasts 1/96 second.
  EXPECT_DOUBLE_EQ(audio_test::SmfSeconds(smf, 224), 224.0 / 96.0);
}

TEST(SmfReader, RejectsDamagedFiles) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  auto truncated = Smf0({0x00, 0x90, 0x3C, 0x40, 0x00, 0xFF, 0x2F, 0x00});
  // Cutting three bytes off the end leaves the MTrk length claiming more bytes than the file
  // holds.
  truncated.resize(truncated.size() - 3);
  const Case cases[] = {
      {"data byte before any status", Smf0({0x00, 0x3C, 0x40, 0x00, 0xFF, 0x2F, 0x00})},
      {"status cleared by a meta event", Smf0({0x00, 0x90, 0x3C, 0x40, 0x00, 0xFF, 0x01, 0x00, 0x00, 0x3C, 0x00,
                                               0x00, 0xFF, 0x2F, 0x00})},
      {"no end-of-track", Smf0({0x00, 0x90, 0x3C, 0x40})},
      {"events after end-of-track", Smf0({0x00, 0xFF, 0x2F, 0x00, 0x00, 0x90, 0x3C, 0x40})},
      {"delta time of five bytes", Smf0({0x81, 0x81, 0x81, 0x81, 0x01, 0xFF, 0x2F, 0x00})},
      {"track longer than the file", truncated},
  };
  for (const Case& c : cases) {
    Smf smf;
    std::string error;
    EXPECT_FALSE(ParseSmf(c.bytes, smf, error)) << c.what;
  }
}

TEST(MidiPieces, AtLeastSixPiecesAndTheDefaultEndless) {
  EXPECT_GE(Pieces().size(), 6u);
  EXPECT_TRUE(fs::is_regular_file(kMusic / "Endless.mid"));
}

TEST(MidiPieces, EachParsesAndLastsAtLeastNinetySeconds) {
  for (const fs::path& p : Pieces()) {
    SCOPED_TRACE(p.filename().string());
    const Smf smf = Load(p);
    ASSERT_FALSE(smf.tracks.empty());
    EXPECT_GE(audio_test::SmfSeconds(smf, EndTick(smf)), 90.0);
    EXPECT_NE(FindMeta(smf, 0x51), nullptr) << "no tempo";
  }
}

TEST(MidiPieces, EveryNoteOnMeetsItsNoteOffBeforeTheEnd) {
  for (const fs::path& p : Pieces()) {
    SCOPED_TRACE(p.filename().string());
    const Smf smf = Load(p);
    int notes = 0;
    for (size_t t = 0; t < smf.tracks.size(); ++t) {
      // Notes are matched within a single track, so a note-on and its note-off must share a track
      // as well as a channel and pitch.
      std::set<std::pair<int, int>> sounding;  // (channel, pitch)
      for (const SmfEvent& e : smf.tracks[t].events) {
        const std::pair key(e.status & 0x0F, e.data1);
        if (IsNoteOn(e)) {
          // insert returns false when the same channel and pitch is struck again while it is still
          // sounding.
          EXPECT_TRUE(sounding.insert(key).second) << "pitch " << e.data1 << " struck again at " << e.tick;
          ++notes;
        } else if (IsNoteOff(e)) {
          EXPECT_EQ(sounding.erase(key), 1u) << "stray note-off at " << e.tick;
        }
      }
      EXPECT_TRUE(sounding.empty()) << sounding.size() << " notes still sounding at the end of track " << t;
    }
    // The note count covers all tracks of the piece.
    EXPECT_GT(notes, 300);
  }
}

TEST(MidiPieces, EndOnTheTonicAtABarBoundary) {
  for (const fs::path& p : Pieces()) {
    SCOPED_TRACE(p.filename().string());
    const Smf smf = Load(p);
    const SmfEvent* sig = FindMeta(smf, 0x58);
    const SmfEvent* key = FindMeta(smf, 0x59);
    ASSERT_TRUE(sig && sig->payload.size() == 4);
    ASSERT_TRUE(key && key->payload.size() == 2);
    // Multiplies the numerator by the ticks in one note of the denominator. With division 96, 4/4
    // gives 4 * 96 * 4 / 4 = 384 ticks, and 6/8 gives 6 * 96 * 4 / 8 = 288.
    const int barTicks = sig->payload[0] * smf.division * 4 / (1 << sig->payload[1]);
    const int end = EndTick(smf);
    EXPECT_EQ(end % barTicks, 0) << "ends inside a bar";
    const int sharps = static_cast<int8_t>(key->payload[0]);
    // Each sharp raises the major tonic by seven semitones, and a minor key (second byte nonzero)
    // adds nine more. The double modulo keeps flats positive: one flat gives (-7 % 12 + 12) % 12 =
    // 5, and a minor key with no sharps gives 9.
    const int tonic = ((sharps * 7 + (key->payload[1] ? 9 : 0)) % 12 + 12) % 12;
    // The lowest pitched note still held at the close is the bass of the
    // final chord.
    std::map<std::pair<int, int>, int> held;  // (channel, pitch) -> start tick
    for (const SmfEvent& e : Merged(smf)) {
      // Channel index 9, which is channel ten, carries drums, and drums have no pitch to compare.
      if ((e.status & 0x0F) == 9) continue;
      if (IsNoteOn(e)) held[{e.status & 0x0F, e.data1}] = e.tick;
      // Note-offs on the last tick are ignored, so notes that end exactly there still count as
      // held at the close.
      if (IsNoteOff(e) && e.tick < end) held.erase({e.status & 0x0F, e.data1});
    }
    ASSERT_FALSE(held.empty()) << "nothing sounds into the last tick";
    int lowest = 128;
    for (const auto& [note, start] : held) {
      lowest = std::min(lowest, note.second);
      // Every note still held must also have started within the final bar.
      EXPECT_GE(start, end - barTicks) << "a note held from before the last bar";
    }
    EXPECT_EQ(lowest % 12, tonic);
  }
}

TEST(MidiPieces, AFullBandWithDrumsOnChannelTen) {
  int withDrums = 0;
  for (const fs::path& p : Pieces()) {
    SCOPED_TRACE(p.filename().string());
    const Smf smf = Load(p);
    std::map<int, std::set<int>> pitches;  // channel -> pitches played
    std::set<int> programmed;
    for (const SmfEvent& e : Merged(smf)) {
      // A program change anywhere in the piece marks its channel as having an instrument.
      if ((e.status & 0xF0) == 0xC0) programmed.insert(e.status & 0x0F);
      if (IsNoteOn(e)) pitches[e.status & 0x0F].insert(e.data1);
    }
    int melodic = 0;
    size_t widest = 0;
    for (const auto& [ch, set] : pitches) {
      if (ch == 9) {
        ++withDrums;
        // Keys 35 to 81 are the General MIDI percussion range.
        for (int k : set) EXPECT_TRUE(k >= 35 && k <= 81) << "key " << k << " is no General MIDI drum";
        continue;
      }
      ++melodic;
      widest = std::max(widest, set.size());
      EXPECT_TRUE(programmed.count(ch)) << "channel " << ch + 1 << " has no instrument";
    }
    EXPECT_GE(melodic, 3) << "melody, harmony and bass";
    // widest is the largest number of distinct pitches played on any one melodic channel.
    EXPECT_GE(widest, 8u) << "a melody needs more than a few pitches";
  }
  // This is counted over all pieces: at least three of them must use the drum channel.
  EXPECT_GE(withDrums, 3);
}
