/*
 * Checks reading files through memory mappings, above all when a file shrinks while it is mapped.
 * Touching a page past the new end normally raises SIGBUS; a MappedWindow gives zeros there and
 * marks itself as faulted, so a reader must ask faulted() after using the bytes. The tests cut
 * files under live windows, in one thread and in several, and check that a bus error elsewhere
 * still ends the process. The reader built on top is checked to deliver the same bytes mapped or
 * copied.
 */
#include "platform/posix_mapped_window.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/posix_file_system.hpp"
#include "support/temp_dir.hpp"

namespace dz {
namespace {

// The pattern repeats every 251 bytes, so a stretch mapped at a wrong offset differs, and only one
// byte in 251 is zero, so real content cannot pass for the zeros of a lost page.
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
  // mmap takes only offsets on a page boundary, so the others must be rounded down and the pointer
  // moved up again. With pages of 4096 bytes, 300 bytes from 4095 take one byte from the first
  // page and 299 from the second. The same window serves every offset, each map() replacing the
  // stretch before.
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
    // Odd calls copy and even ones do not, so the whole file comes out in order only if both ways
    // move the same position.
    if (mix && call % 2 == 1) {
      n = r.read(buf.data(), step);
      if (n > 0) out.append(buf.data(), static_cast<std::size_t>(n));
    } else {
      const char* data = nullptr;
      n = r.read_in_place(buf.data(), step, &data);
      // A pointer other than the caller's buffer means the bytes were handed out where they are
      // mapped.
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
  // The steps run from single bytes, 20557 of them for this file, to more than the whole file in
  // one call.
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

TEST(PosixReaderInPlace, ReadsWhatItCannotMap) {
  PosixFileSystem fs;
  std::unique_ptr<FileReader> r;
  // A device is no regular file and has nothing to map. The reader then falls back on the caller's
  // buffer, which is where the data pointer must lead.
  ASSERT_TRUE(fs.open_reader("/dev/null", &r));
  std::vector<char> buf(64);
  const char* data = nullptr;
  EXPECT_EQ(r->read_in_place(buf.data(), buf.size(), &data), 0);
  EXPECT_EQ(data, buf.data());
}

// Whether every byte of the stretch from keep on reads as zero.
bool zeros_past(const char* p, std::size_t size, std::size_t keep) {
  for (std::size_t i = keep; i < size; ++i) {
    if (p[i] != 0) return false;
  }
  return true;
}

TEST(MappedWindow, AFileCutWhileMappedReadsAsZerosPastItsEnd) {
  test::TempDir dir;
  const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  const std::string data = pattern(8 * page);
  dir.write("f", data);
  const int fd = ::open(dir.file("f").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  MappedWindow w;
  // The stretch starts 100 bytes into the file. Once the file is cut to 2 pages, 2 * page - 100
  // bytes of the stretch are still backed by it.
  const char* p = w.map(fd, 100, 6 * page);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(std::string(p, 10), data.substr(100, 10));
  EXPECT_FALSE(w.faulted());
  ASSERT_EQ(::truncate(dir.file("f").c_str(), static_cast<off_t>(2 * page)), 0);
  // The page the new end falls in is still the file's; the ones after it are gone.
  EXPECT_EQ(std::string(p, 2 * page - 100), data.substr(100, 2 * page - 100));
  // The cut by itself sets no mark; only reading a page that is gone does, as the next two checks
  // show.
  EXPECT_FALSE(w.faulted());
  EXPECT_TRUE(zeros_past(p, 6 * page, 2 * page - 100));
  EXPECT_TRUE(w.faulted());
  // A new stretch starts clean.
  p = w.map(fd, 0, page);
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(w.faulted());
  EXPECT_EQ(std::string(p, page), data.substr(0, page));
  ::close(fd);
}

TEST(MappedWindow, FaultsInSeveralThreadsAtOnceEachMarkTheirOwnWindow) {
  test::TempDir dir;
  const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  constexpr int kThreads = 4;
  constexpr std::size_t kPagesEach = 64;
  dir.write("f", pattern(kThreads * kPagesEach * page));
  const int fd = ::open(dir.file("f").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  // Each thread maps its own quarter; the file is then cut inside the first
  // quarter, so every window but the first loses all its pages.
  std::vector<std::unique_ptr<MappedWindow>> windows;
  std::vector<const char*> stretches;
  for (int t = 0; t < kThreads; ++t) {
    windows.push_back(std::make_unique<MappedWindow>());
    stretches.push_back(windows.back()->map(fd, t * kPagesEach * page, kPagesEach * page));
    ASSERT_NE(stretches.back(), nullptr);
  }
  MappedWindow untouched;
  ASSERT_NE(untouched.map(fd, 0, page), nullptr);
  // 32 of the 64 pages of the first quarter stay. Window 0 therefore reads as zeros from there on,
  // the others from their first byte.
  const std::size_t keep = kPagesEach / 2 * page;
  ASSERT_EQ(::truncate(dir.file("f").c_str(), static_cast<off_t>(keep)), 0);
  // Holds char and not bool because vector<bool> packs its elements into shared bytes, and threads
  // writing neighbouring ones would race.
  std::vector<char> zeros(kThreads, false);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back(
        [&, t] { zeros[t] = zeros_past(stretches[t], kPagesEach * page, t == 0 ? keep : 0); });
  }
  for (std::thread& th : threads) th.join();
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_TRUE(zeros[t]) << t;
    EXPECT_TRUE(windows[t]->faulted()) << t;
  }
  // This window maps a page that is still in the file and is never read, so faults in the other
  // windows must not mark it.
  EXPECT_FALSE(untouched.faulted());
  ::close(fd);
}

// A bus error outside every window is not swallowed: the process still ends.
TEST(MappedWindowDeathTest, AFaultElsewhereStillEndsTheProcess) {
  // This style starts the test program afresh for the child instead of only forking, which matters
  // as earlier tests may have used threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  test::TempDir dir;
  const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  dir.write("f", pattern(4 * page));
  const auto ended = [](int status) {
    return (WIFSIGNALED(status) && WTERMSIG(status) == SIGBUS) ||
           (WIFEXITED(status) && WEXITSTATUS(status) != 0);  // a sanitizer's report
  };
  // The second mapping is made with plain mmap and belongs to no window. Reading its last page
  // after the cut raises SIGBUS while the window's handler is installed; the _Exit(0) is reached
  // only if that fault was swallowed, and "ended" rejects status 0.
  EXPECT_EXIT(
      {
        const int fd = ::open(dir.file("f").c_str(), O_RDONLY);
        MappedWindow w;
        (void)w.map(fd, 0, page);  // the handler is in place
        void* p = ::mmap(nullptr, 4 * page, PROT_READ, MAP_PRIVATE, fd, 0);
        (void)!::truncate(dir.file("f").c_str(), 0);
        volatile const char* bytes = static_cast<const char*>(p);
        (void)bytes[3 * page];
        std::_Exit(0);
      },
      ended, "");
}

}  // namespace
}  // namespace dz
