/*
 * Reads wall-clock time and, apart from it, a monotonic count that setting the system clock does
 * not move.
 */
#include "platform/posix_clock.hpp"

#include <time.h>

#include <cerrno>

namespace dz {

std::time_t PosixClock::now() {
  return std::time(nullptr);
}

std::tm PosixClock::local_time(std::time_t t) {
  std::tm out{};
  localtime_r(&t, &out);
  return out;
}

std::int64_t PosixClock::monotonic_ms() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

void PosixClock::sleep_ms(int ms) {
  if (ms <= 0) return;
  timespec left{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
  // An interrupted nanosleep leaves the unslept rest in left, so the loop waits only that.
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

}  // namespace dz
