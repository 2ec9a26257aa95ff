// The program's one random generator.  Deals are reproducible only because
// its formula, its seeding and the order of calls are fixed.
#pragma once

#include <cstdint>

namespace tavoru {

struct TimeOfDay {
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  // The calendar date beside it (the hall of fame dates its entries);
  // year 0 when the host does not know it.
  int year = 0, month = 0, day = 0;
};

class RandomGen {
 public:
  uint32_t state = 0;

  // A value 0 .. n-1 (0 when n <= 0).
  int32_t Random(int32_t n) {
    state = state * 134775813u + 1u;
    if (n <= 0) return 0;
    return static_cast<int32_t>((static_cast<uint64_t>(state) * static_cast<uint32_t>(n)) >> 32);
  }
  void Randomize(const TimeOfDay& t) {
    state = static_cast<uint32_t>(((t.hour * 60 + t.minute) * 60 + t.second) * 1000 + t.millisecond);
  }
};

}  // namespace tavoru
