#include "platform/posix_reader.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/posix_io.hpp"
#include "platform/posix_mapped_window.hpp"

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
    if (window_.faulted()) return changed_size();
    const long n = read_retry(fd_, buf, size);
    if (n < 0) return failed(errno);
    if (n == 0 && size > 0 && size_at_open_ && current_size() != *size_at_open_) {
      return changed_size();
    }
    return n;
  }
  std::string error() const override { return error_; }

  // Maps the next stretch of a regular file; reads where it cannot. The file
  // offset moves on as for read(), so both can be mixed. Any change of size
  // since the open, or a fault in the stretch mapped last, is an error.
  long read_in_place(char* buf, std::size_t size, const char** data) override {
    *data = buf;
    if (window_.faulted()) return changed_size();
    const off_t pos = ::lseek(fd_, 0, SEEK_CUR);
    const std::optional<off_t> now = current_size();
    if (size_at_open_ && now != *size_at_open_) return changed_size();
    if (pos >= 0 && now && pos < *now) {
      const auto n = static_cast<std::size_t>(
          std::min<std::uint64_t>(size, static_cast<std::uint64_t>(*now - pos)));
      const char* mapped = window_.map(fd_, static_cast<std::uint64_t>(pos), n);
      if (mapped != nullptr && ::lseek(fd_, static_cast<off_t>(n), SEEK_CUR) >= 0) {
        *data = mapped;
        return static_cast<long>(n);
      }
    }
    return read(buf, size);
  }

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
  MappedWindow window_;
};

}  // namespace

std::unique_ptr<FileReader> make_posix_reader(int fd, std::string path) {
  return std::make_unique<PosixReader>(fd, std::move(path));
}

}  // namespace dz
