// The station lock as a file: DEZAZIV.LCK in the locked directory, made
// whole (posix_whole_file) and holding the process id of its owner. Every
// run holds it as well as flock where the file system has flock, so that
// runs through two mounts of one directory, one with flock and one without,
// still exclude each other. A lock file is stale, and taken over, when its
// process is not running on this host, when it was written before this
// machine started, or when it holds no process id and is over a minute old.
#pragma once

#include <memory>
#include <string>

#include "platform/file_system.hpp"
#include "platform/posix_whole_file.hpp"

namespace dz {

// kLocked: *out holds it (destroying it removes the file); *note, when not
// empty, tells of a stale lock file taken over. kHeld: another run holds
// it. kFailed: *error says why. links: as create_whole.
LockResult take_lock_file(const std::string& dir, std::unique_ptr<DirLock>* out, std::string* note,
                          std::string* error, WholeLinks links = WholeLinks::kTry);

}  // namespace dz
