// The update steps that add new areas to the station: the plan (each area's
// base name, settled against Squish.Cfg), the appender of Squish.Cfg and
// Msged.Cfg with that plan, and the maintenance block of MAIL.BAT rebuilt
// from the extended Squish.Cfg. Each returns what it did; none writes to the
// console.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "area_files/area_change.hpp"
#include "area_files/update_plan.hpp"
#include "station/new_area.hpp"
#include "station/run_context.hpp"
#include "station/station_update.hpp"

namespace dz {

// Each new area with its base name, in list order, for the Squish.Cfg text as
// it stands: never the base of another area, of a message-base file in the
// message-base directory (but those of a definition a new line replaces), of
// a device, or of another new area.
UpdatePlan plan_update(const RunContext& ctx, const std::string& squish_cfg,
                       const NewAreaList& areas);

// The two files that hold area definitions.
enum class AreaConfig { kSquish, kMsged };

// Appends the plan's areas that the file does not define already, so that a
// step run a second time (completing an update that was cut short) adds
// nothing twice; with none left the file stays unchanged. checked: the
// checks of the file the caller made already, not made again.
UpdateOutcome append_areas(const RunContext& ctx, AreaConfig file, const UpdatePlan& plan,
                           const std::optional<FileCheck>& checked = std::nullopt);

// Whether Squish.Cfg's text defines every area of the plan.
bool squish_cfg_defines_all(std::string_view text, const UpdatePlan& plan);

// What the first step of an update did, on one read of Squish.Cfg.
struct SquishCfgStep {
  UpdateOutcome outcome;
  UpdatePlan plan;   // planned on the text read, before the rewrite
  std::string text;  // Squish.Cfg's new text, once written
};

// Plans the new areas against Squish.Cfg as read, records the plan through
// the recorder (when it cannot, the file stays as it is with that reason),
// then appends them in one rewrite.
SquishCfgStep add_to_squish_cfg(const RunContext& ctx, const NewAreaList& areas,
                                ChangeRecorder& recorder);

// The block between ":sqp" and ":dos" is replaced by the one built from the
// catalogue of Squish.Cfg as it now stands (read, or the text just written);
// MAIL.BAT stays as it is when that catalogue cannot be read (a failure), or
// when the block has no place to go whole (unchanged on purpose). checked:
// as for append_areas.
UpdateOutcome rebuild_mail_bat(const RunContext& ctx,
                               const std::optional<FileCheck>& checked = std::nullopt);
UpdateOutcome rebuild_mail_bat(const RunContext& ctx, std::string_view squish_cfg_text,
                               const std::optional<FileCheck>& checked = std::nullopt);

}  // namespace dz
