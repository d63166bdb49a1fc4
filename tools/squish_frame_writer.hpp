// Writes a Squish data file (.SQD) with real frames: the 256-byte base header,
// then per message a 28-byte frame header, the 238-byte message header, the
// control information and the text. All fields little-endian. The writer
// streams: it holds one frame at a time, whatever the number of messages.
// A tool of the project (sample station, benchmark, tests), not product code.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace dz {

inline constexpr std::uint32_t kSquishFrameId = 0xAFAE4453;
inline constexpr std::size_t kSquishBaseHeader = 256;
inline constexpr std::size_t kSquishFrameHeader = 28;
inline constexpr std::size_t kSquishMessageHeader = 238;

struct NetAddress {
  std::uint16_t zone = 0, net = 0, node = 0, point = 0;
};

struct DosTime {
  int year = 1999, month = 3, day = 14, hour = 12, minute = 34, second = 56;
};

struct SquishMessage {
  std::string from, to, subject;
  NetAddress orig, dest;
  DosTime written;
  std::string control;  // control information without its final NUL
  std::string text;     // CR-separated lines without the final NUL
  // Written as a frame the tosser freed (the message killed, or moved out to
  // its area): free, with msg_length and clen 0, the message's bytes in place.
  bool killed = false;
  // Bytes behind the message in its frame: what is left of a longer message
  // that the frame held before the tosser reused it.
  std::string slack;
};

// "\x01AREA:tag\x01MSGID: z:n/f serial\x01PID: pid", as a tosser stores it.
std::string squish_control(std::string_view area, NetAddress orig, std::uint32_t serial,
                           std::string_view pid);

class SquishFrameWriter {
 public:
  // out must be seekable: the base header and the chain links that point
  // forward are filled in once the frames after them are known. Messages get
  // the ids first_umsgid, first_umsgid + 1, ... (a fresh base starts at 1).
  SquishFrameWriter(std::ostream& out, std::string_view base_name, std::uint32_t first_umsgid);
  SquishFrameWriter(const SquishFrameWriter&) = delete;
  SquishFrameWriter& operator=(const SquishFrameWriter&) = delete;

  // Frame offsets are 32-bit: the caller keeps the file under 4 GiB.
  void add(const SquishMessage& m);
  // Writes the last frame and the base header. False when the stream failed.
  bool finish();

  std::uint64_t size() const { return next_offset_; }

 private:
  struct Chain {
    std::uint32_t first = 0, last = 0;
  };

  void link_to(Chain& chain, std::uint32_t offset);

  std::ostream& out_;
  std::string base_name_;
  std::string pending_;  // the last frame, not yet written
  std::uint32_t pending_offset_ = 0;
  std::uint32_t next_offset_ = kSquishBaseHeader;
  std::uint32_t next_umsgid_;
  std::uint32_t live_messages_ = 0;
  Chain live_, free_;
};

}  // namespace dz
