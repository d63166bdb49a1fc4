// The usage screen: the suite's jobs and their switches. Shown before
// Zut.Cfg is read; ends the run.
#pragma once

#include "platform/console.hpp"

namespace dz {

extern const char* const kUsageText;

[[noreturn]] void whatis(Console& con);

}  // namespace dz
