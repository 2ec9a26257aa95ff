#include "audio/sdl_audio.h"

#include <dlfcn.h>

namespace tavoru {

namespace {

const SdlAudio* loaded = nullptr;

const SdlAudio* Load() {
  // SDL_mixer needs SDL itself, which comes with it.  Global, so that a
  // program (or test) linked with SDL shares the one instance.
  void* mixer = ::dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_GLOBAL);
  void* sdl = mixer ? ::dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_GLOBAL) : nullptr;
  if (!sdl) return nullptr;
  static SdlAudio api;
  bool complete = true;
#define TAVORU_SDL_AUDIO_LOOKUP(name)                                                        \
  api.name = reinterpret_cast<decltype(api.name)>(::dlsym(#name[0] == 'M' ? mixer : sdl, #name)); \
  complete = complete && api.name;
  TAVORU_SDL_AUDIO_CALLS(TAVORU_SDL_AUDIO_LOOKUP)
#undef TAVORU_SDL_AUDIO_LOOKUP
  if (!complete) return nullptr;
  // The window handles its own signals: SDL must not install handlers.
  api.SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  return &api;
}

}  // namespace

const SdlAudio* LoadSdlAudio() {
  static const SdlAudio* api = loaded = Load();
  return api;
}

const SdlAudio* LoadedSdlAudio() { return loaded; }

}  // namespace tavoru
