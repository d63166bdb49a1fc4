// Short answer input with its own echo and editing: printable characters up
// to limit + 1 of them, Backspace erases, extended keys and overlong input
// beep, Enter hands the text over, Escape gives up and leaves dest alone.
#pragma once

#include <string>

#include "platform/console.hpp"

namespace dz {

void ggets(Console& con, std::string& dest, int limit, bool upper);

}  // namespace dz
