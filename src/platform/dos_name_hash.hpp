// Hashing and comparing names as DOS does (ASCII letters folded, nothing
// else) without an upper-case copy of each: for the sets and maps of tags,
// paths and file names that a station of a million areas fills.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/dos_path.hpp"

namespace dz {

// Equal for names that same_name finds the same.
struct DosNameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const noexcept;
};

struct DosNameEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept { return same_name(a, b); }
};

}  // namespace dz
