#include "station/station_lock.hpp"

#include <string>
#include <vector>

#include "platform/host_path.hpp"
#include "platform/program_exit.hpp"
#include "station/prompts.hpp"

namespace dz {

bool is_rewrite_leftover(std::string_view name) {
  return name.substr(0, 9) == ".dezaziv-";
}

StationLock lock_station(const RunContext& ctx, std::string_view files) {
  std::unique_ptr<DirLock> lock;
  std::string error;
  switch (ctx.fs.lock_dir(ctx.dir, &lock, &error)) {
    case LockResult::kHeld:
      warn(ctx.con, std::string(files) +
                        " are being updated by another run of DEZAZIV; nothing was changed.");
      ctx.con.out("\n");
      leave(0);
    case LockResult::kFailed:
      // Unlocked, a second run could undo this one's changes unseen.
      warn(ctx.con,
           "The station directory could not be locked (" + error + "); nothing was changed.");
      ctx.con.out("\n");
      leave(0);
    case LockResult::kLocked:
      warn(ctx.con, error);
      break;
  }
  std::vector<std::string> names;
  if (ctx.fs.list_dir(ctx.dir, &names)) {
    for (const std::string& n : names) {
      if (!is_rewrite_leftover(n)) continue;
      if (Status st = ctx.fs.remove(join_path(ctx.dir, n)); !st) warn(ctx.con, st.error);
    }
  }
  return StationLock(std::move(lock));
}

}  // namespace dz
