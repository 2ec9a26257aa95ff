#include "persist/saved_game.h"

#include <algorithm>
#include <bitset>
#include <filesystem>

#include "base/file_io.h"
#include "base/text.h"
#include "games/slider.h"
#include "layouts/layout_file.h"

namespace tavoru {

namespace {

constexpr const char* kSolitaire = "Solitaire";
constexpr const char* kRivers = "Rivers";
constexpr const char* kSlider = "Slider";
constexpr int kRiversEasyTiles = 84, kRiversHardTiles = 144;

constexpr size_t kBoardHeader = 14;            // four counters
constexpr size_t kBoardCells = kBoardHeader + kMapSize;
constexpr size_t kRecord = 9;                  // tile, x, y, z
constexpr size_t kSliderLength = 3 + 4 + 81 + 3;

// value + 10^width without its first character: the last `width` digits
// with leading zeros.
std::string Digits(int32_t value, int width) {
  int32_t modulo = 1;
  for (int i = 0; i < width; ++i) modulo *= 10;
  return std::to_string(modulo + ((value % modulo) + modulo) % modulo).substr(1);
}

// Positions from 0; false when any character is not a digit.
bool ReadDigits(std::string_view data, size_t at, size_t width, int32_t& value) {
  if (at + width > data.size()) return false;
  value = 0;
  for (size_t i = at; i < at + width; ++i) {
    if (data[i] < '0' || data[i] > '9') return false;
    value = value * 10 + (data[i] - '0');
  }
  return true;
}

uint8_t CellCode(uint8_t value) { return static_cast<uint8_t>(value + 48); }

// Lines of the file, CR LF or bare LF, the last one with or without its end.
std::vector<std::string> SplitLines(const std::string& content) {
  std::vector<std::string> lines;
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

std::string BoardData(const Core& core) {
  const Board& b = core.board;
  std::string data;
  data.reserve(kBoardCells + kRecord * (kMaxTiles + 1));
  data += Digits(b.tilesLeft, 3) + Digits(b.tilesInLayout, 3);
  data += Digits(core.elapsedSeconds, 4) + Digits(core.penaltySeconds, 4);
  for (int z = 1; z <= kLayers; ++z)
    for (int x = 1; x <= kColumns; ++x)
      for (int y = 1; y <= kRows; ++y) data += static_cast<char>(CellCode(b.cell(x, y, z)));
  const int removed = b.tilesInLayout - b.tilesLeft;
  if (removed > 0) {
    // One record more than tiles removed.  After the last pair of a full
    // 144-tile board that record lies past the history: it is written empty.
    for (int h = 0; h <= removed; ++h) {
      const RemovedTile r = h < kMaxTiles ? core.removalHistory[h] : RemovedTile{};
      data += Digits(r.tile, 3) + Digits(r.x, 2) + Digits(r.y, 2) + Digits(r.z, 2);
    }
  }
  return data;
}

std::string SliderData(const Core& core, const Slider& s) {
  std::string data = Digits(s.CountTiles(), 3) + Digits(core.elapsedSeconds, 4);
  for (int i = 1; i <= Slider::kSize; ++i)
    for (int j = 1; j <= Slider::kSize; ++j) data += static_cast<char>(CellCode(s.cell(i, j)));
  for (uint8_t n : s.sliderNext) data += static_cast<char>(CellCode(n));
  return data;
}

// ---- checks ------------------------------------------------------------------

std::string CheckBoardData(std::string_view data, bool rivers, SavedGame& g) {
  if (data.size() < kBoardCells) return "the data line is too short";
  for (size_t i = 0; i < kBoardHeader; ++i)
    if (data[i] < '0' || data[i] > '9') return "a counter holds something other than digits";
  ReadDigits(data, 0, 3, g.tilesLeft);
  ReadDigits(data, 3, 3, g.tilesInLayout);
  ReadDigits(data, 6, 4, g.elapsedSeconds);
  ReadDigits(data, 10, 4, g.penaltySeconds);
  if (g.tilesInLayout > kMaxTiles) return "more than 144 tiles";
  if (g.tilesInLayout < 2) return "fewer than two tiles";
  if (g.tilesLeft > g.tilesInLayout) return "more tiles left than the board holds";
  if ((g.tilesInLayout - g.tilesLeft) % 2 != 0) return "an odd number of tiles removed";
  if (rivers && g.tilesInLayout != kRiversEasyTiles && g.tilesInLayout != kRiversHardTiles)
    return "a Rivers board holds 84 or 144 tiles";

  std::bitset<kMaxTiles + 1> seen;
  int onBoard = 0;
  for (size_t i = 0; i < kMapSize; ++i) {
    const int code = static_cast<unsigned char>(data[kBoardHeader + i]);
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
  const size_t records = removed > 0 ? static_cast<size_t>(removed) + 1 : 0;
  if (data.size() != kBoardCells + records * kRecord)
    return data.size() < kBoardCells + records * kRecord ? "the removal history is cut short"
                                                         : "the data line is longer than its game";
  g.history.clear();
  std::bitset<kMapSize> usedAnchor;
  for (size_t h = 0; h < records; ++h) {
    const size_t at = kBoardCells + h * kRecord;
    int32_t tile, x, y, z;
    if (!ReadDigits(data, at, 3, tile) || !ReadDigits(data, at + 3, 2, x) || !ReadDigits(data, at + 5, 2, y) ||
        !ReadDigits(data, at + 7, 2, z))
      return "a history record holds something other than digits";
    if (tile > kMaxTiles) return "a history record names tile " + std::to_string(tile);
    if (h == static_cast<size_t>(removed)) {
      // The record after the removed tiles is whatever the history held
      // there; it is never read back, but it must still be a record.
      if (x > kColumns || y > kRows || z > kLayers) return "a history record lies outside the board";
      g.history.push_back(RemovedTile{static_cast<uint8_t>(tile), x, y, z});
      break;
    }
    if (!Board::InPlay(x, y, z)) return "a history record lies outside the board";
    if (tile < 1 || tile > g.tilesInLayout) return "a history record names tile " + std::to_string(tile);
    if (seen[tile]) return "tile " + std::to_string(tile) + " is both on the board and removed";
    seen[tile] = true;
    const int cell = SavedGame::CellIndex(x, y, z);
    if (g.cells[cell] != 0 || usedAnchor[cell]) return "a removed tile's place is taken";
    usedAnchor[cell] = true;
    g.history.push_back(RemovedTile{static_cast<uint8_t>(tile), x, y, z});
    if (h % 2 == 1 && KindOf(g.history[h - 1].tile) != KindOf(tile)) return "a removed pair does not match";
  }
  return {};
}

std::string CheckSliderData(std::string_view data, SavedGame& g) {
  if (data.size() != kSliderLength) return data.size() < kSliderLength ? "the data line is too short"
                                                                         : "the data line is longer than its game";
  int32_t tiles;
  if (!ReadDigits(data, 0, 3, tiles) || !ReadDigits(data, 3, 4, g.score))
    return "a counter holds something other than digits";
  const bool jokers = g.joker.value_or(true);
  int count = 0;
  for (int i = 0; i < 9; ++i)
    for (int j = 0; j < 9; ++j) {
      const int v = static_cast<unsigned char>(data[7 + i * 9 + j]) - 48;
      if (v < 0 || v > Slider::kJoker || (v == Slider::kJoker && !jokers)) return "a cell holds no Slider tile";
      g.sliderBoard[i][j] = static_cast<uint8_t>(v);
      count += v != 0;
    }
  if (count != tiles) return "the tiles on the board do not match their count";
  // A full board ends the game at once: no game is left to take up.
  if (count == Slider::kCells) return "the board is full";
  for (int k = 0; k < 3; ++k) {
    const int v = static_cast<unsigned char>(data[88 + k]) - 48;
    if (v < 0 || v >= (jokers ? Slider::kJoker : Slider::kJoker - 1)) return "an announced tile is no Slider tile";
    g.sliderNext[k] = static_cast<uint8_t>(v);
  }
  g.tilesLeft = tiles;
  return {};
}

// Layouts/NAME, with either separator, and NAME a plain file name: a saved
// game may not send the reader anywhere else.
std::optional<std::string> LayoutFileName(const std::string& relative) {
  std::string r = relative;
  std::replace(r.begin(), r.end(), '\\', '/');
  const std::string prefix = "Layouts/";
  if (r.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  const std::string name = r.substr(prefix.size());
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
      name.find('\0') != std::string::npos)
    return std::nullopt;
  return name;
}

bool IsShp(const std::string& name) {
  const std::string lower = Lower(name);
  return lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".shp") == 0;
}

std::string Damaged(const Core& core, const std::string& reason) {
  return core.GetMessage("This saved game is damaged and cannot be loaded.") + " (" + reason + ")";
}

bool HasGame(const Core& core, Mode m) { return core.GameOf(m) != nullptr; }

// ---- applying a checked game ---------------------------------------------------

void ApplyBoard(Core& core, const SavedGame& g) {
  Board& b = core.board;
  b.tilesLeft = g.tilesLeft;
  b.tilesInLayout = g.tilesInLayout;
  core.elapsedSeconds = g.elapsedSeconds;
  core.penaltySeconds = g.penaltySeconds;
  core.startTick = core.host.tickCount() - static_cast<uint32_t>(g.elapsedSeconds) * 1000u;
  b.clearGrid();
  // Every number, not only this board's: a bigger board before must not
  // leave tiles standing in the positions.
  b.clearPositions();
  for (int z = 1; z <= kLayers; ++z)
    for (int x = 1; x <= kColumns; ++x)
      for (int y = 1; y <= kRows; ++y)
        if (const uint8_t v = g.cells[SavedGame::CellIndex(x, y, z)]) b.put(v, Pos{x, y, z});
  for (size_t h = 0; h < g.history.size() && h < core.removalHistory.size(); ++h) core.removalHistory[h] = g.history[h];
}

// The layout a solitaire save names, checked before anything changes.
struct SavedLayout {
  std::string path, name;
  bool shp = false;
};

std::optional<SavedLayout> CheckLayout(Core& core, const SavedGame& g, std::string& message) {
  const auto name = LayoutFileName(g.layoutPath);
  const std::string shown = name ? core.LayoutPath(*name) : core.programDir + g.layoutPath;
  std::error_code ec;
  if (!name || !std::filesystem::is_regular_file(shown, ec)) {
    message = core.GetMessage("Can't load saved game. The specified layout (") + shown +
              core.GetMessage(") isn't in your Layouts directory.");
    return std::nullopt;
  }
  SavedLayout l{shown, *name, IsShp(*name)};
  const LayoutRead r = l.shp ? ReadShpFile(l.path) : ReadLayFile(l.path);
  if (r.status == LayoutRead::Status::UnknownHeader) {
    message = core.GetMessage("You are trying to play a layout intended for use with") + " " + r.header;
    return std::nullopt;
  }
  if (!r.ok()) {
    message = r.error;
    return std::nullopt;
  }
  message = core.LayoutProblem(r.map);
  if (!message.empty()) return std::nullopt;
  return l;
}

void LoadSolitaire(Core& core, const SavedGame& g, const SavedLayout& l) {
  core.layoutFile = l.path;
  // The layout's own table of the hall of fame, not whichever board was
  // current: the list name is the file name without ".lay" (".shp" stays).
  const std::string listName = l.shp ? l.name : l.name.substr(0, l.name.size() - std::min<size_t>(4, l.name.size()));
  for (int k = 1; k <= core.layoutCount(); ++k)
    if (core.layoutNames[k] == listName) core.boardNumber = core.checkedLayout = k;
  if (l.shp)
    core.RunShpLayout(l.path);
  else
    core.RunLayout(l.path);
  // While starting up a layout load deals nothing; the saved board still
  // needs a game to lie in.
  if (core.startingUp) core.BeginGame();
  // A winnable deal that gave up does not matter: the saved board replaces it.
  if (core.mode != Mode::Solitaire) core.IM(Mode::Solitaire);
  ApplyBoard(core, g);
}

void LoadRivers(Core& core, const SavedGame& g) {
  // A selection, hint or finished flag of the game before would act on the
  // loaded board.
  core.InitVar();
  core.pathFound = false;
  core.RememberSolitaireLayout();
  // The level follows from the board, so that the time goes to its own table.
  core.boardNumber = g.tilesInLayout == kRiversEasyTiles ? board_code::kRiversEasy : board_code::kRiversHard;
  core.IM(Mode::Rivers);
  ApplyBoard(core, g);
}

void LoadSlider(Core& core, Slider& slider, const SavedGame& g) {
  // With the joker line the level is known: the game and its table follow it.
  if (g.joker) {
    core.RememberSolitaireLayout();
    core.boardNumber = *g.joker ? board_code::kSliderEasy : board_code::kSliderHard;
  }
  slider.Sliders(Slider::Sender::Other);
  if (g.joker) core.options.set(Opt::JokerAllow, *g.joker);
  core.board.tilesLeft = g.tilesLeft;
  core.elapsedSeconds = g.score;
  for (int i = 1; i <= Slider::kSize; ++i)
    for (int j = 1; j <= Slider::kSize; ++j) slider.sliderBoard[i][j] = g.sliderBoard[i - 1][j - 1];
  slider.sliderNext = g.sliderNext;
}

}  // namespace

std::string Scramble(std::string_view data) {
  std::string out(data);
  for (char& c : out) c = static_cast<char>(static_cast<uint8_t>(kScrambleKey - static_cast<uint8_t>(c)));
  return out;
}

std::string SavedGameText(const Core& core, const SaveTargets& targets) {
  std::string text = std::string(kSavedGameTag) + "\r\n";
  switch (core.mode) {
    case Mode::Solitaire:
      text += std::string(kSolitaire) + "\r\n";
      // Layouts always live in "Layouts"; the reader looks nowhere else.
      text += "Layouts/" + FileNameOf(core.layoutFile) + "\r\n";
      text += Scramble(BoardData(core));
      break;
    case Mode::Rivers:
      text += std::string(kRivers) + "\r\n" + Scramble(BoardData(core));
      break;
    case Mode::Slider:
      if (!targets.slider) return {};
      text += std::string(kSlider) + "\r\n" + (core.options[Opt::JokerAllow] ? "1" : "0") + "\r\n";
      text += Scramble(SliderData(core, *targets.slider));
      break;
    default:
      return {};
  }
  return text + "\r\n";
}

SavedGameParse ParseSavedGame(const std::string& content) {
  SavedGameParse p;
  const std::vector<std::string> lines = SplitLines(content);
  p.tag = lines.empty() ? std::string() : lines[0];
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
  const std::string& kind = lines[1];
  SavedGame& g = p.game;
  size_t dataLine = 2;
  if (kind == kSolitaire) {
    g.kind = SavedGame::Kind::Solitaire;
    if (lines.size() < 3) return damaged("the layout is missing");
    g.layoutPath = lines[2];
    dataLine = 3;
  } else if (kind == kRivers) {
    g.kind = SavedGame::Kind::Rivers;
  } else if (kind == kSlider) {
    g.kind = SavedGame::Kind::Slider;
    if (lines.size() > 2 && (lines[2] == "0" || lines[2] == "1")) {
      g.joker = lines[2] == "1";
      dataLine = 3;
    }
  } else {
    return damaged("no game of the kind '" + kind.substr(0, 40) + "'");
  }
  if (lines.size() <= dataLine) return damaged("the data line is missing");
  for (size_t i = dataLine + 1; i < lines.size(); ++i)
    if (!lines[i].empty()) return damaged("more lines than a saved game has");
  const std::string data = Scramble(lines[dataLine]);
  const std::string problem =
      g.kind == SavedGame::Kind::Slider ? CheckSliderData(data, g) : CheckBoardData(data, g.kind == SavedGame::Kind::Rivers, g);
  if (!problem.empty()) return damaged(problem);
  return p;
}

LoadOutcome LoadSavedGameText(Core& core, const SaveTargets& targets, const std::string& content) {
  const SavedGameParse p = ParseSavedGame(content);
  if (p.status == SavedGameParse::Status::WrongTag)
    return {false, core.GetMessage("This saved game is optimised for") + " " + p.tag};
  if (!p.ok()) return {false, Damaged(core, p.reason)};
  const SavedGame& g = p.game;
  switch (g.kind) {
    case SavedGame::Kind::Solitaire: {
      std::string message;
      const auto layout = CheckLayout(core, g, message);
      if (!layout) return {false, message};
      LoadSolitaire(core, g, *layout);
      break;
    }
    case SavedGame::Kind::Rivers:
      if (!HasGame(core, Mode::Rivers)) return {false, core.GetMessage("This saved game cannot be loaded here.")};
      LoadRivers(core, g);
      break;
    case SavedGame::Kind::Slider:
      if (!targets.slider) return {false, core.GetMessage("This saved game cannot be loaded here.")};
      LoadSlider(core, *targets.slider, g);
      break;
  }
  core.FullRedraw();
  core.host.refreshSidePanel();
  return {true, {}};
}

LoadOutcome LoadSavedGameFile(Core& core, const SaveTargets& targets, const std::string& path) {
  std::string content;
  if (const FileRead f = ReadFileWhole(path, kMaxSavedGameBytes, content); !f.ok()) return {false, f.error};
  return LoadSavedGameText(core, targets, content);
}

bool WriteSavedGame(const Core& core, const SaveTargets& targets, const std::string& path, std::string& error) {
  const std::string text = SavedGameText(core, targets);
  if (text.empty()) return true;
  return WriteFileWhole(path, text, error);
}

// ---- the commands ------------------------------------------------------------------

void SavedGames::SaveGameClick(bool quicksave) {
  Core& c = core_;
  if (c.mode != Mode::Solitaire && c.mode != Mode::Rivers && c.mode != Mode::Slider) return;
  std::string path;
  if (quicksave) {
    path = QuicksavePath();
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
    if (Lower(path).find(".tvr") == std::string::npos) path += ".tvr";
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
      const MsgAnswer a =
          c.host.messageBox(c.GetMessage("This file already exists. Do you want to erase") + " " + path + " ?",
                            c.GetMessage("Please confirm"), MsgButtons::YesNo, MsgIcon::Question);
      if (a != MsgAnswer::Yes) return;
    }
  }
  savePath = path;
  std::string error;
  if (!WriteSavedGame(c, targets_, path, error)) {
    if (quicksave) c.settings.quickSaved = false;
    c.host.messageBox(error, "Tavoru", MsgButtons::Ok, MsgIcon::Error);
  }
}

void SavedGames::LoadGameClick(bool atStartup, const std::string& commandLineArg) {
  Core& c = core_;
  std::string path;
  if (atStartup) {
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
  const LoadOutcome out = LoadSavedGameFile(c, targets_, path);
  if (!out.loaded && !out.message.empty()) c.host.messageBox(out.message, "Tavoru", MsgButtons::Ok, MsgIcon::Warning);
}

}  // namespace tavoru
