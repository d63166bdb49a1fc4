// The end of the colour editor: the save question, writing the patched image
// back through the station update step (no backup: only three-byte fields
// change, and the rewrite is atomic), and the start of the menu program.
#pragma once

#include <optional>

#include "color/menu_program.hpp"
#include "station/run_context.hpp"

namespace dz {

// Asks whether to save, saves on Y and starts the menu program. Returns the
// job's exit code when the job is over, nullopt when the menu program could
// not be started (the reason is then on screen row 22).
std::optional<int> save_and_start(RunContext& ctx, MenuProgram& program);

}  // namespace dz
