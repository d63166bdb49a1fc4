// The station lock where the file system refuses flock: a lock file created
// exclusively (O_EXCL) in the directory, holding the process id of its
// owner. A lock file whose process is not running on this host is stale and
// taken over; one that holds no process id counts as held for a minute (its
// owner may be writing it) and is then left for the operator, since nothing
// tells whether its owner still works.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.hpp"

namespace dz {

// The lock file's bare name in the locked directory.
inline constexpr std::string_view kLockFileName = "DEZAZIV.LCK";

// kLocked: *out holds it (destroying it removes the file); *note, when not
// empty, tells of a stale lock file taken over. kHeld: a running process
// holds it. kFailed: *error says why (also for a lock file without a
// process id).
LockResult take_lock_file(const std::string& dir, std::unique_ptr<DirLock>* out, std::string* note,
                          std::string* error);

// Whether a lock file in dir names a process that is running here, other
// than this one: a run that took flock must still yield to it.
bool lock_file_held(const std::string& dir);

// The process id a lock file's text holds: decimal digits and a line end.
// 0 when it holds none.
long lock_file_pid(std::string_view text);

}  // namespace dz
