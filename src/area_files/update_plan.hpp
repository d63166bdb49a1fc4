// The plan of an update that adds areas: each new area with the base name it
// was given, in list order. Made once, before the first rewrite, from the
// new-area list; the journal, the Squish.Cfg and Msged.Cfg lines and the
// appenders all read it, so an area and its base name never part.
#pragma once

#include <string>
#include <vector>

#include "station/new_area.hpp"

namespace dz {

struct PlannedArea {
  NewArea area;
  std::string base;  // the message-base file name, without directory
};

using UpdatePlan = std::vector<PlannedArea>;

}  // namespace dz
