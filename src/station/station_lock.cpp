/*
 * Takes the station lock, reports why it could not be had, and sweeps temporary files left by
 * rewrites. lock_station sweeps only after the lock is won, and the StationLock it returns owns
 * the lock, so the caller must keep that object until its last write.
 */
#include "station/station_lock.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/dos_path.hpp"
#include "platform/host_path.hpp"
#include "station/change_texts.hpp"
#include "station/prompts.hpp"
#include "station/run_log.hpp"

namespace dz {

bool is_rewrite_leftover(std::string_view name) {
  // The match is on the prefix alone and is case-sensitive, unlike the lookup of station file
  // names.
  return name.starts_with(kTempFilePrefix);
}

namespace {

void remove_leftovers(const RunContext& ctx, const std::string& dir,
                      const std::vector<std::string>& names) {
  for (const std::string& n : names) {
    if (!is_rewrite_leftover(n)) continue;
    // A file that cannot be removed fails the run, but the loop goes on to the rest and the lock
    // is still granted.
    if (Status st = ctx.fs.remove(join_path(dir, n)); !st) {
      warn(ctx.con, st.error);
      report_failure(ctx, st.error);
    }
  }
}

// Clears the station directory, then every other folder a rewrite writes in
// (that of a symlinked file's target), on one listing of the station
// directory.
void remove_all_leftovers(const RunContext& ctx) {
  std::vector<std::string> names;
  if (!ctx.fs.list_dir(ctx.dir, &names)) return;
  remove_leftovers(ctx, ctx.dir, names);
  // Seeded with the station directory, already swept, so ordinary files add no folder. If
  // Squish.Cfg links to /srv/cfg/squish.cfg, /srv/cfg is swept once, even when Msged.Cfg links
  // there too.
  std::vector<std::string> dirs{ctx.dir};
  for (const std::string& n : names) {
    if (!is_rewritten_station_file(n)) continue;
    const std::string path = join_path(ctx.dir, n);
    if (ctx.fs.kind(path) != FileKind::kRegular) continue;
    const std::string dir = parent_dir(ctx.fs.final_target(path));
    if (std::find(dirs.begin(), dirs.end(), dir) != dirs.end()) continue;
    dirs.push_back(dir);
    std::vector<std::string> there;
    if (ctx.fs.list_dir(dir, &there)) remove_leftovers(ctx, dir, there);
  }
}

}  // namespace

void say_held_elsewhere(const RunContext& ctx, std::string_view files) {
  warn(ctx.con,
       std::string(files) + " are being updated by another run of DEZAZIV; nothing was changed.");
  ctx.con.out("\n");
  // The other run does the work: a run with nobody at the keyboard says nothing of it.
  log_untold(ctx, LogMark::kFailure, lock_held_text(files));
}

void say_refused(const RunContext& ctx, const StationLock& lock, std::string_view files) {
  // kNotLocked falls through silently, since lock_station has already reported it.
  if (lock.held_elsewhere()) say_held_elsewhere(ctx, files);
}

StationLock lock_station(const RunContext& ctx) {
  std::unique_ptr<DirLock> lock;
  std::string error;
  switch (ctx.fs.lock_dir(ctx.dir, &lock, &error)) {
    case LockResult::kHeld:
      return StationLock(StationLock::kHeldElsewhere, nullptr);
    case LockResult::kFailed:
      warn(ctx.con,
           "The station directory could not be locked (" + error + "); nothing was changed.");
      ctx.con.out("\n");
      log_change(ctx, LogMark::kFailure,
                 "The station directory could not be locked (" + error + "); nothing was changed");
      return StationLock(StationLock::kNotLocked, nullptr);
    case LockResult::kLocked:
      // On success error may still carry a message. warn skips an empty one, but log_change does
      // not, hence the test below.
      warn(ctx.con, error);
      if (!error.empty()) log_change(ctx, LogMark::kNote, error);
      break;
  }
  // Must follow the lock: without it, a matching file could be the one another run is writing now.
  remove_all_leftovers(ctx);
  return StationLock(StationLock::kLocked, std::move(lock));
}

}  // namespace dz
