// A read-only memory map of one stretch of an open file, so that a large file
// can be scanned in place instead of copied through read(). One stretch at a
// time: mapping the next one, or destroying the window, unmaps the last. A
// file cut shorter while mapped does not kill the process, in any thread: a
// page past its new end reads as zeros and faulted() says so (SIGBUS handler).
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
  const char* map(int fd, std::uint64_t offset, std::size_t size);
  // Some byte of the stretch mapped last lay past the end of the file when it
  // was touched: the file shrank, and the stretch holds zeros there.
  bool faulted() const;

  // Where the fault handler finds a window (posix_mapped_window.cpp).
  struct Slot;

 private:
  void unmap();

  Slot* slot_ = nullptr;  // where the fault handler finds this window
  void* base_ = nullptr;
  std::size_t length_ = 0;
};

}  // namespace dz
