#include "platform/posix_file_system.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/host_path.hpp"
#include "platform/posix_io.hpp"
#include "platform/posix_lock_file.hpp"
#include "platform/posix_reader.hpp"
#include "platform/posix_whole_file.hpp"

namespace dz {
namespace {

class PosixTempFile final : public TempFile {
 public:
  PosixTempFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  ~PosixTempFile() override {
    if (fd_ >= 0) ::close(fd_);
  }
  PosixTempFile(const PosixTempFile&) = delete;
  PosixTempFile& operator=(const PosixTempFile&) = delete;

  const std::string& path() const override { return path_; }
  int fd() const { return fd_; }
  // Closes the descriptor; 0 or the errno of a failed close (after which the
  // descriptor is gone all the same, as on Linux).
  int close() {
    const int rc = ::close(fd_);
    // The kernel may soon give the same number to another file; -1 keeps the destructor from
    // closing that one.
    fd_ = -1;
    return rc == 0 ? 0 : errno;
  }

 private:
  int fd_;
  std::string path_;
};

// The cast is unchecked, so a TempFile given to this class must come from its own create_temp.
PosixTempFile& posix(TempFile& file) {
  return static_cast<PosixTempFile&>(file);
}

// What open(O_CREAT, 0666) would give; umask can only be read by setting it.
mode_t new_file_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // With a umask of 022 this gives 0666 & ~022 = 0644.
  return static_cast<mode_t>(0666 & ~mask);
}

}  // namespace

// stat follows symlinks, so a dangling link counts as missing, and so does a path whose folder may
// not be searched.
FileKind PosixFileSystem::kind(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return FileKind::kMissing;
  if (S_ISREG(st.st_mode)) return FileKind::kRegular;
  if (S_ISDIR(st.st_mode)) return FileKind::kDirectory;
  return FileKind::kOther;
}

bool PosixFileSystem::is_symlink(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

namespace {

// Errors of access(2) and stat(2) that answer the question: the file is not
// there, or this user is refused. Any other (an I/O error) leaves it open.
bool missing_error(int err) {
  return err == ENOENT || err == ENOTDIR;
}
bool refusal_error(int err) {
  return err == EACCES || err == EROFS;
}

}  // namespace

Status PosixFileSystem::can_read_write(const std::string& path, bool* allowed) {
  *allowed = ::access(path.c_str(), R_OK | W_OK) == 0;
  if (*allowed || missing_error(errno) || refusal_error(errno)) return Status::success();
  return os_failure("check the access of", path, errno);
}

Status PosixFileSystem::write_protected(const std::string& path, bool* is_protected) {
  *is_protected = false;
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    if (missing_error(errno)) return Status::success();
    return os_failure("check the access of", path, errno);
  }
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    *is_protected = true;
    return Status::success();
  }
  if (::access(path.c_str(), W_OK) == 0) return Status::success();
  if (!refusal_error(errno)) return os_failure("check the access of", path, errno);
  *is_protected = true;
  return Status::success();
}

namespace {

// flock on the directory and the lock file in it, held together; the lock
// file goes first.
class PosixDirLock final : public DirLock {
 public:
  PosixDirLock(int fd, std::unique_ptr<DirLock> file) : fd_(fd), file_(std::move(file)) {}
  ~PosixDirLock() override {
    file_.reset();
    ::close(fd_);  // closing releases the flock
  }
  PosixDirLock(const PosixDirLock&) = delete;
  PosixDirLock& operator=(const PosixDirLock&) = delete;

 private:
  int fd_;
  std::unique_ptr<DirLock> file_;
};

}  // namespace

