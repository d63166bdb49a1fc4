#include "station/station_lock.hpp"

#include <string>
#include <vector>

#include "platform/host_path.hpp"
#include "station/prompts.hpp"

namespace dz {

bool is_rewrite_leftover(std::string_view name) {
  return name.substr(0, 9) == ".dezaziv-";
}

void say_held_elsewhere(Console& con, std::string_view files) {
  warn(con,
       std::string(files) + " are being updated by another run of DEZAZIV; nothing was changed.");
  con.out("\n");
}

StationLock lock_station(const RunContext& ctx) {
  std::unique_ptr<DirLock> lock;
  std::string error;
  switch (ctx.fs.lock_dir(ctx.dir, &lock, &error)) {
    case LockResult::kHeld:
      return StationLock(StationLock::kHeldElsewhere, nullptr);
    case LockResult::kFailed:
      warn(ctx.con, "The station directory could not be locked (" + error + "); going on.");
      return StationLock(StationLock::kNotLocked, nullptr);
    case LockResult::kLocked:
      break;
  }
  std::vector<std::string> names;
  if (ctx.fs.list_dir(ctx.dir, &names)) {
    for (const std::string& n : names) {
      if (!is_rewrite_leftover(n)) continue;
      if (Status st = ctx.fs.remove(join_path(ctx.dir, n)); !st) warn(ctx.con, st.error);
    }
  }
  return StationLock(StationLock::kLocked, std::move(lock));
}

}  // namespace dz
