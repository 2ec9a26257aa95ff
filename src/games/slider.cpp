/*
 * Runs a Slider game on sliderBoard, which holds kind + 1 in each cell (0 when empty), with rows
 * and columns 0 and 10 as an unused border. Sliders deals five tiles and three announced kinds. A
 * click goes from SliderUp to ClickCell, which either selects a tile or hands an empty target to
 * TryMove. TryMove finds a path of empty cells with SearchPath, moves the tile and calls
 * LookForLines. LookForLines removes lines and adds one to elapsedSeconds, the game's score, for
 * each tile it removes. A move without a line drops the announced tiles on random empty cells, and
 * a full board ends the game.
 */
#include "games/slider.h"

#include <algorithm>

namespace tavoru {

namespace {

struct Step {
  int di, dj;
};

// The path search tries first the neighbours that lead toward the selected
// cell; [sign(x - si) + 1][sign(y - sj) + 1].
constexpr Step kSearchOrder[3][3][4] = {
    // x < si
    {{{1, 0}, {0, 1}, {-1, 0}, {0, -1}},    // y < sj
     {{1, 0}, {0, -1}, {-1, 0}, {0, 1}},    // y = sj
     {{1, 0}, {0, -1}, {-1, 0}, {0, 1}}},   // y > sj
    // x = si
    {{{0, 1}, {-1, 0}, {1, 0}, {0, -1}},    // y < sj
     {{0, 0}, {0, 0}, {0, 0}, {0, 0}},      // the selected cell: never searched from
     {{0, -1}, {-1, 0}, {1, 0}, {0, 1}}},   // y > sj
    // x > si
    {{{-1, 0}, {0, 1}, {1, 0}, {0, -1}},    // y < sj
     {{-1, 0}, {0, -1}, {1, 0}, {0, 1}},    // y = sj
     {{-1, 0}, {0, -1}, {1, 0}, {0, 1}}},   // y > sj
};

// There are eight directions, so a line is counted from both its ends. Every cell a run covers is
// marked, and a cell marked twice is still removed and scored once.
constexpr Step kLineDirections[8] = {{1, -1}, {0, -1}, {-1, -1}, {1, 0}, {-1, 0}, {1, 1}, {0, 1}, {-1, 1}};

// Gives -1, 0 or 1, so that sign + 1 indexes kSearchOrder.
int Sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

Slider::Slider(Core& core) : core_(core) {
  core.AddGame(*this);
}

// Kinds count from 0: there are six without the joker option and seven with it. Kind 6, stored as
// kind + 1, becomes kJoker (7) on the board.
uint8_t Slider::DealKind() {
  return static_cast<uint8_t>(core_.rng.Random(core_.options[Opt::JokerAllow] ? 7 : 6));
}

// Other keeps a current Slider level and otherwise lets the joker option choose one. The chosen
// level then sets the option back, so Easy always plays with jokers and Hard without them.
void Slider::Sliders(Sender sender) {
  Core& k = core_;
  k.RememberSolitaireLayout();
  const int byOption = k.options[Opt::JokerAllow] ? board_code::kSliderEasy : board_code::kSliderHard;
  switch (sender) {
    case Sender::Easy: k.boardNumber = board_code::kSliderEasy; break;
    case Sender::Hard: k.boardNumber = board_code::kSliderHard; break;
    case Sender::Picture: k.boardNumber = byOption; break;
    case Sender::Other:
      if (k.boardNumber != board_code::kSliderEasy && k.boardNumber != board_code::kSliderHard) k.boardNumber = byOption;
      break;
  }
  k.options.set(Opt::JokerAllow, k.boardNumber == board_code::kSliderEasy);

  k.rng.Randomize(k.host.timeOfDay());
  k.board.clearGrid();
  k.InitVar();
  // tilesLeft matches the five tiles dealt below and is later kept equal to CountTiles.
  k.board.tilesLeft = 5;
  k.board.tilesInLayout = 216;
  k.startTick = k.host.tickCount();

  for (auto& column : sliderBoard) column.fill(0);
  for (int n = 0; n < 5; ++n) {
    int i, j;
    // Draws again until an empty cell comes up; with at most five tiles on 81 cells this always
    // ends.
    do {
      i = k.rng.Random(kSize) + 1;
      j = k.rng.Random(kSize) + 1;
    } while (sliderBoard[i][j] != 0);
    sliderBoard[i][j] = static_cast<uint8_t>(DealKind() + 1);
  }
  for (auto& n : sliderNext) n = DealKind();

  sliderSelected = Cell{};
  // elapsedSeconds is the score in this game, so it starts at 0.
  k.elapsedSeconds = 0;
  canUndoSlider = false;

  k.ShowStatus(k.GetMessage("Mahjongg Slider started."));
  k.IM(Mode::Slider);
  Repaint();
  k.host.refreshSidePanel();
}

void Slider::Repaint() { core_.FullRedraw(); }

int Slider::CountTiles() const {
  int n = 0;
  for (int i = 1; i <= kSize; ++i)
    for (int j = 1; j <= kSize; ++j) n += sliderBoard[i][j] != 0;
  return n;
}

void Slider::SliderUp(int mx, int my, bool left) {
  if (core_.mode != Mode::Slider) return;
  // Truncating division: the first column and row reach a little beyond the
  // box's edge, as the pictures are laid out.
  const int i = (mx - 16) / 32 + 1;
  const int j = (my - 13) / 32 + 1;
  // A release of any other button does nothing.
  if (!OnBoard(i, j) || !left) return;
  ClickCell(i, j);
}

void Slider::SliderMove(int mx, int my) {
  if (core_.mode != Mode::Slider) return;
  // Outside the box, any hover is cleared, and the board is redrawn only when a hover was shown.
  if (mx - 16 < 0 || mx - 16 > 288 || my - 13 < 0 || my - 13 > 288) {
    if (!sliderHover.none()) {
      sliderHover = Cell{};
      Repaint();
    }
    return;
  }
  // The last pixel row and column would map one cell beyond the board.
  sliderHover = Cell{std::min((mx - 16) / 32 + 1, kSize), std::min((my - 13) / 32 + 1, kSize)};
  // The hover is stored either way; the board is repainted on pointer moves only with the
  // highlight option.
  if (core_.options[Opt::HighlightSlider]) Repaint();
}

void Slider::ClickCell(int i, int j) {
  if (core_.mode != Mode::Slider || !OnBoard(i, j)) return;
  // Clicking any tile makes it the selection. An empty cell is a move target only while a tile is
  // selected.
  if (sliderBoard[i][j] != 0) {
    sliderSelected = Cell{i, j};
    core_.host.playEffect("select");
  } else if (!sliderSelected.none()) {
    // true means the board filled and the finishing redraw already ran, so nothing more is
    // refreshed.
    if (TryMove(i, j)) return;
  } else {
    core_.host.playEffect("noway");
  }
  Repaint();
  core_.board.tilesLeft = CountTiles();
  if (core_.options[Opt::ShowGirls]) core_.host.refreshSidePanel();
}

// A depth-first search from the empty target toward the selected tile. visited_ lets each cell be
// entered once, tiles block the way, and reaching the selected tile sets found_. Example: with the
// tile at (3,3) and the target at (5,3), the signs are 1 and 0, so (-1,0) is tried first; the
// search reaches (4,3) and then (3,3).
void Slider::SearchPath(int x, int y, uint8_t kind) {
  if (!OnBoard(x, y) || visited_[x][y]) return;
  const bool selected = sliderSelected == Cell{x, y};
  if (sliderBoard[x][y] != 0 && !selected) return;
  if (selected) found_ = true;
  visited_[x][y] = true;
  const auto& order = kSearchOrder[Sign(x - sliderSelected.i) + 1][Sign(y - sliderSelected.j) + 1];
  for (const Step& s : order) {
    // Once the tile is found, the remaining directions are skipped.
    if (found_) break;
    SearchPath(x + s.di, y + s.dj, kind);
  }
  // Only cells on the found path get past this line, innermost first: the selected cell, then back
  // out to the target. Each one is left empty, so the tile's old cell ends empty.
  if (!found_) return;
  // Unwinding from the selected cell walks the path toward the target, so
  // the tile is seen stepping along it.
  if (core_.options[Opt::AnimateSlider]) {
    sliderBoard[x][y] = kind;
    Repaint();
  }
  sliderBoard[x][y] = 0;
}

// The undo snapshot is taken before the search. When no path exists, the previous snapshot held in
// kept is put back, so a refused move keeps the last undo usable.
bool Slider::TryMove(int i, int j) {
  Core& k = core_;
  const UndoState kept{sliderUndoBoard, sliderUndoNext, sliderUndoScore, canUndoSlider};
  sliderUndoBoard = sliderBoard;
  sliderUndoNext = sliderNext;
  sliderUndoScore = k.elapsedSeconds;

  const Cell from = sliderSelected;
  const uint8_t kind = cell(from.i, from.j);
  for (auto& column : visited_) column.fill(false);
  found_ = false;
  // A selection on an empty cell has kind 0 and cannot move, so found_ stays false.
  if (kind != 0) SearchPath(i, j, kind);
  if (!found_) {
    k.host.playEffect("noway");
    sliderUndoBoard = kept.board;
    sliderUndoNext = kept.next;
    sliderUndoScore = kept.score;
    canUndoSlider = kept.canUndo;
    return false;
  }

  canUndoSlider = true;
  sliderBoard[i][j] = kind;
  sliderBoard[from.i][from.j] = 0;
  sliderSelected = Cell{};
  found_ = false;
  // A move that makes a line scores it and brings in no new tiles. Removing tiles cannot fill the
  // board, so this returns false.
  if (LookForLines()) {
    k.host.playEffect("done");
    return false;
  }

  k.host.playEffect("select");
  // Each announced tile goes onto a random empty cell and may complete a line, which is removed
  // before the next tile is placed.
  for (int n = 0; n < kNextCount; ++n) {
    if (EmptyCells() > 0) {
      int c, r;
      do {
        c = k.rng.Random(kSize) + 1;
        r = k.rng.Random(kSize) + 1;
      } while (sliderBoard[c][r] != 0);
      sliderBoard[c][r] = static_cast<uint8_t>(sliderNext[n] + 1);
      Repaint();
      if (k.options[Opt::AnimateNext]) k.host.holdBoard(9);
      if (LookForLines()) k.host.playEffect("done");
    }
    // This is checked after each placement, because the board can fill before all three tiles are
    // placed.
    if (EmptyCells() == 0) {
      k.board.tilesLeft = CountTiles();
      k.gameFinished = true;
      k.FullRedraw();  // finds the finished game and ends it
      return true;
    }
  }
  // A new announcement is dealt only once all three tiles have landed; after a line the old
  // announcement stays.
  for (auto& next : sliderNext) next = DealKind();
  return false;
}

// All lines are marked first and removed afterwards, so crossing lines both count. Example: kind 2
// (stored as 3) in column 4, rows 2 to 6. The run from (4,2) in direction (0,1) counts 5 and marks
// them all; five cells are cleared and elapsedSeconds rises by 5.
bool Slider::LookForLines() {
  std::array<std::array<bool, kSize + 2>, kSize + 2> removal{};
  for (int i = 1; i <= kSize; ++i)
    for (int j = 1; j <= kSize; ++j) {
      if (sliderBoard[i][j] == 0) continue;
      for (const Step& d : kLineDirections) {
        uint8_t run = sliderBoard[i][j];
        int count = 0;
        for (int x = i, y = j; OnBoard(x, y); x += d.di, y += d.dj) {
          const uint8_t v = sliderBoard[x][y];
          // A run stops at an empty cell or a different real kind; a joker fits into any run.
          if (v == 0 || !(run == kJoker || v == run || v == kJoker)) break;
          if (run == kJoker) run = v;  // a joker run takes the first real kind it meets
          ++count;
        }
        if (count < kLine) continue;
        for (int n = 0; n < count; ++n) removal[i + n * d.di][j + n * d.dj] = true;
      }
    }
  bool any = false;
  for (int i = 1; i <= kSize; ++i)
    for (int j = 1; j <= kSize; ++j) {
      if (!removal[i][j]) continue;
      sliderBoard[i][j] = 0;
      // Each cell is repainted as it vanishes, so the line disappears one tile at a time.
      Repaint();
      ++core_.elapsedSeconds;
      any = true;
    }
  return any;
}

// Undo goes back one step only: canUndoSlider turns false here, and only a successful move turns
// it on again.
void Slider::Back() {
  if (core_.mode != Mode::Slider || !canUndoSlider) return;
  sliderBoard = sliderUndoBoard;
  sliderNext = sliderUndoNext;
  core_.elapsedSeconds = sliderUndoScore;
  canUndoSlider = false;
  // A selection made after the move may point at the cell the move filled,
  // now empty again; sliding "nothing" from there would deal new tiles.
  if (!sliderSelected.none() && cell(sliderSelected.i, sliderSelected.j) == 0) sliderSelected = Cell{};
  core_.board.tilesLeft = CountTiles();
  Repaint();
}

void Slider::ShowNextClick() {
  core_.options.flip(Opt::ShowNext);
  if (core_.mode == Mode::Slider) Repaint();
}

void Slider::Tick() {
  if (core_.mode == Mode::Slider) core_.board.tilesLeft = CountTiles();
}

void Slider::GameOver() {
  const int32_t points = core_.elapsedSeconds;
  // The score is elapsedSeconds, and the last argument is true only for a score above zero.
  core_.EndGame(core_.GetMessage("Your final score is") + " " + std::to_string(points), points > 0);
}

void Slider::RedrawSlider(const std::function<void(int x, int y, int kind0, bool selected)>& draw) const {
  // Tile i, j is drawn at 32 * i - 16, 32 * j - 16, so column 1 lies at x 16, and the whole board
  // is raised 6 pixels in the small 3D view.
  const int lift = core_.options[Opt::Small3D] ? 6 : 0;
  for (int i = kSize; i >= 1; --i)
    for (int j = 1; j <= kSize; ++j)
      if (sliderBoard[i][j] != 0)
        draw(32 * i - 16, 32 * j - 16 - lift, sliderBoard[i][j] - 1, sliderSelected == Cell{i, j});
}

void Slider::RedrawSliderNext(const std::function<void(int x, int y, int kind0)>& draw) const {
  if (!core_.options[Opt::ShowNext]) return;
  const int lift = core_.options[Opt::Small3D] ? 6 : 0;
  // The announced tiles are stacked down one column at x 16, 32 pixels apart.
  for (int n = 0; n < kNextCount; ++n) draw(16, 32 * (n + 1) - lift, sliderNext[n]);
}

}  // namespace tavoru
