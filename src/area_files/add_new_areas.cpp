#include "area_files/add_new_areas.hpp"

#include <memory>
#include <optional>

#include "area_files/area_appenders.hpp"
#include "area_files/area_change.hpp"
#include "area_files/mail_bat_splice.hpp"
#include "platform/colors.hpp"
#include "station/foreseen_skip.hpp"
#include "station/prompts.hpp"
#include "station/run_log.hpp"
#include "station/station_lock.hpp"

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
  return ctx.fs.read_file(ctx.file(StationFile::kSquishCfg), &text) &&
         squish_cfg_defines_all(text, plan);
}

// Settles the base names on the Squish.Cfg it rewrites and records the
// update before the rewrite.
SquishCfgStep squish_pass(const RunContext& ctx, const NewAreaList& areas,
                          ChangeRecorder& recorder) {
  Console& con = ctx.con;
  con.printf("default Message Base limiter = %s\n", ctx.cfg.limit_option().c_str());
  con.out("Adding Orphan areas to your Squish.Cfg");
  SquishCfgStep step = add_to_squish_cfg(ctx, areas, recorder);
  if (step.outcome.kind == UpdateOutcome::kMissing) return step;
  report_outcome(con, shown_name(StationFile::kSquishCfg), step.outcome);
  if (step.outcome.changed()) con.out(" - Squish.Cfg editing complete!");
  return step;
}

// The file's checks, made once for the warning before its pass and for its
// rewrite; nullopt when the directory could not be searched for it, which
// fails the step.
std::optional<FileCheck> looked_up(const RunContext& ctx, StationFile file) {
  FileCheck check = check_station_file(ctx, file);
  if (check.kind == FileCheck::kNotLookedFor) {
    const std::string said = std::string(shown_name(file)) + " is unchanged: " + check.reason;
    warn(ctx.con, said);
    report_failure(ctx, said);
    return std::nullopt;
  }
  return check;
}

// Returns whether the step is settled.
bool msged_step(const RunContext& ctx, const UpdatePlan& plan) {
  Console& con = ctx.con;
  con.out("\n");
  const std::optional<FileCheck> check = looked_up(ctx, StationFile::kMsgedCfg);
  if (!check) return false;
  if (check->kind == FileCheck::kAbsent) {
    con.beep();
    con.cputs("\n\rWARNING! Couldn't open Msged.Cfg!\n\r");
    log_change(ctx, LogMark::kNote, "Msged.Cfg left unchanged: it is missing");
    return true;
  }
  con.out("Adding Orphan areas to your Msged.Cfg");
  const UpdateOutcome r = append_areas(ctx, AreaConfig::kMsged, plan, check);
  report_step(ctx, StationFile::kMsgedCfg, r);
  if (r.changed()) con.out("  - Msged.Cfg editing complete!");
  return r.settled();
}

// squish_cfg: the text Squish.Cfg now holds, when this run wrote it.
// Returns whether the step is settled.
bool mail_bat_step(const RunContext& ctx, const std::string* squish_cfg = nullptr) {
  Console& con = ctx.con;
  const std::optional<FileCheck> check = looked_up(ctx, StationFile::kMailBat);
  if (!check) return false;
  if (check->kind == FileCheck::kAbsent) {
    con.beep();
    con.cputs("\n\rAccess failure!\n\r");
    log_change(ctx, LogMark::kNote, "Mail.Bat left unchanged: it is missing");
    return true;
  }
  con.out("\nAdding Orphan areas to your Mail.Bat");
  const UpdateOutcome r = squish_cfg != nullptr ? rebuild_mail_bat(ctx, *squish_cfg, check)
                                                : rebuild_mail_bat(ctx, check);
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

// Msged.Cfg's pass of an update cut short: it skips what is there.
bool msged_completion(const RunContext& ctx, const UpdatePlan& pending) {
  const std::optional<FileCheck> check = looked_up(ctx, StationFile::kMsgedCfg);
  if (!check) return false;
  if (check->kind == FileCheck::kAbsent) return true;
  const UpdateOutcome msged = append_areas(ctx, AreaConfig::kMsged, pending, check);
  report_completed(ctx, StationFile::kMsgedCfg, msged, "  - Msged.Cfg editing complete!");
  return msged.settled();
}

}  // namespace

