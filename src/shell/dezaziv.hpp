// The program shell: Zut.Cfg, the banner, the dispatch to the job and the
// run's exit code: the job's (0, or 1 for a toss request) at the keyboard;
// for a run without questions (--yes, --dry-run) also 2 for a failure.
#pragma once

#include "shell/arguments.hpp"
#include "station/run_context.hpp"

namespace dz {

// The notice that follows every banner on its screen line.
extern const char* const kBannerNotice;

// args is a command line that was taken (no refusal, no --help or
// --version); ctx.cfg is filled here from Zut.Cfg.
int run(RunContext& ctx, const Arguments& args);

}  // namespace dz
