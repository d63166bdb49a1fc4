#include "intake/add_new_areas.hpp"

#include "intake/area_appenders.hpp"
#include "intake/mail_bat_splice.hpp"
#include "intake/update_journal.hpp"
#include "platform/colours.hpp"
#include "platform/program_exit.hpp"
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

[[noreturn]] void no_squish_cfg(Console& con) {
  con.beep();
  con.textcolor(colour::kLightRed);
  con.cputs("\n\rWARNING: Couldn't open Squish.Cfg .. Cannot continue process!\n\r");
  wait_for_key(con, "\nPress ENTER to continue .. ");
  leave(0);
}

// Settles the base names and records the update before the first rewrite.
// Fails, with nothing changed, when Squish.Cfg cannot be read or the record
// cannot be written.
Status plan_update(const RunContext& ctx, const NewAreaList& areas, PendingUpdate* plan) {
  std::string squish;
  if (Status st = ctx.fs.read_file(ctx.file("squish.cfg"), &squish); !st) return st;
  plan->areas = areas;
  plan->bases = plan_base_names(ctx, squish, areas);
  if (Status st = write_journal(ctx, *plan); !st) {
    return Status::failure("the update could not be recorded first: " + st.error);
  }
  return Status::success();
}

// A step is settled when its file is done or was passed over on purpose
// (write-protected, lines ending in CR alone, nothing to add); a failed
// rewrite is not, nor a file that could no longer be found once found.
bool settled(const UpdateOutcome& r) {
  return r.kind != UpdateOutcome::kFailed && r.kind != UpdateOutcome::kMissing;
}

void report_step(Console& con, std::string_view shown, const UpdateOutcome& r) {
  if (r.kind == UpdateOutcome::kMissing) {
    warn(con, std::string(shown) + " is unchanged: it could not be found any more");
  }
  report_outcome(con, shown, r);
}

void journal_kept(Console& con) {
  warn(con, std::string(kJournalName) + " is kept: the next run completes the update.");
}

// Msged.Cfg and MAIL.BAT files that will be passed over on purpose, said
// before the first change.
void say_foreseen_skips(const RunContext& ctx) {
  if (const Foreseen msged = foreseen_skip(ctx, "msged.cfg"); msged.skip) {
    say_foreseen_skip(ctx.con, "Msged.Cfg", *msged.skip);
  }
  Foreseen mail = foreseen_skip(ctx, "mail.bat");
  if (mail.text) {
    const Splice probe = mail_bat_with(*mail.text, "");
    if (probe.outcome == Splice::kNoSqp) mail.skip = "it has no :sqp line";
    if (probe.outcome == Splice::kNoDos) mail.skip = "it has a :sqp line but no :dos line below it";
  }
  if (mail.skip) say_foreseen_skip(ctx.con, "Mail.Bat", *mail.skip);
}

// Whether Squish.Cfg holds every area of the update after its step: the
// other two files follow it only then.
bool squish_cfg_holds(const RunContext& ctx, const NewAreaList& areas, const UpdateOutcome& r) {
  if (r.changed()) return true;
  if (!settled(r)) return false;
  std::string text;
  if (!ctx.fs.read_file(ctx.file("squish.cfg"), &text)) return false;
  const NameSet tags = configured_tags(text);
  for (const NewArea& a : areas) {
    if (!tags.contains(a.tag)) return false;
  }
  return true;
}

bool squish_step(const RunContext& ctx, const NewAreaList& areas, PendingUpdate* plan) {
  Console& con = ctx.con;
  con.out("\n");
  say_foreseen_skips(ctx);
  if (ctx.fs.kind(ctx.file("squish.cfg")) != FileKind::kRegular) no_squish_cfg(con);
  con.printf("default Message Base limiter = %s\n", ctx.cfg.limit_option().c_str());
  con.out("Adding Orphan areas to your Squish.Cfg");
  UpdateOutcome r;
  bool recorded = false;
  if (Status planned = plan_update(ctx, areas, plan); !planned) {
    r.kind = UpdateOutcome::kFailed;
    r.reason = planned.error;
  } else {
    recorded = true;
    r = append_squish_areas(ctx, plan->areas, plan->bases);
    if (r.kind == UpdateOutcome::kMissing) {
      remove_journal(ctx);
      no_squish_cfg(con);
    }
  }
  report_outcome(con, "Squish.Cfg", r);
  if (!r.changed()) {
    // A rewrite that failed is completed by the next run, as the operator
    // asked for it; a file passed over on purpose ends the update here.
    if (recorded && !settled(r)) {
      journal_kept(con);
    } else {
      remove_journal(ctx);
    }
    con.cputs("Msged.Cfg and Mail.Bat are left as they are, to agree with Squish.Cfg.\n\r");
    wait_for_key(con, "\nPress ENTER to continue .. ");
    return false;
  }
  con.out(" - Squish.Cfg editing complete!");
  return true;
}

