// The area removal job (-x): the numbered list of the echo areas, the numbers
// of the areas to remove, the sorted removal list, the questions, and then the
// deletion of the areas' message-base files on request and their removal from
// Squish.Cfg, Msged.Cfg and MAIL.BAT. Every path ends the run with code 0.
#pragma once

#include "station/job_end.hpp"
#include "station/run_context.hpp"

namespace dz {

JobEnd run_area_removal(RunContext& ctx);

}  // namespace dz
