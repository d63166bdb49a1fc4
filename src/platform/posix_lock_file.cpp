#include "platform/posix_lock_file.hpp"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <ctime>
#include <optional>

#include "platform/host_path.hpp"
#include "platform/posix_io.hpp"

namespace dz {
namespace {

class LockFile final : public DirLock {
 public:
  explicit LockFile(std::string path) : path_(std::move(path)) {}
  ~LockFile() override { ::unlink(path_.c_str()); }
  LockFile(const LockFile&) = delete;
  LockFile& operator=(const LockFile&) = delete;

 private:
  std::string path_;
};

// The lock file's text; nullopt when it is not there (or not a plain file).
std::optional<std::string> read_lock(const std::string& path) {
  const int fd = open_retry(path.c_str(), O_RDONLY | O_NOFOLLOW);
  if (fd < 0) return std::nullopt;
  char buf[64];
  std::string text;
  long n;
  while ((n = read_retry(fd, buf, sizeof buf)) > 0 && text.size() < 256) {
    text.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return text;
}

// How long a lock file may stand without its process id while its owner
// writes it.
constexpr long kWritingSeconds = 60;

bool older_than(const std::string& path, long seconds) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return false;
  return ::time(nullptr) - st.st_mtime > seconds;
}

bool running_here(long pid) {
  if (pid <= 0 || pid == static_cast<long>(::getpid())) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

long lock_file_pid(std::string_view text) {
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  const std::string_view rest = text.substr(digits);
  if (digits == 0 || (rest != "\n" && rest != "\r\n")) return 0;
  long pid = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + digits, pid);
  return ec == std::errc() && end == text.data() + digits ? pid : 0;
}

bool lock_file_held(const std::string& dir) {
  const std::optional<std::string> text = read_lock(join_path(dir, kLockFileName));
  return text && running_here(lock_file_pid(*text));
}

LockResult take_lock_file(const std::string& dir, std::unique_ptr<DirLock>* out, std::string* note,
                          std::string* error) {
  const std::string path = join_path(dir, kLockFileName);
  // A few rounds: a stale file taken away, or one that vanished meanwhile.
  for (int round = 0; round < 4; ++round) {
    const int fd = open_retry(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
    if (fd >= 0) {
      const int err = write_all(fd, std::to_string(::getpid()) + "\n");
      const int close_err = ::close(fd) == 0 ? 0 : errno;
      if (err != 0 || close_err != 0) {
        ::unlink(path.c_str());
        *error = os_failure("write", path, err != 0 ? err : close_err).error;
        return LockResult::kFailed;
      }
      *out = std::make_unique<LockFile>(path);
      return LockResult::kLocked;
    }
    if (errno != EEXIST) {
      *error = os_failure("create", path, errno).error;
      return LockResult::kFailed;
    }
    const std::optional<std::string> text = read_lock(path);
    if (!text) continue;
    const long holder = lock_file_pid(*text);
    if (holder == 0) {
      // Its owner may be between creating it and writing its id.
      if (!older_than(path, kWritingSeconds)) return LockResult::kHeld;
      *error = path + " holds no process id; remove it if no other run of DEZAZIV is working";
      return LockResult::kFailed;
    }
    if (running_here(holder)) return LockResult::kHeld;
    // Stale. It is moved aside first and checked, so that of two runs that
    // found it only one takes it away, never the fresh lock of the other.
    const std::string aside = join_path(dir, ".dezaziv-lock-" + std::to_string(::getpid()));
    if (::rename(path.c_str(), aside.c_str()) != 0) {
      if (errno == ENOENT) continue;
      *error = os_failure("take over the stale lock file", path, errno).error;
      return LockResult::kFailed;
    }
    const std::optional<std::string> moved = read_lock(aside);
    if (moved && lock_file_pid(*moved) != holder) {
      // Another run took it over meanwhile: its lock goes back.
      if (::link(aside.c_str(), path.c_str()) != 0 && errno != EEXIST)
        ::rename(aside.c_str(), path.c_str());
      ::unlink(aside.c_str());
      return LockResult::kHeld;
    }
    ::unlink(aside.c_str());
    *note = "The lock file " + path + " of process " + std::to_string(holder) +
            ", which is not running, was taken over.";
  }
  return LockResult::kHeld;
}

}  // namespace dz
