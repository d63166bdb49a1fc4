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

// The base name of each new area, in list order, for the Squish.Cfg text as
// it stands: never one of another area, of a message-base file in the
// message-base directory (but those of a definition a new line replaces), of
// a device, or of another new area.
std::vector<std::string> plan_base_names(const RunContext& ctx, const std::string& squish_cfg,
                                         const NewAreaList& areas);

// Each step skips the areas its file defines already, so that a step run a
// second time (completing an update that was cut short) adds nothing twice;
// with none left the file stays unchanged.
UpdateOutcome append_squish_areas(const RunContext& ctx, const NewAreaList& areas,
                                  const std::vector<std::string>& bases);

UpdateOutcome append_msged_areas(const RunContext& ctx, const NewAreaList& areas,
                                 const std::vector<std::string>& bases);

// The block between ":sqp" and ":dos" is replaced by the one built from the
// catalogue of Squish.Cfg as it now stands; MAIL.BAT stays as it is when that
// catalogue cannot be read, or when the block has no place to go whole.
UpdateOutcome rebuild_mail_bat(const RunContext& ctx);

}  // namespace dz
