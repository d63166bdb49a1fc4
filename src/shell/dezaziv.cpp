#include "shell/dezaziv.hpp"

#include "platform/program_exit.hpp"
#include "shell/job_table.hpp"
#include "shell/yes_argument.hpp"
#include "station/zut_cfg.hpp"

namespace dz {

const char* const kBannerNotice = "- FidoNet station utilities";

namespace {

Settings read_zut_cfg(const RunContext& ctx) {
  std::string text;
  const std::string path = ctx.file("Zut.Cfg");
  if (ctx.fs.kind(path) != FileKind::kRegular || !ctx.fs.read_file(path, &text)) {
    ctx.con.out("\aZut.Cfg open failed!\n\r");
    leave(0);
  }
  ZutCfgResult cfg = parse_zut_cfg(text);
  if (!cfg.ok) {
    ctx.con.printf("\a%s!\n\r", cfg.error.c_str());
    leave(0);
  }
  return cfg.settings;
}

int run_job(RunContext& ctx, const JobInfo& job) {
  if (job.reads_zut_cfg) {
    ctx.cfg = read_zut_cfg(ctx);
    ctx.con.clrscr();
    if (job.banner != nullptr) {
      ctx.con.printf(job.banner, ctx.cfg.ver.c_str());
      ctx.con.printf(" %s\n", kBannerNotice);
    }
    if (job.pause_after_banner) ctx.con.sleep_seconds(1);
  }
  if (job.completes_cut_short_updates) complete_cut_short_updates(ctx);
  if (std::optional<int> code = job.entry(ctx)) return *code;
  return job_info(Job::kOrphanScan).entry(ctx).value_or(0);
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
