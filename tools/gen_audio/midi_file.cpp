/*
 * Turns a Score into Standard MIDI File bytes. ConductorEvents and PartEvents build lists of timed
 * events, each already holding its status and data bytes, and trim overlapping notes per part on
 * the way. TrackChunk sorts a list by tick and order, appends end-of-track and writes delta times
 * with running status into an MTrk chunk. MidiFile chooses the layout: format 1 gives a conductor
 * track followed by one track per part, while format 0 merges every event into one track.
 */
#include "midi_file.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <utility>

namespace tavoru::gen_audio {
namespace {

// One MIDI message at an absolute tick; TrackChunk turns the tick into a delta and uses order to
// break ties at one tick.
struct Event {
  int tick = 0;
  int order = 0;  // at one tick: meta, set-up, note-offs, then note-ons
  Bytes data;     // status byte (0xFF for meta) and its data
};

enum Order { kMetaOrder = 0, kSetupOrder = 1, kNoteOffOrder = 2, kNoteOnOrder = 3 };

Event Meta(int tick, int type, const Bytes& payload) {
  Event e{tick, kMetaOrder, {0xFF, static_cast<uint8_t>(type)}};
  // Payloads here are all short: one length byte is enough.
  e.data.push_back(static_cast<uint8_t>(payload.size()));
  e.data.insert(e.data.end(), payload.begin(), payload.end());
  return e;
}

// Leaving b at -1 gives a two-byte message, as program change needs; otherwise the message has
// three bytes.
Event Channel(int tick, int order, int status, int a, int b = -1) {
  Event e{tick, order, {static_cast<uint8_t>(status), static_cast<uint8_t>(a)}};
  if (b >= 0) e.data.push_back(static_cast<uint8_t>(b));
  return e;
}

// Splits v into 7-bit groups, least significant first, then emits them most significant first with
// the high bit set on all but the last; e.g. 480 gives groups 0x60, 0x03 and the bytes 0x83 0x60.
// Five groups cover any 32-bit value.
void PutVarLen(Bytes& b, uint32_t v) {
  uint8_t groups[5];
  int n = 0;
  do {
    groups[n++] = v & 0x7F;
    v >>= 7;
  } while (v);
  while (n > 1) b.push_back(groups[--n] | 0x80);
  b.push_back(groups[0]);
}

// Sorting by pitch then start puts equal pitches side by side, so only the last kept note can
// collide; a note starting before it ends cuts it, e.g. pitch 60 at 0 for 960 and at 480 for 480
// become 0..480 and 480..960, and a note starting at the same tick removes the earlier one. Notes
// are first clipped to endTick and dropped if nothing remains.
std::vector<Note> WithoutOverlaps(std::vector<Note> notes, int endTick) {
  std::stable_sort(notes.begin(), notes.end(), [](const Note& a, const Note& b) {
    return std::pair(a.pitch, a.start) < std::pair(b.pitch, b.start);
  });
  std::vector<Note> kept;
  for (const Note& n : notes) {
    Note note = n;
    note.length = std::min(note.length, endTick - note.start);
    if (note.length <= 0) continue;
    if (!kept.empty() && kept.back().pitch == note.pitch &&
        kept.back().start + kept.back().length > note.start) {
      kept.back().length = note.start - kept.back().start;
      if (kept.back().length <= 0) kept.pop_back();
    }
    kept.push_back(note);
  }
  return kept;
}

std::vector<Event> ConductorEvents(const Score& s) {
  std::vector<Event> ev;
  ev.push_back(Meta(0, 0x03, Bytes(s.title.begin(), s.title.end())));
  // Only a denominator of 8 is written as eighths, with a click every 36 MIDI clocks (a dotted
  // quarter); any other value is written as quarters with 24 clocks.
  const int denominatorPower = s.timeSigDenominator == 8 ? 3 : 2;
  const int clocksPerClick = s.timeSigDenominator == 8 ? 36 : 24;
  ev.push_back(Meta(0, 0x58, {static_cast<uint8_t>(s.timeSigNumerator),
                              static_cast<uint8_t>(denominatorPower),
                              static_cast<uint8_t>(clocksPerClick), 8}));
  // The sharp count goes out as a signed byte, so two flats (-2) becomes 0xFE.
  ev.push_back(Meta(0, 0x59, {static_cast<uint8_t>(static_cast<int8_t>(s.keySharps)),
                              static_cast<uint8_t>(s.minorKey ? 1 : 0)}));
  for (const TempoChange& t : s.tempi) {
    // Tempo is microseconds per quarter note in three big-endian bytes; e.g. 120 bpm gives 500000,
    // written 0x07 0xA1 0x20.
    const auto us = static_cast<uint32_t>(std::lround(60'000'000.0 / t.bpm));
    ev.push_back(Meta(t.tick, 0x51, {static_cast<uint8_t>(us >> 16),
                                     static_cast<uint8_t>((us >> 8) & 0xFF),
                                     static_cast<uint8_t>(us & 0xFF)}));
  }
  return ev;
}

std::vector<Event> PartEvents(const Part& p, int endTick, bool named) {
  std::vector<Event> ev;
  if (named) ev.push_back(Meta(0, 0x03, Bytes(p.name.begin(), p.name.end())));
  const int ch = p.channel;
  // The percussion channel gets no program change; volume (7), pan (10), reverb (91) and chorus
  // (93) controllers go to every channel at tick 0, sorting after the meta events and before any
  // note.
  if (ch != kPercussionChannel) ev.push_back(Channel(0, kSetupOrder, 0xC0 | ch, p.program));
  ev.push_back(Channel(0, kSetupOrder, 0xB0 | ch, 7, p.volume));
  ev.push_back(Channel(0, kSetupOrder, 0xB0 | ch, 10, p.pan));
  ev.push_back(Channel(0, kSetupOrder, 0xB0 | ch, 91, p.reverb));
  ev.push_back(Channel(0, kSetupOrder, 0xB0 | ch, 93, p.chorus));
  for (const Note& n : WithoutOverlaps(p.notes, endTick)) {
    if (n.pitch < 0 || n.pitch > 127) throw std::logic_error(p.name + ": pitch out of range");
    // Velocity is clamped to at least 1, because a note-on of velocity 0 would be read as the
    // note-off below.
    const int velocity = std::clamp(n.velocity, 1, 127);
    ev.push_back(Channel(n.start, kNoteOnOrder, 0x90 | ch, n.pitch, velocity));
    // A note-on of velocity 0 ends the note and lets running status carry
    // through whole passages.
    ev.push_back(Channel(n.start + n.length, kNoteOffOrder, 0x90 | ch, n.pitch, 0));
  }
  return ev;
}

// The stable sort keeps insertion order among events of equal tick and order, and note-offs sort
// before note-ons, so a pitch ending and restarting at one tick is released first. End-of-track is
// added after sorting, at endTick, so it always comes last.
Bytes TrackChunk(std::vector<Event> ev, int endTick) {
  std::stable_sort(ev.begin(), ev.end(), [](const Event& a, const Event& b) {
    return std::pair(a.tick, a.order) < std::pair(b.tick, b.order);
  });
  ev.push_back(Meta(endTick, 0x2F, {}));
  Bytes body;
  int now = 0;
  int runningStatus = -1;
  for (const Event& e : ev) {
    // A negative tick or one past endTick cannot be written as a delta inside this track.
    if (e.tick < now || e.tick > endTick) throw std::logic_error("event outside the track");
    PutVarLen(body, static_cast<uint32_t>(e.tick - now));
    now = e.tick;
    const int status = e.data[0];
    if (status == 0xFF) {
      runningStatus = -1;  // meta events end running status
      body.insert(body.end(), e.data.begin(), e.data.end());
    } else if (status == runningStatus) {
      body.insert(body.end(), e.data.begin() + 1, e.data.end());
    } else {
      runningStatus = status;
      body.insert(body.end(), e.data.begin(), e.data.end());
    }
  }
  Bytes chunk;
  PutText(chunk, "MTrk");
  // The length counts only the body, not the eight header bytes.
  PutBE32(chunk, static_cast<uint32_t>(body.size()));
  chunk.insert(chunk.end(), body.begin(), body.end());
  return chunk;
}

}  // namespace

Bytes MidiFile(const Score& score, int format) {
  // Any other format value is refused before any bytes are built.
  if (format != 0 && format != 1) throw std::logic_error("MIDI format must be 0 or 1");
  std::vector<Bytes> tracks;
  if (format == 1) {
    tracks.push_back(TrackChunk(ConductorEvents(score), score.endTick));
    for (const Part& p : score.parts) tracks.push_back(TrackChunk(PartEvents(p, score.endTick, true), score.endTick));
  } else {
    std::vector<Event> all = ConductorEvents(score);
    for (const Part& p : score.parts) {
      // In format 0 part names are not written; the only name meta event is the score title.
      std::vector<Event> ev = PartEvents(p, score.endTick, false);
      all.insert(all.end(), ev.begin(), ev.end());
    }
    tracks.push_back(TrackChunk(std::move(all), score.endTick));
  }
  Bytes file;
  PutText(file, "MThd");
  PutBE32(file, 6);
  PutBE16(file, format);
  PutBE16(file, static_cast<uint32_t>(tracks.size()));
  // The division is kPpq ticks per quarter note, matching the ticks used throughout the score.
  PutBE16(file, kPpq);
  for (const Bytes& t : tracks) file.insert(file.end(), t.begin(), t.end());
  return file;
}

}  // namespace tavoru::gen_audio
