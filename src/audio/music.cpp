#include "audio/music.h"

#include "audio/sdl_audio.h"

#include <algorithm>
#include <filesystem>

#include "base/text.h"

namespace tavoru {

namespace fs = std::filesystem;

namespace {
// Random mode draws again when it lands on a module; with at least one MIDI
// piece in the list this many misses in a row do not happen in practice.
constexpr int kMaxDraws = 10000;
constexpr int kLoopForever = -1, kPlayOnce = 0;
}  // namespace

Music::Music(Core& core, Mixer& mixer) : core_(core), mixer_(mixer), self_(std::make_shared<Music*>(this)) {
  modulePlayerReady = [this] { return mixer_.ModulesDecodable(); };
  core.clockTick.connect([alive = std::weak_ptr<Music*>(self_)] {
    if (auto self = alive.lock()) (*self)->Tick();
  });
}

Music::~Music() { Release(); }

// ---- start-up -----------------------------------------------------------------

void Music::InitMod() { modLoaded_ = core_.options[Opt::EnableMOD] && modulePlayerReady && modulePlayerReady(); }

void Music::SetPieces(std::vector<std::string> names) { pieces_ = std::move(names); }

void Music::CallMusic() {
  EnableButton(true);
  LoadMidiClick(core_.settings.musicNumber);
  if (core_.options[Opt::StartMusic]) return;
  // Loaded but held: the toolbar button "Music" lets it go.  A module is
  // held as well, since the user asked for no music at start.
  if (modPlaying_) {
    Halt();
  } else if (state_ == State::Playing) {
    Sdl().Mix_PauseMusic();
    state_ = State::Paused;
  }
}

// ---- choosing and playing a piece ----------------------------------------------

void Music::LoadMidiClick(int piece) {
  bool midiChecked = false;
  for (int draws = 0;; ++draws) {
    if (piece < 1 || piece > musicCount()) return;
    const std::string& caption = pieces_[piece - 1];
    std::string path = PieceFile(caption, ".mid");
    if (path.empty()) {
      path = PieceFile(caption, ".mod");
      if (!path.empty() && core_.options[Opt::RandomMusic]) {
        // In random mode a module is never played: the choice is made again.
        if (!midiChecked && !AnyMidiPiece()) return;
        midiChecked = true;
        if (draws >= kMaxDraws) return;
        piece = core_.rng.Random(musicCount()) + 1;
        continue;
      }
      if (path.empty()) path = MusicsDir() + caption + ".mid";  // gone: ignored below
    }
    core_.settings.musicNumber = piece;
    if (pieceChecked) pieceChecked(piece);
    SelectedMusic(path);
    return;
  }
}

void Music::SelectedMusic(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return;
  if (!core_.options[Opt::PlayMusic]) {
    // Choosing a piece is asking for music.  Starting the current piece
    // first, as the option's own command would, only to replace it at once
    // would load two pieces for one.
    core_.options.set(Opt::PlayMusic, true);
    EnableButton(true);
    OptionsChanged();
  }
  StopPlayer();
  // Only the file's own extension counts: a folder such as ".midnight" on
  // the way to a module must not send it to the MIDI player.
  const bool midi = Lower(FileNameOf(path)).find(".mid") != std::string::npos;
  modPlaying_ = !midi && modLoaded_;
  if (!midi && !modLoaded_) return;
  if (mixer_.Open()) player_ = Sdl().Mix_LoadMUS(path.c_str());
  if (!player_) return;
  mixer_.HoldForMusic(true);
  currentFile_ = path;
  Start(modPlaying_ ? kLoopForever : kPlayOnce);
}

bool Music::Start(int loops) {
  state_ = State::Stopped;
  if (!player_ || Sdl().Mix_PlayMusic(player_, loops) != 0) return false;
  state_ = State::Playing;
  return true;
}

void Music::Halt() {
  if (player_) Sdl().Mix_HaltMusic();
  state_ = State::Stopped;
}

void Music::StopPlayer() {
  if (player_) {
    Sdl().Mix_HaltMusic();
    Sdl().Mix_FreeMusic(player_);
    player_ = nullptr;
    mixer_.HoldForMusic(false);
  }
  currentFile_.clear();
  state_ = State::Stopped;
  loops_ = 0;
}

bool Music::NeedsTick() const {
  return core_.options[Opt::PlayMusic] && player_ && state_ == State::Playing && !modPlaying_;
}

bool Music::playing() const { return player_ && state_ == State::Playing && Sdl().Mix_PlayingMusic() && !Sdl().Mix_PausedMusic(); }

std::string Music::PieceFile(const std::string& caption, const char* extension) const {
  const std::string wanted = caption + extension;
  std::error_code ec;
  if (fs::is_regular_file(MusicsDir() + wanted, ec)) return MusicsDir() + wanted;
  // The list was made without regard to case ("Tune.MID" is a piece too).
  std::vector<std::string> matches;
  const std::string lowered = Lower(wanted);
  for (fs::directory_iterator it(MusicsDir(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code ec2;
    if (Lower(name) == lowered && it->is_regular_file(ec2)) matches.push_back(name);
  }
  if (matches.empty()) return {};
  return MusicsDir() + *std::min_element(matches.begin(), matches.end());
}

bool Music::AnyMidiPiece() const {
  return std::any_of(pieces_.begin(), pieces_.end(),
                     [this](const std::string& p) { return !PieceFile(p, ".mid").empty(); });
}

bool Music::PlayRandomPiece() {
  if (musicCount() == 0) return false;
  LoadMidiClick(core_.rng.Random(musicCount()) + 1);
  return AnyMidiPiece();
}

// ---- the end of a piece ------------------------------------------------------------

void Music::Tick() {
  if (core_.options[Opt::PlayMusic]) MediaNotify();
}

void Music::MediaNotify() {
  // Modules loop by themselves; only a MIDI piece that was sounding can end.
  if (modPlaying_ || !player_ || state_ != State::Playing || Sdl().Mix_PlayingMusic()) return;
  if (core_.options[Opt::RandomMusic]) {
    // With no MIDI piece left to choose, the music rests rather than asking
    // again on every tick.
    if (!PlayRandomPiece() && state_ == State::Playing && !Sdl().Mix_PlayingMusic()) state_ = State::Stopped;
    return;
  }
  if (Start(kPlayOnce)) ++loops_;
}

// ---- option commands ---------------------------------------------------------------

void Music::PlaySoundsClick() { Flip(Opt::PlaySounds); }
void Music::PlayMusicClick() { Flip(Opt::PlayMusic); }
void Music::RandomMusicClick() { Flip(Opt::RandomMusic); }
void Music::StartMusicClick() { Flip(Opt::StartMusic); }
void Music::EnableMODClick() { Flip(Opt::EnableMOD); }

void Music::Flip(Opt option) {
  core_.options.flip(option);
  OptionChanged(option);
}

void Music::OptionChanged(Opt option) {
  Options& o = core_.options;
  switch (option) {
    case Opt::PlayMusic: {
      const bool on = o[Opt::PlayMusic];
      EnableButton(on);
      if (on && modPlaying_) {
        Start(kLoopForever);
      } else if (on) {
        LoadMidiClick(core_.settings.musicNumber);
      } else if (modPlaying_) {
        Halt();  // a module starts again from the piece it holds
      } else {
        // The MIDI piece is loaded afresh when the music comes back on;
        // letting it go now lets the output rest.
        StopPlayer();
      }
      break;
    }
    case Opt::RandomMusic:
      if (o[Opt::RandomMusic]) PlayRandomPiece();
      break;
    case Opt::EnableMOD:
      // Takes effect at the next start: the music list is made at start-up.
      if (!o[Opt::EnableMOD]) {
        Tell("MOD music disabled. You need to restart before changes are applied.");
      } else if (modulePlayerReady && modulePlayerReady()) {
        Tell("MOD music enabled. You need to restart before changes are applied.");
      } else {
        o.set(Opt::EnableMOD, false);
        OptionsChanged();
        Tell(
            "Can't find needed external DLL (npmod32.dll). Please install it in your Tavoru directory and retry. "
            "You can find it on the Tavoru website at :",
            std::string(" ") + kExtrasAddress);
      }
      break;
    default:  // "Play sound effects" and "Run music automatically at startup" are read when needed
      break;
  }
}

void Music::SetMusicClick() {
  if (modPlaying_) {
    if (!modLoaded_) return;
    if (playing()) {
      Halt();
    } else {
      Start(kLoopForever);
    }
  } else if (state_ == State::Playing) {
    Sdl().Mix_PauseMusic();
    state_ = State::Paused;
  } else if (state_ == State::Paused) {
    Sdl().Mix_ResumeMusic();
    state_ = State::Playing;
  }
}

// ---- closing -----------------------------------------------------------------------

void Music::Release() {
  StopPlayer();
  modPlaying_ = false;
  modLoaded_ = false;
}

// ---- the window ----------------------------------------------------------------------

void Music::EnableButton(bool on) {
  if (musicButtonEnabled) musicButtonEnabled(on);
}

void Music::OptionsChanged() {
  if (optionsChanged) optionsChanged();
}

void Music::Tell(const std::string& english, const std::string& tail) {
  core_.host.messageBox(core_.GetMessage(english) + tail, "Tavoru", MsgButtons::Ok, MsgIcon::Information);
}

}  // namespace tavoru
