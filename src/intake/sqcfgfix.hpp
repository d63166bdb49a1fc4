// Adds the new-area list to Squish.Cfg: one EchoArea line per new area behind
// the file's existing ones, after saving the old file as squish.bak. Also
// settles each area's base name, which the Msged.Cfg appender reuses.
#pragma once

#include "shell/station.hpp"

namespace dz {

void sqcfgfix(Station& st);

}  // namespace dz
