// gen_audio: writes the sound effects, the MIDI pieces and the tracker
// modules of Tavoru.  Everything is synthesized and composed here from fixed
// seeds; the same program always writes the same bytes.
//
//   gen_audio --sounds DIR --music DIR
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "effects.h"
#include "midi_file.h"
#include "modules.h"
#include "pieces.h"
#include "tracker.h"
#include "wave.h"

namespace ga = tavoru::gen_audio;

namespace {

// Pieces shorter than this would loop too often to stay pleasant.
constexpr double kShortestPiece = 90.0;

// Failures are reported on stderr and return false; callers chain results with &&, so the first
// failure skips every later write.
bool Write(const std::filesystem::path& path, const ga::Bytes& data) {
  std::string error;
  if (ga::WriteFile(path.string(), data, error)) return true;
  std::fprintf(stderr, "gen_audio: %s\n", error.c_str());
  return false;
}

bool WriteEffect(const std::filesystem::path& dir, const ga::EffectFile& effect, const std::vector<int16_t>& pcm) {
  // Each 16-bit sample takes two bytes, so 1000 samples must match a declared dataBytes of 2000;
  // on a mismatch nothing is written.
  if (static_cast<int>(pcm.size() * 2) != effect.dataBytes) {
    std::fprintf(stderr, "gen_audio: %s has %zu bytes of sound, not %d\n", effect.fileName, pcm.size() * 2,
                 effect.dataBytes);
    return false;
  }
  return Write(dir / effect.fileName, ga::WaveFile(pcm, ga::kEffectRate));
}

int Usage() {
  std::fprintf(stderr, "usage: gen_audio --sounds DIR --music DIR\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path sounds, music;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Every option takes a value, so a flag with nothing after it is a usage error; a repeated
    // flag keeps its last value.
    if (i + 1 >= argc) return Usage();
    if (a == "--sounds") sounds = argv[++i];
    else if (a == "--music") music = argv[++i];
    else return Usage();
  }
  if (sounds.empty() || music.empty()) return Usage();
  try {
    std::filesystem::create_directories(sounds);
    std::filesystem::create_directories(music);
    // Short-circuiting means a failed write skips the later writes, but every piece is still
    // composed and length-checked below.
    bool ok = WriteEffect(sounds, ga::kSelectEffect, ga::SelectSound()) &&
              WriteEffect(sounds, ga::kDoneEffect, ga::DoneSound()) &&
              WriteEffect(sounds, ga::kNowayEffect, ga::NowaySound());
    for (const ga::MidiPiece& piece : ga::MidiPieces()) {
      const ga::Score score = ga::Compose(piece.def);
      const double seconds = ga::SecondsAt(score, score.endTick);
      // A piece under kShortestPiece ends the program at once with status 1, even if earlier files
      // are already written.
      if (seconds < kShortestPiece) {
        std::fprintf(stderr, "gen_audio: %s lasts only %.1f s\n", piece.def.title.c_str(), seconds);
        return 1;
      }
      ok = ok && Write(music / (piece.def.title + ".mid"), ga::MidiFile(score, piece.format));
    }
    for (const ga::Module& module : ga::Modules())
      ok = ok && Write(music / (module.title + ".mod"), ga::ModFile(module));
    // Exit status 0 means every file was written; 1 means a write failure, a too-short piece or an
    // exception; 2 comes from Usage.
    return ok ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gen_audio: %s\n", e.what());
    return 1;
  }
}
