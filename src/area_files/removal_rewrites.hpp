// The three rewrites that take removed areas out of the station's files, in
// the order Squish.Cfg, Msged.Cfg, MAIL.BAT, each through the station-file
// update step with its backup. Msged.Cfg and MAIL.BAT follow Squish.Cfg:
// when Squish.Cfg is not changed (missing, write-protected, a failed
// rewrite) and still names the areas, they are left as they are, and the
// job says why. A later pass that finds its file missing or fails says so,
// and the next pass runs all the same. Output on standard output.
#pragma once

#include <string>
#include <vector>

#include "station/run_context.hpp"

namespace dz {

// paths: the message-base paths of the removed areas, in list order. Returns
// whether every pass is settled (its file done or passed over on purpose); a
// failed one is for the next run to complete.
bool remove_from_station_files(const RunContext& ctx, const std::vector<std::string>& paths);

}  // namespace dz
