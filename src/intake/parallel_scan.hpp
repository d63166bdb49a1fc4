// The scan of a bad-message base for the area lines of its live messages, in
// parts at once, one thread a part, with the result of a single walk from
// start to end (frame_walk.hpp).
//
// A part other than the first starts at a frame found by its id and lengths
// near an even split. Such a guess may be wrong (a message's text can hold
// the bytes of a frame header), so a part counts only when the walk of the
// part before it ends exactly where it starts; a part that does not is walked
// again from there. Where the structure cannot be walked, the rest of the
// file is scanned byte by byte, in parts as well: such a part starts at a
// control-A with no area-line control-A in the 46 bytes before it, which
// whatever came earlier no window covers, so the parts meet without a seam.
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
  unsigned threads = 0;                  // 0: as many as the machine has, at most 8
  std::uint64_t min_part = 64ull << 20;  // smaller parts are not worth a thread
};

// Frame offsets are 32-bit: no Squish base reaches 4 GiB.
inline constexpr std::uint64_t kLargestBase = 0xFFFFFFFFull;

// The first offset at or after from, before limit, where a frame plausibly
// starts: its id, a length that fits the file of size bytes, and the id of
// the next frame behind it (or the end of the file). Looks a few MiB ahead at
// most; r must be seekable.
Status find_frame_start(FileReader& r, std::uint64_t from, std::uint64_t limit, std::uint64_t size,
                        std::optional<std::uint64_t>* start);

// The first control-A at or after from with no control-A followed by "AREA"
// in the 46 bytes before it, if one comes before limit; r must be seekable.
Status find_part_start(FileReader& r, std::uint64_t from, std::uint64_t limit,
                       std::optional<std::uint64_t>* start);

// Scans the whole base; a reader that cannot seek, or a small base, is walked
// in one pass. A file larger than any Squish base can be is refused. On a
// failure returns its message and leaves *out unchanged.
Status scan_bad_base(const ReaderOpener& open, ScanResult* out, ScanPlan plan = {});

}  // namespace dz
