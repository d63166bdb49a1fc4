// Small helpers of the POSIX file code: calls retried after EINTR, a new
// temporary file, the text of a small file, and the failure message in the
// file system's words ("cannot <what> <path>: <why>").
#pragma once

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/status.hpp"

namespace dz {

inline Status os_failure(const std::string& what, const std::string& path, int err) {
  const std::string reason = std::strerror(err);
  return Status::failure("cannot " + what + " " + path + ": " + reason, reason);
}

inline int open_retry(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

inline long read_retry(int fd, char* buf, std::size_t size) {
  ssize_t n;
  do {
    n = ::read(fd, buf, size);
  } while (n < 0 && errno == EINTR);
  return static_cast<long>(n);
}

// Writes all of bytes; 0 or the errno of the failure.
inline int write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

// The step of make_temp that failed.
enum class TempStep { kCreate, kMode };

// Creates a file of a new name (kTempFilePrefix and six characters) in dir
// with the given mode: its descriptor, with *path its name. -1 on a failure,
// with errno set, *failed the step and no file left behind.
int make_temp(const std::string& dir, mode_t mode, std::string* path, TempStep* failed = nullptr);

// The whole text of a small file (one of the kernel's, say); nullopt when it
// cannot be opened or read.
std::optional<std::string> read_small_file(const std::string& path);

}  // namespace dz
