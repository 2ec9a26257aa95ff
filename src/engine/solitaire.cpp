/*
 * Runs a solitaire on the Core: switching modes, dealing, picking and pairing tiles, flying
 * removed pairs off, undo and restart, the clock tick, the end of a game and a scrolling status
 * line. Each step first offers the playing Game a hook (pick, pair, stepBack, gameOver and
 * others); a true answer means the game handled it and the shared path is skipped. The shared
 * state is the selection selA/selB, board.tilesLeft, removalHistory indexed by tiles already
 * removed, and the status text with its reveal position.
 */
#include <cstdio>

#include "engine/core.h"
#include "engine/hall_keeper.h"
#include "games/game.h"

namespace tavoru {

// Shown as the stuck message and also searched for in lastStatus_, to tell whether the status line
// is showing it.
const char* Core::kNoMoreMoves = "SORRY, NO MORE MOVES !!";

namespace {

std::string MinutesSeconds(int32_t seconds) {
  // Negative times show as 00:00. Minutes are not capped: 125 gives "02:05" and 6000 gives
  // "100:00".
  if (seconds < 0) seconds = 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
  return buf;
}

std::u32string ToU32(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // Decodes UTF-8 by its lead byte. A lead byte that is not valid, or a sequence cut off by the
    // end, is taken as one code point equal to the byte. Example: C3 A9 has c>>5 == 6, so len is
    // 2; cp = 0xC3 & 0x1F = 3, then (3<<6)|0x29 = 0xE9.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (i + len > s.size()) len = 1;
    char32_t cp = len == 1 ? c : (c & (0x7F >> len));
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += len;
  }
  return out;
}

// Encodes each code point in one to four bytes, so a lone byte that ToU32 kept as its own value
// comes back in its two-byte form.
std::string ToUtf8(std::u32string_view s) {
  std::string out;
  for (char32_t c : s) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

}  // namespace

// ---- mode switch ------------------------------------------------------------

void Core::IM(Mode m) {
  mode = m;
  // current changes only for modes that have a game, so Welcome or GameOver keep the last game as
  // current.
  if (Game* g = GameOf(m)) current = g;
  if (const Game* g = GameOf(m)) geo.SetMargeHaute(boardWidth, boardHeight, !g->traits().smallTiles);
  host.modeChanged(static_cast<int>(m));
}

// ---- starting ---------------------------------------------------------------

void Core::InitVar() {
  playerTurn = 0;
  player1Millis = player2Millis = 0;
  player1TurnStart = player2TurnStart = 0;
  gameFinished = gameOverShown = false;
  memoryWait = 0;
  hintIndex = hintA = hintB = 0;
  elapsedSeconds = penaltySeconds = 0;
  selA = selB = 0;
  pauseTicks = 0;
  clockFrozen = 0;
  heldTurnMillis = 0;
  noMovesShown = false;
  // A game started from the paused board is not paused.
  host.pauseCaptions(false);
}

bool Core::BeginGame(Mode target) {
  InitVar();
  // A board number that names a game's table is replaced by a solitaire layout: the checked one,
  // else the last played.
  if (boardNumber >= kFirstGameBoard) boardNumber = checkedLayout > 0 ? checkedLayout : lastSolitaireLayout;

  const std::string problem = LayoutProblem(board.layoutMap);
  if (!problem.empty()) {
    host.messageBox(problem, GetMessage("Layout"), MsgButtons::Ok, MsgIcon::Warning);
    if (IsGameMode()) IM(Mode::Welcome);
    return false;
  }
  // The layout is checked before anything is dealt, so a bad layout leaves the mode unchanged, or
  // returns a game mode to Welcome.
  PrepareGrid();
  if (mode != Mode::Editor) IM(target);
  geo.SetMargeHaute(boardWidth, boardHeight);
  // An animated deal starts from the empty board and shows each tile as it
  // is placed; a specific game is dealt at once.
  dealShown = options[Opt::Animate] && IsGameMode() && !randomSeed;
  if (dealShown) host.paintBoard(0, false);
  // Only a winnable deal can fail; PlainDeal always counts as dealt.
  const bool dealt = options[Opt::Winnable] ? CreateBoard() : (PlainDeal(), true);
  dealShown = false;
  if (!dealt) {
    host.messageBox(GetMessage("This layout could not be dealt. Please choose another layout."), GetMessage("Layout"),
                    MsgButtons::Ok, MsgIcon::Warning);
    IM(Mode::Welcome);
    return false;
  }
  board.tilesLeft = board.tilesInLayout;
  if (seed > 0 && randomSeed)
    ShowStatus(GetMessage("Specific Board started. Random Seed #") + std::to_string(seed));
  FullRedraw();
  host.refreshSidePanel();
  // A message still scrolling in, such as the seed notice above, is kept unless it is the stuck
  // message.
  const bool revealing = statusPos_ > 1 && lastStatus_.find(kNoMoreMoves) == std::string::npos;
  if (!revealing) ShowStatus(GetMessage("New game started."));
  // The clock starts after the deal, so an animated deal does not count against the player.
  startTick = host.tickCount();
  return true;
}

bool Core::ChooseLevel(int level, int32_t easyCode, int32_t hardCode) {
  RememberSolitaireLayout();
  if (level == 0)
    boardNumber = easyCode;
  else if (level == 1)
    boardNumber = hardCode;
  else if (boardNumber != easyCode && boardNumber != hardCode)
    boardNumber = easyCode;  // "New Game" from elsewhere must still land on this game's table
  // Reseeding from the time of day makes each level choice give a new deal.
  rng.Randomize(host.timeOfDay());
  board.clearGrid();
  board.clearPositions();  // numbers a former layout used must not linger
  return boardNumber == hardCode;
}

void Core::AnnounceStart(const std::string& english, Mode m) {
  startTick = host.tickCount();
  ShowStatus(GetMessage(english));
  IM(m);
  FullRedraw();
  host.refreshSidePanel();
}

void Core::RandomSolitaireGame1Click() {
  randomSeed = false;
  BeginGame();
}

void Core::NewGame() {
  // The first game whose mode is current, or which owns the board number, restarts at the same
  // level.
  for (Game* g : games)
    if (mode == g->mode() || g->hasLevel(boardNumber)) {
      g->start(kSameLevel);
      return;
    }
  // A layout is on the board: the solitaire of the mode, else for one player.
  Game* g = GameOf(mode);
  (g ? g : solitaire_.get())->start(kSameLevel);
}

void Core::VerticalClick() {
  if (mode == Mode::None || mode == Mode::Welcome) {
    options.flip(Opt::Vertical);
    return;
  }
  if (Playing() != solitaire_.get()) return;  // the variation is dealt anew for one player
  const MsgAnswer a = host.messageBox(
      GetMessage("If you want to change the game mode, you'll have to restart your game. Do you wish to continue ?"),
      GetMessage("Vertical Variation"), MsgButtons::OkCancel, MsgIcon::Question);
  if (a != MsgAnswer::Ok) return;
  // The new deal is started before the option flips.
  BeginGame();
  options.flip(Opt::Vertical);
}

// ---- clicks -----------------------------------------------------------------

void Core::ButtonDown(int px, int py, bool leftButton) {
  // A positive memoryWait ignores clicks until the wait ends.
  if (memoryWait > 0) return;
  if (mode != Mode::Editor && !PlayingHas(&GameTraits::clicksOnBoard)) return;
  // A point of the flat picture (the 3D view picks its tiles itself).
  px -= geo.boardLeft;
  py -= geo.boardTop;
  if (mode == Mode::Editor) {
    if (editorInput) editorInput->Click(px, py, leftButton);
    return;
  }
  if (!leftButton) return;
  if (Game* g = Playing(); g && g->click(px, py)) return;
  ChoisitPai(board.WhatTileThere(px, py, geo));
}

void Core::SonOK(int n) {
  host.playEffect("select");
  if (n > 0) HLRedrawTile(n);
}

void Core::TestStile2() {
  // Picking the selected tile a second time clears both picks.
  if (selB == selA) {
    const int t = selA;
    selA = selB = 0;
    HLRedrawTile(t);
    host.playEffect("select");
  } else {
    HLRedrawTile(selB);
  }
}

void Core::ChoisitPai(int t) {
  if (t <= 0 || t > kMaxTiles) return;
  Game* const game = Playing();
  if (game && game->pick(t)) return;
  if (selA == 0) {
    // selA is set before the test and cleared again when the tile is not free.
    selA = static_cast<uint8_t>(t);
    if (Dispo(t)) {
      SonOK(t);
    } else {
      selA = 0;
      host.playEffect("noway");
    }
  } else {
    const uint8_t oldB = selB;
    selB = static_cast<uint8_t>(t);
    if (Dispo(t)) {
      TestStile2();
    } else {
      // A tile that is not free leaves the earlier second pick in place.
      selB = oldB;
      host.playEffect("noway");
    }
  }
  // Both picks are set only when they differ, since TestStile2 clears a repeated pick.
  if (selA == 0 || selB == 0) return;

  if (KindOf(selA) == KindOf(selB)) {
    if (game && game->pair()) return;
    host.playEffect("done");
    // h is the number of tiles removed so far, so the pair goes in slots h and h+1. Example: with
    // 144 tiles in the layout and 140 left, h is 4 and the pair fills slots 4 and 5.
    const int h = board.tilesInLayout - board.tilesLeft;
    if (h >= 0 && h + 1 < kMaxTiles) {
      for (int i = 0; i < 2; ++i) {
        const int n = i == 0 ? selA : selB;
        const Pos p = board.pos(n);
        removalHistory[h + i] = RemovedTile{static_cast<uint8_t>(n), p.x, p.y, p.z};
      }
    }
    // The flight reads the tiles' positions, so it must start before board.take removes them.
    StartRemovalFlight(selA, selB);
    const int a = selA, b = selB;
    board.take(a);
    board.take(b);
    RedrawTile(a);
    RedrawTile(b);
    selA = selB = 0;
    board.tilesLeft -= 2;
    if (options[Opt::ShowGirls]) host.refreshSidePanel();
    if (Game* g = Playing()) g->pairTaken();
  } else {
    // Two different kinds: the second pick becomes the only selection.
    const int old = selA;
    selA = selB;
    selB = 0;
    HLRedrawTile(old);
    host.playEffect("select");
  }
}

void Core::StartRemovalFlight(int a, int b) {
  if (view3D) {
    // The 3D view lets the pair rise and fade out from where it lay.
    if (options[Opt::Animations3D]) host.startFlight({a, faceOfTile(a)}, {b, faceOfTile(b)});
    return;
  }
  if (!options[Opt::AnimateTiles]) return;
  const int W = boardWidth, H = boardHeight;
  const int w = geo.tileWidth, h = geo.tileHeight, d = geo.edgeSize;
  const bool vertical = options[Opt::Vertical];
  Host::Flight f[2];
  for (int i = 0; i < 2; ++i) {
    const int n = i == 0 ? a : b;
    const Pos p = board.pos(n);
    f[i].tile = n;
    f[i].face = faceOfTile(n);
    // Flights start at the tile's screen spot; by default their target is that same spot.
    f[i].startX = f[i].targetX = geo.CoordX(p.x, p.z) - d - 26;
    f[i].startY = f[i].targetY = geo.CoordY(p.y, p.z) - 19;
  }
  // Sends a tile to a random point just outside one of the four edges. The random offset runs from
  // -h-d to H-1, so the whole edge can be reached. These draws come from the same generator that
  // deals.
  auto randomEdge = [&](Host::Flight& t) {
    switch (rng.Random(4)) {
      case 0: t.targetX = -w - d; t.targetY = rng.Random(H + h + d) - h - d; break;
      case 1: t.targetX = W; t.targetY = rng.Random(H + h + d) - h - d; break;
      case 2: t.targetX = rng.Random(W + w + d) - w - d; t.targetY = -h - d; break;
      default: t.targetX = rng.Random(W + w + d) - w - d; t.targetY = H; break;
    }
  };
  switch (animationType) {
    case AnimationType::Classic:
      for (auto& t : f) {
        if (!vertical)
          t.targetX = t.startX < (W - w - d) / 2 ? -w - d : W;
        else
          t.targetY = t.startY < (H - h - d) / 2 ? -h - d : H;
      }
      break;
    case AnimationType::Nucleus:
      if (!vertical) {
        // The two tiles meet the centre line and then part, the left one going left; the vertical
        // form does the same upward and downward.
        const int left = f[0].startX <= f[1].startX ? 0 : 1;
        for (auto& t : f) t.targetY = (H - h - d) / 2;
        f[left].targetX = -w - d;
        f[1 - left].targetX = W;
      } else {
        const int upper = f[0].startY <= f[1].startY ? 0 : 1;
        for (auto& t : f) t.targetX = (W - w - d) / 2;
        f[upper].targetY = -h - d;
        f[1 - upper].targetY = H;
      }
      break;
    case AnimationType::Fuzzy:
      randomEdge(f[0]);
      randomEdge(f[1]);
      break;
    case AnimationType::Union:
      randomEdge(f[0]);
      f[1].targetX = f[0].targetX;
      f[1].targetY = f[0].targetY;
      break;
  }
  host.startFlight(f[0], f[1]);
}

// ---- undo, restart, stop ------------------------------------------------------

void Core::BackHistory() {
  // tilesLeft is raised first, so h points at the pair last removed. Example: 144 tiles with 140
  // left becomes 142, and slots 2 and 3 are put back.
  board.tilesLeft += 2;
  selA = selB = 0;
  hintA = hintB = 0;
  const int h = board.tilesInLayout - board.tilesLeft;
  for (int i = 0; i < 2; ++i) {
    if (h + i < 0 || h + i >= kMaxTiles) continue;
    const RemovedTile& r = removalHistory[h + i];
    // Slots that do not hold a valid tile and cell are skipped, but the count has already gone up
    // by two.
    if (r.tile >= 1 && r.tile <= kMaxTiles && Board::InPlay(r.x, r.y, r.z)) board.put(r.tile, Pos{r.x, r.y, r.z});
  }
}

void Core::GoBack() {
  Game* g = Playing();
  if (!(g && g->stepBack())) {
    if (!(PlayingHas(&GameTraits::pairMoves) && PlayingHas(&GameTraits::canUndo))) return;
    BackHistory();
  }
  FullRedraw();
  if (options[Opt::ShowGirls]) host.refreshSidePanel();
}

void Core::Back() {
  if (Game* g = Playing(); g && g->back()) return;
  if (board.tilesLeft < board.tilesInLayout) GoBack();
  if (noMovesShown) {
    noMovesShown = false;
    ShowStatus("   ");
  }
}

void Core::Restart() {
  if (!PlayingHas(&GameTraits::canRestart)) return;
  if (board.tilesLeft >= board.tilesInLayout) return;
  Game* g = Playing();
  // BackHistory always adds two, so that path ends. A game's stepBack that restores nothing stops
  // the loop.
  while (board.tilesLeft < board.tilesInLayout) {
    const int before = board.tilesLeft;
    if (!(g && g->stepBack()))
      BackHistory();
    else if (board.tilesLeft <= before)
      break;  // the game's own undo has nothing more to give
  }
  elapsedSeconds = penaltySeconds = 0;
  pauseTicks = 0;
  startTick = host.tickCount();
  ShowStatus(GetMessage("Game restarted."));
  FullRedraw();
}

void Core::Stop() {
  // Leaving a pause restores the captions and lets the clock run again.
  if (mode == Mode::Paused) {
    host.pauseCaptions(false);
    clockFrozen = 0;
  }
  IM(Mode::Welcome);
  host.refreshSidePanel();
}

// ---- clock, status fields, end of game ---------------------------------------

void Core::WriteScore() {
  const Game* const game = Playing();
  // Games without status fields, and finished games, blank all three fields.
  if (!game || !game->traits().statusFields || gameFinished) {
    host.setStatusField(StatusField::Tiles, "");
    host.setStatusField(StatusField::Moves, "");
    host.setStatusField(StatusField::Time, "");
    return;
  }
  // Recounts movesCount, so the fields and the stuck check use the current board.
  IsItFree();
  const GameTraits t = game->traits();
  host.setStatusField(StatusField::Tiles, std::to_string(board.tilesLeft));
  const bool movesShown = options[Opt::Moves] && t.showsMoves;
  host.setStatusField(StatusField::Moves, movesShown ? std::to_string(movesCount) : "");
  const bool timeShown = options[Opt::ShowTime] && t.timed;
  host.setStatusField(StatusField::Time, timeShown ? MinutesSeconds(PlayerSeconds()) : "");
  // The stuck message shows once per stuck position; an undo that brings a move back clears it, so
  // it can show again later.
  if (movesCount > 0) noMovesShown = false;
  if (board.tilesLeft > 0 && movesCount == 0 && t.pairMoves && !noMovesShown) {
    noMovesDirection = 1;
    ShowStatus("      " + GetMessage(kNoMoreMoves));
    noMovesShown = true;
  }
  // Once the board is empty, the redraw runs EndDetected, which ends the game once.
  if (board.tilesLeft == 0 && !gameOverShown) FullRedraw();
}

void Core::Temps() {
  // A face-up Memory pair is judged before the clock, so that the last pair
  // ends the game on the tick that removes it; and while paused.
  if (current) current->beforeClock();
  const uint32_t now = host.tickCount();
  if (PlayingHas(&GameTraits::clockCountsSeconds)) {
    // Tick counts are unsigned, so the subtraction still works after the counter wraps.
    elapsedSeconds = static_cast<int32_t>(now - startTick) / 1000;
    // Playing time stops the game at 6000 seconds, which is 100 minutes, the last value
    // MinutesSeconds shows in four digits.
    if (PlayerSeconds() >= 6000) Stop();
  }
  WriteScore();
  StatusTick();
  if (PlayingHas(&GameTraits::panelClocks)) host.refreshSidePanel();
  clockTick();
  if (Game* g = Playing()) g->afterClock();
}

bool Core::EndDetected() {
  // A lost focus skips painting altogether.
  if (mode == Mode::FocusLost) return true;
  // An empty board counts as finished only after the clock passes its first second.
  if (board.tilesLeft == 0 && PlayingHas(&GameTraits::endsWhenBoardEmpty) && elapsedSeconds > 0) gameFinished = true;
  // The end is processed once; later repaints draw the board as it stands.
  if (!gameFinished || gameOverShown) return false;
  GameOver();
  return true;
}

void Core::FullRedraw() {
  if (EndDetected()) return;
  host.paintBoard(0, false);
}

void Core::GameOver() {
  // A second call leaves the game-over screen for Welcome.
  if (gameOverShown) {
    IM(Mode::Welcome);
    modeBeforePause = Mode::Welcome;
    return;
  }
  if (Game* g = Playing(); g && g->gameOver()) return;
  EndGame(GetMessage("Your final time is") + " " + MinutesSeconds(PlayerSeconds()), true);
}

void Core::EndGame(const std::string& finalText, bool mayEnterHall, int textOffset) {
  // Set first, so the WriteScore and redraws below do not run the end of the game again.
  gameOverShown = true;
  host.finishFlight(1000);
  WriteScore();
  IM(Mode::GameOver);
  const int32_t result = PlayerSeconds();
  const int32_t table = boardNumber;
  // The hall is asked only if it exists and is enabled, and only with the time and table captured
  // above.
  const bool qualifies = mayEnterHall && options[Opt::EnableHall] && hall && hall->resultQualifies(result, table);
  host.boardFinished(finalText, qualifies, textOffset);
  if (qualifies) {
    host.refreshSidePanel();
    // Left through "Launch": the game chosen there is already running.
    if (hall->enterResult(result, table)) return;
  }
  IM(Mode::Welcome);
  modeBeforePause = Mode::Welcome;
}

// ---- status line ------------------------------------------------------------

void Core::ShowStatus(const std::string& text) {
  lastStatus_ = text;
  // Kept in code points, so the reveal position steps by characters and not by UTF-8 bytes.
  statusText_ = ToU32(text);
  // The position starts at the end of the text; StatusTick moves it down to 1, showing ever more
  // of the text.
  statusPos_ = static_cast<int>(statusText_.size());
}

void Core::StatusTick() {
  const int len = static_cast<int>(statusText_.size());
  auto show = [&] {
    const int from = std::clamp(statusPos_, 1, std::max(len, 1)) - 1;
    host.setStatusField(StatusField::Message, ToUtf8(std::u32string_view(statusText_).substr(std::min(from, len))));
  };
  if (!noMovesShown) {
    if (statusPos_ > 1) {
      // With CoolStatus one more character appears each tick; without it the whole text appears at
      // once. Example: "abc" shows "bc", then "abc".
      statusPos_ = options[Opt::CoolStatus] ? statusPos_ - 1 : 1;
      show();
      // Once the text is fully shown it is cleared, so later ticks leave the field as it is.
      if (statusPos_ == 1) statusText_ = U" ";
    }
    return;
  }
  if (!PlayingHas(&GameTraits::pairMoves)) {
    host.setStatusField(StatusField::Message, "");
    return;
  }
  if (len < 2) return;
  int next = statusPos_ + noMovesDirection;
  // The stuck message slides back and forth, reversing direction before the position would reach 0
  // or the text's length.
  if (next <= 0 || next >= len) {
    noMovesDirection = -noMovesDirection;
    next = statusPos_ + noMovesDirection;
  }
  statusPos_ = std::clamp(next, 1, len - 1);
  show();
}

}  // namespace tavoru
