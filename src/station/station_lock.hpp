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
  enum State {
    kLocked,         // this run holds the lock until the object goes
    kHeldElsewhere,  // another run holds it: this one is to change nothing
    kNotLocked,      // the directory cannot be locked at all: said, nothing is to change
  };

  StationLock(State state, std::unique_ptr<DirLock> lock) : state_(state), lock_(std::move(lock)) {}

  bool held_elsewhere() const { return state_ == kHeldElsewhere; }
  // Unlocked, a second run could undo this one's changes unseen: a run that
  // does not hold the lock changes nothing.
  bool refused() const { return state_ != kLocked; }

 private:
  State state_;
  std::unique_ptr<DirLock> lock_;
};

// Takes the lock: flock where the file system has it and the lock file (a
// stale one is taken over, told and logged). kHeldElsewhere is the caller's to say
// (say_refused below) and to end on; kNotLocked is said here, and the caller
// ends on it as well.
StationLock lock_station(const RunContext& ctx);

// Says why a refused lock leaves the files as they are: another run updates
// files (as shown to the operator, e.g. kAreaFiles). A directory that could
// not be locked at all was said when the lock was tried.
void say_refused(const RunContext& ctx, const StationLock& lock, std::string_view files);

// Says that files (as shown to the operator, e.g. kAreaFiles) are being
// updated by another run and that nothing was changed.
void say_held_elsewhere(const RunContext& ctx, std::string_view files);

// Whether a file name is one of the temporary files of a rewrite.
bool is_rewrite_leftover(std::string_view name);

}  // namespace dz
