// A program-wide notice with any number of listeners: each part of the
// program connects its own, and none replaces another's.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace tavoru {

template <typename... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;

  void connect(Listener listener) { listeners_.push_back(std::move(listener)); }

  // Every listener in the order connected; one connected while the notice
  // runs hears the next one only.
  void operator()(Args... args) const {
    for (std::size_t i = 0, n = listeners_.size(); i < n; ++i) {
      const Listener listener = listeners_[i];  // a listener may connect another
      listener(args...);
    }
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace tavoru