LockResult PosixFileSystem::lock_dir(const std::string& dir, std::unique_ptr<DirLock>* out,
                                     std::string* error) {
  const int fd = open_retry(dir.c_str(), O_RDONLY | O_DIRECTORY);
  int r = -1;
  int err = fd < 0 ? errno : 0;
  if (fd >= 0) {
    do {
      r = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (r != 0 && errno == EINTR);
    if (r != 0) {
      err = errno;
      ::close(fd);
    }
  }
  if (r != 0 && err == EWOULDBLOCK) return LockResult::kHeld;
  // The lock file as well: a run through another mount of the same
  // directory, on one that refuses flock, has only that. Where flock is
  // refused here (or the directory cannot be opened for it), it stands alone;
  // where flock holds and the lock file cannot be written at all (a full
  // disk), flock does, and the job's own writes meet the failure.
  std::unique_ptr<DirLock> file;
  std::string note;
  const LockResult taken = take_lock_file(dir, &file, &note, error);
  if (r != 0) {
    if (taken == LockResult::kLocked) {
      *out = std::move(file);
      *error = note;
    }
    return taken;
  }
  if (taken == LockResult::kHeld) {
    ::close(fd);
    return taken;
  }
  *error = note;
  *out = std::make_unique<PosixDirLock>(fd, std::move(file));
  return LockResult::kLocked;
}

Status PosixFileSystem::list_dir(const std::string& dir, std::vector<std::string>* names) {
  names->clear();
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return os_failure("list", dir, errno);
  // readdir returns null both at the end and on an error, and only errno tells them apart, so it
  // is cleared before each call.
  errno = 0;
  while (const dirent* entry = ::readdir(d)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names->emplace_back(name);
    errno = 0;
  }
  const int err = errno;
  ::closedir(d);
  if (err != 0) return os_failure("list", dir, err);
  return Status::success();
}

Status PosixFileSystem::read_file(const std::string& path, std::string* out) {
  out->clear();
  const int fd = open_retry(path.c_str(), O_RDONLY);
  if (fd < 0) return os_failure("open", path, errno);
  // Room for the whole text and one chunk more, where the end is found: the
  // text is held once and never moved, unless the file grew meanwhile.
  constexpr std::size_t kChunk = 1 << 16;
  struct stat st;
  std::size_t expected = 0;
  if (::fstat(fd, &st) == 0 && st.st_size > 0) expected = static_cast<std::size_t>(st.st_size);
  out->reserve(expected + kChunk);
  for (;;) {
    const std::size_t had = out->size();
    const std::size_t want = had < expected ? expected - had : kChunk;
    out->resize(had + want);
    const long n = read_retry(fd, out->data() + had, want);
    if (n < 0) {
      const int err = errno;
      ::close(fd);
      out->clear();
      return os_failure("read", path, err);
    }
    out->resize(had + static_cast<std::size_t>(n));
    if (n == 0) break;
  }
  ::close(fd);
  return Status::success();
}

Status PosixFileSystem::open_reader(const std::string& path, std::unique_ptr<FileReader>* out) {
  const int fd = open_retry(path.c_str(), O_RDONLY);
  if (fd < 0) return os_failure("open", path, errno);
  *out = make_posix_reader(fd, path);
  return Status::success();
}

Status PosixFileSystem::create_temp(const std::string& dir, std::unique_ptr<TempFile>* out) {
  // A station file is an ordinary one, not private.
  std::string name;
  const int fd = make_temp(dir, new_file_mode(), &name);
  if (fd < 0) return os_failure("create a temporary file in", dir, errno);
  *out = std::make_unique<PosixTempFile>(fd, std::move(name));
  return Status::success();
}

Status PosixFileSystem::write(TempFile& file, std::string_view bytes) {
  if (const int err = write_all(posix(file).fd(), bytes); err != 0) {
    return os_failure("write", file.path(), err);
  }
  return Status::success();
}

// Must come before close(): afterwards the descriptor is -1 and fsync fails.
Status PosixFileSystem::sync(TempFile& file) {
  if (::fsync(posix(file).fd()) != 0) return os_failure("sync", file.path(), errno);
  return Status::success();
}

Status PosixFileSystem::close(TempFile& file) {
  if (const int err = posix(file).close(); err != 0) return os_failure("close", file.path(), err);
  return Status::success();
}

Status PosixFileSystem::copy_mode(const std::string& from, TempFile& to) {
  struct stat st;
  if (::stat(from.c_str(), &st) != 0) return os_failure("read the permissions of", from, errno);
  const int fd = posix(to).fd();
  struct stat now;
  const int looked = fd >= 0 ? ::fstat(fd, &now) : ::stat(to.path().c_str(), &now);
  if (looked != 0) return os_failure("read the permissions of", to.path(), errno);
  // The group first: a change of group can clear the set-id bits.
  if (now.st_gid != st.st_gid) {
    const int rc = fd >= 0 ? ::fchown(fd, static_cast<uid_t>(-1), st.st_gid)
                           : ::chown(to.path().c_str(), static_cast<uid_t>(-1), st.st_gid);
    if (rc != 0) return os_failure("set the group of", to.path(), errno);
  }
  const mode_t mode = st.st_mode & 07777;
  const int rc = fd >= 0 ? ::fchmod(fd, mode) : ::chmod(to.path().c_str(), mode);
  if (rc != 0) return os_failure("set the permissions of", to.path(), errno);
  return Status::success();
}

Status PosixFileSystem::rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) {
    const std::string reason = std::strerror(errno);
    return Status::failure("cannot rename " + from + " to " + to + ": " + reason, reason);
  }
  return Status::success();
}

