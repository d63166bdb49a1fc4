// The usage screen: the suite's jobs and their switches. Shown before
// Zut.Cfg is read; ends the run.
#pragma once

#include "station/job_end.hpp"
#include "station/run_context.hpp"

namespace dz {

extern const char* const kUsageText;

// Waits for a key and ends the run with code 0.
JobEnd show_usage(RunContext& ctx);

}  // namespace dz
