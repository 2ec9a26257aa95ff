#include "audio/sound.h"

#include "audio/sdl_audio.h"
#include "base/text.h"

#include <cctype>
#include <climits>

namespace tavoru {

SoundEffects::SoundEffects(const Options& options, Mixer& mixer) : options_(options), mixer_(mixer) {}

SoundEffects::~SoundEffects() {
  for (auto& [name, e] : effects_)
    if (e.chunk) Sdl().Mix_FreeChunk(e.chunk);
}

void SoundEffects::SetWave(std::string_view name, std::vector<uint8_t> wave) {
  Effect& e = effects_[Lower(name)];
  if (e.chunk) Sdl().Mix_FreeChunk(e.chunk);
  e = Effect{std::move(wave)};
}

bool SoundEffects::Decode(Effect& e) {
  if (e.undecodable) return false;
  // Decoding converts to the output's format, so it needs an open output
  // (opened again here after a rest).
  if (!mixer_.Open()) return false;
  if (e.chunk && e.generation == mixer_.generation()) return true;
  if (e.chunk) Sdl().Mix_FreeChunk(e.chunk);
  e.chunk = nullptr;
  e.generation = mixer_.generation();
  if (e.wave.empty() || e.wave.size() > static_cast<size_t>(INT_MAX)) {
    e.undecodable = true;
    return false;
  }
  e.chunk = Sdl().Mix_LoadWAV_RW(Sdl().SDL_RWFromConstMem(e.wave.data(), static_cast<int>(e.wave.size())), 1);
  e.undecodable = e.chunk == nullptr;
  return e.chunk != nullptr;
}

void SoundEffects::PlayWave(std::string_view name) {
  if (!options_[Opt::PlaySounds]) return;
  auto it = effects_.find(Lower(name));
  // Channel 0 is the only one: playing on it halts what it still plays.
  if (it != effects_.end() && Decode(it->second) && Sdl().Mix_PlayChannelTimed(0, it->second.chunk, 0, -1) == 0)
    mixer_.Sounded(it->second.chunk);
}

}  // namespace tavoru
