#include "games/hashira.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

namespace tavoru {

namespace {

// Every speed the game can produce (0.5 to 3 times 0.4, 0.5, 0.6, ...) is a
// whole number of twentieths of a pixel.  Positions are kept on that grid so
// that long falls add up exactly and a column reaches a row on the very tick
// the rules say, instead of a rounding error early or late.
constexpr double kSubPixels = 20;

double Snap(double y) { return std::round(y * kSubPixels) / kSubPixels; }

// The lines a tile can start: down, right, down-right, down-left.
constexpr int kLineSteps[4][2] = {{0, 1}, {1, 0}, {1, 1}, {-1, 1}};

int32_t PointsFor(int n) {
  static constexpr int32_t kPoints[] = {500, 700, 1000, 1500, 2500, 4000, 6000};
  if (n < 3) return 0;
  if (n >= 10) return 10000;
  return kPoints[n - 3];
}

}  // namespace

Hashira::Hashira(Core& core) : core_(core) {
  core.AddGame(*this);
}

void Hashira::MahJonggColumnsClick() {
  Core& k = core_;
  k.RememberSolitaireLayout();
  k.boardNumber = board_code::kHashira;
  // The button offers levels 1 to 10; a settings file may hold anything, and
  // a level below 1 would make the column stand still or rise.
  startLevel_ = std::clamp(k.settings.startLevel, 1, kMaxStartLevel);
  hashiraPhase = kEnter;
  hashiraRemoved = (startLevel_ - 1) * kTilesPerLevel;
  hashiraPieces.assign(1, Piece{});

  k.rng.Randomize(k.host.timeOfDay());
  for (auto& n : hashiraNext) n = k.rng.Random(kKinds);
  if (nextChanged) nextChanged();

  // InitVar also ends any pause bookkeeping and a "no more moves" message
  // left over from the last game, which would otherwise blank our status.
  k.InitVar();
  k.host.pauseCaptions(false);
  keyRight = keyLeft = keyRotate = keyDown = false;
  hashiraShift = 0;
  hashiraSpeed = 0;
  hashiraScore = 0;
  hashiraPoints = 0;
  hashiraTick = hashiraBlink = hashiraChain = 0;
  k.startTick = k.host.tickCount();
  if (drawWell) drawWell();

  k.IM(Mode::Hashira);
  k.ShowStatus(k.GetMessage("Mahjongg Hashira started."));
  ShowColumnsTexts();
  k.host.refreshSidePanel();
}

void Hashira::Timer1timer() {
  if (core_.mode == Mode::Hashira) DoColumns();
}

int Hashira::RowOf(double y) {
  const int t = static_cast<int>(y);  // truncates toward zero
  int row = t / kCell * kCell;
  if (y < 0) row -= kCell;
  return row;
}

int Hashira::PieceAt(int x, double y) const {
  for (int i = 1; i <= hashiraCount(); ++i)
    if (hashiraPieces[i].x == x && hashiraPieces[i].y == y) return i;
  return 0;
}

double Hashira::FallRate() const {
  double base = core_.settings.fallSpeed;
  if (!(base > 0)) base = 0.5;  // a damaged setting would stop the column or lift it
  const double rate = Snap(base * (4 + hashiraRemoved / kTilesPerLevel) / 10);
  // From a whole cell per tick on, a column would pass through the tiles
  // below without the landing test seeing them, or sink through the floor.
  return std::clamp(rate, 1 / kSubPixels, kCell - 1 / kSubPixels);
}

void Hashira::DoColumns() {
  if (core_.mode != Mode::Hashira) return;
  const bool animate = core_.options[Opt::AnimateChain];
  if (hashiraPhase == kFlashing) {
    ++hashiraBlink;
    if (hashiraBlink > (animate ? 30 : 10)) RemoveMarked();
  }
  if (hashiraPhase == kSettling) Settle(animate ? 4 : 8);
  if (hashiraPhase == kEnter && !Enter()) return;
  ++hashiraTick;
  if (hashiraPhase == kFalling) Fall();
  if (drawWell) drawWell();
  keyRight = keyLeft = keyRotate = false;
}

void Hashira::RemoveMarked() {
  for (int i = 1; i <= hashiraCount();) {
    if (hashiraPieces[i].state != kMarked) {
      ++i;
      continue;
    }
    const int x = hashiraPieces[i].x;
    // Start from the marked tile's own row.  The row rounding used for
    // falling tiles puts a resting tile above the well one row too high, and
    // the tile right above it would be left hanging in the air.
    for (int row = static_cast<int>(hashiraPieces[i].y) - kCell; row >= kTopY; row -= kCell) {
      const int j = PieceAt(x, row);
      if (j != 0 && hashiraPieces[j].state == kInPlay) {
        hashiraPieces[j].state = kDropping;
        hashiraPhase = kSettling;
      }
    }
    Delete(i);  // the next entry moves into place i
  }
  if (hashiraPhase == kFlashing) hashiraPhase = kEnter;
}

void Hashira::Delete(int i) { hashiraPieces.erase(hashiraPieces.begin() + i); }

void Hashira::Settle(int step) {
  ++hashiraBlink;
  hashiraPhase = kEnter;
  for (int i = 1; i <= hashiraCount(); ++i) {
    Piece& p = hashiraPieces[i];
    if (p.state != kDropping) continue;
    hashiraPhase = kSettling;
    p.y += step;
    const int32_t below = piece(PieceAt(p.x, RowOf(p.y) + kCell)).state;
    if (below == kInPlay || below == kMarked || p.y > kBottomY) {
      p.y = RowOf(p.y);
      p.state = kInPlay;
    }
  }
  if (hashiraPhase == kEnter) LookForLines();
}

bool Hashira::Enter() {
  hashiraChain = 0;
  hashiraPhase = kFalling;
  hashiraShift = 0;
  hashiraSpeed = FallRate();
  if (PieceAt(kEntryX, 0) != 0) {
    core_.ShowStatus(core_.GetMessage("GAME OVER -- Final Score :") + " " + std::to_string(hashiraScore));
    core_.gameFinished = true;
    core_.GameOver();
    return false;
  }
  for (int n = 0; n < 3; ++n) hashiraPieces.push_back({kEntryX, -kCell * (3.0 - n), kInPlay, hashiraNext[n]});
  for (auto& n : hashiraNext) n = core_.rng.Random(kKinds);
  if (core_.options[Opt::ShowNext] && nextChanged) nextChanged();
  return true;
}

bool Hashira::SideFree(int x, int row) const {
  // The row below the bottom tile is what the step is judged by; the bottom
  // tile's own row counts too, for a column standing exactly on the floor
  // (no row below it) beside a tile lying there.
  return PieceAt(x, row + kCell) == 0 && PieceAt(x, row) == 0;
}

void Hashira::Fall() {
  const int n = hashiraCount();
  if (n < 3) return;
  Piece& b = hashiraPieces[n];
  Piece& m = hashiraPieces[n - 1];
  Piece& t = hashiraPieces[n - 2];
  if (keyRotate && !keyRotateHeld) {
    const int32_t old = b.kind;
    b.kind = m.kind;
    m.kind = t.kind;
    t.kind = old;
  }
  hashiraSpeed = keyDown ? kFastDrop : FallRate();
  const int row = RowOf(b.y);
  if (keyLeft && !keyLeftHeld && b.x > 0 && SideFree(b.x - kCell, row)) hashiraShift = -kCell;
  if (keyRight && !keyRightHeld && b.x < kLastX && SideFree(b.x + kCell, row)) hashiraShift = kCell;
  for (Piece* p : {&b, &m, &t}) {
    p->x += hashiraShift;
    p->y = Snap(p->y + hashiraSpeed);
  }
  hashiraShift = 0;
  if (PieceAt(b.x, RowOf(b.y) + kCell) != 0 || b.y > kBottomY) {
    core_.host.playEffect("select");
    b.y = RowOf(b.y);
    m.y = b.y - kCell;
    t.y = b.y - 2 * kCell;
    LookForLines();
  }
}

void Hashira::LookForLines() {
  ++hashiraChain;
  for (int i = 1; i <= hashiraCount(); ++i) {
    const int x = hashiraPieces[i].x;
    const double y = std::trunc(hashiraPieces[i].y);
    const int32_t k = hashiraPieces[i].kind;
    for (const auto& s : kLineSteps) {
      // Entry 0 reads kind -1, so an empty cell never matches.
      const int a = PieceAt(x + kCell * s[0], y + kCell * s[1]);
      const int c = PieceAt(x + 2 * kCell * s[0], y + 2 * kCell * s[1]);
      if (piece(a).kind != k || piece(c).kind != k) continue;
      hashiraPieces[i].state = hashiraPieces[a].state = hashiraPieces[c].state = kMarked;
    }
  }
  hashiraPoints = 0;
  hashiraPhase = kEnter;
  int n = 0;
  for (int i = 1; i <= hashiraCount(); ++i)
    if (hashiraPieces[i].state == kMarked) {
      hashiraBlink = 0;
      hashiraPhase = kFlashing;
      ++n;
    }
  hashiraRemoved += n;
  if (n >= 3) {
    core_.host.playEffect("done");
    AddPoints(PointsFor(n) * hashiraChain);
  }
  ShowColumnsTexts();
}

void Hashira::AddPoints(int32_t points) {
  hashiraPoints = points;
  hashiraScore += points;
  // The end of the game hands the score over in the clock's place.
  core_.elapsedSeconds = hashiraScore;
}

void Hashira::ShowColumnsTexts() {
  if (columnsTexts) columnsTexts();
}

void Hashira::FormKeyDown(Key key) {
  keyRightHeld = keyRight;
  keyLeftHeld = keyLeft;
  keyRotateHeld = keyRotate;
  keyRight = key == Key::Right;
  keyLeft = key == Key::Left;
  keyRotate = key == Key::Up;
  keyDown = key == Key::Down;
}

void Hashira::FormKeyUp() { keyRight = keyLeft = keyRotate = keyDown = false; }

void Hashira::GameOver() {
  const int32_t score = core_.elapsedSeconds;
  const std::string text = core_.GetMessage("Your final score is") + " " + std::to_string(score);
  // The hall of fame keeps hundreds of points.
  core_.elapsedSeconds = score / 100;
  core_.penaltySeconds = 0;
  core_.EndGame(text, core_.elapsedSeconds > 0);
}

void Hashira::RedrawHashira(const std::function<void(const Piece&)>& draw) const {
  std::vector<int> order(hashiraCount());
  std::iota(order.begin(), order.end(), 1);
  std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
    const Piece& p = hashiraPieces[a];
    const Piece& q = hashiraPieces[b];
    return p.x != q.x ? p.x > q.x : p.y < q.y;
  });
  for (int i : order) {
    const Piece& p = hashiraPieces[i];
    if (p.state == kMarked && hashiraBlink % 2 != 0) continue;
    draw(p);
  }
}

std::vector<Hashira::Glyph> Hashira::PointsGlyphs() const {
  std::vector<Glyph> out;
  if ((hashiraPhase != kFlashing && hashiraPhase != kSettling) || !core_.options[Opt::AnimateChain]) return out;
  std::string text = std::to_string(hashiraPoints);
  if (text.size() == 3) text = " " + text + " ";
  if (text.size() == 4) text = " " + text;
  for (int i = 1; i <= 5 && i <= static_cast<int>(text.size()); ++i) {
    if (text[i - 1] == ' ') continue;
    const int wave = static_cast<int>(25 * std::cos(0.25 * hashiraTick + 0.5 * i));
    out.push_back({text[i - 1] - '0', 34 + 19 * i, 62 + 4 * hashiraBlink + wave});
  }
  return out;
}

int Hashira::BackgroundScroll(int pictureWidth) {
  if (pictureWidth > 0 && hashiraTick / 4 >= pictureWidth) hashiraTick = 0;
  return hashiraTick / 4;
}

}  // namespace tavoru
