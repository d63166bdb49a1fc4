/*
 * Cuts the incoming chunks at the borders of headers, messages and unused bytes. feed gathers a
 * header in held_, read_frame_header checks it and sets left_ to the bytes that follow, and settle
 * moves from message to slack to next frame as left_ runs out. A header that does not fit leads to
 * damaged, which ends the walk or gives the held bytes, then the rest, to the scanner. finish
 * belongs after the last feed.
 */
#include "intake/frame_walk.hpp"

#include <algorithm>

namespace dz {

namespace {

// Fields of a frame header, little-endian, by their offset in it.
constexpr std::size_t kNextFrameField = 4;
constexpr std::size_t kPrevFrameField = 8;
constexpr std::size_t kFrameLengthField = 12;
constexpr std::size_t kMsgLengthField = 16;
constexpr std::size_t kFrameTypeField = 24;

// Shifting unsigned bytes together makes the result independent of the host's byte order and of
// the alignment of p: 53 44 AE AF gives 0xAFAE4453.
std::uint32_t load32(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return std::uint32_t{u[0]} | std::uint32_t{u[1]} << 8 | std::uint32_t{u[2]} << 16 |
         std::uint32_t{u[3]} << 24;
}

std::uint16_t load16(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return static_cast<std::uint16_t>(u[0] | u[1] << 8);
}

}  // namespace

FrameHeader parse_frame_header(const char* bytes) {
  return {load32(bytes),
          load32(bytes + kNextFrameField),
          load32(bytes + kPrevFrameField),
          load32(bytes + kFrameLengthField),
          load32(bytes + kMsgLengthField),
          load16(bytes + kFrameTypeField)};
}

// The tests on at come first so that the later subtractions cannot wrap. The msg_length of a free
// frame is not checked, as the walk skips the whole frame.
bool frame_fits(const FrameHeader& h, std::uint64_t at, std::uint64_t size) {
  return h.id == FrameWalk::kFrameId && at <= size && size - at >= FrameWalk::kFrameHeader &&
         h.frame_length <= size - at - FrameWalk::kFrameHeader &&
         (h.free() || h.msg_length <= h.frame_length);
}

FrameWalk::FrameWalk(std::uint64_t size, std::uint64_t start, std::uint64_t stop,
                     OnDamage on_damage)
    : size_(size),
      stop_(stop),
      on_damage_(on_damage),
      phase_(Phase::kDone),
      at_(start),
      left_(0),
      held_from_(start) {
  if (start != 0) {
    next_frame();
  } else if (size == 0) {
    phase_ = Phase::kDone;
  } else if (size < kBaseHeader) {
    damaged();  // too short for a Squish base: every byte is scanned
  } else {
    held_.reserve(kBaseHeader + kFrameHeader);
    phase_ = Phase::kBaseHeader;
  }
}

void FrameWalk::next_frame() {
  if (at_ >= stop_ || at_ >= size_) {
    phase_ = Phase::kDone;
    return;
  }
  // Behind the base header held_ still has its 256 bytes and held_from_ stays 0, so damage at the
  // first frame counts from the start of the file.
  if (held_.empty()) held_from_ = at_;
  if (size_ - at_ < kFrameHeader) {
    damaged();
  } else {
    phase_ = Phase::kFrameHeader;
  }
}

void FrameWalk::read_frame_header() {
  // The header is the tail of held_: for the first frame, the last 28 of 284 bytes.
  const FrameHeader h = parse_frame_header(held_.data() + held_.size() - kFrameHeader);
  if (!frame_fits(h, at_, size_)) {
    damaged();
    return;
  }
  held_.clear();
  frame_end_ = at_ + kFrameHeader + h.frame_length;
  if (h.free()) {
    phase_ = Phase::kSkip;
    left_ = h.frame_length;
  } else {
    phase_ = Phase::kMessage;
    left_ = h.msg_length;
    // A frame_length of 100 with a msg_length of 60 feeds 60 bytes and skips 40.
    slack_ = h.frame_length - h.msg_length;
  }
  settle();
}

// Moves on past a message or stretch that holds no byte more.
void FrameWalk::settle() {
  // The order lets an empty message fall through to its slack, and empty slack to the next frame,
  // in one call. So left_ is above 0 whenever feed meets either phase, and each round takes a
  // byte.
  if (phase_ == Phase::kMessage && left_ == 0) {
    scanner_.finish();  // the message ends here: so does any area line in it
    phase_ = Phase::kSkip;
    left_ = slack_;
  }
  if (phase_ == Phase::kSkip && left_ == 0) {
    at_ = frame_end_;
    next_frame();
  }
}

void FrameWalk::damaged() {
  damaged_at_ = held_from_;
  if (on_damage_ == OnDamage::kStop) {
    phase_ = Phase::kDone;
    return;
  }
  // The bytes held since the damaged frame began are the first the scan sees.
  scanner_.feed(held_);
  held_.clear();
  phase_ = Phase::kBytes;
}

void FrameWalk::feed(std::string_view chunk) {
  while (!chunk.empty()) {
    switch (phase_) {
      case Phase::kBaseHeader: {
        const std::size_t n = std::min(chunk.size(), kBaseHeader - held_.size());
        held_.append(chunk.data(), n);
        chunk.remove_prefix(n);
        if (held_.size() == kBaseHeader) {
          at_ = kBaseHeader;
          next_frame();
        }
        break;
      }
      case Phase::kFrameHeader: {
        const std::size_t want = static_cast<std::size_t>(at_ - held_from_ + kFrameHeader);
        const std::size_t n = std::min(chunk.size(), want - held_.size());
        held_.append(chunk.data(), n);
        chunk.remove_prefix(n);
        if (held_.size() == want) read_frame_header();
        break;
      }
      case Phase::kMessage: {
        const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), left_));
        scanner_.feed(chunk.substr(0, n));
        chunk.remove_prefix(n);
        left_ -= n;
        settle();
        break;
      }
      case Phase::kSkip: {
        const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), left_));
        chunk.remove_prefix(n);
        left_ -= n;
        settle();
        break;
      }
      case Phase::kBytes:
        scanner_.feed(chunk);
        return;
      case Phase::kDone:
        return;
    }
  }
}

void FrameWalk::finish() {
  // Input that ends before the size said is a file cut meanwhile: a header
  // it cut is damage, a message it cut ends there.
  if (phase_ == Phase::kBaseHeader || phase_ == Phase::kFrameHeader) damaged();
  // At a frame boundary settle has closed the scanner's window already, so kFile matters only to a
  // message or byte scan still open.
  scanner_.finish(BadScanner::End::kFile);
  phase_ = Phase::kDone;
}

}  // namespace dz
