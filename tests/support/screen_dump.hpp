// Golden dumps of the screen model for tests: the rows as text, glyphs in
// UTF-8, trailing blanks cut, and trailing empty rows left out.
#pragma once

#include <string>

#include "platform/screen.hpp"

namespace dz {

// Rows 1 to the last row holding text, one line each ending in '\n'.
std::string dump_screen(const Screen& screen);
// One row as text (UTF-8, trailing blanks cut).
std::string dump_row(const Screen& screen, int row);

}  // namespace dz
