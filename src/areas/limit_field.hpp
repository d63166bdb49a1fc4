// The message-limit option of a Squish.Cfg area line set to a new limit. The
// -$m token ends up holding exactly the number (nothing for 0, an unbounded
// area) and keeps the width the token and its blanks had, so the columns
// behind it stay where they were; it grows only to stay one blank apart from
// what follows. A bare -$ becomes -$m with a blank limit field of its own.
// Pure; lines are given and returned without their line end.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dz {

// nullopt when the line is no area line or its storage option (the first
// "-$" word, see area_line.hpp) is missing or is neither "-$" nor "-$m" /
// "-$M" with digits only: there is no limit field to set.
std::optional<std::string> with_message_limit(std::string_view line, int limit);

}  // namespace dz
