#include "poll/firing_rule.hpp"

#include <cstdio>

namespace dz {
namespace {

// Days from 1970-01-01 of a date of the proleptic Gregorian calendar.
std::int64_t days_from_civil(std::int64_t y, int m, int d) {
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

constexpr std::int64_t kMinutesPerDay = 24 * 60;
// A change of the clock smaller than this is the jitter of reading it.
constexpr std::int64_t kChangeSeconds = 30;

}  // namespace

std::int64_t local_minute(const std::tm& local) {
  return days_from_civil(local.tm_year + 1900LL, local.tm_mon + 1, local.tm_mday) * kMinutesPerDay +
         local.tm_hour * 60 + local.tm_min;
}

bool FiringRule::listed(std::int64_t minute) const {
  const std::int64_t of_day = ((minute % kMinutesPerDay) + kMinutesPerDay) % kMinutesPerDay;
  char hh_mm[6];
  std::snprintf(hh_mm, sizeof hh_mm, "%02d:%02d", static_cast<int>(of_day / 60),
                static_cast<int>(of_day % 60));
  for (const std::string& entry : schedule_) {
    if (entry.size() >= 5 && entry.compare(0, 5, hh_mm) == 0) return true;
  }
  return false;
}

bool FiringRule::take(std::int64_t minute) {
  if (!listed(minute) || polled_.count(minute) != 0) return false;
  polled_.insert(minute);
  return true;
}

bool FiringRule::due(const std::tm& local, std::int64_t monotonic_ms) {
  const std::int64_t now_minute = local_minute(local);
  const std::int64_t now_seconds = now_minute * 60 + local.tm_sec;
  bool fire = false;
  if (last_) {
    // Where the clock would stand had nobody changed it.
    const std::int64_t expected =
        last_->local_seconds + (monotonic_ms - last_->monotonic_ms) / 1000;
    const std::int64_t change = now_seconds - expected;
    if (change >= kLargeChangeMinutes * 60 || change <= -kLargeChangeMinutes * 60) {
      polled_.clear();  // set by hand: the day starts again from here
    } else if (change >= kChangeSeconds) {
      // Set forward: the minutes jumped over fire once, together.
      const std::int64_t last_minute = last_->local_seconds / 60;
      for (std::int64_t m = std::max(last_minute + 1, expected / 60); m < now_minute; ++m) {
        fire = take(m) || fire;
      }
    }
  }
  last_ = Seen{now_seconds, monotonic_ms};
  fire = take(now_minute) || fire;
  // Only today's and yesterday's minutes can come again (a clock set back).
  polled_.erase(polled_.begin(), polled_.lower_bound(now_minute - 2 * kMinutesPerDay));
  return fire;
}

void FiringRule::polled_by_hand(const std::tm& local) {
  polled_.insert(local_minute(local));
}

}  // namespace dz
