// Background music: the pieces of "Musics" (MIDI files, and tracker modules
// when the module player is ready), one at a time.  A MIDI piece loops, or
// with "Random Music" a random MIDI piece follows it; a module loops by
// itself and is never chosen at random.  The option commands of the
// "Configuration" and "Music" menus and the toolbar button "Music" live
// here too.  Everything runs on the window's thread; the music itself plays
// in the background, and without a sound device nothing plays at all.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/mixer.h"
#include "engine/core.h"

struct _Mix_Music;

namespace tavoru {

class Music {
 public:
  // Where the extras (the module player among them) can be found.
  static constexpr const char* kExtrasAddress = "https://tavoru.example.org/extras";

  // Registers the end-of-piece check with the core's 50 ms tick.  The core
  // and the mixer must outlive this object.
  Music(Core& core, Mixer& mixer);
  ~Music();
  Music(const Music&) = delete;
  Music& operator=(const Music&) = delete;

  // ---- start-up, in this order -------------------------------------------
  // With "Enable MOD digital music player" on and modules decodable here,
  // readies the module player; the music scan then lists modules too.
  void InitMod();
  // The music list as the "Music" menu shows it: piece k is item k.
  void SetPieces(std::vector<std::string> names);
  // Starts the current piece (core.settings.musicNumber); the window runs it
  // when "Play music" is on.
  void CallMusic();

  // ---- commands ----------------------------------------------------------
  void LoadMidiClick(int piece);  // the item of piece k (1-based) of the "Music" menu
  void SelectedMusic(const std::string& path);
  // The option commands flip their option, then act as OptionChanged says.
  void PlaySoundsClick();
  void PlayMusicClick();
  void RandomMusicClick();
  void StartMusicClick();
  void EnableMODClick();
  // For a window whose menu has already given the option its new value:
  // does what the command of that option does (nothing for other options).
  void OptionChanged(Opt option);
  void SetMusicClick();  // toolbar "Music"

  // The end-of-piece check (the 50 ms tick runs it while "Play music" is on).
  void MediaNotify();

  // The close path: stops the music and lets the module player go.
  void Release();

  // ---- what the window shows ---------------------------------------------
  std::function<void(int piece)> pieceChecked;   // check this item, uncheck the other pieces
  std::function<void(bool)> musicButtonEnabled;  // toolbar "Music"
  std::function<void()> optionsChanged;          // an option changed by itself: refresh the check marks
  // Whether the module player can be readied; tests replace it.
  std::function<bool()> modulePlayerReady;

  // ---- state -------------------------------------------------------------
  int musicCount() const { return static_cast<int>(pieces_.size()); }
  const std::vector<std::string>& pieces() const { return pieces_; }
  bool modLoaded() const { return modLoaded_; }
  bool modPlaying() const { return modPlaying_; }
  // The file the player holds, empty when none.
  const std::string& currentFile() const { return currentFile_; }
  bool playing() const;  // sounding now (not paused, not stopped, not ended)
  // A MIDI piece is on: Tick must look now and then whether it has ended.
  bool NeedsTick() const;
  bool paused() const { return state_ == State::Paused; }
  // How many times the current piece started again at its end.
  int loops() const { return loops_; }

 private:
  const SdlAudio& Sdl() const { return mixer_.sdl(); }
  enum class State { Stopped, Playing, Paused };

  void Tick();
  void Flip(Opt option);
  bool PlayRandomPiece();
  bool AnyMidiPiece() const;
  std::string MusicsDir() const { return core_.programDir + "Musics/"; }
  std::string PieceFile(const std::string& caption, const char* extension) const;
  void StopPlayer();
  bool Start(int loops);  // Mix_PlayMusic's count: -1 for ever, 0 once
  void Halt();
  void EnableButton(bool on);
  void OptionsChanged();
  void Tell(const std::string& english, const std::string& tail = "");

  Core& core_;
  Mixer& mixer_;
  std::vector<std::string> pieces_;
  bool modLoaded_ = false;
  bool modPlaying_ = false;
  _Mix_Music* player_ = nullptr;
  std::string currentFile_;
  State state_ = State::Stopped;
  int loops_ = 0;
  std::shared_ptr<Music*> self_;  // the tick hook's way back here, gone with this object
};

}  // namespace tavoru
