#include "platform/posix_reader.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/posix_io.hpp"

namespace dz {
namespace {

class PosixReader final : public FileReader {
 public:
  PosixReader(int fd, std::string path) : fd_(fd), path_(std::move(path)) {
    struct stat st;
    if (::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) size_at_open_ = st.st_size;
  }
  ~PosixReader() override { ::close(fd_); }
  PosixReader(const PosixReader&) = delete;
  PosixReader& operator=(const PosixReader&) = delete;

  // The end of a regular file is checked against its size at open: a file
  // that grew or shrank meanwhile gives -1, not a short or long read.
  long read(char* buf, std::size_t size) override {
    const long n = read_retry(fd_, buf, size);
    if (n < 0) return failed(errno);
    if (n == 0 && size > 0 && size_at_open_ && current_size() != *size_at_open_) {
      return changed_size();
    }
    return n;
  }
  std::string error() const override { return error_; }

  std::uint64_t seekable_size() override {
    const std::optional<off_t> now = current_size();
    return now ? static_cast<std::uint64_t>(*now) : 0;
  }
  bool seek(std::uint64_t offset) override {
    if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) >= 0) return true;
    failed(errno);
    return false;
  }

 private:
  // The size of a regular file now; none for anything else.
  std::optional<off_t> current_size() const {
    struct stat st;
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return st.st_size;
  }
  long failed(int err) {
    error_ = os_failure("read", path_, err).error;
    return -1;
  }
  long changed_size() {
    error_ = "cannot read " + path_ + ": it changed size while it was being read";
    return -1;
  }

  int fd_;
  std::string path_;
  std::optional<off_t> size_at_open_;  // a regular file's
  std::string error_;
};

}  // namespace

std::unique_ptr<FileReader> make_posix_reader(int fd, std::string path) {
  return std::make_unique<PosixReader>(fd, std::move(path));
}

}  // namespace dz
