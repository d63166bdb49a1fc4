// A seekable reader over bytes in memory that gives at most chunk bytes a
// read, for the scans of a base without a file; the fuzz targets use it too.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_system.hpp"

namespace dz::test {

class MemoryReader final : public FileReader {
 public:
  explicit MemoryReader(std::string_view bytes, std::size_t chunk = SIZE_MAX)
      : bytes_(bytes), chunk_(std::max<std::size_t>(chunk, 1)) {}
  long read(char* buf, std::size_t size) override {
    const std::size_t n = std::min({size, chunk_, bytes_.size() - pos_});
    std::copy_n(bytes_.data() + pos_, n, buf);
    pos_ += n;
    return static_cast<long>(n);
  }
  std::string error() const override { return {}; }
  std::uint64_t seekable_size() override { return bytes_.size(); }
  bool seek(std::uint64_t at) override {
    pos_ = static_cast<std::size_t>(std::min<std::uint64_t>(at, bytes_.size()));
    return true;
  }

 private:
  std::string_view bytes_;
  std::size_t chunk_;
  std::size_t pos_ = 0;
};

}  // namespace dz::test
