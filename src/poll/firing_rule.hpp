// When the poll timer polls, by the rule of the cron daemon. A listed time
// of day (the first five characters of an entry against hh:mm; a shorter
// entry never matches) falls due in its minute of local time and fires at
// most once per calendar day, however often and in whatever order it is
// listed: a minute repeated by the clock set back (the end of summer time)
// does not fire again. A listed minute skipped by the clock set forward by
// less than kLargeChangeMinutes fires once right after the change; a larger
// change either way (a clock set by hand) restarts the day's schedule from
// the new time. Minutes that pass while a poll runs are not made up: the
// monotonic clock tells them from minutes skipped by a change of the clock.
// A poll by hand counts for its minute. Pure.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace dz {

// Minutes of local time counted from 1970-01-01 00:00 local, from the
// broken-down fields (so a repeated hour gives the same minutes again).
std::int64_t local_minute(const std::tm& local);

class FiringRule {
 public:
  static constexpr std::int64_t kLargeChangeMinutes = 3 * 60;

  explicit FiringRule(const std::vector<std::string>& schedule) : schedule_(schedule) {}

  // Looks at the clock (local time, and milliseconds of the monotonic
  // clock); true when a poll is due now. The minutes it covers count as
  // polled from then on.
  bool due(const std::tm& local, std::int64_t monotonic_ms);
  // A poll made by hand now counts for this minute.
  void polled_by_hand(const std::tm& local);

 private:
  bool listed(std::int64_t minute) const;
  // Marks minute polled when it is listed and not polled yet; true then.
  bool take(std::int64_t minute);

  struct Seen {
    std::int64_t local_seconds = 0;
    std::int64_t monotonic_ms = 0;
  };

  const std::vector<std::string>& schedule_;
  std::set<std::int64_t> polled_;  // local minutes already polled
  std::optional<Seen> last_;
};

}  // namespace dz
