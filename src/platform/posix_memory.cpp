#include "platform/posix_memory.hpp"

#include <malloc.h>

namespace dz {

void reuse_freed_buffers() {
  constexpr int kLargest = 1 << 30;
  mallopt(M_MMAP_THRESHOLD, kLargest);
  // Nor is the top of the heap given back to the system after each of them.
  mallopt(M_TRIM_THRESHOLD, kLargest);
}

}  // namespace dz
