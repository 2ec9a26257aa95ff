#include "games/clicks.h"

namespace tavoru {

namespace {

// Neighbours in the order every fill and test of this game walks them.
constexpr int kStep[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};

}  // namespace

Clicks::Clicks(Core& core) : core_(core) {
  core.AddGame(*this);
}

void Clicks::MahJonggClicks(Level level) {
  Core& k = core_;
  k.RememberSolitaireLayout();
  switch (level) {
    case Level::Easy: k.boardNumber = board_code::kClicksEasy; break;
    case Level::Normal: k.boardNumber = board_code::kClicksNormal; break;
    case Level::Hard: k.boardNumber = board_code::kClicksHard; break;
    case Level::Same:
      // A number that is not one of ours would file the score under a
      // solitaire layout; the kinds it would be dealt with are Hard's.
      if (k.boardNumber < board_code::kClicksEasy || k.boardNumber > board_code::kClicksNormal)
        k.boardNumber = board_code::kClicksHard;
      break;
  }
  k.rng.Randomize(k.host.timeOfDay());
  k.board.clearGrid();

  const int kinds = k.boardNumber == board_code::kClicksEasy ? 4 : k.boardNumber == board_code::kClicksNormal ? 5 : 6;
  for (auto& column : clicksField) column.fill(0);
  for (int c = kFirstCol; c <= kLastCol; ++c)
    for (int r = kFirstRow; r <= kLastRow; ++r) clicksField[c][r] = static_cast<uint8_t>(k.rng.Random(kinds) + 1);

  k.InitVar();
  clicksUndo.clear();
  clicksUndoDepth = 0;
  k.board.tilesLeft = k.board.tilesInLayout = kTiles;
  k.elapsedSeconds = kTiles;
  k.startTick = k.host.tickCount();
  CountMoves();

  k.ShowStatus(k.GetMessage("Mahjongg Clicks started."));
  k.IM(Mode::Clicks);
  k.FullRedraw();
  k.host.refreshSidePanel();
}

void Clicks::ButtonDown(int mx, int my) {
  const CellRef at = CellAt(mx, my);
  if (at.c == 0) return;
  ClickCell(at.c, at.r);
}

Clicks::CellRef Clicks::CellAt(int px, int py) const {
  // Division truncates toward zero, so a few pixels left of or above the
  // field still land in the (empty) frame and are refused there.
  const int c = (px - OriginX()) / kCell + 1;
  const int r = (py - OriginY()) / kCell + 1;
  if (c < 1 || c > kLastCol + 1 || r < 1 || r > kLastRow + 2) return {};
  return {c, r};
}

bool Clicks::HasTwin(int c, int r) const {
  const uint8_t v = cell(c, r);
  for (const auto& s : kStep)
    if (cell(c + s[0], r + s[1]) == v) return true;
  return false;
}

std::vector<std::pair<int, int>> Clicks::Group(int c, int r) const {
  std::vector<std::pair<int, int>> out;
  const uint8_t v = cell(c, r);
  if (v == 0) return out;
  std::array<std::array<bool, kLastRow + 3>, kLastCol + 2> seen{};
  // Recursion is at most one level per tile of the group (216).
  std::function<void(int, int)> fill = [&](int x, int y) {
    if (cell(x, y) != v || seen[x][y]) return;
    seen[x][y] = true;
    out.emplace_back(x, y);
    for (const auto& s : kStep) fill(x + s[0], y + s[1]);
  };
  fill(c, r);
  return out;
}

void Clicks::ClickCell(int c, int r) {
  if (core_.mode != Mode::Clicks) return;
  if (cell(c, r) == 0 || !HasTwin(c, r)) {
    core_.host.playEffect("noway");
    return;
  }
  clicksUndo.resize(clicksUndoDepth);
  clicksUndo.push_back(Snapshot());
  clicksUndoDepth = static_cast<int32_t>(clicksUndo.size());

  for (const auto& [x, y] : Group(c, r)) {
    clicksField[x][y] = 0;
    --core_.board.tilesLeft;
  }
  core_.host.playEffect("done");
  Settle();
  // The repaint below ends a game whose board is empty while the clock value
  // is above 0; here that value is the score, and a cleared field must end
  // through the question with score 0, not at once with the old count.
  core_.elapsedSeconds = core_.board.tilesLeft;
  RepaintField();
  if (core_.options[Opt::ShowGirls]) core_.host.refreshSidePanel();
}

bool Clicks::FallPass() {
  bool moved = false;
  // Downward, so a tile that has dropped one row is looked at again in the
  // next row and falls as far as it can in this pass.
  for (int r = kFirstRow; r < kLastRow; ++r)
    for (int c = kFirstCol; c <= kLastCol; ++c)
      if (clicksField[c][r] != 0 && clicksField[c][r + 1] == 0) {
        clicksField[c][r + 1] = clicksField[c][r];
        clicksField[c][r] = 0;
        moved = true;
      }
  return moved;
}

bool Clicks::ClosePass() {
  bool moved = false;
  for (int c = kFirstCol; c < kLastCol; ++c) {
    if (clicksField[c][kLastRow] != 0) continue;
    bool tilesRight = false;
    for (int k = c + 1; k <= kLastCol; ++k) tilesRight = tilesRight || clicksField[k][kLastRow] != 0;
    if (!tilesRight) continue;
    for (int k = c; k < kLastCol; ++k)
      for (int r = kFirstRow; r <= kLastRow; ++r) clicksField[k][r] = clicksField[k + 1][r];
    for (int r = kFirstRow; r <= kLastRow; ++r) clicksField[kLastCol][r] = 0;
    moved = true;
  }
  return moved;
}

void Clicks::Settle() {
  for (;;) {
    const bool fell = FallPass();
    const bool closed = ClosePass();
    if (core_.options[Opt::AnimateClicks]) RepaintField();
    if (!fell && !closed) return;
  }
}

void Clicks::RepaintField() { core_.FullRedraw(); }

int Clicks::CountTiles() const {
  int n = 0;
  for (int c = kFirstCol; c <= kLastCol; ++c)
    for (int r = kFirstRow; r <= kLastRow; ++r) n += clicksField[c][r] != 0;
  return n;
}

void Clicks::CountMoves() {
  std::array<std::array<bool, kLastRow + 3>, kLastCol + 2> marked{};
  int groups = 0;
  for (int c = kFirstCol; c <= kLastCol; ++c)
    for (int r = kFirstRow; r <= kLastRow; ++r) {
      if (marked[c][r] || clicksField[c][r] == 0 || !HasTwin(c, r)) continue;
      ++groups;
      for (const auto& [x, y] : Group(c, r)) marked[x][y] = true;
    }
  core_.movesCount = groups;
}

Clicks::Cells Clicks::Snapshot() const {
  Cells s{};
  for (int c = kFirstCol; c <= kLastCol; ++c)
    for (int r = kFirstRow; r <= kLastRow; ++r) s[(c - kFirstCol) * kRows + (r - kFirstRow)] = clicksField[c][r];
  return s;
}

void Clicks::Restore(const Cells& s) {
  for (int c = kFirstCol; c <= kLastCol; ++c)
    for (int r = kFirstRow; r <= kLastRow; ++r) clicksField[c][r] = s[(c - kFirstCol) * kRows + (r - kFirstRow)];
}

void Clicks::Back() {
  if (core_.board.tilesLeft == core_.board.tilesInLayout || clicksUndoDepth <= 0) return;
  if (clicksUndoDepth > static_cast<int32_t>(clicksUndo.size())) return;
  Restore(clicksUndo[clicksUndoDepth - 1]);
  clicksUndo.resize(--clicksUndoDepth);
  core_.board.tilesLeft = CountTiles();
  core_.elapsedSeconds = core_.board.tilesLeft;
}

void Clicks::Tick() {
  if (core_.mode != Mode::Clicks || core_.gameFinished) return;
  core_.elapsedSeconds = core_.board.tilesLeft;
  // The question is modal but the clock keeps ticking behind it.
  if (asking) return;
  CountMoves();
  if (core_.movesCount != 0) return;
  asking = true;
  const MsgAnswer answer = core_.host.messageBox(
      core_.GetMessage("No more moves. Do you want to give up ? (If you reply Yes and made a good score, you'll enter "
                       "the hall of fame. If you reply No, the game will go back one move)"),
      core_.GetMessage("Game Over !"), MsgButtons::YesNo, MsgIcon::Question);
  asking = false;
  if (core_.mode != Mode::Clicks || core_.gameFinished) return;  // left while the question was open
  if (answer == MsgAnswer::Yes) {
    core_.gameFinished = true;
    core_.GameOver();
  } else {
    core_.Back();
  }
}

void Clicks::GameOver() {
  const int32_t score = core_.board.tilesLeft;
  core_.elapsedSeconds = score;
  const std::string text = score > 0 ? core_.GetMessage("Your final score is") + " " + std::to_string(score)
                                     : core_.GetMessage("You reached the top ! Great !");
  core_.EndGame(text, true);
}

void Clicks::RedrawClicks(const std::function<void(int x, int y, int kind0)>& ClickoDraw) const {
  const int ox = OriginX(), oy = OriginY();
  for (int c = kLastCol; c >= kFirstCol; --c)
    for (int r = kFirstRow; r <= kLastRow; ++r)
      if (clicksField[c][r] != 0) ClickoDraw(ox - 6 + kCell * (c - 1), oy + kCell * (r - 1), clicksField[c][r] - 1);
}

}  // namespace tavoru
