/*
 * Turns the argument list into an exit code. The yes argument is taken out first, what remains
 * selects a job row, and that row's flags decide which preparations run before its entry routine.
 * The settings reach the job through ctx.cfg. A ProgramExit thrown anywhere below ends here, so
 * both ways out flush the console.
 */
#include "shell/dezaziv.hpp"

#include <optional>
#include <utility>

#include "platform/program_exit.hpp"
#include "shell/job_table.hpp"
#include "shell/yes_argument.hpp"
#include "station/zut_cfg.hpp"

namespace dz {

const char* const kBannerNotice = "- FidoNet station utilities";

namespace {

// nullopt when Zut.Cfg cannot be read or is not whole, said on the screen.
std::optional<Settings> read_zut_cfg(const RunContext& ctx) {
  std::string text;
  const std::string path = ctx.file(StationFile::kZutCfg);
  if (ctx.fs.kind(path) != FileKind::kRegular || !ctx.fs.read_file(path, &text)) {
    ctx.con.out("\aZut.Cfg open failed!\n\r");
    return std::nullopt;
  }
  ZutCfgResult cfg = parse_zut_cfg(text);
  if (!cfg.ok) {
    ctx.con.printf("\a%s!\n\r", cfg.error.c_str());
    return std::nullopt;
  }
  return cfg.settings;
}

int run_job(RunContext& ctx, const JobInfo& job) {
  if (job.reads_zut_cfg) {
    std::optional<Settings> cfg = read_zut_cfg(ctx);
    if (!cfg) return 0;
    ctx.cfg = std::move(*cfg);
    ctx.con.clrscr();
    if (job.banner != nullptr) {
      ctx.con.printf(job.banner, ctx.cfg.version.c_str());
      ctx.con.printf(" %s\n", kBannerNotice);
    }
    if (job.pause_after_banner) ctx.con.sleep_seconds(1);
  }
  // Comes after ctx.cfg is filled and before the job touches the area files; giving up yields 0,
  // because 1 would ask for a toss.
  if (job.completes_cut_short_updates && !complete_cut_short_updates(ctx)) return 0;
  const JobEnd end = job.entry(ctx);
  // The scan is entered directly, so the preparations of its own row are not run here.
  if (!end.orphan_scan_follows) return end.code;
  return job_info(Job::kOrphanScan).entry(ctx).code;
}

}  // namespace

int run(RunContext& ctx, const std::vector<std::string>& args) {
  try {
    const YesArgument yes = take_yes_argument(args);
    if (!yes.refusal.empty()) {
      ctx.con.out(yes.refusal);
      ctx.con.flush();
      return 0;
    }
    ctx.unattended = yes.given;
    const int code = run_job(ctx, job_info(parse_switch(yes.rest)));
    ctx.con.flush();
    return code;
  } catch (const ProgramExit& e) {
    ctx.con.flush();
    return e.code;
  }
}

}  // namespace dz
