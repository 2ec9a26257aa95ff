// SDL and SDL_mixer, loaded when the first sound is due rather than with
// the program: the two pull in some forty libraries (sound servers, MIDI
// synthesis, decoders) that a window without sound never needs.  Only the
// calls Tavoru makes are looked up; the types come from SDL's own headers.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

namespace tavoru {

struct SdlAudio {
#define TAVORU_SDL_AUDIO_CALLS(X)                                                                            \
  X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_RWFromConstMem) X(SDL_SetHint) X(Mix_OpenAudio)           \
  X(Mix_CloseAudio) X(Mix_AllocateChannels) X(Mix_QuerySpec) X(Mix_SetSoundFonts) X(Mix_Init) X(Mix_Quit)    \
  X(Mix_LoadWAV_RW) X(Mix_FreeChunk) X(Mix_PlayChannelTimed) X(Mix_HaltChannel) X(Mix_Playing)              \
  X(Mix_LoadMUS) X(Mix_FreeMusic) X(Mix_PlayMusic) X(Mix_HaltMusic) X(Mix_PauseMusic) X(Mix_ResumeMusic)      \
  X(Mix_PausedMusic) X(Mix_PlayingMusic)
#define TAVORU_SDL_AUDIO_MEMBER(name) decltype(&::name) name = nullptr;
  TAVORU_SDL_AUDIO_CALLS(TAVORU_SDL_AUDIO_MEMBER)
#undef TAVORU_SDL_AUDIO_MEMBER
};

// The libraries, loaded on the first call (only that one tries); nullptr
// when they are not installed, which is a machine without sound.
const SdlAudio* LoadSdlAudio();
// The same once loaded, without trying: nullptr before the first sound.
const SdlAudio* LoadedSdlAudio();

}  // namespace tavoru
