#include "area_files/add_new_areas.hpp"

#include "area_files/area_appenders.hpp"
#include "area_files/update_journal.hpp"
#include "platform/colors.hpp"
#include "station/prompts.hpp"
#include "station/station_lock.hpp"
#include "station/station_record.hpp"

namespace dz {
namespace {

// Settles the base names on the Squish.Cfg it rewrites and records the
// update before the first rewrite; *written gets the new Squish.Cfg text.
AddOutcome squish_step(const RunContext& ctx, const NewAreaList& areas, UpdatePlan* plan,
                       std::string* written) {
  Console& con = ctx.con;
  con.out("\n");
  if (ctx.fs.kind(ctx.file(StationFile::kSquishCfg)) != FileKind::kRegular) {
    return AddOutcome::kNoSquishCfg;
  }
  con.printf("default Message Base limiter = %s\n", ctx.cfg.limit_option().c_str());
  con.out("Adding Orphan areas to your Squish.Cfg");
  const auto record = [&](const UpdatePlan& p) { return write_journal(ctx, p); };
  const UpdateOutcome r = plan_and_append_squish(ctx, areas, record, plan, written);
  if (r.kind == UpdateOutcome::kMissing) return AddOutcome::kNoSquishCfg;
  report_outcome(con, shown_name(StationFile::kSquishCfg), r);
  if (!r.changed()) {
    remove_journal(ctx);
    con.cputs("Msged.Cfg and Mail.Bat are left as they are, to agree with Squish.Cfg.\n\r");
    wait_for_key(con, "\nPress ENTER to continue .. ");
    return AddOutcome::kSquishUnchanged;
  }
  con.out(" - Squish.Cfg editing complete!");
  return AddOutcome::kAdded;
}

void msged_step(const RunContext& ctx, const UpdatePlan& plan) {
  Console& con = ctx.con;
  con.out("\n");
  if (ctx.fs.kind(ctx.file(StationFile::kMsgedCfg)) != FileKind::kRegular) {
    con.beep();
    con.cputs("\n\rWARNING! Couldn't open Msged.Cfg!\n\r");
    return;
  }
  con.out("Adding Orphan areas to your Msged.Cfg");
  const UpdateOutcome r = append_areas(ctx, AreaConfig::kMsged, plan);
  report_outcome(con, shown_name(StationFile::kMsgedCfg), r);
  if (r.changed()) con.out("  - Msged.Cfg editing complete!");
}

// squish_cfg: the text Squish.Cfg now holds, when this run wrote it.
void mail_bat_step(const RunContext& ctx, const std::string* squish_cfg = nullptr) {
  Console& con = ctx.con;
  if (ctx.fs.kind(ctx.file(StationFile::kMailBat)) != FileKind::kRegular) {
    con.beep();
    con.cputs("\n\rAccess failure!\n\r");
    return;
  }
  con.out("\nAdding Orphan areas to your Mail.Bat");
  const UpdateOutcome r =
      squish_cfg != nullptr ? rebuild_mail_bat(ctx, *squish_cfg) : rebuild_mail_bat(ctx);
  report_outcome(con, shown_name(StationFile::kMailBat), r);
  if (r.changed()) {
    con.out(
        "   - Mail.Bat editing complete!\n* TimEd and Golded cfgs read Squish.Cfg for message "
        "area information.\n");
  }
}

// The steps an update cut short did not finish; each skips what is there.
void complete(const RunContext& ctx, const UpdatePlan& pending) {
  Console& con = ctx.con;
  con.out("\nAn update of " + std::string(kAreaFiles) + " was cut short; completing it:\n");
  const UpdateOutcome squish = append_areas(ctx, AreaConfig::kSquish, pending);
  if (squish.kind != UpdateOutcome::kUnchanged)
    report_outcome(con, shown_name(StationFile::kSquishCfg), squish);
  const UpdateOutcome msged = append_areas(ctx, AreaConfig::kMsged, pending);
  if (msged.kind != UpdateOutcome::kUnchanged)
    report_outcome(con, shown_name(StationFile::kMsgedCfg), msged);
  mail_bat_step(ctx);
  con.out("\n");
}

// The one place that completes an update cut short; the caller holds the lock.
void complete_recorded_update(const RunContext& ctx) {
  if (std::optional<UpdatePlan> pending = read_journal(ctx)) {
    complete(ctx, *pending);
    remove_journal(ctx);
  }
}

}  // namespace

bool complete_interrupted_update(const RunContext& ctx) {
  if (!station_record_exists(ctx, StationFile::kUpdateJournal)) return true;
  const StationLock lock = lock_station(ctx);
  if (lock.held_elsewhere()) return false;
  complete_recorded_update(ctx);
  return true;
}

// A run killed while this one waited for the operator may have left its
// record since the shell looked: it is completed here, under the lock, before
// this update's own record takes its place.
AddOutcome add_new_areas(const RunContext& ctx, const NewAreaList& areas) {
  const StationLock lock = lock_station(ctx);
  if (lock.held_elsewhere()) return AddOutcome::kHeldElsewhere;
  complete_recorded_update(ctx);
  UpdatePlan plan;
  std::string squish_cfg;
  if (const AddOutcome squish = squish_step(ctx, areas, &plan, &squish_cfg);
      squish != AddOutcome::kAdded) {
    return squish;
  }
  msged_step(ctx, plan);
  mail_bat_step(ctx, &squish_cfg);
  remove_journal(ctx);
  return AddOutcome::kAdded;
}

void say_not_added(Console& con, AddOutcome outcome) {
  if (outcome == AddOutcome::kHeldElsewhere) {
    say_held_elsewhere(con, kAreaFiles);
  } else if (outcome == AddOutcome::kNoSquishCfg) {
    con.beep();
    con.textcolor(colors::kLightRed);
    con.cputs("\n\rWARNING: Couldn't open Squish.Cfg .. Cannot continue process!\n\r");
    wait_for_key(con, "\nPress ENTER to continue .. ");
  }
}

}  // namespace dz
