/*
 * Keeps the first spelling of a name: after UNIX, inserting unix changes nothing.
 */
#include "station/name_set.hpp"

namespace dz {

void NameSet::insert(std::string_view name) {
  if (!contains(name)) names_.emplace(name);
}

bool NameSet::contains(std::string_view name) const {
  return names_.find(name) != names_.end();
}

}  // namespace dz
