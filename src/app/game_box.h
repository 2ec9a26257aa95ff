// A game shown in boxes of its own over the board area (traits().ownBoxes)
// rather than on the board picture: what the window asks of those boxes.
// The window makes a game's boxes the first time the game is shown, through
// the factory registered for it, and keeps them until it closes.
#pragma once

#include <QString>

namespace tavoru {

class GameBox {
 public:
  virtual ~GameBox() = default;

  // Lays the boxes out for a board area of that size.
  virtual void place(int boardWidth, int boardHeight) = 0;
  virtual void setShown(bool shown) = 0;
  // The lines of the test-state file while the game is played.
  virtual QString stateLines() const = 0;
  // The board picture shows nothing of the game: its repaints go here.
  virtual void refresh() {}
  // The picture just refreshed stays for that many more steps of a move.
  virtual void hold(int /*steps*/) {}
  // Shows the boxes as they stand, dropping the steps of a move not yet shown.
  virtual void finishSteps() {}
  virtual bool stepsPlaying() const { return false; }
  // A drawing option changed ("Show Next" and the like).
  virtual void optionsChanged() {}
};

}  // namespace tavoru
