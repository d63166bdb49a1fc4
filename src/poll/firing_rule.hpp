// When the poll timer polls, by the rule of the cron daemon. A listed time
// of day (the first five characters of an entry against hh:mm; a shorter
// entry never matches) falls due in its minute of local time and fires at
// most once per calendar day, however often and in whatever order it is
// listed: a minute repeated by the clock set back (the end of summer time)
// does not fire again. A listed minute skipped by the clock set forward by
// less than kLargeChange fires once right after the change; a larger
// change either way (a clock set by hand) restarts the day's schedule from
// the new time. Minutes that pass while a poll runs are not made up: the
// monotonic clock tells them from minutes skipped by a change of the clock.
// A poll by hand counts for its minute. Pure.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace dz {

// A minute of local time on the calendar of its broken-down fields (so a
// repeated hour gives the same minutes again).
using LocalMinute = std::chrono::local_time<std::chrono::minutes>;

class FiringRule {
 public:
  static constexpr std::chrono::minutes kLargeChange{3 * 60};

  explicit FiringRule(const std::vector<std::string>& schedule) : schedule_(schedule) {}

  // Looks at the clock (local time, and milliseconds of the monotonic
  // clock); true when a poll is due now. The minutes it covers count as
  // polled from then on.
  bool due(const std::tm& local, std::int64_t monotonic_ms);
  // A poll made by hand now counts for this minute.
  void polled_by_hand(const std::tm& local);

 private:
  bool listed(LocalMinute minute) const;
  // Marks minute polled when it is listed and not polled yet; true then.
  bool take(LocalMinute minute);

  struct Seen {
    std::chrono::local_seconds local;
    std::chrono::milliseconds monotonic;
  };

  const std::vector<std::string>& schedule_;
  std::set<LocalMinute> polled_;  // minutes already polled
  std::optional<Seen> last_;
};

}  // namespace dz
