#include "app/tick_scheduler.h"

#include <algorithm>

namespace tavoru {

namespace {
// After the player acts the clock ticks a second at its full rate, so that
// whatever the act sets going on the slow clock (a count of moves, a
// question, the state file of the tests) is seen at once.
constexpr int kBurst = 20;
}  // namespace

TickScheduler::TickScheduler() {
  elapsed_.start();
  for (QTimer* t : {&clock_, &fast_}) {
    t->setSingleShot(true);
    t->setTimerType(Qt::PreciseTimer);
  }
  QObject::connect(&clock_, &QTimer::timeout, &clock_, [this] { onClock(); });
  QObject::connect(&fast_, &QTimer::timeout, &fast_, [this] { onFast(); });
}

void TickScheduler::start() {
  ticking_ = true;
  wake();
}

void TickScheduler::stop() {
  ticking_ = false;
  clock_.stop();
  fast_.stop();
}

void TickScheduler::wake() {
  if (!ticking_) return;
  burst_ = kBurst;
  if (!inClock_ && (!clock_.isActive() || clock_.remainingTime() > kClockMillis)) clock_.start(kClockMillis);
  if (!inFast_ && !fast_.isActive() && fastPeriod && fastPeriod() > 0) fast_.start(fastPeriod());
}

void TickScheduler::onClock() {
  inClock_ = true;
  if (clockTick) clockTick();
  inClock_ = false;
  armClock();
}

void TickScheduler::armClock() {
  if (!ticking_) return;
  int next = 0;
  if (burst_ > 0) {
    --burst_;
    next = kClockMillis;
  } else if (clockWait) {
    next = clockWait();
  }
  // Nothing to count: the clock stands until the player acts.
  if (next > 0) clock_.start(next);
}

void TickScheduler::onFast() {
  const qint64 start = elapsed_.elapsed();
  if (fastPeriod && fastPeriod() > 0) {
    inFast_ = true;
    if (fastTick) fastTick();
    inFast_ = false;
  }
  const int period = fastPeriod ? fastPeriod() : 0;
  if (period <= 0) {  // it stands until something moves again
    if (fastStopped) fastStopped();
    return;
  }
  // The period counts from the start of this tick.
  const qint64 spent = elapsed_.elapsed() - start;
  if (!fast_.isActive()) fast_.start(static_cast<int>(std::max<qint64>(3, period - spent)));
}

}  // namespace tavoru
