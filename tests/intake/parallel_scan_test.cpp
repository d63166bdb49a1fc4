#include "intake/parallel_scan.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/posix_file_system.hpp"
#include "support/station_fixture.hpp"
#include "support/temp_dir.hpp"

namespace dz {
namespace {

ScanResult one_pass(std::string_view bytes) {
  BadScanner s;
  s.feed(bytes);
  s.finish();
  return s.result();
}

// A seekable reader over bytes in memory that gives at most chunk bytes a read.
class ChunkedReader : public FileReader {
 public:
  ChunkedReader(std::string_view bytes, std::size_t chunk) : bytes_(bytes), chunk_(chunk) {}
  long read(char* buf, std::size_t size) override {
    const std::size_t n = std::min({size, chunk_, bytes_.size() - pos_});
    std::copy_n(bytes_.data() + pos_, n, buf);
    pos_ += n;
    return static_cast<long>(n);
  }
  std::string error() const override { return {}; }
  std::uint64_t seekable_size() override { return bytes_.size(); }
  bool seek(std::uint64_t at) override {
    pos_ = std::min<std::size_t>(at, bytes_.size());
    return true;
  }

 private:
  std::string_view bytes_;
  std::size_t chunk_;
  std::size_t pos_ = 0;
};

class ParallelScan : public ::testing::Test {
 protected:
  ScanResult scan(const std::string& bytes, unsigned threads) {
    dir_.write("Bad.Sqd", bytes);
    ScanResult r;
    auto open = [&](std::unique_ptr<FileReader>* out) {
      return fs_.open_reader(dir_.file("Bad.Sqd"), out);
    };
    Status st = scan_bad_base(open, &r, {threads, 1});
    EXPECT_TRUE(st) << st.error;
    return r;
  }
  void expect_one_pass(const std::string& bytes, unsigned threads, const std::string& what) {
    const ScanResult expected = one_pass(bytes);
    const ScanResult r = scan(bytes, threads);
    EXPECT_EQ(r.total, expected.total) << what;
    EXPECT_EQ(r.tags, expected.tags) << what;
  }

  test::TempDir dir_;
  PosixFileSystem fs_;
};

// Many areas in an order that makes the first spelling and the first-seen
// order depend on all parts.
std::vector<std::string> some_tags(int count) {
  const char* names[] = {"FIDO", "unix", "Ham_Radio", "UNIX", "ham_radio", "NET.DEV", "fido"};
  std::vector<std::string> tags;
  for (int i = 0; i < count; ++i) tags.push_back(names[(i * 5 + i / 7) % 7]);
  return tags;
}

TEST_F(ParallelScan, GivesWhatOnePassGivesWhereverThePartsMeet) {
  const std::string base = test::bad_base_with(some_tags(60));
  for (unsigned threads : {2u, 3u, 4u, 7u}) {
    expect_one_pass(base, threads, "threads " + std::to_string(threads));
  }
  // Move the seams across every byte of a control block and its header.
  for (std::size_t pad = 0; pad < 700; pad += 7) {
    expect_one_pass(std::string(pad, 'x') + base, 2, "pad " + std::to_string(pad));
  }
}

TEST_F(ParallelScan, ABaseWithoutASafeStartIsScannedInOnePass) {
  // A control-A every 20 bytes: every one lies in the reach of the one before.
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
      ChunkedReader small(c.bytes, chunk);
      ASSERT_TRUE(find_part_start(small, c.from, c.bytes.size(), &start));
      EXPECT_EQ(start, c.start) << c.bytes.size() << " from " << c.from << " chunk " << chunk;
    }
  }
}

}  // namespace
}  // namespace dz
