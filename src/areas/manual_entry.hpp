// Manual area entry (-a): after the listing, the operator types the names of
// areas to install, with their suffixes; on confirmation they are added to
// Squish.Cfg, Msged.Cfg and the maintenance block of MAIL.BAT by the same
// appenders as the orphan scan. A name that would break a file, or that is
// defined already or typed twice, is refused and asked for again.
#pragma once

#include "station/job_end.hpp"
#include "station/run_context.hpp"

namespace dz {

// Always 0: the run ends with code 0.
JobEnd run_manual_entry(RunContext& ctx);

}  // namespace dz
