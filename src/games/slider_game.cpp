/*
 * Connects Slider to the core's game interface: its two levels, its traits, the calls routed to
 * Sliders, SliderUp, Tick, Back and GameOver, and saving and loading. A save is an optional joker
 * line plus a data line of 91 characters. CheckSaved parses that line into SavedSlider and checks
 * the counts, the cells and the announced kinds before load changes anything. The kSavedKind
 * checker runs the same parse on a file.
 */
#include "games/slider.h"

#include <optional>

#include "persist/saved_game.h"

namespace tavoru {

namespace {

constexpr GameLevel kLevels[] = {
    {board_code::kSliderEasy, "MahJonggSlider1", "Slider (Easy)", "F6", "Slider", "Slider (Easy)", 5, "Slider", "Easy"},
    {board_code::kSliderHard, "SliderHard1", "Slider (Hard)", "Shift+F6", "Slider2", "Slider (Hard)", 5, "SliderHard", "Hard"},
};

// A saved Slider game: the joker line (absent in older files), then the
// tiles on the board, the score, the board column by column and the three
// tiles announced.
constexpr size_t kSavedLength = 3 + 4 + 81 + 3;

// joker stays empty when the file has no joker line. board is indexed from 0, unlike sliderBoard.
struct SavedSlider {
  std::optional<bool> joker;
  int32_t tiles = 0, score = 0;
  std::array<std::array<uint8_t, Slider::kSize>, Slider::kSize> board{};  // [column - 1][row - 1]
  Slider::Next next{};
};

// Characters 0 to 2 hold the tile count, 3 to 6 the score, 7 to 87 the cells column by column as
// '0' plus the stored value, and 88 to 90 the announced kinds. Example: column 2, row 3 is data[7
// + 1 * 9 + 2], which is data[18].
std::string CheckSaved(const SavedGamePart& part, SavedSlider& g) {
  if (!part.lines.empty()) g.joker = part.lines[0] == "1";
  const std::string_view data = part.data;
  if (data.size() != kSavedLength)
    return data.size() < kSavedLength ? "the data line is too short" : "the data line is longer than its game";
  if (!ReadSavedDigits(data, 0, 3, g.tiles) || !ReadSavedDigits(data, 3, 4, g.score))
    return "a counter holds something other than digits";
  // Without a joker line, joker cells and a joker announced kind are both accepted.
  const bool jokers = g.joker.value_or(true);
  int count = 0;
  for (int i = 0; i < Slider::kSize; ++i)
    for (int j = 0; j < Slider::kSize; ++j) {
      // Subtracting 48 turns '0' to '7' into 0 to 7; any other character falls outside that range
      // and is refused.
      const int v = static_cast<unsigned char>(data[7 + i * 9 + j]) - 48;
      if (v < 0 || v > Slider::kJoker || (v == Slider::kJoker && !jokers)) return "a cell holds no Slider tile";
      g.board[i][j] = static_cast<uint8_t>(v);
      count += v != 0;
    }
  if (count != g.tiles) return "the tiles on the board do not match their count";
  // A full board ends the game at once: no game is left to take up.
  if (count == Slider::kCells) return "the board is full";
  for (size_t k = 0; k < g.next.size(); ++k) {
    const int v = static_cast<unsigned char>(data[88 + k]) - 48;
    // Announced kinds count from 0, so the joker is 6 here and 7 on the board.
    if (v < 0 || v >= (jokers ? Slider::kJoker : Slider::kJoker - 1)) return "an announced tile is no Slider tile";
    g.next[k] = static_cast<uint8_t>(v);
  }
  return {};
}

const SavedGameKind kSavedKind{"Slider", [](const std::vector<std::string>& lines, SavedGamePart& part) {
                                 // Only a first line of exactly "0" or "1" is taken as the joker
                                 // line and set aside from the split.
                                 const bool jokerLine = !lines.empty() && (lines[0] == "0" || lines[0] == "1");
                                 std::string problem = SplitSavedPart(lines, jokerLine ? 1 : 0, part);
                                 SavedSlider g;
                                 return problem.empty() ? CheckSaved(part, g) : problem;
                               }};

}  // namespace

Mode Slider::mode() const { return Mode::Slider; }
std::span<const GameLevel> Slider::levels() const { return kLevels; }

GameTraits Slider::traits() const {
  return {.result = GameResult::MoreIsBetter, .smallTiles = true, .canUndo = true, .canSave = true,
          .savedKind = "Slider",
          .clockCountsSeconds = false,
          .clicksOnBoard = false,  // its own view
          .endsWhenBoardEmpty = false,
          .boardPictureUnused = true,
          .ownBoxes = true};
}

// Any other code becomes Other, which keeps the current Slider level.
void Slider::start(int boardCode) {
  Sliders(boardCode == board_code::kSliderEasy   ? Sender::Easy
          : boardCode == board_code::kSliderHard ? Sender::Hard
                                                 : Sender::Other);
}

bool Slider::click(int px, int py) {
  // Every board click is handled as a release of the left button.
  SliderUp(px, py, true);
  return true;
}

void Slider::afterClock() { Tick(); }

// One step back, and only right after a move.
bool Slider::canUndoNow() const { return canUndoSlider; }

bool Slider::back() {
  Back();
  return true;
}

bool Slider::gameOver() {
  GameOver();
  return true;
}

void Slider::dump(std::ostream& out) {
  // The dump goes row by row, unlike the save's column order, then lists the announced kinds, the
  // score and tilesLeft.
  for (int j = 1; j <= kSize; ++j) {
    for (int i = 1; i <= kSize; ++i) out << static_cast<int>(cell(i, j));
    out << "\n";
  }
  out << "next";
  for (uint8_t n : sliderNext) out << " " << static_cast<int>(n);
  out << "\n";
  out << "score " << score() << "\n";
  out << "tiles " << core_.board.tilesLeft << "\n";
}

// ---- saved games and the hall of fame ----

int Slider::girlPicture(bool alternateSet) const {
  if (alternateSet) return 14;
  // The picture follows the tiles left: more than 60 gives 11, fewer than 30 gives 10, and
  // anything else gives 9.
  const int left = core_.board.tilesLeft;
  return left > 60 ? 11 : left < 30 ? 10 : 9;
}

bool Slider::save(SavedGamePart& out) const {
  out.lines = {core_.options[Opt::JokerAllow] ? "1" : "0"};
  // The count comes from CountTiles rather than tilesLeft, so it matches the cells that CheckSaved
  // counts back.
  out.data = SavedDigits(CountTiles(), 3) + SavedDigits(core_.elapsedSeconds, 4);
  for (int i = 1; i <= kSize; ++i)
    for (int j = 1; j <= kSize; ++j) out.data += SavedCell(cell(i, j));
  for (uint8_t n : sliderNext) out.data += SavedCell(n);
  return true;
}

std::string Slider::load(const SavedGamePart& in) {
  SavedSlider g;
  // The file is checked first, so a failing file leaves the running game untouched.
  if (const std::string problem = CheckSaved(in, g); !problem.empty()) return problem;
  // With the joker line the level is known: the game and its table follow it.
  if (g.joker) {
    core_.RememberSolitaireLayout();
    core_.boardNumber = *g.joker ? board_code::kSliderEasy : board_code::kSliderHard;
  }
  // Sliders deals a fresh random game, and its board, announcement, score and count are
  // overwritten below. Other keeps the level just set; without a joker line it keeps the current
  // Slider level, or lets the joker option choose one.
  Sliders(Sender::Other);
  if (g.joker) core_.options.set(Opt::JokerAllow, *g.joker);
  // tilesLeft takes the saved count, which CheckSaved has already matched against the cells.
  core_.board.tilesLeft = g.tiles;
  core_.elapsedSeconds = g.score;
  for (int i = 1; i <= kSize; ++i)
    for (int j = 1; j <= kSize; ++j) sliderBoard[i][j] = g.board[i - 1][j - 1];
  sliderNext = g.next;
  return {};
}

}  // namespace tavoru
