/*
 * Serialises messages into frames on two doubly linked chains, one live and one free, laid end to
 * end in the order they are added. The newest frame stays in memory until the next add() or
 * finish(), so a direct successor in the same chain can be linked without seeking; other forward
 * links are patched in the stream. The constructor reserves the base header and finish(), called
 * once after the last add(), overwrites it with the final counts and chain ends.
 */
#include "squish_frame_writer.hpp"

#include <cstdio>
#include <utility>

namespace dz {

namespace {

void put16(std::string& b, std::uint16_t v) {
  b += static_cast<char>(v & 0xFF);
  b += static_cast<char>(v >> 8);
}

void put32(std::string& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Overwrites four bytes in place, so b must already reach at + 4.
void set32(std::string& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A fixed field: the text cut to width - 1 bytes and padded with NUL.
void put_field(std::string& b, std::string_view text, std::size_t width) {
  // Cutting at width - 1 leaves room for at least one NUL, however long the text.
  const std::string_view kept = text.substr(0, width - 1);
  b += kept;
  b.append(width - kept.size(), '\0');
}

void put_address(std::string& b, const NetAddress& a) {
  put16(b, a.zone);
  put16(b, a.net);
  put16(b, a.node);
  put16(b, a.point);
}

// Packs date and time into 16 bits each, the date first. 1999-03-14 gives 19 << 9 | 3 << 5 | 14 =
// 0x266E, and 12:34:56 gives 0x645C. Seconds are halved, so odd ones round down.
void put_stamp(std::string& b, const DosTime& t) {
  put16(b, static_cast<std::uint16_t>(((t.year - 1980) << 9) | (t.month << 5) | t.day));
  put16(b, static_cast<std::uint16_t>((t.hour << 11) | (t.minute << 5) | (t.second / 2)));
}

std::string ftsc_date(const DosTime& t) {
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char buf[32];
  // Two-digit fields make 19 characters, such as "14 Mar 99  12:34:56", which with the NUL exactly
  // fill the 20-byte field in add().
  std::snprintf(buf, sizeof buf, "%02d %s %02d  %02d:%02d:%02d", t.day, kMonths[(t.month - 1) % 12],
                t.year % 100, t.hour, t.minute, t.second);
  return buf;
}

constexpr std::uint16_t kFrameNormal = 0;
constexpr std::uint16_t kFrameFree = 1;
constexpr std::size_t kNextField = 4;  // offset of next_frame in the frame header

}  // namespace

std::string squish_control(std::string_view area, NetAddress orig, std::uint32_t serial,
                           std::string_view pid) {
  char msgid[64];
  std::snprintf(msgid, sizeof msgid, "%u:%u/%u %08x", orig.zone, orig.net, orig.node, serial);
  // Octal here because \x01 would swallow the A of AREA as another hex digit.
  std::string c = "\001AREA:";
  c += area;
  c += "\x01MSGID: ";
  c += msgid;
  c += "\x01PID: ";
  c += pid;
  return c;
}

SquishFrameWriter::SquishFrameWriter(std::ostream& out, std::string_view base_name,
                                     std::uint32_t first_umsgid)
    : out_(out), base_name_(base_name), next_umsgid_(first_umsgid) {
  out_.write(std::string(kSquishBaseHeader, '\0').data(), kSquishBaseHeader);
}

void SquishFrameWriter::link_to(Chain& chain, std::uint32_t offset) {
  // No frame can start at 0, where the base header lies, so 0 marks an empty chain.
  if (chain.last == 0) {
    chain.first = offset;
  } else if (!pending_.empty() && chain.last == pending_offset_) {
    set32(pending_, kNextField, offset);
  } else {
    // Frames of the other chain came in between, so the predecessor is already in the stream. With
    // frames at 256 (free), 578 and 900 (live), a free one at 1231 is written into bytes 260 to
    // 263. The seek back to the end keeps the next frame from overwriting old ones.
    std::string field;
    put32(field, offset);
    out_.seekp(chain.last + kNextField);
    out_.write(field.data(), 4);
    out_.seekp(0, std::ios::end);
  }
}

void SquishFrameWriter::add(const SquishMessage& m) {
  const std::size_t clen = m.control.size() + 1;
  // The slack is left out here but counted in frame_length: 238 + 48 + 8 = 294 bytes of message
  // with 9 of slack make a frame of 303.
  const std::size_t msg_length = kSquishMessageHeader + clen + m.text.size() + 1;
  const std::uint64_t end =
      std::uint64_t{next_offset_} + kSquishFrameHeader + msg_length + m.slack.size();
  const std::uint32_t offset = next_offset_;
  Chain& chain = m.killed ? free_ : live_;

  std::string f;
  f.reserve(kSquishFrameHeader + msg_length + m.slack.size());
  put32(f, kSquishFrameId);
  put32(f, 0);  // next_frame, set when the chain's next frame comes
  put32(f, chain.last);
  put32(f, static_cast<std::uint32_t>(msg_length + m.slack.size()));  // frame_length
  // A freed frame reports no message, while frame_length above still covers the bytes kept in it.
  put32(f, m.killed ? 0 : static_cast<std::uint32_t>(msg_length));
  put32(f, m.killed ? 0 : static_cast<std::uint32_t>(clen));
  put16(f, m.killed ? kFrameFree : kFrameNormal);
  put16(f, 0);

  put32(f, 0);  // attr
  put_field(f, m.from, 36);
  put_field(f, m.to, 36);
  put_field(f, m.subject, 72);
  put_address(f, m.orig);
  put_address(f, m.dest);
  put_stamp(f, m.written);
  put_stamp(f, m.written);                  // date_arrived
  put16(f, 0);                              // utc_ofs
  put32(f, 0);                              // replyto
  for (int i = 0; i < 9; ++i) put32(f, 0);  // replies
  put32(f, next_umsgid_++);                 // umsgid
  put_field(f, ftsc_date(m.written), 20);
  f += m.control;
  f += '\0';
  f += m.text;
  f += '\0';
  f += m.slack;

  // Must run while chain.last and pending_ still describe the earlier frames; updating either
  // first would link the wrong frame.
  link_to(chain, offset);
  chain.last = offset;
  if (!m.killed) ++live_messages_;
  // On the first call pending_ is empty and nothing is written.
  out_.write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
  pending_ = std::move(f);
  pending_offset_ = offset;
  next_offset_ = static_cast<std::uint32_t>(end);
}

bool SquishFrameWriter::finish() {
  out_.write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
  pending_.clear();

  std::string h;
  put16(h, kSquishBaseHeader);
  put16(h, 0);  // rsvd1
  put32(h, live_messages_);
  put32(h, live_messages_);  // high_msg
  put32(h, 0);               // skip_msg
  put32(h, 0);               // high_water
  put32(h, next_umsgid_);    // uid: the next message id
  put_field(h, base_name_, 80);
  // A chain that got no frames leaves both its ends 0.
  put32(h, live_.first);
  put32(h, live_.last);
  put32(h, free_.first);
  put32(h, free_.last);
  put32(h, next_offset_);  // end_frame
  put32(h, 0);             // max_msg
  put16(h, 0);             // keep_days
  put16(h, kSquishFrameHeader);
  h.append(kSquishBaseHeader - h.size(), '\0');

  out_.seekp(0);
  out_.write(h.data(), static_cast<std::streamsize>(h.size()));
  out_.seekp(0, std::ios::end);
  out_.flush();
  // Stream errors stay set, so a failed write in an earlier add() is reported here too.
  return static_cast<bool>(out_);
}

}  // namespace dz
