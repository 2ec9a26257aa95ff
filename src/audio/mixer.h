// The one audio output the effects and the music share.  It is opened on
// first use and only tried once: a machine without sound (no card, a busy
// device, no server) simply stays silent, without a message and without
// paying for a second attempt on every effect.
#pragma once

namespace tavoru {

class Mixer {
 public:
  // Where the MIDI instruments come from unless SDL_SOUNDFONTS says otherwise.
  static constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

  Mixer() = default;
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Opens the output the first time; afterwards only reports how that went.
  bool Open();
  bool ready() const { return state_ == State::Open; }

  // Whether tracker modules can be decoded here (the module player is ready).
  bool ModulesDecodable();

 private:
  void Close();

  enum class State { Untried, Open, Failed };
  State state_ = State::Untried;
  bool decodersLoaded_ = false;  // Mix_Init was called and wants its Mix_Quit
};

}  // namespace tavoru
