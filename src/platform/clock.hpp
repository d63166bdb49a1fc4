// The one clock of a run: calendar time for what the operator sees, a
// monotonic count for waits, and sleeping. The console's waits and the jobs
// both go through it, so a test can move time on deterministically.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace dz {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::time_t now() = 0;
  virtual std::tm local_time(std::time_t t) = 0;
  // Milliseconds from some fixed start; never goes back.
  virtual std::int64_t monotonic_ms() = 0;
  virtual void sleep_ms(int ms) = 0;
};

// The C library's asctime text: "Sun Dec 20 22:47:34 2026\n".
std::string asctime_text(const std::tm& t);

}  // namespace dz
