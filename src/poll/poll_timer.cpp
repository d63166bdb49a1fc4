/*
 * Settles the schedule, then loops on it; with no schedule the loop is skipped and the code is
 * still 0.
 */
#include "poll/poll_timer.hpp"

#include "poll/poll_schedule.hpp"
#include "poll/timer_loop.hpp"

namespace dz {

JobEnd run_poll_timer(RunContext& ctx) {
  const std::optional<std::vector<std::string>> schedule = settle_schedule(ctx);
  if (schedule) run_timer_loop(ctx, *schedule);
  return 0;
}

}  // namespace dz
