// The colour setup of the menu program (-c): loads DAZUV.COM, finds its
// colour record and runs the colour editor on it, which ends with the save
// question and the start of the menu program.
#pragma once

#include <optional>

#include "station/run_context.hpp"

namespace dz {

// The job's exit code; nullopt when DAZUV.COM is empty (the run then goes
// on as without a switch).
std::optional<int> run_color_setup(RunContext& ctx);

}  // namespace dz
