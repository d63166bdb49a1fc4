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
    const int err = errno;
    ::close(fd);
    ::unlink(path->c_str());
    if (failed != nullptr) *failed = TempStep::kMode;
    errno = err;
    return -1;
  }
  return fd;
}

}  // namespace dz