Status PosixFileSystem::sync_dir(const std::string& dir) {
  const int fd = open_retry(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return os_failure("open", dir, errno);
  // Some file systems cannot sync a directory (EINVAL); there is nothing to
  // wait for then.
  const int err = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
  ::close(fd);
  if (err != 0) return os_failure("sync", dir, err);
  return Status::success();
}

// Unlinks a symlink itself, not its target; a missing path is a failure.
Status PosixFileSystem::remove(const std::string& path) {
  if (::unlink(path.c_str()) != 0) return os_failure("remove", path, errno);
  return Status::success();
}

std::string PosixFileSystem::final_target(const std::string& path) {
  // Bounded like the kernel's own symlink loop limit.
  constexpr int kMaxLinks = 40;
  std::string current = path;
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    struct stat st;
    // A path that is missing or no symlink ends the search, so a dangling link yields the missing
    // name it points to.
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    // The spare byte shows truncation: a result that fills the buffer is longer than lstat said,
    // and the walk stops at the link. A reported size of 0 gets room for 256.
    std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 256) + 1, '\0');
    const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
    if (n < 0 || static_cast<std::size_t>(n) >= target.size()) return current;
    target.resize(static_cast<std::size_t>(n));
    // A relative target counts from the link's own directory: /a/b pointing to ../c gives /a/../c.
    current = target.front() == '/' ? target : join_path(parent_dir(current), target);
  }
  return current;
}

Status PosixFileSystem::create_new(const std::string& path, std::string_view bytes,
                                   bool* already_there) {
  *already_there = false;
  const WholeCreate made = create_whole(path, bytes, new_file_mode());
  if (made.err == EEXIST) {
    *already_there = true;
    return Status::success();
  }
  if (made.err != 0) return os_failure(made.what, made.path, made.err);
  return Status::success();
}

namespace {

// Opens a file for appending; *created tells whether this open made it.
int open_for_append(const std::string& path, bool* created) {
  *created = false;
  int fd = open_retry(path.c_str(), O_WRONLY | O_APPEND);
  if (fd >= 0 || errno != ENOENT) return fd;
  // O_EXCL makes success prove that this call created the file.
  fd = open_retry(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL, 0666);
  if (fd >= 0) {
    *created = true;
    return fd;
  }
  // Made by someone else between the two opens.
  return errno == EEXIST ? open_retry(path.c_str(), O_WRONLY | O_APPEND) : fd;
}

}  // namespace

std::optional<std::time_t> PosixFileSystem::modified_time(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return st.st_mtime;
}

Status PosixFileSystem::append_line(const std::string& path, std::string_view lines) {
  // Whether this call makes the file: a log whose first line cannot be
  // written is not left behind empty.
  bool created = false;
  const int fd = open_for_append(path, &created);
  if (fd < 0) return os_failure("open", path, errno);
  ssize_t n;
  do {
    n = ::write(fd, lines.data(), lines.size());
  } while (n < 0 && errno == EINTR);
  const int err = n < 0 ? errno : static_cast<std::size_t>(n) < lines.size() ? ENOSPC : 0;
  const int close_err = ::close(fd) == 0 ? 0 : errno;
  if (err != 0 || close_err != 0) {
    if (created && n <= 0) ::unlink(path.c_str());
    return os_failure("append to", path, err != 0 ? err : close_err);
  }
  return Status::success();
}

Status PosixFileSystem::sync_file(const std::string& path) {
  const int fd = open_retry(path.c_str(), O_WRONLY);
  if (fd < 0) return os_failure("open", path, errno);
  const int err = ::fsync(fd) == 0 ? 0 : errno;
  const int close_err = ::close(fd) == 0 ? 0 : errno;
  if (err != 0 || close_err != 0) return os_failure("sync", path, err != 0 ? err : close_err);
  return Status::success();
}

}  // namespace dz
