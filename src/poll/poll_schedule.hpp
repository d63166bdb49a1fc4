// The first half of the poll timer: the list of times to poll at, settled on
// a grey screen. The saved list (ZUTTIMER.LST) is shown and accepted, thrown
// away and rebuilt, or replaced for this run only; a new list is typed in a
// dialog that checks each time, and may be saved.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "station/run_context.hpp"

namespace dz {

// The schedule for the run loop (1 to 20 entries), or nullopt when no time
// is defined: the operator ended the run.
std::optional<std::vector<std::string>> settle_schedule(const RunContext& ctx);

}  // namespace dz
