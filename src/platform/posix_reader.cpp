#include "platform/posix_reader.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>

#include "platform/posix_io.hpp"
#include "platform/posix_mapped_window.hpp"

namespace dz {
namespace {

class PosixReader final : public FileReader {
 public:
  PosixReader(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  ~PosixReader() override { ::close(fd_); }
  PosixReader(const PosixReader&) = delete;
  PosixReader& operator=(const PosixReader&) = delete;

  long read(char* buf, std::size_t size) override {
    const long n = read_retry(fd_, buf, size);
    if (n < 0) errno_ = errno;
    return n;
  }
  std::string error() const override { return os_failure("read", path_, errno_).error; }

  // Maps the next stretch of a regular file; reads where it cannot. The file
  // offset moves on as for read(), so both can be mixed.
  long read_in_place(char* buf, std::size_t size, const char** data) override {
    struct stat st;
    const off_t pos = ::lseek(fd_, 0, SEEK_CUR);
    if (pos >= 0 && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) && pos < st.st_size) {
      const auto n = static_cast<std::size_t>(
          std::min<std::uint64_t>(size, static_cast<std::uint64_t>(st.st_size - pos)));
      const char* mapped = window_.map(fd_, static_cast<std::uint64_t>(pos), n);
      if (mapped != nullptr && ::lseek(fd_, static_cast<off_t>(n), SEEK_CUR) >= 0) {
        *data = mapped;
        return static_cast<long>(n);
      }
    }
    *data = buf;
    return read(buf, size);
  }

  std::uint64_t seekable_size() override {
    struct stat st;
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    return static_cast<std::uint64_t>(st.st_size);
  }
  bool seek(std::uint64_t offset) override {
    if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) >= 0) return true;
    errno_ = errno;
    return false;
  }

 private:
  int fd_;
  int errno_ = 0;
  std::string path_;
  MappedWindow window_;
};

}  // namespace

std::unique_ptr<FileReader> make_posix_reader(int fd, std::string path) {
  return std::make_unique<PosixReader>(fd, std::move(path));
}

}  // namespace dz
