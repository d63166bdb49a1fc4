#include "platform/posix_memory.hpp"

#include <malloc.h>

namespace dz {

void reuse_freed_buffers() {
  constexpr int kLargest = 1 << 30;
  mallopt(M_MMAP_THRESHOLD, kLargest);
  // Up to kLargest of the heap's free top is kept for the next large buffer
  // instead of being given back to the system each time one is freed.
  mallopt(M_TRIM_THRESHOLD, kLargest);
}

}  // namespace dz
