// The Clock of the real machine: time(), localtime_r, CLOCK_MONOTONIC and
// nanosleep (resumed after a signal).
#pragma once

#include "platform/clock.hpp"

namespace dz {

class PosixClock final : public Clock {
 public:
  std::time_t now() override;
  std::tm local_time(std::time_t t) override;
  std::int64_t monotonic_ms() override;
  void sleep_ms(int ms) override;
};

}  // namespace dz
