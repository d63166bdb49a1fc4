/*
 * Upper-cases a typed line and splits the suffix off the name; the slash is tested first and
 * returns on its own, so a star before it stays in the name.
 */
#include "areas/manual_suffix.hpp"

#include <limits>

#include "station/leading_number.hpp"

namespace dz {

TypedArea parse_typed_area(std::string_view line) {
  TypedArea out;
  out.name.reserve(line.size());
  for (char c : line) out.name += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;

  if (const std::size_t slash = out.name.find('/'); slash != std::string::npos) {
    const std::int64_t value = leading_number(std::string_view(out.name).substr(slash + 1));
    out.name.resize(slash);
    // Other values leave the limit empty although the name is already cut: "ab/-5" gives AB
    // without a limit.
    if (value == 0) {
      out.limit = AreaLimit::no_size();
    } else if (value > 0 && value <= std::numeric_limits<int>::max()) {
      out.limit = AreaLimit::of(static_cast<int>(value));
    }
    return out;
  }
  if (!out.name.empty() && out.name.back() == '*') {
    out.name.pop_back();
    out.limit = AreaLimit::local();
    return out;
  }
  out.limit = AreaLimit::standard();
  return out;
}

}  // namespace dz
