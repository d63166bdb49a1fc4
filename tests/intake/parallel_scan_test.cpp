#include "intake/parallel_scan.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "intake/frame_walk.hpp"
#include "platform/posix_file_system.hpp"
#include "squish_frame_writer.hpp"
#include "support/memory_reader.hpp"
#include "support/temp_dir.hpp"

namespace dz {
namespace {

ScanResult one_walk(std::string_view bytes) {
  FrameWalk w(bytes.size());
  w.feed(bytes);
  w.finish();
  return w.result();
}

class ParallelScan : public ::testing::Test {
 protected:
  BaseScan scan(const std::string& bytes, unsigned threads) {
    dir_.write("Bad.Sqd", bytes);
    BaseScan r;
    auto open = [&](std::unique_ptr<FileReader>* out) {
      return fs_.open_reader(dir_.file("Bad.Sqd"), out);
    };
    Status st = scan_bad_base(open, &r, {threads, 1});
    EXPECT_TRUE(st) << st.error;
    return r;
  }
  // The parts give what one part gives, and on a whole base what the walk
  // over the bytes in order gives.
  void expect_one_pass(const std::string& bytes, unsigned threads, const std::string& what) {
    const BaseScan one = scan(bytes, 1);
    if (one.damage.stretches == 0) {
      const ScanResult walked = one_walk(bytes);
      EXPECT_EQ(one.found.total, walked.total) << what;
      EXPECT_EQ(one.found.tags, walked.tags) << what;
    }
    const BaseScan r = scan(bytes, threads);
    EXPECT_EQ(r.found.total, one.found.total) << what;
    EXPECT_EQ(r.found.tags, one.found.tags) << what;
    EXPECT_EQ(r.damage, one.damage) << what;
  }

