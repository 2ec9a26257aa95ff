#include "games/solitaire_game.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine/core.h"
#include "layouts/layout_file.h"
#include "persist/saved_game.h"
#include "base/text.h"

namespace tavoru {

namespace {

// The layout in use is the board: no code of its own.
constexpr GameLevel kSolitaireLevels[] = {
    {kSameLevel, "RandomSolitaireGame1", "Solitaire (Random)", "F2", "", "", 1, "BitBtn1", "Classic"},
    {kSameLevel, "NewSpecificGame1", "Solitaire (Specific)", "Ctrl+F2", "", "", 0, nullptr, nullptr},
};
constexpr GameLevel kTwoPlayerLevels[] = {
    {kSameLevel, "MahJonggSolitaire2PlayerSingleComputer1", "Solitaire (2-Player)", "Shift+F2", "", "", 1, "BitBtn2", "Two Players"},
};

constexpr GameTraits kSolitaireTraits{.result = GameResult::Time, .timed = true, .showsMoves = true,
                                      .canUndo = true, .canHint = true, .canShuffle = true, .canRestart = true,
                                      .canSave = true,
                                      .panelShowsCurrentTile = true,
                                      .savedKind = "Solitaire",
                                      .pairMoves = true,
                                      .solverPlays = true,
                                      .boardGrid = true, .shownIn3D = true,
                                      .followsPointer = true,
                                      .flights = true, .contemplation = true};
// Two players play for a winner, not a record.
constexpr GameTraits kTwoPlayerTraits{.result = GameResult::None, .showsMoves = true, .canShuffle = true,
                                      .panelShowsPlayers = true,
                                      .pairMoves = true,
                                      .panelClocks = true,
                                      .boardGrid = true, .shownIn3D = true,
                                      .followsPointer = true,
                                      .flights = true, .contemplation = true};

// A saved solitaire game: the layout's file, then the board.
const SavedGameKind kSavedKind{"Solitaire", [](const std::vector<std::string>& lines, SavedGamePart& part) {
                                 if (lines.empty()) return std::string("the layout is missing");
                                 std::string problem = SplitSavedPart(lines, 1, part);
                                 SavedBoard board;
                                 return problem.empty() ? CheckSavedBoard(part.data, board) : problem;
                               }};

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
  return name.size() > 4 && EndsWith(Lower(name), ".shp");
}

// The layout a solitaire save names, checked before anything changes.
struct SavedLayout {
  std::string path, name;
  bool shp = false;
};

std::optional<SavedLayout> CheckLayout(Core& core, const std::string& layoutPath, std::string& message) {
  const auto name = LayoutFileName(layoutPath);
  const std::string shown = name ? core.LayoutPath(*name) : core.programDir + layoutPath;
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

void LoadSolitaire(Core& core, const SavedBoard& g, const SavedLayout& l) {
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
  ApplySavedBoard(core, g);
}

}  // namespace

std::span<const GameLevel> SolitaireGame::levels() const {
  if (twoPlayers()) return kTwoPlayerLevels;
  return kSolitaireLevels;
}

GameTraits SolitaireGame::traits() const { return twoPlayers() ? kTwoPlayerTraits : kSolitaireTraits; }

void SolitaireGame::start(int /*boardCode*/) {
  if (twoPlayers())
    core_.TwoPlayers();
  else
    core_.RandomSolitaireGame1Click();
}

// Each pair passes the turn to the other player.
void SolitaireGame::pairTaken() {
  if (twoPlayers()) core_.PassTurn();
}

// Two players play for a winner: no time and no hall of fame.
bool SolitaireGame::gameOver() {
  if (!twoPlayers()) return false;
  core_.EndGame(core_.WinnerText(), false, -24);
  return true;
}

void SolitaireGame::stateLines(StateSink& sink) const { MovesStateLine(sink, core_); }

void SolitaireGame::dump(std::ostream& out) {
  core_.IsItFree();
  DumpBoardGame(out, core_, core_.movesCount);
}

// ---- saved games and the hall of fame ----

int SolitaireGame::girlPicture(bool alternateSet) const {
  if (twoPlayers()) return Game::girlPicture(alternateSet);
  if (alternateSet) return 14;
  const MoveRichness m = MovesPerTile(core_);
  int i = 9;
  if (core_.board.tilesLeft > 0) {
    if (m.perTile > 7 / m.boardTiles) i = 10;
    if (m.perTile < 3 / m.boardTiles) i = 11;
  }
  return i;
}

bool SolitaireGame::save(SavedGamePart& out) const {
  if (twoPlayers()) return false;
  // Layouts always live in "Layouts"; the reader looks nowhere else.
  out.lines = {"Layouts/" + FileNameOf(core_.layoutFile)};
  out.data = SavedBoardData(core_);
  return true;
}

std::string SolitaireGame::load(const SavedGamePart& in) {
  SavedBoard g;
  if (twoPlayers() || in.lines.empty() || !CheckSavedBoard(in.data, g).empty())
    return core_.GetMessage("This saved game cannot be loaded here.");
  std::string message;
  const auto layout = CheckLayout(core_, in.lines[0], message);
  if (!layout) return message;
  LoadSolitaire(core_, g, *layout);
  return {};
}

}  // namespace tavoru