// The steps an update cut short did not finish; each skips what is there.
AreaChange update_completion(const RunContext& ctx, const UpdatePlan& pending) {
  AreaChange change{.kind = ChangeKind::kAdding};
  for (const PlannedArea& p : pending) change.entries.push_back(p.area.tag);
  const auto plan = std::make_shared<const UpdatePlan>(pending);
  const auto squish = std::make_shared<UpdateOutcome>();
  change.foresee = [&ctx] { say_foreseen_skips(ctx); };
  change.squish = [&ctx, plan, squish](ChangeRecorder&) {
    *squish = append_areas(ctx, AreaConfig::kSquish, *plan);
    report_completed(ctx, StationFile::kSquishCfg, *squish, " - Squish.Cfg editing complete!");
    return *squish;
  };
  change.squish_holds = [&ctx, plan, squish] { return squish_cfg_holds(ctx, *plan, *squish); };
  change.others = [&ctx, plan] {
    const bool msged = msged_completion(ctx, *plan);
    const bool mail = mail_bat_step(ctx);
    ctx.con.out("\n");
    return msged && mail;
  };
  return change;
}

// A run killed while this one waited for the operator may have left its
// record since the shell looked: it is completed here, under the lock, before
// this update's own record takes its place. While it cannot be completed, no
// new areas are added, so that its record is not overwritten.
AddOutcome add_new_areas(const RunContext& ctx, const NewAreaList& areas) {
  const StationLock lock = lock_station(ctx);
  const ChangeStart start = begin_change(ctx, lock);
  switch (start) {
    case ChangeStart::kHeldElsewhere:
      return AddOutcome::kHeldElsewhere;
    case ChangeStart::kNotLocked:
      return AddOutcome::kNotLocked;
    case ChangeStart::kUpdateKept:
    case ChangeStart::kRemovalKept:
      ctx.con.cputs(std::string("No new areas are added until the ") +
                    (start == ChangeStart::kUpdateKept ? "update" : "removal") +
                    " cut short is complete.\n\r");
      wait_for_key(ctx.con, "\nPress ENTER to continue .. ");
      return AddOutcome::kSquishUnchanged;
    case ChangeStart::kLocked:
      break;
  }
  ctx.con.out("\n");
  say_foreseen_skips(ctx);
  if (ctx.fs.kind(ctx.file(StationFile::kSquishCfg)) != FileKind::kRegular) {
    return AddOutcome::kNoSquishCfg;
  }
  SquishCfgStep squish;
  AreaChange change{.kind = ChangeKind::kAdding, .missing_squish_cfg_said_apart = true};
  change.squish = [&](ChangeRecorder& recorder) {
    squish = squish_pass(ctx, areas, recorder);
    return squish.outcome;
  };
  // Under the lock, Squish.Cfg still lacks what it lacked when the update
  // was planned: left unchanged, it holds none of it.
  change.squish_holds = [] { return false; };
  change.others = [&] {
    const bool msged_done = msged_step(ctx, squish.plan);
    return mail_bat_step(ctx, &squish.text) && msged_done;
  };
  // A rewrite that failed is completed by the next run, as the operator
  // asked for it; a file passed over on purpose ends the update here.
  const ChangeEnd end = run_change(ctx, change);
  if (squish.outcome.kind == UpdateOutcome::kMissing) return AddOutcome::kNoSquishCfg;
  if (!end.squish_changed) {
    wait_for_key(ctx.con, "\nPress ENTER to continue .. ");
    return AddOutcome::kSquishUnchanged;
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
