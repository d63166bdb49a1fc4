// A typed area name and its suffix. "/" and a number give a static limit (0,
// or no digits, for no size); otherwise a last "*" makes a non-echo area. The
// "/" wins: AB*/10 is AB* with the limit 10, AB/10* is AB with 10. The name
// is the rest of the line in upper case. Pure.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "station/new_area.hpp"

namespace dz {

struct TypedArea {
  std::string name;
  // nullopt when the number after "/" is below 0 or too large to keep whole.
  std::optional<AreaLimit> limit;
};

TypedArea parse_typed_area(std::string_view line);

}  // namespace dz
