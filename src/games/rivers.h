// Rivers: two tiles of one kind are taken when a path of at most three
// straight segments (two turns) runs between them through empty cells of
// their layer, around the outside of the tiles if need be.  Easy is one flat
// layer of 12 x 7 tiles, Hard two full layers of 12 x 6, one on the other.
#pragma once

#include <vector>

#include "engine/core.h"
#include "games/game.h"

namespace tavoru {

// Who starts a game: the Easy or Hard commands, or "New Game" (same level).
enum class RiversStart { Easy, Hard, Same };

class Rivers : public Game {
 public:
  // Registers the game and its branches of the click path, the move count
  // and the hint with the core.  The core must outlive this object.
  explicit Rivers(Core& core);
  Rivers(const Rivers&) = delete;
  Rivers& operator=(const Rivers&) = delete;

  void FourRivers(RiversStart sender);
  void AnimateTileRiversClick() { core_.options.flip(Opt::AnimateTileRivers); }

  // Is there a path from tile `start` to tile `target`?  With liveMove set it
  // plays "done" on success and (option on) slides the target next to start.
  bool CanBeReached(int start, int target);
  // The count behind the status field "Moves left" and the hint.
  void CountMoves();
  void Hint();
  // Both picks are of one kind: take them when a path joins them.
  void Pair();

  // The search's success flag is the core's pathFound, which the painter
  // reads too.
  bool liveMove = false;  // a pair chosen by the player is being tested
  int pathTile = 0, pathTileX = 0, pathTileY = 0;  // the sliding tile and its cell
  // The cells the last slide visited, in order (for the painter's flush and tests).
  std::vector<Pos> slideSteps;

  static bool IsHard(int boardNumber) { return boardNumber == board_code::kRiversHard; }

  // ---- the game interface (rivers_game.cpp): levels, traits and the calls
  // the core routes to this game
  Mode mode() const override;
  std::span<const GameLevel> levels() const override;
  GameTraits traits() const override;
  void start(int boardCode) override;
  bool pair() override;
  bool hint() override;
  bool countMoves() override;
  void dump(std::ostream& out) override;
  void stateLines(StateSink& sink) const override;
  // saved games and the hall of fame
  int girlPicture(bool alternateSet) const override;
  bool save(SavedGamePart& out) const override;
  std::string load(const SavedGamePart& in) override;
  bool shuffle() override;
  int animationStep(int tile, bool highlightOnly, bool clicking) const override;

 private:
  using Search = void (Rivers::*)(int x, int y);

  bool Walk(int x, int y, int dx, int dy, Search next);
  void TestVertical(int x, int y);
  void TestHorizontal(int x, int y);
  void TestVertical2(int x, int y);
  void TestHorizontal2(int x, int y);
  bool IsIt(int x, int y);
  void SlideBack(int fromX, int fromY, int toX, int toY, int dx, int dy);
  void MoveRiverTiles(int x, int y, int z);
  bool Uncovered(int n) const;
  bool Takeable(int a, int b);
  template <class Visit>
  void ForEachMove(Visit visit);
  void Deal(bool hard);

  Core& core_;
  int layer_ = 0, targetX_ = 0, targetY_ = 0;  // of the running search
};

}  // namespace tavoru
