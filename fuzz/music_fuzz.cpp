// Music files as the player drops them into "Musics": MIDI pieces and
// tracker modules are loaded the way the music player loads them (the
// mixer's own readers), on a silent audio device, and freed again.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool open = [] {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    Mix_Init(MIX_INIT_MOD | MIX_INIT_MID);
    return Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
  }();
  if (!open) return 0;
  // As by name: a ".mid" piece, else a module; then as the mixer guesses.
  const bool midi = size >= 4 && data[0] == 'M' && data[1] == 'T' && data[2] == 'h' && data[3] == 'd';
  for (const Mix_MusicType type : {midi ? MUS_MID : MUS_MOD, MUS_NONE}) {
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) continue;
    if (Mix_Music* music = type == MUS_NONE ? Mix_LoadMUS_RW(rw, 1) : Mix_LoadMUSType_RW(rw, type, 1))
      Mix_FreeMusic(music);
  }
  return 0;
}
