// The second half of the poll timer: the drifting clock box on a black
// screen, the poll batch file (zuttimer.bat) run at every listed minute and
// on C, the inbound check after each poll. It waits on the keyboard with a
// timeout instead of spinning; any key but C ends the loop, and the run. When
// and how the last batch ended shows on row 25, which the box never reaches.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "station/run_context.hpp"

namespace dz {

constexpr int kRedrawMs = 2000;  // the box moves one column this often
constexpr int kTickMs = 250;     // the longest wait for a key between looks at the clock

constexpr int kBatchRow = 25;

// "zuttimer.bat ended hh:mm:ss, exit code N" (or that it could not be run,
// for a negative status).
std::string batch_result_line(std::string_view ended, int status);

// Runs until the operator ends it with a key other than C.
void run_timer_loop(const RunContext& ctx, const std::vector<std::string>& schedule);

}  // namespace dz
