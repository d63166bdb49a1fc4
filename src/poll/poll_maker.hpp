// The poll-file maker (-p): flow and request files in the outbound directory.
#pragma once

#include <optional>

#include "station/run_context.hpp"

namespace dz {

std::optional<int> run_poll_maker(RunContext& ctx);

}  // namespace dz
