// The bad-message scan of a large base in parts at once, one thread a part,
// with the result a single pass from start to end would give. A part starts
// at a control-A with no area-line control-A in the 46 bytes before it:
// whatever came earlier, no window covers it, so the parts meet without a seam.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "intake/bad_scan.hpp"
#include "platform/file_system.hpp"

namespace dz {

// Opens one more reader on the base, at its start.
using ReaderOpener = std::function<Status(std::unique_ptr<FileReader>*)>;

struct ScanPlan {
  unsigned threads = 0;                  // 0: as many as the machine has, at most 4
  std::uint64_t min_part = 64ull << 20;  // smaller parts are not worth a thread
};

// The first control-A at or after from with no control-A followed by "AREA"
// in the 46 bytes before it, if one comes before limit; r must be seekable.
Status find_part_start(FileReader& r, std::uint64_t from, std::uint64_t limit,
                       std::optional<std::uint64_t>* start);

// Scans the whole base; a reader that cannot seek, or a small base, is read
// in one pass. On a failure returns its message and leaves *out unchanged.
Status scan_bad_base(const ReaderOpener& open, ScanResult* out, ScanPlan plan = {});

}  // namespace dz
