/*
 * Puts injected failures in front of another file system. Operations that have an FsStep first go
 * through enter(), which counts and logs the call, runs on_call and returns a failure if one is
 * armed; otherwise inner_ does the work. Write and close differ, since they reach inner_ even when
 * they are to fail. Locking has its own switches and is neither counted nor logged. Counts and log
 * run on for the life of the object, through disarm() too.
 */
#include "support/faulty_file_system.hpp"

#include <cstring>

#include "platform/posix_lock_file.hpp"

namespace dz::test {

// These names appear in the log and in the failure messages, so tests that match either depend on
// them.
std::string_view step_name(FsStep step) {
  switch (step) {
    case FsStep::kCreateTemp:
      return "create_temp";
    case FsStep::kWrite:
      return "write";
    case FsStep::kSync:
      return "sync";
    case FsStep::kClose:
      return "close";
    case FsStep::kCopyMode:
      return "copy_mode";
    case FsStep::kRename:
      return "rename";
    case FsStep::kSyncDir:
      return "sync_dir";
    case FsStep::kRemove:
      return "remove";
    case FsStep::kReadFile:
      return "read_file";
    case FsStep::kListDir:
      return "list_dir";
    case FsStep::kAppendLine:
      return "append_line";
    case FsStep::kOpenReader:
      return "open_reader";
    case FsStep::kCreateNew:
      return "create_new";
    case FsStep::kAccess:
      return "access";
    case FsStep::kSyncFile:
      return "sync_file";
  }
  return "?";
}

void FaultyFileSystem::fail_at(FsStep step, int nth, int err) {
  // nth counts from the object's first call of the step, whatever the path. After three writes,
  // arming nth 1 does nothing; the next write is calls(FsStep::kWrite) + 1.
  armed_[step][nth] = err;
}

void FaultyFileSystem::fail_on(FsStep step, const std::string& path, int err) {
  // The path must be spelled as enter() gets it: the target for a rename, the directory for
  // create_temp, the temporary file for copy_mode.
  armed_paths_[{step, path}] = err;
}

int FaultyFileSystem::calls(FsStep step) const {
  const auto it = calls_.find(step);
  return it == calls_.end() ? 0 : it->second;
}

Status FaultyFileSystem::enter(FsStep step, const std::string& path) {
  const int nth = ++calls_[step];
  log_.push_back(std::string(step_name(step)) + " " + path);
  // The hook runs before the armed failures are looked up, so it can still arm or disarm one for
  // this very call.
  if (on_call) on_call(step, path);
  int err = 0;
  // A failure armed for the path goes before one armed for the nth call.
  if (const auto on_path = armed_paths_.find({step, path}); on_path != armed_paths_.end()) {
    err = on_path->second;
  } else if (const auto armed = armed_.find(step); armed != armed_.end()) {
    if (const auto at = armed->second.find(nth); at != armed->second.end()) err = at->second;
  }
  if (err == 0) return Status::success();
  const std::string reason = std::strerror(err);
  return Status::failure("cannot " + std::string(step_name(step)) + " " + path + ": " + reason,
                         reason);
}

LockResult FaultyFileSystem::lock_dir(const std::string& dir, std::unique_ptr<DirLock>* out,
                                      std::string* error) {
  // This leaves *out alone and goes before refuse_flock when both are set.
  if (!refuse_lock.empty()) {
    *error = refuse_lock;
    return LockResult::kFailed;
  }
  if (!refuse_flock) return inner_.lock_dir(dir, out, error);
  std::string note;
  const LockResult r = take_lock_file(dir, out, &note, error);
  // The note of a lock that was taken also goes out through *error, so text there does not by
  // itself mean failure.
  if (r == LockResult::kLocked) *error = note;
  return r;
}

Status FaultyFileSystem::can_read_write(const std::string& path, bool* allowed) {
  *allowed = false;
  // Shares the count of kAccess with write_protected(), so an nth armed for that step counts the
  // calls of both.
  if (Status st = enter(FsStep::kAccess, path); !st) return st;
  return inner_.can_read_write(path, allowed);
}

Status FaultyFileSystem::write_protected(const std::string& path, bool* is_protected) {
  *is_protected = false;
  if (Status st = enter(FsStep::kAccess, path); !st) return st;
  return inner_.write_protected(path, is_protected);
}

Status FaultyFileSystem::list_dir(const std::string& dir, std::vector<std::string>* names) {
  if (Status st = enter(FsStep::kListDir, dir); !st) return st;
  return inner_.list_dir(dir, names);
}

Status FaultyFileSystem::open_reader(const std::string& path, std::unique_ptr<FileReader>* out) {
  if (Status st = enter(FsStep::kOpenReader, path); !st) return st;
  return inner_.open_reader(path, out);
}

Status FaultyFileSystem::read_file(const std::string& path, std::string* out) {
  if (Status st = enter(FsStep::kReadFile, path); !st) return st;
  Status st = inner_.read_file(path, out);
  // enter() has already counted this read, so the first one compares as 1 and the default of 0
  // matches none. Flipping the lowest bit of the last byte keeps the length; an empty file stays
  // as it is.
  if (st && calls(FsStep::kReadFile) == corrupt_read_ && !out->empty()) out->back() ^= 1;
  return st;
}

Status FaultyFileSystem::create_temp(const std::string& dir, std::unique_ptr<TempFile>* out) {
  if (Status st = enter(FsStep::kCreateTemp, dir); !st) return st;
  return inner_.create_temp(dir, out);
}

Status FaultyFileSystem::write(TempFile& file, std::string_view bytes) {
  if (Status st = enter(FsStep::kWrite, file.path()); !st) {
    // Of 5 bytes 2 are written. The result of this write is dropped, as the armed failure is what
    // the caller gets.
    inner_.write(file, bytes.substr(0, bytes.size() / 2));
    return st;
  }
  return inner_.write(file, bytes);
}

Status FaultyFileSystem::sync(TempFile& file) {
  if (Status st = enter(FsStep::kSync, file.path()); !st) return st;
  return inner_.sync(file);
}

Status FaultyFileSystem::close(TempFile& file) {
  // A close that fails still releases the file, as on Linux.
  Status st = enter(FsStep::kClose, file.path());
  Status inner = inner_.close(file);
  // An armed failure wins over the result of the real close.
  return st ? inner : st;
}

Status FaultyFileSystem::copy_mode(const std::string& from, TempFile& to) {
  if (Status st = enter(FsStep::kCopyMode, to.path()); !st) return st;
  return inner_.copy_mode(from, to);
}

Status FaultyFileSystem::rename(const std::string& from, const std::string& to) {
  if (Status st = enter(FsStep::kRename, to); !st) return st;
  return inner_.rename(from, to);
}

Status FaultyFileSystem::sync_dir(const std::string& dir) {
  if (Status st = enter(FsStep::kSyncDir, dir); !st) return st;
  return inner_.sync_dir(dir);
}

Status FaultyFileSystem::remove(const std::string& path) {
  if (Status st = enter(FsStep::kRemove, path); !st) return st;
  return inner_.remove(path);
}

Status FaultyFileSystem::create_new(const std::string& path, std::string_view bytes,
                                    bool* already_there) {
  if (Status st = enter(FsStep::kCreateNew, path); !st) return st;
  return inner_.create_new(path, bytes, already_there);
}

Status FaultyFileSystem::append_line(const std::string& path, std::string_view lines) {
  if (Status st = enter(FsStep::kAppendLine, path); !st) return st;
  return inner_.append_line(path, lines);
}

Status FaultyFileSystem::sync_file(const std::string& path) {
  if (Status st = enter(FsStep::kSyncFile, path); !st) return st;
  return inner_.sync_file(path);
}

}  // namespace dz::test
