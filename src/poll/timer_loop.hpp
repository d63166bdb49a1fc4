// The second half of the poll timer: the drifting clock box on a black
// screen, the poll batch file (zuttimer.bat) run at every listed minute and
// on C, the inbound check after each poll. It waits on the keyboard with a
// timeout instead of spinning; any key but C ends the run with code 0.
#pragma once

#include <string>
#include <vector>

#include "station/run_context.hpp"

namespace dz {

constexpr int kRedrawMs = 2000;  // the box moves one column this often
constexpr int kTickMs = 250;     // the longest wait for a key between looks at the clock

[[noreturn]] void run_timer_loop(const RunContext& ctx, const std::vector<std::string>& schedule);

}  // namespace dz
