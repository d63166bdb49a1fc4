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

// A file that another program changes between two reads of ours: the reader
// ends in an error that names it, never in a short or long read that passes
// for the whole file.
enum class Change { kAppend, kCut, kCutToNothing };

struct ChangeCase {
  Change change;
  const char* name;
};

const ChangeCase kChangeCases[] = {
    {Change::kAppend, "append"},
    {Change::kCut, "cut"},
    {Change::kCutToNothing, "cut to nothing"},
};

std::string pattern(std::size_t size) {
  std::string s(size, '\0');
  for (std::size_t i = 0; i < size; ++i) s[i] = static_cast<char>(i * 7 % 251);
  return s;
}

// Reads on to the end or an error; returns the last result.
long read_on(FileReader& r, std::string* seen) {
  std::vector<char> buf(4096);
  for (;;) {
    const long n = r.read(buf.data(), buf.size());
    if (n <= 0) return n;
    seen->append(buf.data(), static_cast<std::size_t>(n));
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
    ASSERT_EQ(r->read(first.data(), first.size()), 1000);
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
    EXPECT_EQ(read_on(*r, &seen), -1);
    EXPECT_EQ(r->error(),
              "cannot read " + dir.file("Bad.Sqd") + ": it changed size while it was being read");
  }
}

TEST(PosixReader, AFileLeftAloneReadsToItsEndWithoutError) {
  test::TempDir dir;
  const std::string data = pattern(3 * 4096 + 5);
  dir.write("Bad.Sqd", data);
  PosixFileSystem fs;
  std::unique_ptr<FileReader> r;
  ASSERT_TRUE(fs.open_reader(dir.file("Bad.Sqd"), &r));
  std::string seen;
  EXPECT_EQ(read_on(*r, &seen), 0);
  EXPECT_EQ(seen, data);
  // Past the end it stays at the end.
  std::vector<char> buf(16);
  EXPECT_EQ(r->read(buf.data(), buf.size()), 0);
}

}  // namespace
}  // namespace dz
