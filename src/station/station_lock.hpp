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
    kNotLocked,      // the directory cannot be locked at all: going on without
  };

  StationLock(State state, std::unique_ptr<DirLock> lock) : state_(state), lock_(std::move(lock)) {}

  State state() const { return state_; }
  bool held_elsewhere() const { return state_ == kHeldElsewhere; }

 private:
  State state_;
  std::unique_ptr<DirLock> lock_;
};

// Takes the lock. kHeldElsewhere is the caller's to say (held_elsewhere
// below) and to end on; kNotLocked is said here, since the run goes on.
StationLock lock_station(const RunContext& ctx);

// Says that files (as shown to the operator, e.g. kAreaFiles) are being
// updated by another run and that nothing was changed.
void say_held_elsewhere(Console& con, std::string_view files);

// Whether a file name is one of the temporary files of a rewrite.
bool is_rewrite_leftover(std::string_view name);

}  // namespace dz
