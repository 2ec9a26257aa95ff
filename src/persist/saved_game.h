// Saved games (".tvr"): a Solitaire, Rivers or Slider game written to a
// small text file with its board, removal history, counters and clock, and
// taken up again later.  A file is checked whole before it touches the game
// in progress, so a damaged or hostile one leaves that game as it was.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core.h"

namespace tavoru {

class Slider;

inline constexpr const char* kSavedGameTag = "Tavoru 8.0";
inline constexpr const char* kQuicksaveName = "Quicksave.tvr";
inline constexpr const char* kSavegameDir = "Savegame/";
// A real saved game is under 5 KB; anything much bigger is not one.
inline constexpr size_t kMaxSavedGameBytes = 64 * 1024;

// The data line is scrambled byte by byte with b -> (K - b) mod 256, which
// is its own inverse.  The bytes the data can hold are 48..192 (digits and
// cell values 0..144 + 48); with K = 32 they map onto 96..240, clear of
// every control code, so neither a line end (10, 13) nor the end-of-file
// mark (26) can appear in the line.  Files written with another K do not
// read back.
inline constexpr uint8_t kScrambleKey = 32;
std::string Scramble(std::string_view data);

// What the saved-game code needs beyond the core: the Slider game, whose
// board lives outside it.  Null when this program has no Slider.
struct SaveTargets {
  Slider* slider = nullptr;
};

// A saved game taken apart and checked, not yet applied.
struct SavedGame {
  enum class Kind { Solitaire, Rivers, Slider } kind = Kind::Solitaire;
  std::string layoutPath;  // Solitaire: as written, relative to the program directory
  std::optional<bool> joker;  // Slider: absent in files without the joker line
  // Solitaire and Rivers
  int32_t tilesLeft = 0, tilesInLayout = 0, elapsedSeconds = 0, penaltySeconds = 0;
  std::array<uint8_t, kMapSize> cells{};  // layer, then column, then row
  std::vector<RemovedTile> history;       // removed tiles, plus the one record after them
  // Slider
  int32_t score = 0;
  std::array<std::array<uint8_t, 9>, 9> sliderBoard{};  // [column - 1][row - 1]
  std::array<uint8_t, 3> sliderNext{};

  static int CellIndex(int x, int y, int z) { return (z - 1) * kLayerSize + (x - 1) * kRows + (y - 1); }
};

// The outcome of taking a file apart: the game, or why it was refused.
struct SavedGameParse {
  enum class Status { Ok, WrongTag, Damaged } status = Status::Ok;
  std::string tag;     // line 1 as read
  std::string reason;  // Damaged: what is wrong, in a few words
  SavedGame game;
  bool ok() const { return status == Status::Ok; }
};

// The file text of the game in progress ("" when the mode has nothing to
// save).  Lines end with CR LF.
std::string SavedGameText(const Core& core, const SaveTargets& targets);
SavedGameParse ParseSavedGame(const std::string& content);

struct LoadOutcome {
  bool loaded = false;
  std::string message;  // for the user when not loaded (empty: nothing to say)
};

// Checks the text whole, then replaces the running game with it.
LoadOutcome LoadSavedGameText(Core& core, const SaveTargets& targets, const std::string& content);
LoadOutcome LoadSavedGameFile(Core& core, const SaveTargets& targets, const std::string& path);
// Writes the game in progress whole or not at all.  false with the system's
// message; true without writing when the mode has nothing to save.
bool WriteSavedGame(const Core& core, const SaveTargets& targets, const std::string& path, std::string& error);

// The commands "Save Game", "Load Game" and "Enable automatic Quicksave".
class SavedGames {
 public:
  SavedGames(Core& core, SaveTargets targets) : core_(core), targets_(targets) {}

  std::string QuicksavePath() const { return core_.DataDir() + kSavegameDir + kQuicksaveName; }
  // quicksave: the close writes the quicksave without asking.
  void SaveGameClick(bool quicksave);
  // atStartup: the quicksave or the ".tvr" named on the command line,
  // without asking and silently when that file is missing.
  void LoadGameClick(bool atStartup, const std::string& commandLineArg = "");
  void AutoSaveClick() { core_.options.flip(Opt::AutoSave); }

  std::string savePath;  // the file last written or read

 private:
  Core& core_;
  SaveTargets targets_;
};

}  // namespace tavoru
