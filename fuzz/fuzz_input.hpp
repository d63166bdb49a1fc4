// Shared by the fuzz targets: the abort that marks a broken property, and a
// split of the input into a first line (parameters) and the rest (text).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace dz::fuzz {

inline void check(bool ok) {
  if (!ok) std::abort();
}

inline std::string_view bytes(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Up to the first LF, and what follows it.
inline std::pair<std::string_view, std::string_view> head_and_rest(std::string_view in) {
  const std::size_t lf = in.find('\n');
  if (lf == std::string_view::npos) return {in, {}};
  return {in.substr(0, lf), in.substr(lf + 1)};
}

}  // namespace dz::fuzz
