// How the process takes its memory from the system. A station file's text,
// its new text and its read-back are buffers of up to hundreds of MiB; the
// C library maps each such buffer afresh and the kernel zeroes it page by
// page, which at a million areas costs more than the work done on the text.
#pragma once

namespace dz {

// From here on, buffers of up to 1 GiB come from the heap and are used
// again once freed, instead of being mapped and unmapped one by one; the
// heap's free top is kept for them, up to 1 GiB, until the run ends. Peak
// memory stays about that of the largest buffers alive at once.
void reuse_freed_buffers();

}  // namespace dz
