// A hall of fame for tests: the test gives the answers.  It takes the core's
// hand-over while it lives; with no answer set, nothing qualifies and an
// entry never leaves through "Launch".
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core.h"
#include "engine/hall_keeper.h"

namespace tavoru::testing {

class FakeHall : public HallKeeper {
 public:
  using Answer = std::function<bool(int32_t total, int32_t board)>;
  Answer qualifies;  // resultQualifies
  Answer enter;      // enterResult: true as if left through "Launch"

  explicit FakeHall(Core& core) : core_(core) { core_.hall = this; }
  ~FakeHall() override {
    if (core_.hall == this) core_.hall = nullptr;
  }
  FakeHall(const FakeHall&) = delete;
  FakeHall& operator=(const FakeHall&) = delete;

  bool resultQualifies(int32_t total, int32_t board) const override { return qualifies && qualifies(total, board); }
  bool enterResult(int32_t total, int32_t board) override { return enter && enter(total, board); }

 private:
  Core& core_;
};

}  // namespace tavoru::testing
