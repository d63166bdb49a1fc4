// The screens of the colour editor: the main screen (which menu), the
// attribute prompt (background, foreground or selector), the charts with the
// colour prompt and the sample panel, and the quit question. Every colour
// picked is stored into the image at once. Screen coordinates are 1-based.
#pragma once

#include "color/menu_program.hpp"
#include "station/run_context.hpp"

namespace dz {

// Runs the editor until the job is over; returns its exit code.
int run_color_editor(RunContext& ctx, MenuProgram& program);

}  // namespace dz
