#include "poll/firing_rule.hpp"

#include "poll/time_of_day.hpp"

namespace dz {

LocalMinute minute_of(const std::tm& local) {
  return {local.tm_year, local.tm_yday, local.tm_hour, local.tm_min};
}

bool poll_due(const std::vector<std::string>& schedule, const std::tm& local,
              const std::optional<LocalMinute>& last_poll) {
  if (last_poll == minute_of(local)) return false;
  const std::string hh_mm = time_of_day(local).substr(0, 5);
  for (const std::string& entry : schedule) {
    if (entry.size() >= 5 && entry.compare(0, 5, hh_mm) == 0) return true;
  }
  return false;
}

}  // namespace dz
