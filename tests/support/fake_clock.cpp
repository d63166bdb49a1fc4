#include "support/fake_clock.hpp"

#include <time.h>

namespace dz::test {

std::tm FakeClock::local_time(std::time_t t) {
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
