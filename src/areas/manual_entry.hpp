// Manual area entry (-a): typed area names added to the three station files.
#pragma once

#include <optional>

#include "station/run_context.hpp"

namespace dz {

std::optional<int> run_manual_entry(RunContext& ctx);

}  // namespace dz
