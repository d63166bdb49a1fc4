// The message-limit editor (-s): sets static limits in the areas' -$m options.
#pragma once

#include <optional>

#include "station/run_context.hpp"

namespace dz {

std::optional<int> run_limit_editor(RunContext& ctx);

}  // namespace dz
