// The number at the start of a text as the C library's atoi and atol read
// it, as the station's DOS tools took typed numbers and stored fields: white
// space skipped, an optional sign, decimal digits up to the first other
// character; no digits is 0. Pure; values beyond the range are held at its
// ends instead of overflowing.
#pragma once

#include <cstdint>
#include <string_view>

namespace dz {

std::int64_t leading_number(std::string_view text);

// The same, held within what an int holds.
int leading_int(std::string_view text);

}  // namespace dz
