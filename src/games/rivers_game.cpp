#include "games/rivers.h"

#include "persist/saved_game.h"

namespace tavoru {

namespace {

constexpr GameLevel kLevels[] = {
    {board_code::kRiversEasy, "NewArcadeMahjonggGame1", "Rivers (Easy)", "F3", "Rivers", "Rivers (Easy)", 2, "BitBtn3", "Easy Rivers (84 tiles)"},
    {board_code::kRiversHard, "MahJonggRiversNewGameHard1", "Rivers (Hard)", "Shift+F3", "Rivers2", "Rivers (Hard)", 2, "BitBtn4", "Hard Rivers (144 tiles)"},
};

// A saved Rivers game is its board; the level follows from the count of tiles.
constexpr int32_t kEasyTiles = 84, kHardTiles = 144;

std::string CheckTiles(int32_t tilesInLayout) {
  return tilesInLayout == kEasyTiles || tilesInLayout == kHardTiles ? "" : "a Rivers board holds 84 or 144 tiles";
}

const SavedGameKind kSavedKind{"Rivers", [](const std::vector<std::string>& lines, SavedGamePart& part) {
                                 std::string problem = SplitSavedPart(lines, 0, part);
                                 SavedBoard board;
                                 return problem.empty() ? CheckSavedBoard(part.data, board, CheckTiles) : problem;
                               }};

}  // namespace

Mode Rivers::mode() const { return Mode::Rivers; }
std::span<const GameLevel> Rivers::levels() const { return kLevels; }

GameTraits Rivers::traits() const {
  return {.result = GameResult::Time, .timed = true, .showsMoves = true, .canUndo = true, .canHint = true,
          .canShuffle = true, .canRestart = true, .canSave = true,
          .savedKind = "Rivers",
          .pairMoves = true,
          .everyTileFree = true,
          .boardGrid = true, .shownIn3D = true,
          .followsPointer = true, .pointerNeedsHighlight = true};
}

void Rivers::start(int boardCode) {
  FourRivers(boardCode == board_code::kRiversEasy   ? RiversStart::Easy
             : boardCode == board_code::kRiversHard ? RiversStart::Hard
                                                    : RiversStart::Same);
}

int Rivers::animationStep(int tile, bool highlightOnly, bool) const {
  // A tile slides along the path found for the player's pair: each step
  // repaints its old place, then the tile on its new cell, and the pause
  // comes after the second.
  constexpr int kSlideStepMillis = 12;
  if (!core_.pathFound || !liveMove || highlightOnly || !core_.options[Opt::AnimateTileRivers]) return -1;
  const Pos p = core_.board.pos(tile);
  return p.onBoard() && core_.board.cell(p.x, p.y, p.z) == tile ? kSlideStepMillis : 0;
}

bool Rivers::pair() {
  Pair();
  return true;
}

bool Rivers::hint() {
  Hint();
  return true;
}

bool Rivers::countMoves() {
  CountMoves();
  return true;
}

// Pairs are found on one layer, so every tile keeps its own; the shuffle
// is paid in time rather than by the moves it finds.
bool Rivers::shuffle() {
  core_.PlainShuffle(true);
  core_.ShowStatus(core_.GetMessage("Tiles shuffled. 40 seconds penalty."));
  core_.penaltySeconds += 40;
  return true;
}

void Rivers::stateLines(StateSink& sink) const { BoardGameStateLines(sink, core_); }

void Rivers::dump(std::ostream& out) {
  core_.IsItFree();
  DumpBoardGame(out, core_, core_.movesCount);
}

// ---- saved games and the hall of fame ----

int Rivers::girlPicture(bool alternateSet) const {
  if (alternateSet) return 15;
  const int32_t t = core_.PlayerSeconds();
  return t > 240 ? 8 : t > 120 ? 6 : 7;
}

bool Rivers::save(SavedGamePart& out) const {
  out.data = SavedBoardData(core_);
  return true;
}

std::string Rivers::load(const SavedGamePart& in) {
  SavedBoard g;
  if (const std::string problem = CheckSavedBoard(in.data, g, CheckTiles); !problem.empty()) return problem;
  // A selection, hint or finished flag of the game before would act on the
  // loaded board.
  core_.InitVar();
  core_.pathFound = false;
  core_.RememberSolitaireLayout();
  // The level follows from the board, so that the time goes to its own table.
  core_.boardNumber = g.tilesInLayout == kEasyTiles ? board_code::kRiversEasy : board_code::kRiversHard;
  core_.IM(Mode::Rivers);
  ApplySavedBoard(core_, g);
  return {};
}

}  // namespace tavoru
