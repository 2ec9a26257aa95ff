// Saved games (".tvr"): a game written to a small text file (the tag, the
// kind of game, the game's own lines and its scrambled data line) and taken
// up again later.  Each game that saves writes and reads its own part
// (Game::save, Game::load); the board, history and clock of the games on the
// board grid have one format, here.  A file is checked whole before it touches the game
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

// What a game writes after the kind line of its saved game, and reads back.
struct SavedGamePart {
  std::vector<std::string> lines;  // between the kind line and the data line
  std::string data;                // the data line, unscrambled
};

// The format of one kind of saved game, known to the reader whether or not
// this program has the game: the reader tells a damaged file from one of a
// game it cannot take up.  `check` takes the lines after the kind line apart
// into the part and checks it whole; it returns what is wrong, "" for none.
using SavedGameCheck = std::string (*)(const std::vector<std::string>& lines, SavedGamePart& part);
// One static object in the game's own file registers its kind.
struct SavedGameKind {
  SavedGameKind(const char* kind, SavedGameCheck check);
};

// ---- helpers for the games' parts ----------------------------------------------------
// The last `width` digits of value, with leading zeros.
std::string SavedDigits(int32_t value, int width);
// Positions from 0; false when any character is not a digit.
bool ReadSavedDigits(std::string_view data, size_t at, size_t width, int32_t& value);
// A cell value as the data line holds it.
inline char SavedCell(uint8_t value) { return static_cast<char>(value + 48); }
// Splits the lines after the kind line: `header` lines of the game's own,
// then the data line (unscrambled into the part), then nothing but empty
// lines.  What is wrong, "" for none.
std::string SplitSavedPart(const std::vector<std::string>& lines, size_t header, SavedGamePart& part);

// The board of a game on the board grid: its counters, its cells and the
// removal history, checked and not yet applied.
struct SavedBoard {
  int32_t tilesLeft = 0, tilesInLayout = 0, elapsedSeconds = 0, penaltySeconds = 0;
  std::array<uint8_t, kMapSize> cells{};  // layer, then column, then row
  std::vector<RemovedTile> history;       // removed tiles, plus the one record after them

  static int CellIndex(int x, int y, int z) { return (z - 1) * kLayerSize + (x - 1) * kRows + (y - 1); }
};
// The data line of the core's board, clock and history.
std::string SavedBoardData(const Core& core);
// Takes a board's data line apart and checks it whole; `tiles` may refuse
// the count of tiles a game's board cannot have.  What is wrong, "" for none.
std::string CheckSavedBoard(std::string_view data, SavedBoard& g, std::string (*tiles)(int32_t tilesInLayout) = nullptr);
// Puts a checked board, its history and its clock into the core.
void ApplySavedBoard(Core& core, const SavedBoard& g);

// A saved file taken apart and its part checked by the format of its kind,
// not yet applied.
struct SavedGameParse {
  enum class Status { Ok, WrongTag, Damaged } status = Status::Ok;
  std::string tag;     // line 1 as read
  std::string reason;  // Damaged: what is wrong, in a few words
  std::string kind;
  SavedGamePart part;
  bool ok() const { return status == Status::Ok; }
};

// The file text of the game in progress ("" when it has nothing to save).
// Lines end with CR LF.
std::string SavedGameText(const Core& core);
SavedGameParse ParseSavedGame(const std::string& content);

struct LoadOutcome {
  bool loaded = false;
  std::string message;  // for the user when not loaded (empty: nothing to say)
};

// Checks the text whole, then replaces the running game with it.
LoadOutcome LoadSavedGameText(Core& core, const std::string& content);
LoadOutcome LoadSavedGameFile(Core& core, const std::string& path);
// Writes the game in progress whole or not at all.  false with the system's
// message; true without writing when the mode has nothing to save.
bool WriteSavedGame(const Core& core, const std::string& path, std::string& error);

// The commands "Save Game", "Load Game" and "Enable automatic Quicksave".
class SavedGames {
 public:
  explicit SavedGames(Core& core) : core_(core) {}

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
};

}  // namespace tavoru
