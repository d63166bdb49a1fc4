#include "shell/dezaziv.hpp"

#include <optional>
#include <utility>

#include "area_files/area_change.hpp"
#include "platform/program_exit.hpp"
#include "shell/job_table.hpp"
#include "station/run_log.hpp"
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
    report_failure(ctx, "Zut.Cfg open failed");
    return std::nullopt;
  }
  ZutCfgResult cfg = parse_zut_cfg(text);
  if (!cfg.ok) {
    ctx.con.printf("\a%s!\n\r", cfg.error.c_str());
    report_failure(ctx, cfg.error);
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
  // A dry run completes nothing: the orphan scan says what waits.
  if (job.completes_cut_short_updates && !ctx.dry_run && !complete_cut_short_changes(ctx)) {
    return 0;
  }
  const JobEnd end = job.entry(ctx);
  if (!end.orphan_scan_follows) return end.code;
  return job_info(Job::kOrphanScan).entry(ctx).code;
}

// With --yes a toss is due whenever Squish.Cfg gained areas, even when a
// later step failed (the record heals it); else a failure ends with 2. A dry
// run ends with 2 on a failure, since what it shows is then not the whole.
int end_code(const RunContext& ctx, int job_code) {
  if (ctx.unattended) {
    if (job_code == 1 || ctx.tally.areas_added) return 1;
    return ctx.tally.failed ? 2 : 0;
  }
  if (ctx.dry_run && ctx.tally.failed) return 2;
  return job_code;
}

}  // namespace

int run(RunContext& ctx, const Arguments& args) {
  ctx.unattended = args.yes;
  ctx.dry_run = args.dry_run;
  int code = 0;
  try {
    code = run_job(ctx, job_info(args.job));
  } catch (const ProgramExit& e) {
    code = e.code;
  }
  ctx.con.flush();
  return end_code(ctx, code);
}

}  // namespace dz
