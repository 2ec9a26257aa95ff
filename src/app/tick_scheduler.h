// The window's two clocks.  The clock tick (50 ms) counts the game time and
// refreshes the status; it runs in bursts after the player acts and
// otherwise only as often as something it shows changes.  The fast tick
// runs only while something moves: at the period of the game's own timer,
// or at the animations' 12 ms.  Both are single shots armed again after
// their work, so a box opened from a tick never sees the tick come again
// inside itself.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <functional>

namespace tavoru {

class TickScheduler {
 public:
  static constexpr int kClockMillis = 50;
  static constexpr int kAnimationMillis = 12;

  TickScheduler();
  TickScheduler(const TickScheduler&) = delete;
  TickScheduler& operator=(const TickScheduler&) = delete;

  // Set by the window.
  std::function<void()> clockTick, fastTick;
  // Millis to the next clock tick while the player does nothing (0: none
  // needed until the player acts).
  std::function<int()> clockWait;
  // The fast tick's period now, 0 while nothing moves.
  std::function<int()> fastPeriod;
  // The fast tick stood still after a tick.
  std::function<void()> fastStopped;

  // The first clock tick, before the ticks run (it starts the program).
  void first(int millis) { clock_.start(millis); }
  // From the end of start-up to the close.
  void start();
  void stop();
  void stopClock() { clock_.stop(); }
  bool ticking() const { return ticking_; }
  // The player acted or something began to move: the clock ticks a burst
  // and the fast tick starts when it is needed.
  void wake();

  bool fastActive() const { return fast_.isActive(); }
  int clockInterval() const { return clock_.isActive() ? clock_.interval() : 0; }

 private:
  void onClock();
  void onFast();
  void armClock();

  QTimer clock_, fast_;
  bool ticking_ = false;
  bool inClock_ = false, inFast_ = false;
  int burst_ = 0;  // clock ticks still due after the player's last act
  QElapsedTimer elapsed_;
};

}  // namespace tavoru
