// The one audio output the effects and the music share.  It is opened when
// the first sound is due, not before, and only tried once: a machine
// without sound (no card, a busy device, no server) simply stays silent,
// without a message and without paying for a second attempt on every
// effect.
//
// An open output keeps its mixing thread awake (and the sound card, and
// the desktop's list of playing streams) even when it only mixes silence;
// pausing it would not help, since a paused device still wakes for every
// buffer.  So once nothing has sounded for a moment and no music piece is
// loaded, the output is closed altogether ("rests") and opened again just
// before the next sound, which then starts whole.
#pragma once

#include <functional>

struct Mix_Chunk;

namespace tavoru {

struct SdlAudio;

class Mixer {
 public:
  // Where the MIDI instruments come from unless SDL_SOUNDFONTS says otherwise.
  static constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
  // How long the output stays open after the last sound: a burst of clicks
  // should not open and close it for every one.
  static constexpr int kLingerMillis = 3000;

  Mixer() = default;
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Opens the output the first time and again after a rest; afterwards only
  // reports how that went.  A failed attempt is not repeated.
  bool Open();
  bool ready() const { return state_ == State::Open; }
  // Opened before and closed again since nothing played.
  bool resting() const { return state_ == State::Resting; }
  // Changes whenever the output opens with another format than before:
  // what was decoded for the old one must be decoded again.
  int generation() const { return generation_; }

  // An effect has just started: the output may rest once it has ended.
  void Sounded(const Mix_Chunk* chunk);
  // A music piece is loaded (it may be paused or between two rounds of its
  // loop): the output stays open until it is let go.
  void HoldForMusic(bool held);
  // Closes the output when no effect plays and no music holds it; true
  // when it rests afterwards.  The host's timer calls it (see restLater).
  bool Rest();
  // The host runs Rest after that many milliseconds, a new request
  // replacing the one still waiting.  Without it the output stays open.
  std::function<void(int millis)> restLater;

  // Whether tracker modules can be decoded here (the module player is ready).
  bool ModulesDecodable();

  // The sound library's calls, once the output was opened (or the module
  // player asked about): whoever holds a chunk or a piece may use them.
  const SdlAudio& sdl() const { return *sdl_; }

 private:
  void CloseOutput();
  void Close();
  void RestLater(int millis);

  enum class State { Untried, Open, Resting, Failed };
  State state_ = State::Untried;
  bool musicHeld_ = false;
  int generation_ = 0;
  int rate_ = 0, channels_ = 0;
  unsigned format_ = 0;
  bool decodersLoaded_ = false;  // Mix_Init was called and wants its Mix_Quit
  const SdlAudio* sdl_ = nullptr;
};

}  // namespace tavoru
