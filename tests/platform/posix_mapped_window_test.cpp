#include "platform/posix_mapped_window.hpp"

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

std::string pattern(std::size_t size) {
  std::string s(size, '\0');
  for (std::size_t i = 0; i < size; ++i) s[i] = static_cast<char>(i * 7 % 251);
  return s;
}

TEST(MappedWindow, MapsAnyStretchAlignedOrNot) {
  test::TempDir dir;
  const std::string data = pattern(3 * 4096 + 123);
  dir.write("f", data);
  const int fd = ::open(dir.file("f").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  MappedWindow w;
  for (std::size_t offset : {0, 1, 4095, 4096, 8000}) {
    const char* p = w.map(fd, offset, 300);
    ASSERT_NE(p, nullptr) << offset;
    EXPECT_EQ(std::string(p, 300), data.substr(offset, 300)) << offset;
  }
  EXPECT_EQ(w.map(fd, 0, 0), nullptr);
  ::close(fd);
}

// Collects a file through read_in_place, every other call through read().
std::string collect(FileReader& r, std::size_t step, bool mix, bool* mapped) {
  std::vector<char> buf(step);
  std::string out;
  for (int call = 0;; ++call) {
    long n;
    if (mix && call % 2 == 1) {
      n = r.read(buf.data(), step);
      if (n > 0) out.append(buf.data(), static_cast<std::size_t>(n));
    } else {
      const char* data = nullptr;
      n = r.read_in_place(buf.data(), step, &data);
      if (n > 0) {
        *mapped = *mapped || data != buf.data();
        out.append(data, static_cast<std::size_t>(n));
      }
    }
    if (n <= 0) {
      EXPECT_EQ(n, 0);
      return out;
    }
  }
}

TEST(PosixReaderInPlace, GivesTheWholeFileInOrderWithoutACopy) {
  test::TempDir dir;
  const std::string data = pattern(5 * 4096 + 77);
  dir.write("Bad.Sqd", data);
  PosixFileSystem fs;
  for (std::size_t step : {1, 777, 4096, 1 << 20}) {
    for (bool mix : {false, true}) {
      std::unique_ptr<FileReader> r;
      ASSERT_TRUE(fs.open_reader(dir.file("Bad.Sqd"), &r));
      bool mapped = false;
      EXPECT_EQ(collect(*r, step, mix, &mapped), data) << step << " " << mix;
      EXPECT_TRUE(mapped) << step;
    }
  }
}

TEST(PosixReaderInPlace, SeesWhatIsAppendedAndReadsWhatItCannotMap) {
  test::TempDir dir;
  dir.write("Bad.Sqd", "first part ");
  PosixFileSystem fs;
  std::unique_ptr<FileReader> r;
  ASSERT_TRUE(fs.open_reader(dir.file("Bad.Sqd"), &r));
  std::vector<char> buf(64);
  const char* data = nullptr;
  ASSERT_EQ(r->read_in_place(buf.data(), 6, &data), 6);
  EXPECT_EQ(std::string(data, 6), "first ");
  std::ofstream(dir.file("Bad.Sqd"), std::ios::app) << "and more";
  bool mapped = false;
  EXPECT_EQ(collect(*r, 64, false, &mapped), "part and more");

  ASSERT_TRUE(fs.open_reader("/dev/null", &r));
  EXPECT_EQ(r->read_in_place(buf.data(), buf.size(), &data), 0);
  EXPECT_EQ(data, buf.data());
}

}  // namespace
}  // namespace dz
