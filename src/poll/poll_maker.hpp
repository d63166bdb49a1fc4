// The poll-file maker (-p): a dialog that writes a flow file (and for a
// request the request file) for one net/node into the outbound directory,
// for the mailer to act on in its unattended mode. It only adds lines, under
// the node's busy flag, and ends the run with code 0 on every path.
#pragma once

#include "station/job_end.hpp"
#include "station/run_context.hpp"

namespace dz {

JobEnd run_poll_maker(RunContext& ctx);

}  // namespace dz
