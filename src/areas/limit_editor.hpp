// The message-limit editor (-s): after the listing, the operator gives pairs
// of area number and limit; on confirmation each chosen area's own EchoArea
// line in Squish.Cfg gets the limit in its -$m option, through the update
// step with squish.wrk as the backup, and the pass is reported line by line.
// Every path ends the run with code 0.
#pragma once

#include "station/job_end.hpp"
#include "station/run_context.hpp"

namespace dz {

JobEnd run_limit_editor(RunContext& ctx);

}  // namespace dz
