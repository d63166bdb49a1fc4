// The three rewrites that take removed areas out of the station's files, in
// the order Squish.Cfg, Msged.Cfg, MAIL.BAT, each through the station-file
// update step with its backup. A pass that finds its file missing or fails
// says so, and the next pass runs all the same. Output on standard output.
#pragma once

#include <string>
#include <vector>

#include "station/run_context.hpp"

namespace dz {

// paths: the message-base paths of the removed areas, in list order.
void remove_from_station_files(const RunContext& ctx, const std::vector<std::string>& paths);

}  // namespace dz
