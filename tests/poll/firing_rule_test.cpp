#include "poll/firing_rule.hpp"

#include <gtest/gtest.h>

namespace dz {
namespace {

std::tm at(int hour, int min, int sec = 0, int yday = 100) {
  std::tm t{};
  t.tm_year = 126;
  t.tm_yday = yday;
  t.tm_mday = 1;
  t.tm_hour = hour;
  t.tm_min = min;
  t.tm_sec = sec;
  return t;
}

TEST(FiringRule, AListedMinuteIsDueUntilItsPollRan) {
  const std::vector<std::string> schedule = {"10:01", "", "9:30", "09:30x", "10:00"};
  struct Case {
    std::tm now;
    std::optional<LocalMinute> last;
    bool due;
  } cases[] = {
      {at(10, 0), std::nullopt, true},
      {at(10, 0, 59), std::nullopt, true},
      {at(10, 0, 30), minute_of(at(10, 0)), false},  // polled in this minute
      {at(10, 1), minute_of(at(10, 0)), true},       // listed before 10:00, due all the same
      {at(10, 2), std::nullopt, false},
      {at(9, 30), std::nullopt, true},                  // "09:30x" compares its first five
      {at(10, 0, 0, 101), minute_of(at(10, 0)), true},  // the next day
      {at(0, 0), std::nullopt, false},                  // the blank entry never
  };
  for (const Case& c : cases) {
    EXPECT_EQ(poll_due(schedule, c.now, c.last), c.due)
        << c.now.tm_hour << ":" << c.now.tm_min << " day " << c.now.tm_yday;
  }
}

}  // namespace
}  // namespace dz
