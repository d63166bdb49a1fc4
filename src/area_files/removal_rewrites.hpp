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

#include "area_files/area_change.hpp"
#include "station/run_context.hpp"

namespace dz {

// The removal of the areas whose message-base paths are given, in list
// order, with its record: each pass says what it did; the change's
// foresight names the two files that follow Squish.Cfg.
AreaChange removal_change(const RunContext& ctx, const std::vector<std::string>& paths);

}  // namespace dz
