/*
 * Derives wall and local time from the single counter ms, so a test sees the same times on every
 * run.
 */
#include "support/fake_clock.hpp"

#include <time.h>

namespace dz::test {

std::time_t FakeClock::now() {
  std::time_t t = start + static_cast<std::time_t>(ms / 1000);
  for (const Change& c : changes) {
    if (ms >= c.at_ms) t += c.wall;
  }
  return t;
}

std::tm FakeClock::local_time(std::time_t t) {
  // The zone depends on the present ms, not on t, so an earlier t is also shown in the zone now in
  // force.
  for (const Change& c : changes) {
    if (ms >= c.at_ms) t += c.zone;
  }
  std::tm out{};
  gmtime_r(&t, &out);
  return out;
}

void FakeClock::sleep_ms(int duration) {
  sleeps.push_back(duration);
  if (on_sleep) on_sleep(duration);
  ms += duration;
}

}  // namespace dz::test
