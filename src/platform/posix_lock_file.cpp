#include "platform/posix_lock_file.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <optional>

#include "platform/host_path.hpp"
#include "platform/posix_io.hpp"
#include "platform/posix_process.hpp"
#include "platform/posix_whole_file.hpp"
#include "platform/process_id.hpp"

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

int own_pid() {
  return static_cast<int>(::getpid());
}

bool own_text(const std::string& text) {
  const ProcessIdText id = read_process_id(text);
  return id.kind == ProcessIdText::kPid && id.pid == own_pid();
}

class LockFile final : public DirLock {
 public:
  explicit LockFile(std::string path) : path_(std::move(path)) {}
  // Removes the file only while it is still this run's.
  ~LockFile() override {
    const std::optional<std::string> text = read_lock(path_);
    if (text && own_text(*text)) ::unlink(path_.c_str());
  }
  LockFile(const LockFile&) = delete;
  LockFile& operator=(const LockFile&) = delete;

 private:
  std::string path_;
};

// How long a lock file may stand without its process id while its owner
// writes it (where the file system refuses links, it is made in two steps).
constexpr std::time_t kWritingSeconds = 60;

std::optional<std::time_t> written_at(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
  return st.st_mtime;
}

// Why the lock file at path, holding text, is stale, as the takeover note
// tells it after the path; nullopt while it is held (or gone).
std::optional<std::string> stale_reason(const std::string& path, const std::string& text) {
  const std::optional<std::time_t> written = written_at(path);
  if (!written) return std::nullopt;
  const std::optional<std::time_t> booted = posix_boot_time();
  if (booted && *written < *booted) return ", written before this machine started,";
  const ProcessIdText id = read_process_id(text);
  if (id.kind != ProcessIdText::kPid) {
    if (::time(nullptr) - *written <= kWritingSeconds) return std::nullopt;
    return ", which holds no process id and is over a minute old,";
  }
  // This run's own id is left from an earlier process of the same id.
  if (id.pid != own_pid() && posix_process_running(id.pid)) return std::nullopt;
  return " of process " + std::to_string(id.pid) + ", which is not running,";
}

// A guard against a second takeover: held only while a stale lock file is
// judged again and removed. One left by a run killed in that moment is
// stale after a few seconds.
constexpr std::string_view kGuardName = "DEZAZIV.LCK.take";
constexpr std::time_t kGuardSeconds = 10;

enum class Takeover { kRemoved, kGone, kBusy, kFailed };

// Removes the stale lock file under the guard, so that of two runs that
// found it only one removes it, and never a fresh lock of another run:
// while the stale file stands nobody can create a new one, and under the
// guard nobody else removes it.
Takeover remove_stale(const std::string& dir, const std::string& path, std::string* error) {
  const std::string guard = join_path(dir, kGuardName);
  const int g = open_retry(guard.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
  if (g < 0) {
    if (errno != EEXIST) {
      *error = os_failure("create", guard, errno).error;
      return Takeover::kFailed;
    }
    const std::optional<std::time_t> made = written_at(guard);
    if (made && ::time(nullptr) - *made > kGuardSeconds) ::unlink(guard.c_str());
    return Takeover::kBusy;
  }
  ::close(g);
  const std::optional<std::string> again = read_lock(path);
  Takeover done = Takeover::kGone;
  if (again && stale_reason(path, *again)) {
    done = ::unlink(path.c_str()) == 0 ? Takeover::kRemoved : Takeover::kGone;
  }
  ::unlink(guard.c_str());
  return done;
}

}  // namespace

LockResult take_lock_file(const std::string& dir, std::unique_ptr<DirLock>* out, std::string* note,
                          std::string* error, WholeLinks links) {
  const std::string path = join_path(dir, kLockFileName);
  // A few rounds: a stale file taken away, or one that vanished meanwhile.
  for (int round = 0; round < 4; ++round) {
    const WholeCreate made = create_whole(path, std::to_string(own_pid()) + "\n", 0644, links);
    if (made.err == 0) {
      *out = std::make_unique<LockFile>(path);
      return LockResult::kLocked;
    }
    // The temporary file went in the clean-up of a run that holds the
    // lock; the next round finds its lock file.
    if (made.vanished) continue;
    if (made.err != EEXIST) {
      *error = os_failure(made.what, made.path, made.err).error;
      return LockResult::kFailed;
    }
    const std::optional<std::string> text = read_lock(path);
    if (!text) continue;
    const std::optional<std::string> stale = stale_reason(path, *text);
    if (!stale) return LockResult::kHeld;
    switch (remove_stale(dir, path, error)) {
      case Takeover::kRemoved:
        *note = "The lock file " + path + *stale + " was taken over.";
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