// A directory that could not be searched for the file fails the step.
bool looked_up(const RunContext& ctx, std::string_view name, std::string_view shown,
               bool* present) {
  const Presence p = station_file_presence(ctx, name);
  if (p.kind == Presence::kUnknown) {
    warn(ctx.con, std::string(shown) + " is unchanged: " + p.reason);
    return false;
  }
  *present = p.kind == Presence::kPresent;
  return true;
}

bool msged_step(const RunContext& ctx, const NewAreaList& areas,
                const std::vector<std::string>& bases) {
  Console& con = ctx.con;
  con.out("\n");
  bool present = false;
  if (!looked_up(ctx, "msged.cfg", "Msged.Cfg", &present)) return false;
  if (!present) {
    con.beep();
    con.cputs("\n\rWARNING! Couldn't open Msged.Cfg!\n\r");
    return true;
  }
  con.out("Adding Orphan areas to your Msged.Cfg");
  const UpdateOutcome r = append_msged_areas(ctx, areas, bases);
  report_step(con, "Msged.Cfg", r);
  if (r.changed()) con.out("  - Msged.Cfg editing complete!");
  return settled(r);
}

bool mail_bat_step(const RunContext& ctx) {
  Console& con = ctx.con;
  bool present = false;
  if (!looked_up(ctx, "mail.bat", "Mail.Bat", &present)) return false;
  if (!present) {
    con.beep();
    con.cputs("\n\rAccess failure!\n\r");
    return true;
  }
  con.out("\nAdding Orphan areas to your Mail.Bat");
  const UpdateOutcome r = rebuild_mail_bat(ctx);
  report_step(con, "Mail.Bat", r);
  if (r.changed()) {
    con.out(
        "   - Mail.Bat editing complete!\n* TimEd and Golded cfgs read Squish.Cfg for message "
        "area information.\n");
  }
  return settled(r);
}

// The steps an update cut short did not finish; each skips what is there.
// Returns whether every step is settled.
bool complete(const RunContext& ctx, const PendingUpdate& pending) {
  Console& con = ctx.con;
  con.out("\nAn update of " + std::string(kAreaFiles) + " was cut short; completing it:\n");
  say_foreseen_skips(ctx);
  const UpdateOutcome squish = append_squish_areas(ctx, pending.areas, pending.bases);
  if (squish.kind != UpdateOutcome::kUnchanged) report_step(con, "Squish.Cfg", squish);
  if (!squish_cfg_holds(ctx, pending.areas, squish)) {
    // A Squish.Cfg passed over on purpose ends the update, as at its start.
    con.cputs("Msged.Cfg and Mail.Bat are left as they are, to agree with Squish.Cfg.\n\r");
    return settled(squish);
  }
  bool done = true;
  const Presence msged_there = station_file_presence(ctx, "msged.cfg");
  if (msged_there.kind == Presence::kUnknown) {
    warn(con, "Msged.Cfg is unchanged: " + msged_there.reason);
    done = false;
  } else if (msged_there.kind == Presence::kPresent) {
    const UpdateOutcome msged = append_msged_areas(ctx, pending.areas, pending.bases);
    if (msged.kind != UpdateOutcome::kUnchanged) report_step(con, "Msged.Cfg", msged);
    done = settled(msged) && done;
  }
  done = mail_bat_step(ctx) && done;
  con.out("\n");
  return done;
}

// Completes the recorded update and removes its record once every step is
// settled; returns whether it was.
bool finish_pending(const RunContext& ctx, const PendingUpdate& pending) {
  if (!complete(ctx, pending)) {
    journal_kept(ctx.con);
    return false;
  }
  remove_journal(ctx);
  log_change(ctx, LogMark::kChange,
             cut_short_completed_text("update of " + std::string(kAreaFiles)));
  return true;
}

}  // namespace

void complete_interrupted_update(const RunContext& ctx) {
  if (!station_record_exists(ctx, kJournalName)) return;
  const StationLock lock = lock_station(ctx, kAreaFiles);
  if (std::optional<PendingUpdate> pending = read_journal(ctx)) finish_pending(ctx, *pending);
}

bool add_new_areas(const RunContext& ctx, const NewAreaList& areas) {
  const StationLock lock = lock_station(ctx, kAreaFiles);
  if (std::optional<PendingUpdate> pending = read_journal(ctx)) {
    // Its record would be overwritten by the new one.
    if (!finish_pending(ctx, *pending)) {
      ctx.con.cputs("No new areas are added until the update cut short is complete.\n\r");
      wait_for_key(ctx.con, "\nPress ENTER to continue .. ");
      return false;
    }
  }
  PendingUpdate plan;
  if (!squish_step(ctx, areas, &plan)) return false;
  const bool msged_done = msged_step(ctx, plan.areas, plan.bases);
  const bool mail_done = mail_bat_step(ctx);
  if (msged_done && mail_done) {
    remove_journal(ctx);
  } else {
    journal_kept(ctx.con);
  }
  return true;
}

}  // namespace dz
