// The walk over the frames of a Squish data file that hands the bytes of its
// live messages, and only those, to the area-line scan. A pure streaming state
// machine like BadScanner: the file's bytes in order, in chunks of any size.
// Offsets are bytes from the start of the file. Of the file it holds the base
// header and one frame header at most.
//
// The file: a 256-byte base header, then frames one behind the other, each a
// 28-byte header (id, next, prev, frame_length, msg_length, clen, frame_type)
// and frame_length bytes. A free frame (type 1) keeps the bytes of the message
// it held, and a reused frame may keep some behind its new, shorter message:
// neither is part of a message. Every other frame holds one message, its first
// msg_length bytes (a frame being written, type 3, counts too).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "intake/bad_scan.hpp"

namespace dz {

// The fields of a frame header that the walk reads.
struct FrameHeader {
  std::uint32_t id = 0;
  std::uint32_t next_frame = 0;  // the next frame of its chain, 0 for none
  std::uint32_t prev_frame = 0;  // the frame before it in its chain, 0 for none
  std::uint32_t frame_length = 0;
  std::uint32_t msg_length = 0;
  std::uint16_t frame_type = 0;
  bool free() const { return frame_type == 1; }
};

// The 28 bytes of a frame header at bytes.
FrameHeader parse_frame_header(const char* bytes);

// Whether h, at offset at of a file of size bytes, can be walked: the frame
// id, a frame that ends inside the file, a message inside its frame.
bool frame_fits(const FrameHeader& h, std::uint64_t at, std::uint64_t size);

class FrameWalk {
 public:
  static constexpr std::uint64_t kBaseHeader = 256;
  static constexpr std::uint64_t kFrameHeader = 28;
  static constexpr std::uint32_t kFrameId = 0xAFAE4453;

  // What the walk does where the structure cannot be walked (a frame that does
  // not fit where a frame must start): scan the rest of the bytes it is fed
  // (for a file that can only be read in order), or stop there and leave the
  // rest to the caller, which can look for the next frame.
  enum class OnDamage { kScanBytes, kStop };

  // A walk of a file of size bytes that starts at start: 0 for the base
  // header, else the offset of a frame. It ends at the first frame that starts
  // at or past stop, or at the end of the file.
  FrameWalk(std::uint64_t size, std::uint64_t start = 0, std::uint64_t stop = UINT64_MAX,
            OnDamage on_damage = OnDamage::kScanBytes);

  // The bytes that follow those fed so far, from start on.
  void feed(std::string_view chunk);
  // The end of the input (before the size said, when the file was cut).
  void finish();

  // No byte fed from now on changes the result.
  bool done() const { return phase_ == Phase::kDone; }
  // Where the walk ended: the offset of the frame at or past stop, or the size.
  std::uint64_t end() const { return at_; }
  // Where the structure could not be walked, if it could not: from there on
  // every byte is scanned (kScanBytes), or none is (kStop). 0 when not even the
  // first frame stands where a Squish base has it: then the whole file is.
  std::optional<std::uint64_t> damaged_at() const { return damaged_at_; }
  const ScanResult& result() const { return scanner_.result(); }

 private:
  enum class Phase { kBaseHeader, kFrameHeader, kMessage, kSkip, kBytes, kDone };

  // Goes on at a frame boundary: at_ is the offset of the next frame.
  void next_frame();
  void read_frame_header();
  void settle();
  // The structure cannot be walked from held_from_ on.
  void damaged();

  std::uint64_t size_;
  std::uint64_t stop_;
  OnDamage on_damage_;
  Phase phase_;
  std::uint64_t at_;             // the offset of the frame being walked, or of the end
  std::uint64_t left_;           // bytes left of the message or of the stretch skipped
  std::uint64_t slack_ = 0;      // bytes of the frame behind its message
  std::uint64_t frame_end_ = 0;  // the offset of the frame after this one
  // The bytes since the last point the walk is sure of, from held_from_ on:
  // the base header while the first frame is not read yet, then the header of
  // the frame being read.
  std::string held_;
  std::uint64_t held_from_ = 0;
  std::optional<std::uint64_t> damaged_at_;
  BadScanner scanner_;
};

}  // namespace dz
