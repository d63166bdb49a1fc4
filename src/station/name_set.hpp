// A set of names compared without regard to case, as DOS and the tosser
// compare tags and base names (ASCII letters folded, nothing else). Names
// are kept as given and looked up without an upper-case copy.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/dos_name_hash.hpp"

namespace dz {

class NameSet {
 public:
  void insert(std::string_view name);
  bool contains(std::string_view name) const;
  std::size_t size() const { return names_.size(); }

 private:
  std::unordered_set<std::string, DosNameHash, DosNameEqual> names_;
};

}  // namespace dz
