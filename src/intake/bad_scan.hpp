// The scan of a Squish bad-message base for the area lines of its messages.
// BadScanner is a pure streaming state machine: bytes in, in chunks of any
// size, the count of area lines and the distinct tags out. Of the file it
// holds one 45-byte window at most; what grows is the list of distinct tags.
// scan_bad_file drives it from a reader.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.hpp"
#include "platform/status.hpp"

namespace dz {

struct ScanResult {
  long long total = 0;            // area lines found, empty tags included
  std::vector<std::string> tags;  // distinct non-empty tags, first spelling, first-seen order
};

// A control-A followed by "AREA" in any case opens an area line: the 45 bytes
// after it are its window and the 46th byte is passed over, so a control-A
// among those 46 bytes starts nothing. The window's sixth to 45th bytes, up
// to the first NUL or control-A, are the tag (blanks around an otherwise good
// tag dropped); the 40-byte tag of a window without a terminator is kept
// whole. Any other control-A hides nothing: the scan goes on right behind it
// (the message number in a frame header often holds a 0x01 byte just in front
// of the control information). A window that the end of a message cuts short
// is taken as padded with NUL; one that the end of the file cuts short holds
// a tag only if its control line ends before the file does.
class BadScanner {
 public:
  // What ends the input: the end of a message (or of a stretch of bytes
  // followed by more), or the end of the file.
  enum class End { kMessage, kFile };

  void feed(std::string_view chunk);
  // The end of the input: evaluates a window it cut short. Once, after the
  // last feed.
  void finish(End end = End::kMessage);
  const ScanResult& result() const { return result_; }
  // Adds the result of a scan of the bytes that follow those fed here, as if
  // they had been fed too.
  void absorb(const ScanResult& later);

  static constexpr std::size_t kWindow = 45;
  static constexpr std::size_t kAreaWord = 4;  // "AREA"

 private:
  enum class Phase { kSeek, kWindow, kSkip };

  // Goes on with a window or skip left open by the previous chunk; returns
  // where the search for the next control-A starts.
  const char* resume(const char* p, const char* end);
  void evaluate(std::string_view window, bool cut_by_file_end = false);
  void store(std::string_view tag);
  void grow_slots();

  Phase phase_ = Phase::kSeek;
  std::array<char, kWindow> window_{};
  std::size_t filled_ = 0;
  ScanResult result_;
  // Open-addressed set of the listed tags by their case-folded hash: 0 for a
  // free slot, else the tag's index in result_.tags + 1. At most half full.
  std::vector<std::size_t> slots_;
};

// Whether the four bytes at after_control_a are "AREA" in any case.
bool opens_area_line(const char* after_control_a);

// Reads through r, from where it stands, at most limit bytes in blocks of
// 256 KiB and hands each block to take until take returns false. On a read
// error returns the reader's message.
Status read_blocks(FileReader& r, std::uint64_t limit,
                   const std::function<bool(std::string_view)>& take);

// Scans the bytes of the base through r (at most limit bytes from where r
// stands) byte by byte, whatever their structure; input that ends before
// limit ends at the end of the file. On a read error returns the reader's
// message and leaves *out unchanged.
Status scan_bad_file(FileReader& r, ScanResult* out, std::uint64_t limit = UINT64_MAX);

}  // namespace dz
