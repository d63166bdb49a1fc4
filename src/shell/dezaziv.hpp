// The program shell: the switch test, Zut.Cfg, the banner and the dispatch
// to the job. Returns the exit code of the run (0, or 1 for a toss request).
#pragma once

#include <string>
#include <vector>

#include "station/run_context.hpp"

namespace dz {

// The notice that follows every banner on its screen line.
extern const char* const kBannerNotice;

// ctx.cfg is filled here from Zut.Cfg.
int run(RunContext& ctx, const std::vector<std::string>& args);

}  // namespace dz
