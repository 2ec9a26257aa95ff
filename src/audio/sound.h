// The three short effects, "select", "done" and "noway".  The window hands
// over the WAVE data of each (it keeps them among its built-in resources);
// playing is asynchronous, and a new effect cuts off the one still playing.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "audio/mixer.h"
#include "engine/options.h"

struct Mix_Chunk;

namespace tavoru {

class SoundEffects {
 public:
  // Both must outlive this object.
  SoundEffects(const Options& options, Mixer& mixer);
  ~SoundEffects();
  SoundEffects(const SoundEffects&) = delete;
  SoundEffects& operator=(const SoundEffects&) = delete;

  // The WAVE file of an effect, name matched without regard to case.  It is
  // decoded when first played: the output opens only once a sound is due.
  void SetWave(std::string_view name, std::vector<uint8_t> wave);

  // Plays the effect when "Play sound effects" is on.  An unknown name,
  // damaged data or a machine without sound play nothing and say nothing.
  void PlayWave(std::string_view name);

 private:
  const SdlAudio& Sdl() const { return mixer_.sdl(); }
  struct Effect {
    std::vector<uint8_t> wave;
    Mix_Chunk* chunk = nullptr;  // decoded on first use, once the output is open
    int generation = 0;          // the mixer's output format the chunk was decoded for
    bool undecodable = false;
  };
  bool Decode(Effect& e);

  const Options& options_;
  Mixer& mixer_;
  std::map<std::string, Effect> effects_;  // by lower-cased name
};

}  // namespace tavoru
