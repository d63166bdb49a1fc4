#include "platform/posix_reader.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/posix_file_system.hpp"
#include "support/temp_dir.hpp"

namespace dz {
namespace {

// A file that another program changes between two reads of ours: whichever
// way it is read, the reader ends in an error that names it, never in a short
// or long read that passes for the whole file.
enum class Change { kAppend, kCut, kCutToNothing };
enum class Way { kRead, kInPlace };

struct ChangeCase {
  Change change;
  Way way;
  const char* name;
};

const ChangeCase kChangeCases[] = {
    {Change::kAppend, Way::kRead, "append, read"},
    {Change::kAppend, Way::kInPlace, "append, in place"},
    {Change::kCut, Way::kRead, "cut, read"},
    {Change::kCut, Way::kInPlace, "cut, in place"},
    {Change::kCutToNothing, Way::kRead, "cut to nothing, read"},
    {Change::kCutToNothing, Way::kInPlace, "cut to nothing, in place"},
};

std::string pattern(std::size_t size) {
  std::string s(size, '\0');
  for (std::size_t i = 0; i < size; ++i) s[i] = static_cast<char>(i * 7 % 251);
  return s;
}

// Reads on to the end or an error; returns the last result.
long read_on(FileReader& r, Way way, std::string* seen) {
  std::vector<char> buf(4096);
  for (;;) {
    const char* data = buf.data();
    const long n = way == Way::kRead ? r.read(buf.data(), buf.size())
                                     : r.read_in_place(buf.data(), buf.size(), &data);
    if (n <= 0) return n;
    // Touching every byte is what a scan does; a vanished page must not kill us.
    seen->append(data, static_cast<std::size_t>(n));
  }
}

TEST(PosixReader, AFileThatChangesSizeWhileReadIsAnErrorNamingIt) {
  const std::string data = pattern(64 * 1024);
  for (const ChangeCase& c : kChangeCases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    dir.write("Bad.Sqd", data);
    PosixFileSystem fs;
    std::unique_ptr<FileReader> r;
    ASSERT_TRUE(fs.open_reader(dir.file("Bad.Sqd"), &r));
    std::string seen;
    std::vector<char> first(1000);
    const char* data_at = first.data();
    ASSERT_EQ(c.way == Way::kRead ? r->read(first.data(), first.size())
                                  : r->read_in_place(first.data(), first.size(), &data_at),
              1000);
    switch (c.change) {
      case Change::kAppend:
        std::ofstream(dir.file("Bad.Sqd"), std::ios::app | std::ios::binary) << "more";
        break;
      case Change::kCut:
        ASSERT_EQ(::truncate(dir.file("Bad.Sqd").c_str(), 20000), 0);
        break;
      case Change::kCutToNothing:
        ASSERT_EQ(::truncate(dir.file("Bad.Sqd").c_str(), 0), 0);
        break;
    }
    EXPECT_EQ(read_on(*r, c.way, &seen), -1);
    EXPECT_EQ(r->error(),
              "cannot read " + dir.file("Bad.Sqd") + ": it changed size while it was being read");
  }
}

TEST(PosixReader, AStretchCutAwayWhileMappedIsAnErrorAtTheNextRead) {
  test::TempDir dir;
  const std::string data = pattern(1 << 20);
  dir.write("Bad.Sqd", data);
  PosixFileSystem fs;
  std::unique_ptr<FileReader> r;
  ASSERT_TRUE(fs.open_reader(dir.file("Bad.Sqd"), &r));
  std::vector<char> buf(data.size());
  const char* mapped = nullptr;
  ASSERT_EQ(r->read_in_place(buf.data(), buf.size(), &mapped), static_cast<long>(data.size()));
  ASSERT_NE(mapped, buf.data());
  // Cut and grown back to the same size: the size alone no longer tells.
  ASSERT_EQ(::truncate(dir.file("Bad.Sqd").c_str(), 4096), 0);
  EXPECT_EQ(std::string(mapped + 1000, 100), data.substr(1000, 100));
  EXPECT_EQ(mapped[data.size() - 1], 0);
  ASSERT_EQ(::truncate(dir.file("Bad.Sqd").c_str(), static_cast<off_t>(data.size())), 0);
  for (bool in_place : {true, false}) {
    const long n = in_place ? r->read_in_place(buf.data(), buf.size(), &mapped)
                            : r->read(buf.data(), buf.size());
    EXPECT_EQ(n, -1) << in_place;
  }
  EXPECT_EQ(r->error(),
            "cannot read " + dir.file("Bad.Sqd") + ": it changed size while it was being read");
}

TEST(PosixReader, AFileLeftAloneReadsToItsEndWithoutError) {
  test::TempDir dir;
  const std::string data = pattern(3 * 4096 + 5);
  dir.write("Bad.Sqd", data);
  PosixFileSystem fs;
  for (Way way : {Way::kRead, Way::kInPlace}) {
    std::unique_ptr<FileReader> r;
    ASSERT_TRUE(fs.open_reader(dir.file("Bad.Sqd"), &r));
    std::string seen;
    EXPECT_EQ(read_on(*r, way, &seen), 0);
    EXPECT_EQ(seen, data);
    // Past the end it stays at the end.
    std::vector<char> buf(16);
    EXPECT_EQ(r->read(buf.data(), buf.size()), 0);
  }
}

}  // namespace
}  // namespace dz
