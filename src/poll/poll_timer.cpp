/*
 * Settles the schedule first, then enters the timer loop, which does not return.
 */
#include "poll/poll_timer.hpp"

#include "poll/poll_schedule.hpp"
#include "poll/timer_loop.hpp"

namespace dz {

JobEnd run_poll_timer(RunContext& ctx) {
  run_timer_loop(ctx, settle_schedule(ctx));
}

}  // namespace dz
