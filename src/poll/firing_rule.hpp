// When the poll timer polls: a listed time falls due in its minute of local
// time (the first five characters of an entry against hh:mm; a shorter
// entry never does), once per minute however often and in whatever order
// the minute is listed. The minute of the last poll, listed or manual, is
// all the rule remembers; a minute that passed while a poll ran is gone.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace dz {

// One minute of local time; the schedule repeats daily, so the day counts.
struct LocalMinute {
  int year = 0;
  int yday = 0;
  int hour = 0;
  int min = 0;
  bool operator==(const LocalMinute&) const = default;
};

LocalMinute minute_of(const std::tm& local);

bool poll_due(const std::vector<std::string>& schedule, const std::tm& local,
              const std::optional<LocalMinute>& last_poll);

}  // namespace dz
