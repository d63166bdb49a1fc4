#include "area_files/add_new_areas.hpp"

#include "area_files/area_appenders.hpp"
#include "area_files/mail_bat_splice.hpp"
#include "area_files/update_journal.hpp"
#include "platform/colors.hpp"
#include "station/area_line.hpp"
#include "station/change_texts.hpp"
#include "station/foreseen_skip.hpp"
#include "station/prompts.hpp"
#include "station/run_log.hpp"
#include "station/station_lock.hpp"
#include "station/station_presence.hpp"
#include "station/station_record.hpp"

namespace dz {
namespace {

void report_step(const RunContext& ctx, StationFile file, const UpdateOutcome& r) {
  const std::string_view shown = shown_name(file);
  if (r.kind == UpdateOutcome::kMissing) {
    const std::string said = std::string(shown) + " is unchanged: it could not be found any more";
    warn(ctx.con, said);
    report_failure(ctx, said);
  }
  report_outcome(ctx.con, shown, r);
}

void journal_kept(Console& con) {
  warn(con, std::string(kJournalName) + " is kept: the next run completes the update.");
}

// Msged.Cfg and MAIL.BAT files that will be passed over on purpose, said
// before the first change.
void say_foreseen_skips(const RunContext& ctx) {
  say_foreseen_skips(ctx, {StationFile::kMsgedCfg});
  Foreseen mail = foreseen_skip(ctx, StationFile::kMailBat);
  if (mail.text) {
    const Splice::Outcome probe = mail_bat_splice_outcome(*mail.text);
    if (probe == Splice::kNoSqp) mail.skip = "it has no :sqp line";
    if (probe == Splice::kNoDos) mail.skip = "it has a :sqp line but no :dos line below it";
  }
  if (mail.skip) say_foreseen_skip(ctx.con, shown_name(StationFile::kMailBat), *mail.skip);
}

// Whether Squish.Cfg holds every area of the update after its step: the
// other two files follow it only then.
bool squish_cfg_holds(const RunContext& ctx, const UpdatePlan& plan, const UpdateOutcome& r) {
  if (r.changed()) return true;
  if (!r.settled()) return false;
  std::string text;
  if (!ctx.fs.read_file(ctx.file(StationFile::kSquishCfg), &text)) return false;
  NameSet planned_tags;
  for (const PlannedArea& p : plan) planned_tags.insert(p.area.tag);
  const NameSet tags = configured_tags(text, planned_tags);
  for (const PlannedArea& p : plan) {
    if (!tags.contains(p.area.tag)) return false;
  }
  return true;
}

// Settles the base names on the Squish.Cfg it rewrites and records the
// update before the first rewrite; *written gets the new Squish.Cfg text.
AddOutcome squish_step(const RunContext& ctx, const NewAreaList& areas, UpdatePlan* plan,
                       std::string* written) {
  Console& con = ctx.con;
  con.out("\n");
  say_foreseen_skips(ctx);
  if (ctx.fs.kind(ctx.file(StationFile::kSquishCfg)) != FileKind::kRegular) {
    return AddOutcome::kNoSquishCfg;
  }
  con.printf("default Message Base limiter = %s\n", ctx.cfg.limit_option().c_str());
  con.out("Adding Orphan areas to your Squish.Cfg");
  bool recorded = false;
  const auto record = [&](const UpdatePlan& p) {
    Status st = write_journal(ctx, p);
    recorded = static_cast<bool>(st);
    return st;
  };
  const UpdateOutcome r = plan_and_append_squish(ctx, areas, record, plan, written);
  if (r.kind == UpdateOutcome::kMissing) return AddOutcome::kNoSquishCfg;
  report_outcome(con, shown_name(StationFile::kSquishCfg), r);
  if (!r.changed()) {
    // A rewrite that failed is completed by the next run, as the operator
    // asked for it; a file passed over on purpose ends the update here.
    if (recorded && !r.settled()) {
      journal_kept(con);
    } else {
      remove_journal(ctx);
    }
    con.cputs("Msged.Cfg and Mail.Bat are left as they are, to agree with Squish.Cfg.\n\r");
    wait_for_key(con, "\nPress ENTER to continue .. ");
    return AddOutcome::kSquishUnchanged;
  }
  con.out(" - Squish.Cfg editing complete!");
  return AddOutcome::kAdded;
}

// A directory that could not be searched for the file fails the step.
bool looked_up(const RunContext& ctx, StationFile file, bool* present) {
  const Presence p = station_file_presence(ctx, file);
  if (p.kind == Presence::kUnknown) {
    const std::string said = std::string(shown_name(file)) + " is unchanged: " + p.reason;
    warn(ctx.con, said);
    report_failure(ctx, said);
    return false;
  }
  *present = p.kind == Presence::kPresent;
  return true;
}

// Returns whether the step is settled.
bool msged_step(const RunContext& ctx, const UpdatePlan& plan) {
  Console& con = ctx.con;
  con.out("\n");
  bool present = false;
  if (!looked_up(ctx, StationFile::kMsgedCfg, &present)) return false;
  if (!present) {
    con.beep();
    con.cputs("\n\rWARNING! Couldn't open Msged.Cfg!\n\r");
    log_change(ctx, LogMark::kNote, "Msged.Cfg left unchanged: it is missing");
    return true;
  }
  con.out("Adding Orphan areas to your Msged.Cfg");
  const UpdateOutcome r = append_areas(ctx, AreaConfig::kMsged, plan);
  report_step(ctx, StationFile::kMsgedCfg, r);
  if (r.changed()) con.out("  - Msged.Cfg editing complete!");
  return r.settled();
}

// squish_cfg: the text Squish.Cfg now holds, when this run wrote it.
// Returns whether the step is settled.
bool mail_bat_step(const RunContext& ctx, const std::string* squish_cfg = nullptr) {
  Console& con = ctx.con;
  bool present = false;
  if (!looked_up(ctx, StationFile::kMailBat, &present)) return false;
  if (!present) {
    con.beep();
    con.cputs("\n\rAccess failure!\n\r");
    log_change(ctx, LogMark::kNote, "Mail.Bat left unchanged: it is missing");
    return true;
  }
  con.out("\nAdding Orphan areas to your Mail.Bat");
  const UpdateOutcome r =
      squish_cfg != nullptr ? rebuild_mail_bat(ctx, *squish_cfg) : rebuild_mail_bat(ctx);
  report_step(ctx, StationFile::kMailBat, r);
  if (r.changed()) {
    con.out(
        "   - Mail.Bat editing complete!\n* TimEd and Golded cfgs read Squish.Cfg for message "
        "area information.\n");
  }
  return r.settled();
}

// A completed step's lines, as the update has them: a file it completed is
// named, one that held the areas already is not.
void report_completed(const RunContext& ctx, StationFile file, const UpdateOutcome& r,
                      const char* done) {
  if (r.changed()) ctx.con.out("Adding Orphan areas to your " + std::string(shown_name(file)));
  if (r.kind != UpdateOutcome::kUnchanged) report_step(ctx, file, r);
  if (r.changed()) ctx.con.out(std::string(done) + "\n");
}

// The steps an update cut short did not finish; each skips what is there.
// Returns whether every step is settled.
bool complete(const RunContext& ctx, const UpdatePlan& pending) {
  Console& con = ctx.con;
  con.out("\nAn update of " + std::string(kAreaFiles) + " was cut short; completing it:\n");
  say_foreseen_skips(ctx);
  const UpdateOutcome squish = append_areas(ctx, AreaConfig::kSquish, pending);
  report_completed(ctx, StationFile::kSquishCfg, squish, " - Squish.Cfg editing complete!");
  if (!squish_cfg_holds(ctx, pending, squish)) {
    // A Squish.Cfg passed over on purpose ends the update, as at its start.
    con.cputs("Msged.Cfg and Mail.Bat are left as they are, to agree with Squish.Cfg.\n\r");
    return squish.settled();
  }
  bool done = true;
  bool msged_there = false;
  if (!looked_up(ctx, StationFile::kMsgedCfg, &msged_there)) {
    done = false;
  } else if (msged_there) {
    const UpdateOutcome msged = append_areas(ctx, AreaConfig::kMsged, pending);
    report_completed(ctx, StationFile::kMsgedCfg, msged, "  - Msged.Cfg editing complete!");
    done = msged.settled() && done;
  }
  done = mail_bat_step(ctx) && done;
  con.out("\n");
  return done;
}

// The one place that completes an update cut short; the caller holds the
// lock. The record goes once every step is settled; returns whether it was
// (true when there was none).
bool complete_recorded_update(const RunContext& ctx) {
  const std::optional<UpdatePlan> pending = read_journal(ctx);
  if (!pending) return true;
  if (!complete(ctx, *pending)) {
    journal_kept(ctx.con);
    return false;
  }
  remove_journal(ctx);
  std::vector<std::string> tags;
  for (const PlannedArea& p : *pending) tags.push_back(p.area.tag);
  log_change(ctx, LogMark::kChange,
             cut_short_completed_text("update of " + std::string(kAreaFiles), tags));
  return true;
}

}  // namespace

bool complete_interrupted_update(const RunContext& ctx) {
  if (!station_record_exists(ctx, StationFile::kUpdateJournal)) return true;
  const StationLock lock = lock_station(ctx);
  if (lock.refused()) {
    say_refused(ctx, lock, kAreaFiles);
    return false;
  }
  complete_recorded_update(ctx);
  return true;
}

// A run killed while this one waited for the operator may have left its
// record since the shell looked: it is completed here, under the lock, before
// this update's own record takes its place. While it cannot be completed, no
// new areas are added, so that its record is not overwritten.
AddOutcome add_new_areas(const RunContext& ctx, const NewAreaList& areas) {
  const StationLock lock = lock_station(ctx);
  if (lock.held_elsewhere()) return AddOutcome::kHeldElsewhere;
  if (lock.refused()) return AddOutcome::kNotLocked;
  if (!complete_recorded_update(ctx)) {
    ctx.con.cputs("No new areas are added until the update cut short is complete.\n\r");
    wait_for_key(ctx.con, "\nPress ENTER to continue .. ");
    return AddOutcome::kSquishUnchanged;
  }
  UpdatePlan plan;
  std::string squish_cfg;
  if (const AddOutcome squish = squish_step(ctx, areas, &plan, &squish_cfg);
      squish != AddOutcome::kAdded) {
    return squish;
  }
  const bool msged_done = msged_step(ctx, plan);
  const bool mail_done = mail_bat_step(ctx, &squish_cfg);
  if (msged_done && mail_done) {
    remove_journal(ctx);
  } else {
    journal_kept(ctx.con);
  }
  return AddOutcome::kAdded;
}

void say_not_added(const RunContext& ctx, AddOutcome outcome) {
  Console& con = ctx.con;
  if (outcome == AddOutcome::kHeldElsewhere) {
    say_held_elsewhere(ctx, kAreaFiles);
  } else if (outcome == AddOutcome::kNoSquishCfg) {
    log_change(ctx, LogMark::kFailure, "Squish.Cfg left unchanged: it is missing");
    con.beep();
    con.textcolor(colors::kLightRed);
    con.cputs("\n\rWARNING: Couldn't open Squish.Cfg .. Cannot continue process!\n\r");
    wait_for_key(con, "\nPress ENTER to continue .. ");
  }
}

}  // namespace dz
