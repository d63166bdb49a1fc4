// A Clock for tests: time stands still until a sleep or a timed-out key wait
// moves it on, by exactly the time asked for. The local time zone is UTC,
// unless changes move the zone (summer time) or set the wall clock, either
// way, at chosen points of the monotonic clock.
#pragma once

#include <functional>
#include <vector>

#include "platform/clock.hpp"

namespace dz::test {

class FakeClock final : public Clock {
 public:
  std::time_t now() override;
  std::tm local_time(std::time_t t) override;
  std::int64_t monotonic_ms() override { return ms; }
  void sleep_ms(int duration) override;
  void advance_ms(std::int64_t duration) { ms += duration; }

  // From at_ms on, the wall clock stands wall seconds later (earlier, when
  // negative) and the local zone zone seconds further east.
  struct Change {
    std::int64_t at_ms = 0;
    std::time_t wall = 0;
    std::time_t zone = 0;
  };

  std::time_t start = 1'800'000'000;
  std::int64_t ms = 0;
  std::vector<Change> changes;
  std::vector<int> sleeps;  // every sleep asked for, in ms
  // Runs at every sleep, before the clock moves on; may be empty.
  std::function<void(int ms)> on_sleep;
};

}  // namespace dz::test