  test::TempDir dir_;
  PosixFileSystem fs_;
};

// Many areas in an order that makes the first spelling and the first-seen
// order depend on all parts; every third message freed (its area line still
// there), every fifth in a reused frame with an area line in its slack.
std::vector<std::string> some_tags(int count) {
  const char* names[] = {"FIDO", "unix", "Ham_Radio", "UNIX", "ham_radio", "NET.DEV", "fido"};
  std::vector<std::string> tags;
  for (int i = 0; i < count; ++i) {
    tags.push_back((i % 3 == 1 ? "~" : "") + std::string(names[(i * 5 + i / 7) % 7]));
  }
  return tags;
}

struct Base {
  std::string bytes;
  std::vector<std::size_t> frames;
  std::vector<std::size_t> texts;  // where each message's text starts
};

Base base_of(const std::vector<std::string>& tags) {
  std::ostringstream out;
  SquishFrameWriter w(out, "Bad", 1);
  Base b;
  for (std::size_t i = 0; i < tags.size(); ++i) {
    SquishMessage m;
    m.from = "Sysop";
    m.to = "All";
    m.killed = tags[i][0] == '~';
    const std::string tag = m.killed ? tags[i].substr(1) : tags[i];
    m.control = squish_control(tag, m.orig, static_cast<std::uint32_t>(i), "test 1");
    m.text = std::string(40 + i % 13, 't') + std::string(60, ' ') + "\r";
    if (i % 5 == 4)
      m.slack =
          "\x01"
          "AREA:SLACK" +
          std::string(30, '\0');
    b.frames.push_back(w.size());
    b.texts.push_back(w.size() + 28 + 238 + m.control.size() + 1);
    w.add(m);
  }
  EXPECT_TRUE(w.finish());
  b.bytes = out.str();
  return b;
}

void set32(std::string& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A reader over bytes in memory that keeps a file's contract: its end is
// checked against the size at open. The file is cut (to cut_to bytes) the
// moment a read first finds its end, as if the tosser cut the base right
// after the scan had read the last of it.
class CutAtEndReader : public FileReader {
 public:
  CutAtEndReader(std::string_view bytes, std::size_t cut_to) : bytes_(bytes), cut_to_(cut_to) {}
  long read(char* buf, std::size_t size) override {
    const std::size_t n = std::min(size, bytes_.size() - std::min(pos_, bytes_.size()));
    std::copy_n(bytes_.data() + pos_, n, buf);
    pos_ += n;
    if (n > 0 || size == 0) return static_cast<long>(n);
    if (cut_) return -1;
    cut_ = true;
    bytes_ = bytes_.substr(0, cut_to_);
    return 0;
  }
  std::string error() const override { return "it changed size while it was being read"; }
  std::uint64_t seekable_size() override { return bytes_.size(); }
  bool seek(std::uint64_t at) override {
    pos_ = at;
    return true;
  }

 private:
  std::string_view bytes_;
  std::size_t cut_to_;
  std::size_t pos_ = 0;
  bool cut_ = false;
};

// Cut after its last read but before the scan ends, the base gave the parts
// bytes of a file that is no longer there: the scan fails rather than count.
TEST(ParallelScanEnd, ABaseCutOnceReadIsReported) {
  const Base b = base_of(some_tags(40));
  auto open = [&](std::unique_ptr<FileReader>* out) {
    *out = std::make_unique<CutAtEndReader>(b.bytes, 1000);
    return Status::success();
  };
  BaseScan r;
  const Status st = scan_bad_base(open, &r, {1, 1});
  EXPECT_FALSE(st);
  EXPECT_EQ(st.error, "it changed size while it was being read");
  EXPECT_EQ(r.found.total, 0);
}

// A reader that cannot seek: the scan walks it once, in order.
class InOrderReader final : public FileReader {
 public:
  explicit InOrderReader(std::string_view bytes) : bytes_(bytes) {}
  long read(char* buf, std::size_t size) override { return bytes_.read(buf, size); }
  std::string error() const override { return {}; }

 private:
  test::MemoryReader bytes_;
};

// Read in order, a base that ends where a frame would start is whole, an
// empty file too; one that ends inside a header is damaged there.
TEST(ParallelScanInOrder, DamageOnlyWhereTheInputEndsInsideAHeader) {
  const Base b = base_of(some_tags(40));
  const struct Case {
    const char* what;
    std::string bytes;
    BaseDamage damage;
  } cases[] = {
      {"empty", "", {}},
      {"whole", b.bytes, {}},
      {"shorter than the base header", b.bytes.substr(0, 100), {1, 0, 100, false}},
      {"cut in a frame header",
       b.bytes.substr(0, b.frames[3] + 10),
       {1, b.frames[3], b.frames[3] + 10, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto open = [&](std::unique_ptr<FileReader>* out) {
      *out = std::make_unique<InOrderReader>(c.bytes);
      return Status::success();
    };
    BaseScan r;
    ASSERT_TRUE(scan_bad_base(open, &r, {4, 1}));
    EXPECT_EQ(r.damage, c.damage);
    if (c.bytes == b.bytes) {
      EXPECT_EQ(r.found.total, one_walk(b.bytes).total);
    }
  }
}

TEST_F(ParallelScan, GivesWhatOneWalkGivesWhereverThePartsMeet) {
  // The message count moves the even splits across every kind of byte.
  for (int count : {60, 61, 62, 63, 64, 65, 66, 67, 80, 97}) {
    const Base b = base_of(some_tags(count));
    ASSERT_EQ(one_walk(b.bytes).total, count - (count + 1) / 3);
    for (unsigned threads : {2u, 3u, 4u, 7u}) {
      expect_one_pass(b.bytes, threads,
                      std::to_string(count) + " threads " + std::to_string(threads));
    }
  }
}

TEST_F(ParallelScan, AFrameHeaderInAMessageTextMisleadsNoPart) {
  // Each text holds what looks like a frame running to the end of the file:
  // a part that starts there sees nothing, and must not count.
  Base b = base_of(some_tags(60));
  for (std::size_t at : b.texts) {
    std::string fake(28, '\0');
    set32(fake, 0, FrameWalk::kFrameId);
    set32(fake, 12, static_cast<std::uint32_t>(b.bytes.size() - at - 28));
    b.bytes.replace(at, fake.size(), fake);
  }
  for (unsigned threads : {2u, 3u, 4u, 7u}) {
    expect_one_pass(b.bytes, threads, "threads " + std::to_string(threads));
  }
  ASSERT_EQ(one_walk(b.bytes).total, 40);
}

TEST_F(ParallelScan, WhereAFrameCannotBeWalkedOnlyItsBytesAreReadOneByOne) {
  const Base good = base_of(some_tags(60));
  const long long live = one_walk(good.bytes).total;
  for (std::size_t frame : {0u, 1u, 20u, 30u, 45u, 59u}) {
    Base b = good;
    set32(b.bytes, b.frames[frame], 0);  // no frame id
    const BaseScan one = scan(b.bytes, 1);
    // A freed frame's area line and a reused frame's slack come back, nothing more.
    const long long revived = (frame % 3 == 1) + (frame % 5 == 4);
    EXPECT_EQ(one.found.total, live + revived) << frame;
    EXPECT_EQ(one.damage.stretches, 1u) << frame;
    EXPECT_EQ(one.damage.at, frame == 0 ? 0 : b.frames[frame]) << frame;
    EXPECT_EQ(one.damage.read_to,
              frame + 1 < b.frames.size() ? b.frames[frame + 1] : b.bytes.size())
        << frame;
    for (unsigned threads : {2u, 3u, 4u}) {
      expect_one_pass(b.bytes, threads,
                      "frame " + std::to_string(frame) + " threads " + std::to_string(threads));
    }
  }
}

TEST_F(ParallelScan, NoBaseAtAllIsScannedByteByByte) {
  // A control-A every 20 bytes: every one lies in the reach of the one before,
  // so the byte scan finds no safe start either.
  std::string dense;
  for (int i = 0; i < 2000; ++i)
    dense += i % 3 == 0 ? "\x01"
                          "AREA:DENSE........."
                        : "\x01xxxxxxxxxxxxxxxxxxx";
  expect_one_pass(dense, 4, "dense");
  expect_one_pass("", 4, "empty");
  expect_one_pass(
      "\x01"
      "AREA:X",
      4, "window cut by the end");
}

TEST_F(ParallelScan, PartStarts) {
  struct Case {
    std::string bytes;
    std::uint64_t from;
    std::optional<std::uint64_t> start;
  } cases[] = {
      {std::string(100, 'x') + "\x01", 50, 100},
      // 46 bytes after an area line's control-A: inside its reach. 47 after: a start.
      {std::string(40, 'x') +
           "\x01"
           "AREA" +
           std::string(41, 'x') + "\x01" + std::string(46, 'x') + "\x01",
       50, 133},
      {std::string(40, 'x') +
           "\x01"
           "area" +
           std::string(42, 'x') + "\x01",
       50, 87},
      // Other control-As cover nothing.
      {std::string(30, 'x') + "\x01" + std::string(40, 'x') + "\x01", 50, 71},
      {std::string(30, 'x') +
           "\x01"
           "AREA" +
           std::string(35, 'x') + "\x01",
       50, std::nullopt},
      {std::string(200, 'x'), 50, std::nullopt},
      // The area line at 30 keeps the one at 50 from being a start, which
      // keeps 70 and 96 from being starts.
      {std::string(30, 'x') +
           "\x01"
           "AREA" +
           std::string(15, 'x') +
           "\x01"
           "AREA" +
           std::string(15, 'x') + "\x01" + std::string(25, 'x') + "\x01" + std::string(46, 'x') +
           "\x01",
       50, 143},
  };
  for (const Case& c : cases) {
    dir_.write("f", c.bytes);
    std::unique_ptr<FileReader> r;
    ASSERT_TRUE(fs_.open_reader(dir_.file("f"), &r));
    std::optional<std::uint64_t> start;
    ASSERT_TRUE(find_part_start(*r, c.from, c.bytes.size(), &start));
    EXPECT_EQ(start, c.start) << c.bytes.size() << " from " << c.from;
    // Reads of any size, so that an "AREA" lies across two of them.
    for (std::size_t chunk = 1; chunk <= 9; ++chunk) {
      test::MemoryReader small(c.bytes, chunk);
      ASSERT_TRUE(find_part_start(small, c.from, c.bytes.size(), &start));
      EXPECT_EQ(start, c.start) << c.bytes.size() << " from " << c.from << " chunk " << chunk;
    }
  }
}

}  // namespace
}  // namespace dz
