#include "app/step_player.h"

#include <algorithm>

namespace tavoru {

StepPlayer::StepPlayer() {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { next(); });
}

void StepPlayer::add(std::function<void()> show, int holdMillis) {
  if (playing_) {
    queue_.push_back(Step{std::move(show), holdMillis});
    return;
  }
  playing_ = true;
  show();
  // Even without a pause the showing lasts until the event loop runs, so the
  // steps that follow at once queue behind this one.
  timer_.start(std::max(holdMillis, 0));
}

void StepPlayer::hold(int millis) {
  if (!playing_ || millis <= 0) return;
  if (!queue_.empty()) {
    queue_.back().holdMillis += millis;
    return;
  }
  timer_.start(std::max(timer_.remainingTime(), 0) + millis);
}

void StepPlayer::next() {
  while (!queue_.empty()) {
    Step step = std::move(queue_.front());
    queue_.pop_front();
    step.show();
    if (step.holdMillis > 0) {
      timer_.start(step.holdMillis);
      return;
    }
  }
  end();
}

void StepPlayer::finish() {
  if (!playing_) return;
  timer_.stop();
  queue_.clear();
  end();
}

void StepPlayer::end() {
  playing_ = false;
  if (ended) ended();
}

}  // namespace tavoru
