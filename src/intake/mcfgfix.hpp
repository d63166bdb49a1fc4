// Adds the new-area list to Msged.Cfg: one Squish area line per new area
// behind the file's existing area lines, with the base names Squish.Cfg got,
// after saving the old file as msged.bak.
#pragma once

#include "shell/station.hpp"

namespace dz {

void mcfgfix(Station& st);

}  // namespace dz
