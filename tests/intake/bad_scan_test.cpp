/*
 * Checks how BadScanner finds area lines in raw bytes, and how scan_bad_file does the same through
 * a reader. Inputs are built in memory, as bare lines by area_line() or as whole message bases by
 * squish_base(), and scan() feeds them, finishes and then takes the result. A result holds a count
 * of area lines and a list of distinct tags, so a line can raise the count without adding a tag.
 * Later tests split the same bytes, cut them short or hand them out through StringReader, and hold
 * the outcome against that of the whole input.
 */
#include "intake/bad_scan.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "squish_frame_writer.hpp"

namespace dz {
namespace {

using Tags = std::vector<std::string>;

// finish() has to come before result(): a window still open when the bytes run out is settled
// there. With kMessage the missing bytes count as NUL, so a tag at the very end is kept; with
// kFile it is dropped.
ScanResult scan(std::string_view bytes, BadScanner::End end = BadScanner::End::kMessage) {
  BadScanner s;
  s.feed(bytes);
  s.finish(end);
  return s.result();
}

// An area line ended by NUL and followed by plain bytes, so that the next
// control-A lies well past its window.
std::string area_line(std::string_view tag) {
  // Written in octal because a hex escape would take the A of AREA as a further digit. Even with
  // an empty tag, 5 + 1 + 50 bytes follow the control-A, more than the 46 of the window and its
  // skipped byte.
  return "\001AREA:" + std::string(tag) + std::string(1, '\0') + std::string(50, 'x');
}

// One message of a built base; a killed one is written as a freed frame that still holds its area
// line.
struct Message {
  std::string area;
  bool killed = false;
};

std::string squish_base(const std::vector<Message>& messages, std::uint32_t first_umsgid = 1) {
  std::ostringstream out;
  SquishFrameWriter w(out, "Bad", first_umsgid);
  // Raised before each use, so the messages get 0x101, 0x102 and so on, and no two control lines
  // share a serial.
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
    w.add(sm);
  }
  EXPECT_TRUE(w.finish());
  return out.str();
}

// Seven area lines but four distinct tags: FIDONEWS and unix come back in a freed frame and in
// another case, the empty tag is counted without being listed, and HAM loses its blanks.
const std::vector<Message> kMixedBase = {
    {"FIDONEWS"}, {"unix"}, {"FIDONEWS", true}, {"Unix"}, {"FIDONEWS.TEST.LONGER.THAN.USUAL"},
    {""},         {" HAM "}};

TEST(BadScan, CountsAreaLinesAndListsDistinctAreasOfRealFrames) {
  // Byte by byte, whatever the frames: a freed frame's area line counts too.
  const ScanResult r =
      scan(squish_base({{"FIDONEWS"}, {"UNIX"}, {"FIDONEWS"}, {"FIDONEWS", true}, {"UNIX"}}));
  EXPECT_EQ(r.total, 5);
  EXPECT_EQ(r.tags, (Tags{"FIDONEWS", "UNIX"}));
}

TEST(BadScan, FoldsCaseKeepingTheFirstSpelling) {
  const ScanResult r = scan(area_line("linux.General") + area_line("LINUX.GENERAL") +
                            area_line("FIDO") + area_line("linux.general"));
  EXPECT_EQ(r.total, 4);
  EXPECT_EQ(r.tags, (Tags{"linux.General", "FIDO"}));
}

// The second thousand comes in reverse order and in capitals. The total doubles, while the list
// keeps the order and the spelling of the first pass.
TEST(BadScan, KeepsEveryDistinctTagWhateverTheirNumber) {
  std::string in;
  Tags expected;
  for (int i = 0; i < 1000; ++i) expected.push_back("ECHO" + std::to_string(i) + ".x");
  for (const std::string& t : expected) in += area_line(t);
  for (auto it = expected.rbegin(); it != expected.rend(); ++it) {
    std::string upper = *it;
    // toupper is undefined for a negative value other than EOF, which a plain char can hold, hence
    // the cast to unsigned char.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    in += area_line(upper);
  }
  const ScanResult r = scan(in);
  EXPECT_EQ(r.total, 2000);
  EXPECT_EQ(r.tags, expected);
}

// The window holds 45 bytes: four for AREA, one skipped, then at most 40 of the tag. So 40 T's
// with no terminator are a whole tag, and the TAIL behind them is left out.
TEST(BadScan, ReadsTheTagOutOfTheWindow) {
  const std::string forty(40, 'T');
  const std::string nul(1, '\0');
  struct Case {
    const char* what;
    std::string in;
    long long total;
    Tags tags;
  } cases[] = {
      {"lower case", "\001area:unix" + nul, 1, {"unix"}},
      {"mixed case", "\001ArEa:Ham", 1, {"Ham"}},
      {"cut at control-A", "\001AREA:ONE\x01MSGID: 2:250/7 1234", 1, {"ONE"}},
      {"cut at NUL", "\001AREA:ONE" + nul + "TWO", 1, {"ONE"}},
      {"fifth byte skipped whatever it is", "\001AREA FIDO", 1, {"FIDO"}},
      {"empty tag counted, not listed", area_line(""), 1, {}},
      {"blanks around a good tag dropped", area_line("  FIDO "), 1, {"FIDO"}},
      {"blanks kept around a bad tag", area_line(" BAD TAG"), 1, {" BAD TAG"}},
      {"40 bytes without terminator kept whole", "\001AREA:" + forty + "TAIL", 1, {forty}},
      {"window must start with AREA", "\x01 AREA:FIDO", 0, {}},
      {"not AREA", "\001AREB:FIDO", 0, {}},
      {"no control-A", "AREA:FIDO", 0, {}},
      {"cut short: rest taken as NUL", "\001AREA:FI", 1, {"FI"}},
      {"cut short after AREA", "\001AREA", 1, {}},
      {"cut short inside AREA", "\001ARE", 0, {}},
      {"empty input", "", 0, {}},
  };
  for (const Case& c : cases) {
    const ScanResult r = scan(c.in);
    EXPECT_EQ(r.total, c.total) << c.what;
    EXPECT_EQ(r.tags, c.tags) << c.what;
  }
}

TEST(BadScan, ControlAInsideAnAreaWindowOrItsSkippedByteStartsNothing) {
  // The window of an area line is the 45 bytes after its control-A, the 46th
  // is skipped: an area line whose control-A is one of those 46 bytes is not
  // seen. Any other control-A hides nothing.
  for (std::size_t gap = 6; gap <= 47; ++gap) {
    // Puts exactly gap bytes between the two control-As. At gap 45 the second is the 46th byte
    // after the first and stays hidden; at gap 46 it is the 47th and is seen.
    const std::string in =
        "\x01"
        "AREA:F" +
        std::string(gap - 6, '\0') + area_line("HIDDEN");
    const ScanResult r = scan(in);
    EXPECT_EQ(r.total, gap >= 46 ? 2 : 1) << "gap " << gap;
    // The same distances behind a control-A that AREA does not follow: it opens no window, so the
    // next area line is found at each of them.
    const std::string plain = "\x01" + std::string(gap, 'x') + area_line("SEEN");
    EXPECT_EQ(scan(plain).tags, (Tags{"SEEN"})) << "gap " << gap;
  }
  EXPECT_EQ(scan("\x01\x01\x01"
                 "AREA:ONE")
                .tags,
            (Tags{"ONE"}));
  // A control-A that breaks off a half-read AREA must itself be tried as a new start.
  EXPECT_EQ(scan("\x01"
                 "ARE\x01"
                 "AREA:TWO")
                .tags,
            (Tags{"TWO"}));
  // Control-A, AREA:, A and 39 NULs make 46 bytes, so the control-A of B falls on the skipped
  // byte.
  const ScanResult r = scan("\001AREA:A" + std::string(39, '\0') + area_line("B"));
  EXPECT_EQ(r.tags, (Tags{"A"})) << "the skipped 46th byte is a control-A";
}

TEST(BadScan, ControlAInTheMessageNumberHidesNoAreaLine) {
  // The message number sits 24 bytes before the control information: numbers
  // 1, 256 to 511 and 65536 on hold a 0x01 byte there.
  for (std::uint32_t first_id : {1u, 255u, 256u, 300u, 511u, 65535u, 65536u, 1000u}) {
    // 300 is 0x12C, stored low byte first as 2C 01 00 00; 1000 is 0x3E8 and holds no 0x01 byte.
    const ScanResult r = scan(squish_base({{"FIRST"}, {"NEXT"}}, first_id));
    EXPECT_EQ(r.total, 2) << first_id;
    EXPECT_EQ(r.tags, (Tags{"FIRST", "NEXT"})) << first_id;
  }
}

TEST(BadScan, SameResultForEverySplitOfTheInput) {
  const std::string in =
      squish_base(kMixedBase) + std::string(46, '\0') + area_line("tail") + "\001AREA:CUT";
  const ScanResult whole = scan(in);
  // Seven lines from the base, the one of tail, and the unfinished CUT, which finish() settles.
  ASSERT_EQ(whole.total, 9);
  ASSERT_EQ(whole.tags,
            (Tags{"FIDONEWS", "unix", "FIDONEWS.TEST.LONGER.THAN.USUAL", "HAM", "tail", "CUT"}));
  // Both ends are included, so an empty first or second feed must change nothing either.
  for (std::size_t at = 0; at <= in.size(); ++at) {
    BadScanner s;
    s.feed(std::string_view(in).substr(0, at));
    s.feed(std::string_view(in).substr(at));
    s.finish();
    ASSERT_EQ(s.result().total, whole.total) << "split at " << at;
    ASSERT_EQ(s.result().tags, whole.tags) << "split at " << at;
  }
  BadScanner bytewise;
  for (char c : in) bytewise.feed(std::string_view(&c, 1));
  bytewise.finish();
  EXPECT_EQ(bytewise.result().tags, whole.tags);
  EXPECT_EQ(bytewise.result().total, whole.total);
}

// A line counts as soon as its AREA is complete, whatever happens to its tag. A longer cut can
// therefore only keep or raise the total.
TEST(BadScan, BaseCutAtEveryLengthNeverFindsMoreThanTheWhole) {
  const std::string base = squish_base(kMixedBase);
  const long long full = scan(base).total;
  long long before = 0;
  for (std::size_t len = 0; len <= base.size(); ++len) {
    const ScanResult r = scan(std::string_view(base).substr(0, len));
    ASSERT_LE(r.total, full) << "cut at " << len;
    ASSERT_GE(r.total, before) << "cut at " << len;
    before = r.total;
  }
  EXPECT_EQ(before, full);
}

// Hands out the bytes in reads of a fixed size, then fails if asked to.
class StringReader : public FileReader {
 public:
  StringReader(std::string data, std::size_t step, bool fail_at_end)
      : data_(std::move(data)), step_(step), fail_at_end_(fail_at_end) {}
  long read(char* buf, std::size_t size) override {
    if (pos_ == data_.size() && fail_at_end_) return -1;
    // At the end of the data this gives 0, which tells the caller that the file is over; a failing
    // reader has returned -1 before that.
    const std::size_t n = std::min({size, step_, data_.size() - pos_});
    std::copy_n(data_.data() + pos_, n, buf);
    pos_ += n;
    return static_cast<long>(n);
  }
  std::string error() const override { return "cannot read /st/Msg/Bad.Sqd: Input/output error"; }

