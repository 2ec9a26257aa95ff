#include "audio/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <filesystem>

namespace tavoru {

namespace {
constexpr int kRate = 44100;
constexpr int kChannels = 2;
// About 23 ms at 44.1 kHz: short enough that an effect follows the click.
constexpr int kBufferFrames = 1024;
}  // namespace

Mixer::~Mixer() { Close(); }

bool Mixer::Open() {
  if (state_ != State::Untried) return ready();
  state_ = State::Failed;
  // The window ends itself on SIGTERM and SIGINT; SDL would take them over.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, kBufferFrames) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // Effects use a single channel, so that a new effect cuts off the one
  // still playing instead of sounding over it.
  Mix_AllocateChannels(1);
  // A soundfont named by the user wins; otherwise the one we depend on.
  std::error_code ec;
  if (!std::getenv("SDL_SOUNDFONTS") && std::filesystem::exists(kSoundFont, ec)) Mix_SetSoundFonts(kSoundFont);
  state_ = State::Open;
  return true;
}

bool Mixer::ModulesDecodable() {
  decodersLoaded_ = true;
  return (Mix_Init(MIX_INIT_MOD) & MIX_INIT_MOD) != 0;
}

void Mixer::Close() {
  if (state_ == State::Open) {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  state_ = State::Untried;
  if (decodersLoaded_) Mix_Quit();
  decodersLoaded_ = false;
}

}  // namespace tavoru
