#include "platform/posix_mapped_window.hpp"

#include <sys/mman.h>
#include <unistd.h>

namespace dz {

MappedWindow::~MappedWindow() {
  unmap();
}

void MappedWindow::unmap() {
  if (base_ != nullptr) ::munmap(base_, length_);
  base_ = nullptr;
  length_ = 0;
}

const char* MappedWindow::map(int fd, std::uint64_t offset, std::size_t size) {
  unmap();
  if (size == 0) return nullptr;
  // mmap wants a page-aligned offset: map from the page the stretch starts in.
  const auto page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
  const std::uint64_t start = offset - offset % page;
  const std::size_t lead = static_cast<std::size_t>(offset - start);
  void* p = ::mmap(nullptr, lead + size, PROT_READ, MAP_PRIVATE, fd, static_cast<off_t>(start));
  if (p == MAP_FAILED) return nullptr;
  base_ = p;
  length_ = lead + size;
  return static_cast<const char*>(p) + lead;
}

}  // namespace dz
