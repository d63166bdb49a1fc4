// The value of a typed number as the station's DOS tools take it: blanks
// before it skipped, an optional sign, then decimal digits up to the first
// other character; no digits is 0. Used for area numbers and message limits.
// Pure; a value too large for 64 bits stays at the nearest end of the range.
#pragma once

#include <cstdint>
#include <string_view>

namespace dz {

std::int64_t decimal_value(std::string_view text);

}  // namespace dz
