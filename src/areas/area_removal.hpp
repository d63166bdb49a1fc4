// Area removal (-x): chosen areas taken out of the three station files.
#pragma once

#include <optional>

#include "station/run_context.hpp"

namespace dz {

std::optional<int> run_area_removal(RunContext& ctx);

}  // namespace dz