 private:
  std::string data_;
  std::size_t step_;
  bool fail_at_end_;
  std::size_t pos_ = 0;
};

TEST(BadScan, ATagThatTheEndOfTheFileCutsShortIsNoTag) {
  using End = BadScanner::End;
  const std::string line = std::string(
                               "\x01"
                               "AREA:U01.NEW") +
                           '\0';
  // Cut inside the tag: the message counts, its tag is lost. The end of a
  // message pads the window instead: the cut tag is what the message holds.
  for (std::size_t len = 5; len < line.size(); ++len) {
    // The line is 14 bytes with its NUL. At length 13 the tag is complete, but nothing shows that
    // it ended, so kFile still drops it.
    const std::string cut = line.substr(0, len);
    EXPECT_EQ(scan(cut, End::kFile).total, 1) << len;
    EXPECT_EQ(scan(cut, End::kFile).tags, Tags{}) << len;
    EXPECT_EQ(scan(cut, End::kMessage).tags, len > 6 ? Tags{line.substr(6, len - 6)} : Tags{})
        << len;
  }
  struct Case {
    std::string bytes;
    Tags tags;
  } ended[] = {
      {line, {"U01.NEW"}},
      {line.substr(0, line.size() - 1) + "\x01MSGID", {"U01.NEW"}},
      {"\x01"
       "ARE",
       {}},
  };
  for (const Case& c : ended) EXPECT_EQ(scan(c.bytes, End::kFile).tags, c.tags) << c.bytes;
  EXPECT_EQ(scan("\x01"
                 "ARE",
                 End::kFile)
                .total,
            0);
}

TEST(ScanBadFile, ScansWhateverSizeTheReadsCome) {
  // Its last area line is cut short by the end of the file.
  const std::string base = squish_base(kMixedBase) + "\001AREA:LAST";
  const ScanResult expected = scan(base, BadScanner::End::kFile);
  // Makes sure the input can tell the two endings apart: LAST counts in both but is listed for
  // kMessage alone, so a wrong ending in scan_bad_file would show.
  ASSERT_EQ(expected.total, scan(base).total);
  ASSERT_NE(expected.tags, scan(base).tags);
  for (std::size_t step : {std::size_t{1}, std::size_t{7}, std::size_t{46}, base.size()}) {
    StringReader reader(base, step, false);
    ScanResult r;
    ASSERT_TRUE(scan_bad_file(reader, &r)) << step;
    EXPECT_EQ(r.total, expected.total) << step;
    EXPECT_EQ(r.tags, expected.tags) << step;
  }
}

TEST(ScanBadFile, ReportsAReadErrorAndKeepsTheOldResult) {
  // The whole area line is delivered before the read fails, so a result filled in along the way
  // would overwrite the 42.
  StringReader reader(area_line("FIDO"), 4096, true);
  ScanResult r;
  r.total = 42;
  const Status s = scan_bad_file(reader, &r);
  EXPECT_FALSE(s);
  EXPECT_EQ(s.error, "cannot read /st/Msg/Bad.Sqd: Input/output error");
  EXPECT_EQ(r.total, 42);
}

}  // namespace
}  // namespace dz
