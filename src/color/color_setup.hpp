// The colour setup of the menu program (-c): loads DAZUV.COM, finds its
// colour record and runs the colour editor on it, which ends with the save
// question and the start of the menu program.
#pragma once

#include "station/job_end.hpp"
#include "station/run_context.hpp"

namespace dz {

// The job's end; an empty DAZUV.COM is followed by the orphan scan, as a
// run without a switch.
JobEnd run_color_setup(RunContext& ctx);

}  // namespace dz
