// Adding the new-area list to the station, as the orphan scan and manual
// entry both do it: Squish.Cfg first, then Msged.Cfg, then the maintenance
// block of MAIL.BAT, each with its line on the screen. Msged.Cfg and MAIL.BAT
// are only touched once Squish.Cfg holds the new areas, so the three files
// never disagree because of a Squish.Cfg that stayed as it was.
#pragma once

#include "station/new_area.hpp"
#include "station/run_context.hpp"

namespace dz {

// Returns whether Squish.Cfg now holds the new areas. A missing Squish.Cfg
// ends the run (code 0) after its warning and a key. The station directory is
// locked meanwhile (a second run ends at once), the update is recorded before
// the first rewrite, and an update an earlier run left unfinished is
// completed first.
bool add_new_areas(const RunContext& ctx, const NewAreaList& areas);

// Completes an update an earlier run left unfinished, if there is one.
void complete_interrupted_update(const RunContext& ctx);

}  // namespace dz
