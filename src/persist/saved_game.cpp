/*
 * Writes the game in progress as a small text file and reads one back, and holds the board-grid
 * format shared by the games that use it. A save is the tag line, the kind, the game's own lines
 * and its scrambled data line. A load parses the file with the check registered for its kind, then
 * finds the game of that kind and calls Game::load, so the running game changes only after the
 * whole file has passed. CheckSavedBoard only fills a SavedBoard and ApplySavedBoard then writes
 * it into the core. SavedGames ties these to the menu commands and the host's file dialogs.
 */
#include "persist/saved_game.h"

#include <algorithm>
#include <bitset>
#include <filesystem>
#include <map>

#include "base/file_io.h"
#include "base/text.h"
#include "games/game.h"

namespace tavoru {

namespace {

// Four counters of 3, 3, 4 and 4 digits: tiles left, tiles in the layout, elapsed and penalty
// seconds.
constexpr size_t kBoardHeader = 14;            // four counters
constexpr size_t kBoardCells = kBoardHeader + kMapSize;
// Nine digits: tile number in 3, then x, y and z in 2 each.
constexpr size_t kRecord = 9;                  // tile, x, y, z

// The formats by kind, filled while the program starts.
std::map<std::string, SavedGameCheck, std::less<>>& Formats() {
  // Built on first use, so SavedGameKind objects in other files can register during static
  // initialisation whatever order those files start in.
  static std::map<std::string, SavedGameCheck, std::less<>> formats;
  return formats;
}

// Lines of the file, CR LF or bare LF, the last one with or without its end.
std::vector<std::string> SplitLines(const std::string& content) {
  std::vector<std::string> lines;
  // "a\r\nb\n" gives "a" and "b": a final line end adds no empty line, but empty lines in the
  // middle are kept.
  size_t pos = 0;
  while (pos < content.size()) {
    size_t end = content.find('\n', pos);
    if (end == std::string::npos) end = content.size();
    std::string line = content.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    pos = end + 1;
  }
  return lines;
}

std::string Damaged(const Core& core, const std::string& reason) {
  return core.GetMessage("This saved game is damaged and cannot be loaded.") + " (" + reason + ")";
}

const char* SavedKindOf(const Game* g) { return g ? g->traits().savedKind : nullptr; }

// The game that takes up saved games of a kind.  The core answers for every
// mode, the solitaire games among them, so each mode value is asked.
Game* GameSavedAs(const Core& core, std::string_view kind) {
  // Tries every value a Mode can take and returns the first game whose kind matches.
  for (int m = 0; m <= 255; ++m) {
    Game* g = core.GameOf(static_cast<Mode>(m));
    if (const char* k = SavedKindOf(g); k && kind == k) return g;
  }
  return nullptr;
}

}  // namespace

// Registering a kind twice keeps the later check.
SavedGameKind::SavedGameKind(const char* kind, SavedGameCheck check) { Formats()[kind] = check; }

// value + 10^width without its first character: the last `width` digits
// with leading zeros.
std::string SavedDigits(int32_t value, int width) {
  int32_t modulo = 1;
  for (int i = 0; i < width; ++i) modulo *= 10;
  // value 7, width 3: 1000 + 7 = "1007" gives "007"; 1234 gives "234"; -5 gives "995", as the
  // double modulo makes the remainder non-negative.
  return std::to_string(modulo + ((value % modulo) + modulo) % modulo).substr(1);
}

bool ReadSavedDigits(std::string_view data, size_t at, size_t width, int32_t& value) {
  // Fails without reading when the field runs past the data; value may be partly built when a
  // non-digit stops it.
  if (at + width > data.size()) return false;
  value = 0;
  for (size_t i = at; i < at + width; ++i) {
    if (data[i] < '0' || data[i] > '9') return false;
    value = value * 10 + (data[i] - '0');
  }
  return true;
}

std::string SplitSavedPart(const std::vector<std::string>& lines, size_t header, SavedGamePart& part) {
  // The data line must follow exactly `header` game lines; any non-empty line after it is damage.
  if (lines.size() <= header) return "the data line is missing";
  for (size_t i = header + 1; i < lines.size(); ++i)
    if (!lines[i].empty()) return "more lines than a saved game has";
  part.lines.assign(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(header));
  part.data = Scramble(lines[header]);
  return {};
}

std::string SavedBoardData(const Core& core) {
  const Board& b = core.board;
  std::string data;
  data.reserve(kBoardCells + kRecord * (kMaxTiles + 1));
  data += SavedDigits(b.tilesLeft, 3) + SavedDigits(b.tilesInLayout, 3);
  data += SavedDigits(core.elapsedSeconds, 4) + SavedDigits(core.penaltySeconds, 4);
  // z, then x, then y: the order SavedBoard::CellIndex reads back.
  for (int z = 1; z <= kLayers; ++z)
    for (int x = 1; x <= kColumns; ++x)
      for (int y = 1; y <= kRows; ++y) data += SavedCell(b.cell(x, y, z));
  // While nothing is removed no history is written, so the line is the header and the cells only.
  const int removed = b.tilesInLayout - b.tilesLeft;
  if (removed > 0) {
    // One record more than tiles removed.  After the last pair of a full
    // 144-tile board that record lies past the history: it is written empty.
    for (int h = 0; h <= removed; ++h) {
      const RemovedTile r = h < kMaxTiles ? core.removalHistory[h] : RemovedTile{};
      data += SavedDigits(r.tile, 3) + SavedDigits(r.x, 2) + SavedDigits(r.y, 2) + SavedDigits(r.z, 2);
    }
  }
  return data;
}

std::string CheckSavedBoard(std::string_view data, SavedBoard& g, std::string (*tiles)(int32_t tilesInLayout)) {
  if (data.size() < kBoardCells) return "the data line is too short";
  // All fourteen header characters are checked first, so the four reads below cannot fail and
  // their results are not tested.
  for (size_t i = 0; i < kBoardHeader; ++i)
    if (data[i] < '0' || data[i] > '9') return "a counter holds something other than digits";
  ReadSavedDigits(data, 0, 3, g.tilesLeft);
  ReadSavedDigits(data, 3, 3, g.tilesInLayout);
  ReadSavedDigits(data, 6, 4, g.elapsedSeconds);
  ReadSavedDigits(data, 10, 4, g.penaltySeconds);
  // The counts are checked before `tiles` runs, so a game's own rule sees only a count in
  // 2..kMaxTiles.
  if (g.tilesInLayout > kMaxTiles) return "more than 144 tiles";
  if (g.tilesInLayout < 2) return "fewer than two tiles";
  if (g.tilesLeft > g.tilesInLayout) return "more tiles left than the board holds";
  if ((g.tilesInLayout - g.tilesLeft) % 2 != 0) return "an odd number of tiles removed";
  if (tiles)
    if (std::string problem = tiles(g.tilesInLayout); !problem.empty()) return problem;

  // seen marks every tile number met, on the board and then in the history, so each number appears
  // at most once in the whole line.
  std::bitset<kMaxTiles + 1> seen;
  int onBoard = 0;
  for (size_t i = 0; i < kMapSize; ++i) {
    const int code = static_cast<unsigned char>(data[kBoardHeader + i]);
    // Cells hold value + 48 (SavedCell): '0' is an empty cell, and bytes outside '0'..48 +
    // kMaxTiles are refused.
    const int v = code - 48;
    if (v < 0 || v > kMaxTiles) return "a cell holds no tile number";
    if (v == 0) continue;
    if (v > g.tilesInLayout) return "tile " + std::to_string(v) + " is not one of this board's";
    if (seen[v]) return "tile " + std::to_string(v) + " lies twice on the board";
    seen[v] = true;
    g.cells[i] = static_cast<uint8_t>(v);
    ++onBoard;
  }
  if (onBoard != g.tilesLeft) return "the tiles on the board do not match the count of tiles left";

  const int removed = g.tilesInLayout - g.tilesLeft;
  // With tiles removed the history holds removed + 1 records, e.g. 4 removed gives 5 records and a
  // line of kBoardCells + 45 characters.
  const size_t records = removed > 0 ? static_cast<size_t>(removed) + 1 : 0;
  if (data.size() != kBoardCells + records * kRecord)
    return data.size() < kBoardCells + records * kRecord ? "the removal history is cut short"
                                                         : "the data line is longer than its game";
  g.history.clear();
  std::bitset<kMapSize> usedAnchor;
  for (size_t h = 0; h < records; ++h) {
    const size_t at = kBoardCells + h * kRecord;
    int32_t tile, x, y, z;
    if (!ReadSavedDigits(data, at, 3, tile) || !ReadSavedDigits(data, at + 3, 2, x) || !ReadSavedDigits(data, at + 5, 2, y) ||
        !ReadSavedDigits(data, at + 7, 2, z))
      return "a history record holds something other than digits";
    if (tile > kMaxTiles) return "a history record names tile " + std::to_string(tile);
    if (h == static_cast<size_t>(removed)) {
      // The record after the removed tiles is whatever the history held
      // there; it is never read back, but it must still be a record.
      if (x > kColumns || y > kRows || z > kLayers) return "a history record lies outside the board";
      g.history.push_back(RemovedTile{static_cast<uint8_t>(tile), x, y, z});
      break;
    }
    // Each removed record must lie on a playable position and name a tile of this board not yet
    // seen.
    if (!Board::InPlay(x, y, z)) return "a history record lies outside the board";
    if (tile < 1 || tile > g.tilesInLayout) return "a history record names tile " + std::to_string(tile);
    if (seen[tile]) return "tile " + std::to_string(tile) + " is both on the board and removed";
    seen[tile] = true;
    const int cell = SavedBoard::CellIndex(x, y, z);
    // The position must be empty on the board and not used by an earlier removed tile.
    if (g.cells[cell] != 0 || usedAnchor[cell]) return "a removed tile's place is taken";
    usedAnchor[cell] = true;
    g.history.push_back(RemovedTile{static_cast<uint8_t>(tile), x, y, z});
    // Records pair up in order, 0 with 1, 2 with 3, and each pair must be of one kind.
    if (h % 2 == 1 && KindOf(g.history[h - 1].tile) != KindOf(tile)) return "a removed pair does not match";
  }
  return {};
}

void ApplySavedBoard(Core& core, const SavedBoard& g) {
  Board& b = core.board;
  b.tilesLeft = g.tilesLeft;
  b.tilesInLayout = g.tilesInLayout;
  core.elapsedSeconds = g.elapsedSeconds;
  core.penaltySeconds = g.penaltySeconds;
  // The start tick is set back by the elapsed time so the clock resumes, e.g. 125 s gives
  // tickCount() - 125000, wrapping like the tick count.
  core.startTick = core.host.tickCount() - static_cast<uint32_t>(g.elapsedSeconds) * 1000u;
  b.clearGrid();
  // Every number, not only this board's: a bigger board before must not
  // leave tiles standing in the positions.
  b.clearPositions();
  for (int z = 1; z <= kLayers; ++z)
    for (int x = 1; x <= kColumns; ++x)
      for (int y = 1; y <= kRows; ++y)
        if (const uint8_t v = g.cells[SavedBoard::CellIndex(x, y, z)]) b.put(v, Pos{x, y, z});
  // Records beyond the core's history array are not copied.
  for (size_t h = 0; h < g.history.size() && h < core.removalHistory.size(); ++h) core.removalHistory[h] = g.history[h];
}

std::string Scramble(std::string_view data) {
  std::string out(data);
  // K - (K - b) = b mod 256, so the same call scrambles and unscrambles.
  for (char& c : out) c = static_cast<char>(static_cast<uint8_t>(kScrambleKey - static_cast<uint8_t>(c)));
  return out;
}

std::string SavedGameText(const Core& core) {
  const Game* g = core.Playing();
  const char* kind = SavedKindOf(g);
  SavedGamePart part;
  // A mode without a saved kind, or a save the game refuses, gives "" and nothing is written.
  if (!kind || !g->save(part)) return {};
  std::string text = std::string(kSavedGameTag) + "\r\n" + kind + "\r\n";
  for (const std::string& line : part.lines) text += line + "\r\n";
  return text + Scramble(part.data) + "\r\n";
}

SavedGameParse ParseSavedGame(const std::string& content) {
  SavedGameParse p;
  const std::vector<std::string> lines = SplitLines(content);
  p.tag = lines.empty() ? std::string() : lines[0];
  // A missing or different tag is not damage: the caller shows the tag as read.
  if (p.tag != kSavedGameTag) {
    p.status = SavedGameParse::Status::WrongTag;
    return p;
  }
  auto damaged = [&p](std::string reason) {
    p.status = SavedGameParse::Status::Damaged;
    p.reason = std::move(reason);
    return p;
  };
  if (lines.size() < 2) return damaged("the kind of game is missing");
  p.kind = lines[1];
  const auto format = Formats().find(p.kind);
  // The unknown kind is echoed cut to 40 characters.
  if (format == Formats().end()) return damaged("no game of the kind '" + p.kind.substr(0, 40) + "'");
  const std::string problem = format->second({lines.begin() + 2, lines.end()}, p.part);
  if (!problem.empty()) return damaged(problem);
  return p;
}

LoadOutcome LoadSavedGameText(Core& core, const std::string& content) {
  const SavedGameParse p = ParseSavedGame(content);
  if (p.status == SavedGameParse::Status::WrongTag)
    return {false, core.GetMessage("This saved game is optimised for") + " " + p.tag};
  if (!p.ok()) return {false, Damaged(core, p.reason)};
  // A kind with a registered format but no game here is told apart from a damaged file.
  Game* g = GameSavedAs(core, p.kind);
  if (!g) return {false, core.GetMessage("This saved game cannot be loaded here.")};
  // Game::load gets a part its format has already checked; only on success is the view redrawn.
  if (std::string message = g->load(p.part); !message.empty()) return {false, message};
  core.FullRedraw();
  core.host.refreshSidePanel();
  return {true, {}};
}

LoadOutcome LoadSavedGameFile(Core& core, const std::string& path) {
  std::string content;
  if (const FileRead f = ReadFileWhole(path, kMaxSavedGameBytes, content); !f.ok()) return {false, f.error};
  return LoadSavedGameText(core, content);
}

bool WriteSavedGame(const Core& core, const std::string& path, std::string& error) {
  const std::string text = SavedGameText(core);
  if (text.empty()) return true;
  return WriteFileWhole(path, text, error);
}

// ---- the commands ------------------------------------------------------------------

void SavedGames::SaveGameClick(bool quicksave) {
  Core& c = core_;
  if (!SavedKindOf(c.Playing())) return;
  std::string path;
  if (quicksave) {
    path = QuicksavePath();
    // quickSaved is set before writing and taken back if the write fails.
    c.settings.quickSaved = true;
    // Without its directory every close would fail to keep the game.
    std::error_code ec;
    std::filesystem::create_directories(c.DataDir() + kSavegameDir, ec);
  } else {
    const auto chosen = c.host.askSaveFile({c.GetMessage("Please choose a name for your saved game"),
                                            c.GetMessage("Tavoru game files") + "(*.tvr)|*.tvr",
                                            c.DataDir() + kSavegameDir});
    if (!chosen) return;
    path = *chosen;
    // A path holding ".tvr" anywhere, in any case, keeps its name; others get the extension.
    if (Lower(path).find(".tvr") == std::string::npos) path += ".tvr";
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
      const MsgAnswer a =
          c.host.messageBox(c.GetMessage("This file already exists. Do you want to erase") + " " + path + " ?",
                            c.GetMessage("Please confirm"), MsgButtons::YesNo, MsgIcon::Question);
      if (a != MsgAnswer::Yes) return;
    }
  }
  // savePath takes the path even when the write fails.
  savePath = path;
  std::string error;
  if (!WriteSavedGame(c, path, error)) {
    if (quicksave) c.settings.quickSaved = false;
    c.host.messageBox(error, "Tavoru", MsgButtons::Ok, MsgIcon::Error);
  }
}

void SavedGames::LoadGameClick(bool atStartup, const std::string& commandLineArg) {
  Core& c = core_;
  std::string path;
  if (atStartup) {
    // A command-line argument is used only when it holds ".tvr"; otherwise the quicksave is tried,
    // and a missing file gives no message.
    path = !commandLineArg.empty() && Lower(commandLineArg).find(".tvr") != std::string::npos ? commandLineArg
                                                                                                : QuicksavePath();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return;
  } else {
    const auto chosen = c.host.askOpenFile(
        {c.GetMessage("Please select the game to load"), c.GetMessage("Tavoru game files") + "(*.tvr)|*.tvr",
         c.DataDir() + kSavegameDir});
    if (!chosen) return;
    path = *chosen;
  }
  savePath = path;
  const LoadOutcome out = LoadSavedGameFile(c, path);
  // An empty message means nothing to tell, so no box is shown.
  if (!out.loaded && !out.message.empty()) c.host.messageBox(out.message, "Tavoru", MsgButtons::Ok, MsgIcon::Warning);
}

}  // namespace tavoru
