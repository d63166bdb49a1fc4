// Colour setup of the menu program (-c): the colour record of DAZUV.COM.
#pragma once

#include <optional>

#include "station/run_context.hpp"

namespace dz {

std::optional<int> run_color_setup(RunContext& ctx);

}  // namespace dz
