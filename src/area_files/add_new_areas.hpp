// Adding the new-area list to the station, as the orphan scan and manual
// entry both do it: Squish.Cfg first, then Msged.Cfg, then the maintenance
// block of MAIL.BAT, each with its line on the screen. Msged.Cfg and MAIL.BAT
// are only touched once Squish.Cfg holds the new areas, so the three files
// never disagree because of a Squish.Cfg that stayed as it was.
#pragma once

#include "area_files/area_change.hpp"
#include "area_files/update_plan.hpp"
#include "station/new_area.hpp"
#include "station/run_context.hpp"

namespace dz {

enum class AddOutcome {
  kAdded,            // Squish.Cfg holds the new areas now
  kSquishUnchanged,  // said so, with a key wait: nothing was changed
  kNoSquishCfg,      // there is no Squish.Cfg: this update changed nothing, nor said it
  kHeldElsewhere,    // another run updates the station: nothing was changed or said
  kNotLocked,        // the station could not be locked: said, nothing was changed
};

// The station directory is locked meanwhile, an update an earlier run left
// unfinished is completed first, and the update is recorded before the first
// rewrite.
AddOutcome add_new_areas(const RunContext& ctx, const NewAreaList& areas);

// The words of an outcome that was not said: the warning about a missing
// Squish.Cfg with its key wait, or the other run's lock.
void say_not_added(const RunContext& ctx, AddOutcome outcome);

// The change that completes an update an earlier run cut short: each pass
// skips what its file holds already.
AreaChange update_completion(const RunContext& ctx, const UpdatePlan& pending);

}  // namespace dz
