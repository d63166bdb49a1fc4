/*
 * Creates temporary files with a chosen mode and reads small files whole, leaving no descriptor
 * open after a failure.
 */
#include "platform/posix_io.hpp"

#include <sys/stat.h>

#include <cstdlib>

#include "platform/file_system.hpp"
#include "platform/host_path.hpp"

namespace dz {

int make_temp(const std::string& dir, mode_t mode, std::string* path, TempStep* failed) {
  *path = join_path(dir, std::string(kTempFilePrefix) + "XXXXXX");
  const int fd = ::mkostemp(path->data(), O_CLOEXEC);
  if (fd < 0) {
    if (failed != nullptr) *failed = TempStep::kCreate;
    return -1;
  }
  // mkostemp makes the file private.
  if (::fchmod(fd, mode) != 0) {
    // close and unlink may overwrite errno, so the error of fchmod is kept for the caller.
    const int err = errno;
    ::close(fd);
    ::unlink(path->c_str());
    if (failed != nullptr) *failed = TempStep::kMode;
    errno = err;
    return -1;
  }
  return fd;
}

std::optional<std::string> read_small_file(const std::string& path) {
  const int fd = open_retry(path.c_str(), O_RDONLY);
  if (fd < 0) return std::nullopt;
  std::string text;
  char buf[4096];
  long n;
  while ((n = read_retry(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
  ::close(fd);
  // n is 0 at the end of the file and negative on an error, which drops the text read so far.
  if (n < 0) return std::nullopt;
  return text;
}

}  // namespace dz
