// Field padding as printf's %-Ns and %Ns do it: blanks added up to the width,
// a longer text kept whole.
#pragma once

#include <string>
#include <string_view>

namespace dz {

inline std::string pad_right(std::string_view s, std::size_t width) {
  std::string r(s);
  if (r.size() < width) r.append(width - r.size(), ' ');
  return r;
}

inline std::string pad_left(std::string_view s, std::size_t width) {
  std::string r;
  if (s.size() < width) r.append(width - s.size(), ' ');
  r += s;
  return r;
}

}  // namespace dz
