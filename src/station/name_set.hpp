// A set of names compared without regard to case, as DOS and the tosser
// compare tags and base names (ASCII letters folded, nothing else).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>

namespace dz {

class NameSet {
 public:
  void insert(std::string_view name);
  bool contains(std::string_view name) const;
  std::size_t size() const { return names_.size(); }

 private:
  std::unordered_set<std::string> names_;  // upper case
};

}  // namespace dz
