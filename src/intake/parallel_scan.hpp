// The scan of a bad-message base for the area lines of its live messages, in
// parts at once, one thread a part, with the result of a single walk from
// start to end (frame_walk.hpp).
//
// A part other than the first starts at a frame found by its id and lengths
// near an even split. Such a guess may be wrong (a message's text can hold
// the bytes of a frame header), so a part counts only when the walk of the
// part before it ends exactly where it starts; a part that does not is walked
// again from there, in parts of its own.
//
// Where a frame cannot be walked, the walk picks up again at the next frame
// that fits and that the chain of frames confirms (frame_search.hpp), and the
// bytes in between are scanned byte by byte, in parts as well: such a part
// starts at a control-A with no area-line control-A in the 46 bytes before
// it, which whatever came earlier no window covers, so the parts meet without
// a seam. A freed frame whose header is whole is passed over even where the
// end of the file cuts it, unless a frame stands inside it.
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
  unsigned threads = 1;                 // at most this many parts at once
  std::uint64_t min_part = 4ull << 20;  // smaller parts are not worth their start
};

// The stretches of the base the walk could not follow.
struct BaseDamage {
  std::uint64_t stretches = 0;  // none: the base is whole
  // The first of them: where it starts, and up to where its bytes were read
  // one by one (the end of the file, unread, for a freed frame it cuts).
  std::uint64_t at = 0;
  std::uint64_t read_to = 0;
  bool cut_freed_frame = false;
  bool operator==(const BaseDamage&) const = default;
};

struct BaseScan {
  ScanResult found;
  BaseDamage damage;
};

// Frame offsets are 32-bit: no Squish base reaches 4 GiB.
inline constexpr std::uint64_t kLargestBase = 0xFFFFFFFFull;

// The first control-A at or after from with no control-A followed by "AREA"
// in the 46 bytes before it, if one comes before limit; r must be seekable.
Status find_part_start(FileReader& r, std::uint64_t from, std::uint64_t limit,
                       std::optional<std::uint64_t>* start);

// Scans the whole base; a reader that cannot seek, or a small base, is walked
// in one pass. A file larger than any Squish base can be is refused. On a
// failure returns its message and leaves *out unchanged.
Status scan_bad_base(const ReaderOpener& open, BaseScan* out, ScanPlan plan = {});

}  // namespace dz
