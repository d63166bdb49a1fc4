/*
 * Writes five messages, live and killed interleaved, into a string stream and checks the resulting
 * bytes against the layout the writer should produce. The integer readers decode fields at fixed
 * offsets, and walk() follows next links from the header's two chain heads to collect the frames.
 * The test then compares those frames with the header, with each other and with the messages put
 * in.
 */
#include "squish_frame_writer.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace dz {
namespace {

// Little-endian read; at() throws past the end, so a wrong offset fails the test instead of
// reading stray memory.
std::uint32_t u32(const std::string& b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b.at(at + i));
  return v;
}

std::uint16_t u16(const std::string& b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b.at(at)) |
                                    (static_cast<unsigned char>(b.at(at + 1)) << 8));
}

struct Frame {
  std::uint32_t offset, prev;
  std::uint16_t type;
  std::string control, text;
  std::string body;  // the frame_length bytes behind the frame header
};

// Follows a chain from its first frame, checking each frame's lengths. A
// freed frame has no message, but its bytes stay.
std::vector<Frame> walk(const std::string& b, std::uint32_t first) {
  std::vector<Frame> frames;
  std::uint32_t at = first;
  // Offset 0 ends a chain; the frame limit stops a link that loops back from running forever.
  while (at != 0 && frames.size() <= 100) {
    EXPECT_EQ(u32(b, at), kSquishFrameId) << at;
    const std::uint32_t frame_length = u32(b, at + 12), msg_length = u32(b, at + 16);
    const std::uint32_t clen = u32(b, at + 20);
    EXPECT_GE(frame_length, msg_length);
    EXPECT_LE(at + kSquishFrameHeader + frame_length, b.size());
    Frame f{at,
            u32(b, at + 8),
            u16(b, at + 24),
            "",
            "",
            b.substr(at + kSquishFrameHeader, frame_length)};
    if (msg_length != 0) {
      const std::size_t control = at + kSquishFrameHeader + kSquishMessageHeader;
      const std::size_t text_len = msg_length - kSquishMessageHeader - clen;
      // Both lengths include a final NUL: it is checked here and left out of the strings stored
      // below.
      EXPECT_EQ(b.at(control + clen - 1), '\0');
      EXPECT_EQ(b.at(control + clen + text_len - 1), '\0');
      f.control = b.substr(control, clen - 1);
      f.text = b.substr(control + clen, text_len - 1);
    } else {
      EXPECT_EQ(clen, 0u);
    }
    frames.push_back(f);
    at = u32(b, at + 4);
  }
  return frames;
}

TEST(SquishFrameWriter, WritesLinkedFramesAndTheBaseHeader) {
  // Killed and live messages interleaved, so that links point across frames
  // of the other chain.
  const bool killed[] = {true, false, false, true, false};
  std::ostringstream out;
  SquishFrameWriter w(out, "Bad", 1);
  for (int i = 0; i < 5; ++i) {
    SquishMessage m;
    m.from = "From " + std::to_string(i);
    m.to = "All";
    m.subject = std::string(100, 's');  // longer than the field: cut, NUL kept
    m.orig = {2, 250, 7, 0};
    m.control = squish_control("AREA" + std::to_string(i), m.orig, 0xabc0 + i, "test 1");
    m.text = "text " + std::to_string(i) + "\r";
    m.killed = killed[i];
    // The explicit length 9 keeps the trailing NUL, which a plain literal conversion would drop.
    if (i == 2) m.slack = std::string("old tail\0", 9);
    w.add(m);
  }
  // The header is only zeros until finish() fills it in, so the bytes are taken after it.
  ASSERT_TRUE(w.finish());
  const std::string b = out.str();

  EXPECT_EQ(u16(b, 0), 256);
  EXPECT_EQ(u32(b, 4), 3u) << "num_msg counts the live messages";
  // Killed messages use up ids too: five messages take 1 to 5.
  EXPECT_EQ(u32(b, 20), 6u) << "uid: the id after the last one given";
  EXPECT_EQ(b.substr(24, 4), std::string("Bad\0", 4));
  EXPECT_EQ(u32(b, 120), b.size()) << "end_frame";
  EXPECT_EQ(u16(b, 130), kSquishFrameHeader);
  EXPECT_EQ(w.size(), b.size());

  const std::vector<Frame> live = walk(b, u32(b, 104));
  const std::vector<Frame> free = walk(b, u32(b, 112));
  ASSERT_EQ(live.size(), 3u);
  ASSERT_EQ(free.size(), 2u);
  // Message 0 is killed, so the first frame of the file heads the free chain.
  EXPECT_EQ(free.front().offset, kSquishBaseHeader);
  EXPECT_EQ(live.back().offset, u32(b, 108)) << "last_frame";
  EXPECT_EQ(free.back().offset, u32(b, 116)) << "last_free_frame";
  for (const auto* chain : {&live, &free}) {
    for (std::size_t i = 0; i < chain->size(); ++i) {
      // walk() went by the next links alone, so the back links are checked separately here.
      EXPECT_EQ((*chain)[i].prev, i == 0 ? 0 : (*chain)[i - 1].offset);
    }
  }
  // Live frames are messages 1, 2 and 4, so live[1] is message 2 with serial 0xabc0 + 2.
  EXPECT_EQ(live[1].control, "\001AREA:AREA2\x01MSGID: 2:250/7 0000abc2\x01PID: test 1");
  EXPECT_EQ(live[2].text, "text 4\r");
  EXPECT_EQ(free[0].type, 1);
  EXPECT_EQ(live[0].type, 0);
  EXPECT_EQ(free[1].text, "") << "freed: no message";
  EXPECT_NE(free[1].body.find("\x01"
                              "AREA:AREA3\x01"),
            std::string::npos)
      << "its bytes kept";
  EXPECT_NE(free[1].body.find("text 3\r"), std::string::npos);
  // A reused frame: the slack stands behind the message, outside its length.
  EXPECT_EQ(live[1].text, "text 2\r");
  // 17 bytes: 7 of text, its NUL, then the 9 of slack.
  EXPECT_TRUE(live[1].body.ends_with(std::string("text 2\r\0old tail\0", 17)));
  // live[2] is message 4, the fifth added. Its id stands behind 214 bytes of earlier message
  // header fields.
  EXPECT_EQ(u32(b, live[2].offset + kSquishFrameHeader + 214), 5u) << "umsgid";
  // 76 is the 4 attribute bytes plus two 36-byte names. This is message 0's frame, so it also
  // shows that a freed frame keeps its header fields.
  const std::size_t subject = kSquishBaseHeader + kSquishFrameHeader + 76;
  EXPECT_EQ(b.substr(subject, 72), std::string(71, 's') + '\0');
}

}  // namespace
}  // namespace dz
