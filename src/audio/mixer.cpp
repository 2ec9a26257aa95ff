#include "audio/mixer.h"

#include "audio/sdl_audio.h"

#include <cstdlib>
#include <filesystem>

namespace tavoru {

namespace {
constexpr int kRate = 44100;
constexpr int kChannels = 2;
// About 23 ms at 44.1 kHz: an effect follows its click within one or two
// buffers (23 to 46 ms).  Measured with a MIDI piece playing (dummy driver):
// the synthesiser costs about 0.6 % of a core at any size, while the
// wake-ups halve with each doubling (512: 86/s, 1024: 42/s, 2048: 24/s,
// 4096: 11/s); 2048 would already let an effect lag by up to 93 ms.  Without
// music nothing wakes at all: the output rests.
constexpr int kBufferFrames = 1024;
// A rest asked for while an effect still sounds looks again this much later.
constexpr int kRetryMillis = 250;
}  // namespace

Mixer::~Mixer() { Close(); }

bool Mixer::Open() {
  if (state_ == State::Open || state_ == State::Failed) return ready();
  const bool first = state_ == State::Untried;
  state_ = State::Failed;
  if (!(sdl_ = LoadSdlAudio())) return false;
  if (sdl_->SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (sdl_->Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, kBufferFrames) != 0) {
    sdl_->SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // Effects use a single channel, so that a new effect cuts off the one
  // still playing instead of sounding over it.
  sdl_->Mix_AllocateChannels(1);
  int rate = 0, channels = 0;
  Uint16 format = 0;
  sdl_->Mix_QuerySpec(&rate, &format, &channels);
  if (first || rate != rate_ || format != format_ || channels != channels_) ++generation_;
  rate_ = rate;
  format_ = format;
  channels_ = channels;
  if (first) {
    // A soundfont named by the user wins; otherwise the one we depend on.
    std::error_code ec;
    if (!std::getenv("SDL_SOUNDFONTS") && std::filesystem::exists(kSoundFont, ec)) sdl_->Mix_SetSoundFonts(kSoundFont);
  }
  state_ = State::Open;
  // Whatever opened it, and even if that then came to nothing (a damaged
  // effect, a piece that does not load), the output rests afterwards.
  RestLater(kLingerMillis);
  return true;
}

void Mixer::Sounded(const Mix_Chunk* chunk) {
  if (!ready() || !chunk) return;
  const int bytesPerSecond = rate_ * channels_ * static_cast<int>(SDL_AUDIO_BITSIZE(format_) / 8);
  const int millis = bytesPerSecond > 0 ? static_cast<int>(chunk->alen * 1000LL / bytesPerSecond) : 0;
  RestLater(millis + kLingerMillis);
}

void Mixer::HoldForMusic(bool held) {
  if (musicHeld_ == held) return;
  musicHeld_ = held;
  if (!held) RestLater(kLingerMillis);
}

bool Mixer::Rest() {
  if (state_ != State::Open) return resting();
  if (musicHeld_) return false;
  if (sdl_->Mix_Playing(-1) > 0) {
    RestLater(kRetryMillis);
    return false;
  }
  CloseOutput();
  state_ = State::Resting;
  return true;
}

void Mixer::RestLater(int millis) {
  if (restLater) restLater(millis);
}

bool Mixer::ModulesDecodable() {
  if (!(sdl_ = LoadSdlAudio())) return false;
  decodersLoaded_ = true;
  return (sdl_->Mix_Init(MIX_INIT_MOD) & MIX_INIT_MOD) != 0;
}

void Mixer::CloseOutput() {
  sdl_->Mix_HaltMusic();
  sdl_->Mix_HaltChannel(-1);
  sdl_->Mix_CloseAudio();
  // Quitting the subsystem too lets the sound server's connection go, with
  // its thread and its shared memory.
  sdl_->SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Mixer::Close() {
  if (state_ == State::Open) CloseOutput();
  state_ = State::Untried;
  if (decodersLoaded_) sdl_->Mix_Quit();
  decodersLoaded_ = false;
}

}  // namespace tavoru
