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

long own_pid() {
  return static_cast<long>(::getpid());
}

class LockFile final : public DirLock {
 public:
  explicit LockFile(std::string path) : path_(std::move(path)) {}
  // Removes the file only while it is still this run's.
  ~LockFile() override {
    const std::optional<std::string> text = read_lock(path_);
    if (text && lock_file_pid(*text) == own_pid()) ::unlink(path_.c_str());
  }
  LockFile(const LockFile&) = delete;
  LockFile& operator=(const LockFile&) = delete;

 private:
  std::string path_;
};

// How long a lock file may stand without its process id while its owner
// writes it.
constexpr long kWritingSeconds = 60;

bool older_than(const std::string& path, long seconds) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return false;
  return ::time(nullptr) - st.st_mtime > seconds;
}

bool running_here(long pid) {
  if (pid <= 0 || pid == own_pid()) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// A guard against a second takeover: held only while a stale lock file is
// checked again and removed. One left by a run killed in that moment is
// stale after a few seconds.
constexpr std::string_view kGuardName = "DEZAZIV.LCK.take";
constexpr long kGuardSeconds = 10;

enum class Takeover { kRemoved, kGone, kBusy, kFailed };

// Removes the stale lock file of holder under the guard, so that of two runs
// that found it only one removes it, and never a fresh lock of another run:
// while the stale file stands nobody can create a new one, and under the
// guard nobody else removes it.
Takeover remove_stale(const std::string& dir, const std::string& path, long holder,
                      std::string* error) {
  const std::string guard = join_path(dir, kGuardName);
  const int g = open_retry(guard.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
  if (g < 0) {
    if (errno != EEXIST) {
      *error = os_failure("create", guard, errno).error;
      return Takeover::kFailed;
    }
    if (older_than(guard, kGuardSeconds)) ::unlink(guard.c_str());
    return Takeover::kBusy;
  }
  ::close(g);
  const std::optional<std::string> again = read_lock(path);
  Takeover done = Takeover::kGone;
  if (again && lock_file_pid(*again) == holder && !running_here(holder)) {
    done = ::unlink(path.c_str()) == 0 ? Takeover::kRemoved : Takeover::kGone;
  }
  ::unlink(guard.c_str());
  return done;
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
      const int err = write_all(fd, std::to_string(own_pid()) + "\n");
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
    switch (remove_stale(dir, path, holder, error)) {
      case Takeover::kRemoved:
        *note = "The lock file " + path + " of process " + std::to_string(holder) +
                ", which is not running, was taken over.";
        break;
      case Takeover::kGone:
        break;
      case Takeover::kBusy:
        return LockResult::kHeld;
      case Takeover::kFailed:
        return LockResult::kFailed;
    }
  }
  return LockResult::kHeld;
}

}  // namespace dz
