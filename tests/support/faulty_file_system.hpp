// A FileSystem that passes every call to another one and fails on request:
// the Nth call of a chosen step returns the chosen errno instead (a failing
// write first writes half its bytes, as a full disk does). Every call of a
// step is recorded with its path, so tests can also check what was touched.
#pragma once

#include <cerrno>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_system.hpp"

namespace dz::test {

enum class FsStep {
  kCreateTemp,
  kWrite,
  kSync,
  kClose,
  kCopyMode,
  kRename,
  kSyncDir,
  kRemove,
  kReadFile,
  kListDir,
  kAppendLine,
  kOpenReader,
  kCreateNew,
  kAccess,  // the checks of write protection and of read-write access
  kSyncFile,
};

std::string_view step_name(FsStep step);

class FaultyFileSystem final : public FileSystem {
 public:
  explicit FaultyFileSystem(FileSystem& inner) : inner_(inner) {}

  // The nth call (from 1) of step fails with err; several may be armed.
  void fail_at(FsStep step, int nth = 1, int err = EIO);
  // Every call of step on path fails with err (a directory that cannot be
  // listed, say), until disarmed.
  void fail_on(FsStep step, const std::string& path, int err = EIO);
  // No call fails any more.
  void disarm() {
    armed_.clear();
    armed_paths_.clear();
  }
  // The nth read_file (from 1) succeeds but returns its bytes with the last
  // one changed, as a bad disk would.
  void corrupt_read_at(int nth) { corrupt_read_ = nth; }
  int calls(FsStep step) const;
  // Runs at every recorded call, before it is passed on; may be empty.
  std::function<void(FsStep step, const std::string& path)> on_call;
  // "step path" for every call of a step, in order.
  const std::vector<std::string>& log() const { return log_; }

  FileKind kind(const std::string& path) override { return inner_.kind(path); }
  bool is_symlink(const std::string& path) override { return inner_.is_symlink(path); }
  Status can_read_write(const std::string& path, bool* allowed) override;
  Status write_protected(const std::string& path, bool* is_protected) override;
  // As on a file system that refuses flock: the lock file stands alone.
  bool refuse_flock = false;
  // When not empty, every lock_dir fails with this reason.
  std::string refuse_lock;
  LockResult lock_dir(const std::string& dir, std::unique_ptr<DirLock>* out,
                      std::string* error) override;
  Status list_dir(const std::string& dir, std::vector<std::string>* names) override;
  Status read_file(const std::string& path, std::string* out) override;
  Status open_reader(const std::string& path, std::unique_ptr<FileReader>* out) override;
  Status create_temp(const std::string& dir, std::unique_ptr<TempFile>* out) override;
  Status write(TempFile& file, std::string_view bytes) override;
  Status sync(TempFile& file) override;
  Status close(TempFile& file) override;
  Status copy_mode(const std::string& from, TempFile& to) override;
  Status rename(const std::string& from, const std::string& to) override;
  Status sync_dir(const std::string& dir) override;
  Status remove(const std::string& path) override;
  std::string final_target(const std::string& path) override { return inner_.final_target(path); }
  Status create_new(const std::string& path, std::string_view bytes, bool* already_there) override;
  std::optional<std::time_t> modified_time(const std::string& path) override {
    return inner_.modified_time(path);
  }
  Status append_line(const std::string& path, std::string_view lines) override;
  Status sync_file(const std::string& path) override;

 private:
  // Counts and logs the call; a failure when this one is armed.
  Status enter(FsStep step, const std::string& path);

  FileSystem& inner_;
  std::map<FsStep, std::map<int, int>> armed_;                 // step -> nth call -> errno
  std::map<std::pair<FsStep, std::string>, int> armed_paths_;  // step and path -> errno
  std::map<FsStep, int> calls_;
  int corrupt_read_ = 0;
  std::vector<std::string> log_;
};

}  // namespace dz::test
