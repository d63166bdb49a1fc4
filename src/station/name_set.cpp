/*
 * Folds names to upper case on insert and lookup, so both sides match.
 */
#include "station/name_set.hpp"

#include "platform/dos_path.hpp"

namespace dz {

void NameSet::insert(std::string_view name) {
  names_.insert(dos_upper(name));
}

bool NameSet::contains(std::string_view name) const {
  return names_.count(dos_upper(name)) != 0;
}

}  // namespace dz
