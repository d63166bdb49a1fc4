#include "shell/dezaziv.hpp"

#include "platform/program_exit.hpp"
#include "shell/jobs.hpp"
#include "shell/orphan_scan.hpp"
#include "shell/whatis.hpp"
#include "shell/zut_cfg.hpp"

namespace dz {

const char* const kBannerNotice = "- FidoNet station utilities";

namespace {

Settings read_zut_cfg(Platform& io) {
  std::string text;
  std::string path = station_file(io.fs, io.dir, "Zut.Cfg");
  if (io.fs.kind(path) != FileKind::kRegular || !io.fs.read_file(path, &text)) {
    io.con.out("\aZut.Cfg open failed!\n\r");
    leave(0);
  }
  ZutCfgResult cfg = parse_zut_cfg(text);
  if (!cfg.ok) {
    io.con.printf("\a%s!\n\r", cfg.error.c_str());
    leave(0);
  }
  return cfg.settings;
}

// Jobs whose routines are not part of this build yet end after their banner.
[[noreturn]] void not_built(Console& con) {
  con.out("This job is not built yet.\n");
  leave(0);
}

[[noreturn]] void dispatch(Station& st) {
  switch (st.job) {
    case Job::kOrphanScan:
      break;
    case Job::kUsage:
      whatis(st.con());
    case Job::kAdd:
    case Job::kList:
    case Job::kLimits:
    case Job::kPollMaker:
    case Job::kRemove:
    case Job::kColor:
    case Job::kTimer:
      not_built(st.con());
  }
  // The orphan scan also follows a job routine that returns to main.
  orphan_scan(st);
}

}  // namespace

int run(Platform& io, const std::vector<std::string>& args) {
  try {
    Job job = parse_switch(args);
    if (job == Job::kUsage) whatis(io.con);
    Station st{io, read_zut_cfg(io), job, {}, {}, {}, {}};
    io.con.clrscr();
    if (job == Job::kTimer) not_built(io.con);
    io.con.printf(job_info(job).banner, st.cfg.ver.c_str());
    io.con.printf(" %s\n", kBannerNotice);
    if (job == Job::kColor) {
      // The banner shows during the pause.
      io.con.flush();
      io.host.sleep_seconds(1);
    }
    st.cfg.fpath += "\\Msg";
    dispatch(st);
  } catch (const ProgramExit& e) {
    io.con.flush();
    return e.code;
  }
}

}  // namespace dz
