// The line that tells the operator where the scan found the bad-message base
// damaged: the first stretch it could not walk, and how many there were.
#pragma once

#include <string>
#include <string_view>

#include "intake/parallel_scan.hpp"

namespace dz {

// The line for damage in the base named name (no line end); empty for a
// whole base.
std::string damage_note(std::string_view name, const BaseDamage& damage);

}  // namespace dz
