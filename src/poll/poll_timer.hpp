// The poll timer (-t): the schedule in ZUTTIMER.LST and its run loop.
#pragma once

#include <optional>

#include "station/run_context.hpp"

namespace dz {

std::optional<int> run_poll_timer(RunContext& ctx);

}  // namespace dz
