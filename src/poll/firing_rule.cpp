#include "poll/firing_rule.hpp"

#include <algorithm>
#include <cstdio>

namespace dz {
namespace {

using std::chrono::days;
using std::chrono::floor;
using std::chrono::local_seconds;
using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;

// A change of the clock smaller than this is the jitter of reading it.
constexpr seconds kChangeJitter{30};
// Only today's and yesterday's minutes can come again (a clock set back).
constexpr days kKeptPolls{2};

LocalMinute local_minute(const std::tm& local) {
  const std::chrono::year_month_day date{
      std::chrono::year(local.tm_year + 1900),
      std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
      std::chrono::day(static_cast<unsigned>(local.tm_mday))};
  return std::chrono::local_days(date) + std::chrono::hours(local.tm_hour) + minutes(local.tm_min);
}

local_seconds local_second(const std::tm& local) {
  return local_seconds(local_minute(local)) + seconds(local.tm_sec);
}

}  // namespace

bool FiringRule::listed(LocalMinute minute) const {
  const std::chrono::hh_mm_ss<minutes> of_day(minute - floor<days>(minute));
  char hh_mm[6];
  std::snprintf(hh_mm, sizeof hh_mm, "%02d:%02d", static_cast<int>(of_day.hours().count()),
                static_cast<int>(of_day.minutes().count()));
  for (const std::string& entry : schedule_) {
    if (entry.size() >= 5 && entry.compare(0, 5, hh_mm) == 0) return true;
  }
  return false;
}

bool FiringRule::take(LocalMinute minute) {
  if (!listed(minute) || polled_.count(minute) != 0) return false;
  polled_.insert(minute);
  return true;
}

bool FiringRule::due(const std::tm& local, std::int64_t monotonic_ms) {
  const local_seconds now = local_second(local);
  const LocalMinute now_minute = floor<minutes>(now);
  const milliseconds monotonic(monotonic_ms);
  bool fire = false;
  if (last_) {
    // Where the clock would stand had nobody changed it.
    const local_seconds expected =
        last_->local + std::chrono::duration_cast<seconds>(monotonic - last_->monotonic);
    const seconds change = now - expected;
    if (change >= kLargeChange || change <= -kLargeChange) {
      polled_.clear();  // set by hand: the day starts again from here
    } else if (change >= kChangeJitter) {
      // Set forward: the minutes jumped over fire once, together.
      const LocalMinute first =
          std::max(floor<minutes>(last_->local) + minutes(1), floor<minutes>(expected));
      for (LocalMinute m = first; m < now_minute; m += minutes(1)) fire = take(m) || fire;
    }
  }
  last_ = Seen{now, monotonic};
  fire = take(now_minute) || fire;
  polled_.erase(polled_.begin(), polled_.lower_bound(now_minute - kKeptPolls));
  return fire;
}

void FiringRule::polled_by_hand(const std::tm& local) {
  polled_.insert(local_minute(local));
}

}  // namespace dz
