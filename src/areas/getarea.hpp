// The area catalogue: reads the EchoArea lines of squish.cfg into the
// station's table and, when no listing, limit, add or removal job runs,
// generates the maintenance block of MAIL.BAT for every area of it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shell/station.hpp"

namespace dz {

// Returns the block (lines ending in eol) when the job asks for one and
// squish.cfg could be read; on a read failure the table is empty and the
// failure has been reported on the console.
std::optional<std::string> getarea(Station& st, std::string_view eol);

}  // namespace dz
