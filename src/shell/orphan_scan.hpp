// The job without a switch: scan the bad-message base for the tags of
// homeless messages, list the new areas, add them to the station's files on
// request and tell the mail batch through the exit code whether to toss again.
#pragma once

#include <string>
#include <string_view>

#include "shell/station.hpp"

namespace dz {

extern const char* const kAllWarn;

[[noreturn]] void orphan_scan(Station& st);

// Asks a y/n question on standard output until Y or N; returns 'Y' or 'N'.
char ask_yes_no(Console& con, const char* prompt);

// Rebuilds the maintenance block of MAIL.BAT from the extended Squish.Cfg.
void mbatfix(Station& st);

}  // namespace dz
