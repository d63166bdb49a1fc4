// One update of the station's files at a time: the exclusive lock on the
// station directory, taken before a job reads the files it will change and
// held until its last rewrite is done. The run that holds it also clears the
// temporary files a killed run left behind.
#pragma once

#include <memory>
#include <string_view>

#include "platform/file_system.hpp"
#include "station/run_context.hpp"

namespace dz {

// How the lock's message names the files of the jobs that change areas.
inline constexpr std::string_view kAreaFiles = "Squish.Cfg, Msged.Cfg and Mail.Bat";

class StationLock {
 public:
  explicit StationLock(std::unique_ptr<DirLock> lock) : lock_(std::move(lock)) {}

 private:
  std::unique_ptr<DirLock> lock_;
};

// Takes the lock. When another run holds it, says that files (as shown to
// the operator, e.g. kAreaFiles) are being updated
// by that run and ends this one with code 0, changing nothing. When the
// directory cannot be locked at all, says so and ends the same way; a stale
// lock file taken over is told.
StationLock lock_station(const RunContext& ctx, std::string_view files);

// Whether a file name is one of the temporary files of a rewrite.
bool is_rewrite_leftover(std::string_view name);

}  // namespace dz
