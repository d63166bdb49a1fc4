// The job without a switch: scan the bad-message base for the tags of
// homeless messages, list the new areas, add them to the station's files on
// request and tell the mail batch through the exit code whether to toss again.
#pragma once

#include "station/job_end.hpp"
#include "station/run_context.hpp"

namespace dz {

// The note shown when the operator declines the update.
extern const char* const kDeclinedUpdateNote;

// Returns the exit code: 1 when a toss is asked for or, on a dry run, when
// there are areas to add or the record of a change cut short waits; else 0.
JobEnd run_orphan_scan(RunContext& ctx);

}  // namespace dz
