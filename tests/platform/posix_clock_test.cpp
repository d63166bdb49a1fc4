/*
 * Interrupts PosixClock::sleep_ms with a signal and checks that the sleep still lasts its whole
 * time, measured both by the standard steady clock and by the clock's own monotonic_ms.
 */
#include "platform/posix_clock.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>

namespace dz {
namespace {

void on_alarm(int) {}

TEST(PosixClockTest, SleepLastsThroughAnInterruption) {
  PosixClock clock;
  struct sigaction mine {
  }, old{};
  mine.sa_handler = on_alarm;  // no SA_RESTART: nanosleep sees EINTR
  sigaction(SIGALRM, &mine, &old);
  const auto start = std::chrono::steady_clock::now();
  const std::int64_t before = clock.monotonic_ms();
  // The alarm comes 200000 microseconds, 0.2 s, into a sleep of 1 s, so a sleep that ended at the
  // signal would fall short by about 0.8 s.
  ualarm(200000, 0);
  clock.sleep_ms(1000);
  const auto slept = std::chrono::steady_clock::now() - start;
  sigaction(SIGALRM, &old, nullptr);
  EXPECT_GE(slept, std::chrono::seconds(1));
  EXPECT_GE(clock.monotonic_ms() - before, 1000);
}

}  // namespace
}  // namespace dz
