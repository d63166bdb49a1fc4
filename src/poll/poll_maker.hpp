// The poll-file maker (-p): a dialog that writes a flow file (and for a
// request the request file) for one net/node into the outbound directory,
// for the mailer to act on in its unattended mode. It only appends, under
// the node's busy flag, and ends the run with code 0 on every path.
#pragma once

#include <optional>

#include "poll/flag_files.hpp"
#include "station/run_context.hpp"

namespace dz {

std::optional<int> run_poll_maker(RunContext& ctx);
// The same, taking busy flags through flags.
std::optional<int> run_poll_maker(RunContext& ctx, FlagFiles& flags);

}  // namespace dz
