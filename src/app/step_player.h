// Plays the steps of an animated move on a timer.  A move is worked out at
// once; each picture it shows on the way is recorded as a step with the
// pause that follows it, and the timer shows the steps one by one, so the
// window stays live while the move is being watched.  Input that arrives in
// the middle calls `finish`, which ends the showing at once: the game itself
// is already past the move.
#pragma once

#include <QTimer>
#include <deque>
#include <functional>

namespace tavoru {

class StepPlayer {
 public:
  StepPlayer();
  StepPlayer(const StepPlayer&) = delete;
  StepPlayer& operator=(const StepPlayer&) = delete;

  // Shows `show` now when nothing is being played, else after the steps
  // before it; the next step follows `holdMillis` later.
  void add(std::function<void()> show, int holdMillis);
  // Lengthens the pause after the last step added (a picture that does not
  // change is held, not shown again).
  void hold(int millis);
  // Drops the steps not yet shown and ends the showing.
  void finish();
  bool playing() const { return playing_; }

  // Called when the showing ends, played out or finished early: the owner
  // shows its pictures as they stand.
  std::function<void()> ended;

 private:
  struct Step {
    std::function<void()> show;
    int holdMillis;
  };
  void next();
  void end();

  QTimer timer_;
  std::deque<Step> queue_;
  bool playing_ = false;
};

}  // namespace tavoru
