// A read-only memory map of one stretch of an open file, so that a large file
// can be scanned in place instead of copied through read(). One stretch at a
// time: mapping the next one, or destroying the window, unmaps the last.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dz {

class MappedWindow {
 public:
  MappedWindow() = default;
  ~MappedWindow();
  MappedWindow(const MappedWindow&) = delete;
  MappedWindow& operator=(const MappedWindow&) = delete;

  // The size bytes of fd from offset, or nullptr when the system will not map
  // them (the caller reads instead). Valid until the next map or destruction.
  // The bytes must lie inside the file: a file cut shorter while it is mapped
  // faults on access, so this is for files no other program rewrites meanwhile.
  const char* map(int fd, std::uint64_t offset, std::size_t size);

 private:
  void unmap();

  void* base_ = nullptr;
  std::size_t length_ = 0;
};

}  // namespace dz
