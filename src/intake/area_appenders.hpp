// The three update steps that add new areas to the station: Squish.Cfg (which
// also settles each area's base name), Msged.Cfg with those base names, and
// the maintenance block of MAIL.BAT rebuilt from the extended Squish.Cfg.
// Each returns what it did; none writes to the console.
#pragma once

#include <string>
#include <vector>

#include "station/new_area.hpp"
#include "station/run_context.hpp"
#include "station/station_update.hpp"

namespace dz {

struct SquishAppend {
  UpdateOutcome outcome;
  std::vector<std::string> bases;  // base name of each new area, in list order
};

SquishAppend append_squish_areas(const RunContext& ctx, const NewAreaList& areas);

UpdateOutcome append_msged_areas(const RunContext& ctx, const NewAreaList& areas,
                                 const std::vector<std::string>& bases);

// The block between ":sqp" and ":dos" is replaced by the one built from the
// catalogue of Squish.Cfg as it now stands; MAIL.BAT stays as it is when that
// catalogue cannot be read, or when the block has no place to go whole.
UpdateOutcome rebuild_mail_bat(const RunContext& ctx);

}  // namespace dz
