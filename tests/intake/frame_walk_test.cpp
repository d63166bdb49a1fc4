/*
 * Checks how FrameWalk goes from frame to frame through a Squish base, takes the area lines of
 * messages that are not freed, and falls back to a byte scan where the structure breaks. Bases
 * come from the real tosser's files, from build(), or from the tool that makes the sample
 * station's base. Tests damage a built base by overwriting header fields at the offsets build()
 * recorded, then run it through walked(). byte_scan() gives the contrast: it knows no frames, so
 * it also finds what freed frames and slack still hold.
 */
#include "intake/frame_walk.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/posix_file_system.hpp"
#include "squish_frame_writer.hpp"
#include "support/temp_dir.hpp"
#include "support/test_data.hpp"

namespace dz {
namespace {

using test::real_base;

using Tags = std::vector<std::string>;

// The constructor lets a test give just the area, or add the freed mark and the slack. Slack is
// bytes inside the frame but behind the end of the message.
struct Message {
  Message(std::string a, bool k = false, std::string s = {})
      : area(std::move(a)), killed(k), slack(std::move(s)) {}
  std::string area;
  bool killed;
  std::string slack;
};

struct Base {
  std::string bytes;
  std::vector<std::size_t> frames;  // the offset of each message's frame
};

Base build(const std::vector<Message>& messages) {
  std::ostringstream out;
  SquishFrameWriter w(out, "Bad", 1);
  Base b;
  std::uint32_t serial = 0x100;
  for (const Message& m : messages) {
    SquishMessage sm;
    sm.from = "Sysop";
    sm.to = "All";
    sm.subject = "Hello";
    sm.orig = {2, 250, 7, 0};
    sm.control = squish_control(m.area, sm.orig, ++serial, "test 1");
    sm.text = "Line one\rLine two\r\x01PATH: 250/7\r";
    sm.killed = m.killed;
    sm.slack = m.slack;
    // Taken before add(), while the size written so far is still the offset at which this frame
    // will start.
    b.frames.push_back(w.size());
    w.add(sm);
  }
  EXPECT_TRUE(w.finish());
  b.bytes = out.str();
  return b;
}

// Stores the value low byte first, as the fields of a base are. Nothing checks the range, so the
// four bytes must lie inside the string.
void set32(std::string& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Offsets inside the 28-byte frame header. The first two fields are 32 bits wide, the type 16
// bits; the frame id stands at offset 0.
constexpr std::size_t kFrameLength = 12, kMsgLength = 16, kType = 24;

// The walk is told the size of the whole file but is fed from start on, so its offsets,
// damaged_at() and end() among them, count from the beginning of the file. finish() must come
// before the results are read.
FrameWalk walked(std::string_view bytes, std::uint64_t start = 0, std::uint64_t stop = UINT64_MAX,
                 FrameWalk::OnDamage on_damage = FrameWalk::OnDamage::kScanBytes) {
  FrameWalk w(bytes.size(), start, stop, on_damage);
  w.feed(bytes.substr(start));
  w.finish();
  return w;
}

ScanResult walk(std::string_view bytes) {
  return walked(bytes).result();
}

ScanResult byte_scan(std::string_view bytes) {
  BadScanner s;
  s.feed(bytes);
  s.finish();
  return s.result();
}

TEST(FrameWalk, LiveMessagesOfBasesWrittenByTheRealTosser) {
  struct Case {
    const char* file;
    long long live;
    Tags tags;  // empty: not checked one by one
  } cases[] = {
      {"BAD-umsgid1-hidden.sqd", 1, {"NEWECHO"}},
      {"BAD-22msgs-as-tossed.sqd", 22, {}},
      {"BAD-22msgs-after-retoss.sqd",
       4,
       {"REGION25.LANCASHIRE.AMATEUR.RADIO.CHATSX", "GAMES&DEL", "NET_DEV", "FIDOTEST3"}},
      {"BAD-state2.sqd", 0, {}},
      {"BAD-state3.sqd", 2, {"NEW1", "THIS.IS.A.MUCH.LONGER.AREA.TAG.NAME"}},
      {"BAD-after-removal-0live.sqd", 0, {}},
      {"BAD-truncated-900.sqd", 1, {"FIDOTEST"}},
  };
  for (const Case& c : cases) {
    const std::string bytes = real_base(c.file);
    const FrameWalk w = walked(bytes);
    EXPECT_EQ(w.result().total, c.live) << c.file;
    // An empty list means unchecked, except for a base without live messages, where it is the
    // expected result.
    if (c.live == 0 || !c.tags.empty()) {
      EXPECT_EQ(w.result().tags, c.tags) << c.file;
    }
    // Only the cut base is damaged: at its last frame, which holds no area line.
    EXPECT_EQ(w.damaged_at().has_value(), c.live == 1 && bytes.size() == 900) << c.file;
    // The freed frames still hold their area lines, which a byte scan finds.
    EXPECT_GE(byte_scan(bytes).total, c.live) << c.file;
  }
  // The walk finds nothing in this base, yet ten area lines still stand in its freed frames.
  EXPECT_EQ(byte_scan(real_base("BAD-after-removal-0live.sqd")).total, 10);
  EXPECT_EQ(walked(real_base("BAD-truncated-900.sqd")).damaged_at(), 713u);

  const ScanResult tossed = walk(real_base("BAD-22msgs-as-tossed.sqd"));
  // 22 messages under 19 distinct tags.
  EXPECT_EQ(tossed.tags.size(), 19u);
  for (const char* tag : {"FIDOTEST1", "FIDOTEST2", "ham_radio", "FIDONEWS.TEST", "LOCAL.CH",
                          "SPACED.TAG", "GAMES&DEL", "NET_DEV", "FIDOTEST3", "BAD"}) {
    EXPECT_NE(std::find(tossed.tags.begin(), tossed.tags.end(), tag), tossed.tags.end()) << tag;
  }
}

// Three live messages give two tags, since unix folds into UNIX. The byte scan finds six lines:
// the five messages' own and the one in the slack.
TEST(FrameWalk, FreedFramesAndSlackHoldNoMessage) {
  const Base b = build({{"FIDONEWS"},
                        {"GONE", true},
                        {"UNIX", false,
                         "\x01"
                         "AREA:SLACK"},
                        {"FIDONEWS", true},
                        {"unix"}});
  const ScanResult r = walk(b.bytes);
  EXPECT_EQ(r.total, 3);
  EXPECT_EQ(r.tags, (Tags{"FIDONEWS", "UNIX"}));
  EXPECT_EQ(byte_scan(b.bytes).total, 6) << "the bytes are all still there";
}

TEST(FrameWalk, EveryFrameButAFreeOneIsAMessage) {
  // 3: being written; 2 and others: unknown, counted rather than hidden.
  for (std::uint16_t type : {0, 2, 3, 7, 0xFFFF}) {
    // The type is changed in the second frame, so a type wrongly taken as free would lose SECOND.
    // The value 1, which marks a freed frame, is left out of the list.
    Base b = build({{"FIRST"}, {"SECOND"}});
    b.bytes[b.frames[1] + kType] = static_cast<char>(type & 0xFF);
    b.bytes[b.frames[1] + kType + 1] = static_cast<char>(type >> 8);
    EXPECT_EQ(walk(b.bytes).tags, (Tags{"FIRST", "SECOND"})) << type;
  }
}

TEST(FrameWalk, AMessageEndsAtItsLength) {
  // msg_length shortened to end inside the area line: the tag is cut there.
  Base b = build({{"FIDONEWS"}, {"NEXT"}});
  // The control information starts behind the 28-byte frame header and the 238-byte message
  // header. Ten bytes of it are kept: the control-A, AREA: and the four letters FIDO. The frame
  // length is unchanged, so the walk still reaches NEXT.
  const std::size_t control = b.frames[0] + 28 + 238;
  set32(b.bytes, b.frames[0] + kMsgLength,
        static_cast<std::uint32_t>(control + 10 - b.frames[0] - 28));
  const ScanResult r = walk(b.bytes);
  EXPECT_EQ(r.total, 2);
  EXPECT_EQ(r.tags, (Tags{"FIDO", "NEXT"}));
}

// A total of 5 means that the byte scan took over and brought the freed GONE back with BROKEN and
// LAST. A total of 3 means the walk saw no damage and took GONE and LAST for slack.
TEST(FrameWalk, WhereTheStructureBreaksTheRestIsScannedByteByByte) {
  // The third frame is damaged in each case; behind it stand a freed frame and
  // a live one. Damage in the first frame: the whole file, base header too.
  struct Case {
    const char* what;
    std::size_t frame;
    std::size_t field;
    std::uint32_t value;
    long long total;  // of FIRST, SECOND, BROKEN, GONE, LAST
  } cases[] = {
      {"no frame id", 2, 0, 0x12345678, 5},
      {"frame runs past the file", 2, kFrameLength, 0x7FFFFFF0, 5},
      {"message longer than its frame", 2, kMsgLength, 5000, 5},
      {"longest frame the file can hold", 2, kFrameLength, 0, 3},
      {"first frame: no frame id", 0, 0, 0, 5},
  };
  for (const Case& c : cases) {
    Base b = build({{"FIRST"}, {"SECOND"}, {"BROKEN"}, {"GONE", true}, {"LAST"}});
    std::uint32_t value = c.value;
    // The third frame then ends exactly at the end of the file: no damage, and
    // the freed and live frames behind it are its slack.
    if (c.value == 0 && c.field == kFrameLength) {
      // Depends on the built base, so the table holds 0 in its place. The field is tested as well,
      // because the last case really writes 0, into the frame id.
      value = static_cast<std::uint32_t>(b.bytes.size() - b.frames[2] - 28);
    }
    set32(b.bytes, b.frames[c.frame] + c.field, value);
    const FrameWalk w = walked(b.bytes);
    EXPECT_EQ(w.result().total, c.total) << c.what;
    const bool damaged = c.total == 5;
    EXPECT_EQ(w.damaged_at().has_value(), damaged) << c.what;
    if (damaged) {
      // Damage in the first frame is reported at 0, not at the frame's offset, as the byte scan
      // then covers the base header too.
      EXPECT_EQ(*w.damaged_at(), c.frame == 0 ? 0 : b.frames[c.frame]) << c.what;
    }
  }
  // Too short for a base, or for a frame header behind the last frame.
  const std::string line_end(1, '\0');
  // The NUL is needed: a tag that the end of the file cuts short would count but not be listed.
  EXPECT_EQ(walk("\x01"
                 "AREA:TINY" +
                 line_end)
                .tags,
            (Tags{"TINY"}));
  const Base b = build({{"ONE"}});
  EXPECT_EQ(walk(b.bytes +
                 "\x01"
                 "AREA:TAIL" +
                 line_end)
                .tags,
            (Tags{"ONE", "TAIL"}));
  // Longer than a base header, unlike the input above, but without the content of one.
  EXPECT_EQ(walk(std::string(300, 'x') +
                 "\x01"
                 "AREA:X" +
                 line_end)
                .tags,
            (Tags{"X"}));
  EXPECT_EQ(walk("").total, 0);
  EXPECT_EQ(walk(b.bytes.substr(0, 256)).total, 0) << "a header and no frame: an empty base";
}

TEST(FrameWalk, ABaseCutShortKeepsEveryWholeMessage) {
  const Base b = build({{"ONE"}, {"GONE", true}, {"TWO"}, {"THREE"}});
  for (std::size_t len = 0; len <= b.bytes.size(); ++len) {
    const std::string_view cut = std::string_view(b.bytes).substr(0, len);
    const ScanResult r = walk(cut);
    long long whole = 0;
    for (std::size_t i : {0u, 2u, 3u}) {
      const std::size_t end = i + 1 < b.frames.size() ? b.frames[i + 1] : b.bytes.size();
      // Adds 1 for each live message whose frame ends within the cut; a frame ends where the next
      // one starts, the last at the end of the file.
      whole += end <= len;
    }
    ASSERT_GE(r.total, whole) << "cut at " << len;
    // Four, not three: where the cut breaks the structure, the byte scan may count the freed GONE
    // too.
    ASSERT_LE(r.total, 4) << "cut at " << len;
  }
}

TEST(FrameWalk, SameResultForEverySplitOfTheInput) {
  Base b = build({{"ONE"},
                  {"GONE", true},
                  {"TWO", false,
                   "slack\x01"
                   "AREA:NOT"},
                  {"three"}});
  // These 29 bytes are enough for a frame header but hold no frame id. The area line starts at the
  // 11th of them, inside the would-be header, so bytes already taken as a header must still reach
  // the byte scan, wherever the input is split.
  b.bytes += std::string(10, 'x') +
             "\x01"
             "AREA:AFTER.DAMAGE" +
             std::string(1, '\0');
  const ScanResult whole = walk(b.bytes);
  ASSERT_EQ(whole.tags, (Tags{"ONE", "TWO", "three", "AFTER.DAMAGE"}));
  for (std::size_t at = 0; at <= b.bytes.size(); ++at) {
    FrameWalk w(b.bytes.size());
    w.feed(std::string_view(b.bytes).substr(0, at));
    w.feed(std::string_view(b.bytes).substr(at));
    w.finish();
    ASSERT_EQ(w.result().total, whole.total) << "split at " << at;
    ASSERT_EQ(w.result().tags, whole.tags) << "split at " << at;
  }
  FrameWalk bytewise(b.bytes.size());
  for (char c : b.bytes) bytewise.feed(std::string_view(&c, 1));
  bytewise.finish();
  EXPECT_EQ(bytewise.result().tags, whole.tags);
  EXPECT_EQ(bytewise.result().total, whole.total);
}

TEST(FrameWalk, AWalkFromAFrameEndsAtTheFirstFrameAtOrPastItsStop) {
  const Base b = build({{"ONE"}, {"TWO"}, {"THREE"}, {"FOUR"}});
  // The stop lies one byte past the start of THREE, so that frame is still walked and the walk
  // ends at FOUR. With the stop exactly on THREE, as below, it ends before it.
  const FrameWalk middle = walked(b.bytes, b.frames[1], b.frames[2] + 1);
  EXPECT_EQ(middle.result().tags, (Tags{"TWO", "THREE"}));
  EXPECT_EQ(middle.end(), b.frames[3]);
  EXPECT_TRUE(middle.done());
  EXPECT_EQ(walked(b.bytes, b.frames[1], b.frames[2]).end(), b.frames[2]);
  EXPECT_EQ(walked(b.bytes, b.frames[3]).end(), b.bytes.size());

  // Told to stop at damage, the walk leaves the rest to its caller.
  Base broken = b;
  set32(broken.bytes, b.frames[2], 0);
  const FrameWalk stopped =
      walked(broken.bytes, b.frames[1], UINT64_MAX, FrameWalk::OnDamage::kStop);
  // THREE has lost its frame id. With kStop no byte scan follows, so neither it nor the intact
  // FOUR is found.
  EXPECT_EQ(stopped.result().tags, (Tags{"TWO"}));
  EXPECT_EQ(stopped.damaged_at(), b.frames[2]);
}

TEST(FrameWalk, SampleStationBaseFromItsDescription) {
  test::TempDir dir;
  // Single quotes keep paths with blanks in one piece for the shell; the leading std::string makes
  // the pieces join with +.
  const std::string cmd = std::string("'") + DZ_MAKE_BAD_SQD + "' '" + DZ_SOURCE_DIR +
                          "/examples/station/bad_messages.txt' '" + dir.file("Bad.Sqd") + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  const std::string base = dir.read("Bad.Sqd");

  const FrameWalk w = walked(base);
  EXPECT_FALSE(w.damaged_at());
  EXPECT_EQ(w.result().total, 10) << "12 messages, 2 of them freed";
  EXPECT_EQ(w.result().tags, (Tags{"FIDONEWS.TEST", "FIDOTALK.TEST", "UNIX", "HAM_RADIO",
                                   "linux.general", "FIDONEWS", "GAMES&DEL%PATH%"}));
  // The byte scan also sees the two freed messages. COBBLER.OLD is missing from the walk's list,
  // so it can only come from one of those.
  const ScanResult bytes = byte_scan(base);
  EXPECT_EQ(bytes.total, 12);
  EXPECT_NE(std::find(bytes.tags.begin(), bytes.tags.end(), "COBBLER.OLD"), bytes.tags.end());
}

}  // namespace
}  // namespace dz
