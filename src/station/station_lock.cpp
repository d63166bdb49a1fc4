#include "station/station_lock.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/host_path.hpp"
#include "platform/program_exit.hpp"
#include "station/change_texts.hpp"
#include "station/prompts.hpp"
#include "station/run_log.hpp"

namespace dz {

bool is_rewrite_leftover(std::string_view name) {
  return name.substr(0, 9) == ".dezaziv-";
}

namespace {

// The station files a job rewrites in place of their final target: a
// symlinked one gets its temporary file beside that target.
constexpr std::string_view kRewrittenFiles[] = {"squish.cfg", "msged.cfg", "mail.bat",
                                                "zuttimer.lst", "dazuv.com"};

// The station directory, then every other folder a rewrite writes in.
std::vector<std::string> rewrite_dirs(const RunContext& ctx) {
  std::vector<std::string> dirs{ctx.dir};
  for (std::string_view name : kRewrittenFiles) {
    const std::string path = ctx.file(name);
    if (ctx.fs.kind(path) != FileKind::kRegular) continue;
    const std::string dir = parent_dir(ctx.fs.final_target(path));
    if (std::find(dirs.begin(), dirs.end(), dir) == dirs.end()) dirs.push_back(dir);
  }
  return dirs;
}

void remove_leftovers(const RunContext& ctx, const std::string& dir) {
  std::vector<std::string> names;
  if (!ctx.fs.list_dir(dir, &names)) return;
  for (const std::string& n : names) {
    if (!is_rewrite_leftover(n)) continue;
    if (Status st = ctx.fs.remove(join_path(dir, n)); !st) warn(ctx.con, st.error);
  }
}

}  // namespace

StationLock lock_station(const RunContext& ctx, std::string_view files) {
  std::unique_ptr<DirLock> lock;
  std::string error;
  switch (ctx.fs.lock_dir(ctx.dir, &lock, &error)) {
    case LockResult::kHeld:
      warn(ctx.con, std::string(files) +
                        " are being updated by another run of DEZAZIV; nothing was changed.");
      ctx.con.out("\n");
      log_change(ctx, LogMark::kFailure, lock_held_text(files));
      leave(0);
    case LockResult::kFailed:
      // Unlocked, a second run could undo this one's changes unseen.
      warn(ctx.con,
           "The station directory could not be locked (" + error + "); nothing was changed.");
      ctx.con.out("\n");
      log_change(ctx, LogMark::kFailure,
                 "The station directory could not be locked (" + error + "); nothing was changed");
      leave(0);
    case LockResult::kLocked:
      warn(ctx.con, error);
      if (!error.empty()) log_change(ctx, LogMark::kNote, error);
      break;
  }
  for (const std::string& dir : rewrite_dirs(ctx)) remove_leftovers(ctx, dir);
  return StationLock(std::move(lock));
}

}  // namespace dz
