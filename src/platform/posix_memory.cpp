#include "platform/posix_memory.hpp"

#include <malloc.h>

namespace dz {

void reuse_freed_buffers() {
  constexpr int kLargest = 1 << 30;
  mallopt(M_MMAP_THRESHOLD, kLargest);
}

}  // namespace dz
