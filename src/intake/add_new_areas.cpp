#include "intake/add_new_areas.hpp"

#include "intake/area_appenders.hpp"
#include "platform/colours.hpp"
#include "platform/program_exit.hpp"
#include "station/prompts.hpp"

namespace dz {
namespace {

[[noreturn]] void no_squish_cfg(Console& con) {
  con.beep();
  con.textcolor(colour::kLightRed);
  con.cputs("\n\rWARNING: Couldn't open Squish.Cfg .. Cannot continue process!\n\r");
  wait_for_key(con, "\nPress ENTER to continue .. ");
  leave(0);
}

bool squish_step(const RunContext& ctx, const NewAreaList& areas, std::vector<std::string>* bases) {
  Console& con = ctx.con;
  con.out("\n");
  if (ctx.fs.kind(ctx.file("squish.cfg")) != FileKind::kRegular) no_squish_cfg(con);
  con.printf("default Message Base limiter = %s\n", ctx.cfg.limit_option().c_str());
  con.out("Adding Orphan areas to your Squish.Cfg");
  SquishAppend r = append_squish_areas(ctx, areas);
  if (r.outcome.kind == UpdateOutcome::kMissing) no_squish_cfg(con);
  report_outcome(con, "Squish.Cfg", r.outcome);
  if (!r.outcome.changed()) {
    con.cputs("Msged.Cfg and Mail.Bat are left as they are, to agree with Squish.Cfg.\n\r");
    wait_for_key(con, "\nPress ENTER to continue .. ");
    return false;
  }
  con.out(" - Squish.Cfg editing complete!");
  *bases = std::move(r.bases);
  return true;
}

void msged_step(const RunContext& ctx, const NewAreaList& areas,
                const std::vector<std::string>& bases) {
  Console& con = ctx.con;
  con.out("\n");
  if (ctx.fs.kind(ctx.file("msged.cfg")) != FileKind::kRegular) {
    con.beep();
    con.cputs("\n\rWARNING! Couldn't open Msged.Cfg!\n\r");
    return;
  }
  con.out("Adding Orphan areas to your Msged.Cfg");
  const UpdateOutcome r = append_msged_areas(ctx, areas, bases);
  report_outcome(con, "Msged.Cfg", r);
  if (r.changed()) con.out("  - Msged.Cfg editing complete!");
}

void mail_bat_step(const RunContext& ctx) {
  Console& con = ctx.con;
  if (ctx.fs.kind(ctx.file("mail.bat")) != FileKind::kRegular) {
    con.beep();
    con.cputs("\n\rAccess failure!\n\r");
    return;
  }
  con.out("\nAdding Orphan areas to your Mail.Bat");
  const UpdateOutcome r = rebuild_mail_bat(ctx);
  report_outcome(con, "Mail.Bat", r);
  if (r.changed()) {
    con.out(
        "   - Mail.Bat editing complete!\n* TimEd and Golded cfgs read Squish.Cfg for message "
        "area information.\n");
  }
}

}  // namespace

bool add_new_areas(const RunContext& ctx, const NewAreaList& areas) {
  std::vector<std::string> bases;
  if (!squish_step(ctx, areas, &bases)) return false;
  msged_step(ctx, areas, bases);
  mail_bat_step(ctx);
  return true;
}

}  // namespace dz
