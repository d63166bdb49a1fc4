// Small console routines the jobs share: the warning beep, hiding and
// restoring the text cursor, cutting the line end off a string read from a
// file, and the stop when an output file cannot be created.
#pragma once

#include <string>

#include "platform/console.hpp"
#include "shell/settings.hpp"

namespace dz {

void chirp(Console& con);
void curoff(Console& con);
// The underline cursor of a colour adapter when video begins with "COLO" (any
// case), else that of a monochrome adapter.
void setcur(Console& con, const Settings& cfg);
// Cuts s at its first line feed; returns its first character (0 when empty).
int nonewline(std::string& s);
[[noreturn]] void fcerr(Console& con);
// A warning on a line of its own, with the beep; nothing for an empty text.
void warn(Console& con, const std::string& text);

}  // namespace dz
