// The poll timer (-t): the schedule settled on its screens (ZUTTIMER.LST),
// then the run loop that polls at the listed times. Ends the run with code 0.
#pragma once

#include "station/job_end.hpp"
#include "station/run_context.hpp"

namespace dz {

JobEnd run_poll_timer(RunContext& ctx);

}  // namespace dz
