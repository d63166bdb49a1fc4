// The poll timer (-t): the schedule settled on its screens (ZUTTIMER.LST),
// then the run loop that polls at the listed times. Ends the run with code 0.
#pragma once

#include <optional>

#include "station/run_context.hpp"

namespace dz {

std::optional<int> run_poll_timer(RunContext& ctx);

}  // namespace dz
