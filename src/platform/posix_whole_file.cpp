/*
 * Puts bytes under a name that must be free and reports a failed step with its path. create_whole
 * fills a temporary file in the target's directory, links it to the final name, then drops the
 * temporary name. When the caller or the file system rules out links, create_exclusive writes
 * under the final name directly. Both remove their own file when fill fails.
 */
#include "platform/posix_whole_file.hpp"

#include <sys/stat.h>

#include "platform/host_path.hpp"
#include "platform/posix_io.hpp"

namespace dz {
namespace {

bool links_refused(int err) {
  return err == EPERM || err == ENOTSUP || err == EOPNOTSUPP || err == ENOSYS;
}

// Writes, syncs and closes fd; 0 or the errno, *what the step.
int fill(int fd, std::string_view bytes, std::string* what) {
  int err = write_all(fd, bytes);
  *what = "write";
  if (err == 0 && ::fsync(fd) != 0) {
    err = errno;
    *what = "sync";
  }
  // Closes fd even after a failed write or sync, but keeps the first error: EIO from fsync is not
  // replaced by one from close.
  if (::close(fd) != 0 && err == 0) {
    err = errno;
    *what = "close";
  }
  return err;
}

WholeCreate create_exclusive(const std::string& path, std::string_view bytes, mode_t mode) {
  const int fd = open_retry(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, mode);
  if (fd < 0) return {errno, "create", path};
  std::string what;
  if (const int err = fill(fd, bytes, &what); err != 0) {
    ::unlink(path.c_str());
    return {err, what, path};
  }
  return {};
}

}  // namespace

WholeCreate create_whole(const std::string& path, std::string_view bytes, mode_t mode,
                         WholeLinks links) {
  if (links == WholeLinks::kRefused) return create_exclusive(path, bytes, mode);
  // A temporary name no mailer looks for, and one the station's clean-up of
  // leftovers knows.
  std::string temp;
  TempStep failed = TempStep::kCreate;
  const int fd = make_temp(parent_dir(path), mode, &temp, &failed);
  if (fd < 0) {
    if (failed == TempStep::kCreate) return {errno, "create a temporary file for", path};
    return {errno, "set the permissions of", temp};
  }
  std::string what;
  if (const int err = fill(fd, bytes, &what); err != 0) {
    ::unlink(temp.c_str());
    return {err, what, temp};
  }
  // errno is saved here because the unlink below may change it.
  const int linked = ::link(temp.c_str(), path.c_str()) == 0 ? 0 : errno;
  ::unlink(temp.c_str());
  if (linked == 0) return {};
  if (links_refused(linked)) return create_exclusive(path, bytes, mode);
  return {linked, "create", path, linked == ENOENT};
}

}  // namespace dz
