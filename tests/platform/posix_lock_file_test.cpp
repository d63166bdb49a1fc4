// The lock file that every run holds, beside flock where there is flock:
// one holder at a time across processes and mounts, made whole, a stale
// file taken over with a note; and the station jobs over it.
#include "platform/posix_lock_file.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <signal.h>

#include <string>
#include <vector>

#include "area_files/update_journal.hpp"
#include "platform/posix_file_system.hpp"
#include "support/station_fixture.hpp"
#include "support/temp_dir.hpp"

namespace dz {
namespace {

using test::StationFixture;
using test::TempDir;

// The id of a process that has ended and been reaped: not running here.
long ended_pid() {
  // The waitpid below matters: a child that has ended but was not reaped still answers kill as if
  // it existed, so its id would not count as gone.
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  int st = 0;
  ::waitpid(pid, &st, 0);
  return pid;
}

void make_old(const std::string& path) {
  // Access and modification time both go to September 2001, before the start of a machine that
  // runs this.
  const struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

enum class Age { kFresh, kOverAMinute, kBeforeBoot };

// The lock file of a process: its text and its time.
void lock_of(TempDir& tmp, const std::string& text, Age age = Age::kFresh) {
  tmp.write("DEZAZIV.LCK", text);
  if (age == Age::kBeforeBoot) make_old(tmp.file("DEZAZIV.LCK"));
  if (age == Age::kOverAMinute) {
    // 62 seconds, a little past the minute that a lock file without a process id is given.
    const std::time_t then = std::time(nullptr) - 62;
    const struct timespec times[2] = {{then, 0}, {then, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, tmp.file("DEZAZIV.LCK").c_str(), times, 0), 0);
  }
}

std::string running_pid() {
  return std::to_string(::getppid()) + "\n";  // the process that started this test
}

TEST(LockFile, TakenHeldAndReleased) {
  // Both ways of putting the file in place must look the same from outside: a link, and what is
  // done where links are refused.
  for (const WholeLinks links : {WholeLinks::kTry, WholeLinks::kRefused}) {
    SCOPED_TRACE(links == WholeLinks::kTry ? "linked into place" : "links refused");
    TempDir tmp;
    std::unique_ptr<DirLock> lock;
    std::string note, error;
    ASSERT_EQ(take_lock_file(tmp.path(), &lock, &note, &error, links), LockResult::kLocked)
        << error;
    EXPECT_EQ(note, "");
    EXPECT_EQ(tmp.read("DEZAZIV.LCK"), std::to_string(::getpid()) + "\n");
    EXPECT_EQ(tmp.names(), std::vector<std::string>{"DEZAZIV.LCK"});  // no temporary file left
    lock.reset();
    EXPECT_FALSE(tmp.exists("DEZAZIV.LCK"));

    lock_of(tmp, running_pid());
    EXPECT_EQ(take_lock_file(tmp.path(), &lock, &note, &error, links), LockResult::kHeld);
    EXPECT_EQ(tmp.read("DEZAZIV.LCK"), running_pid());
  }
}

// A lock file gives way when its process is gone, when it has no process id and is over a minute
// old, or when it is older than the last start of the machine. A fresh empty one is held, as its
// owner may be about to write the id. In the last row the process runs and the file still gives
// way: ids are handed out anew after a start, so the same number means another process.
TEST(LockFile, AStaleOneIsTakenOverWithANote) {
  const long gone = ended_pid();
  const struct {
    const char* what;
    std::string text;
    Age age;
    std::string because;  // empty: held
  } cases[] = {
      {"process gone", std::to_string(gone) + "\n", Age::kFresh,
       " of process " + std::to_string(gone) + ", which is not running,"},
      {"no line end", std::to_string(gone), Age::kFresh,
       " of process " + std::to_string(gone) + ", which is not running,"},
      {"empty, being written", "", Age::kFresh, ""},
      {"empty, a minute old", "", Age::kOverAMinute,
       ", which holds no process id and is over a minute old,"},
      {"no id, a minute old", "garbage", Age::kOverAMinute,
       ", which holds no process id and is over a minute old,"},
      {"empty, before this boot", "", Age::kBeforeBoot, ", written before this machine started,"},
      {"running, but written before this machine started", running_pid(), Age::kBeforeBoot,
       ", written before this machine started,"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir tmp;
    lock_of(tmp, c.text, c.age);
    std::unique_ptr<DirLock> lock;
    std::string note, error;
    const LockResult r = take_lock_file(tmp.path(), &lock, &note, &error);
    if (c.because.empty()) {
      EXPECT_EQ(r, LockResult::kHeld);
      EXPECT_EQ(tmp.read("DEZAZIV.LCK"), c.text);
      continue;
    }
    ASSERT_EQ(r, LockResult::kLocked) << error;
    EXPECT_EQ(note, "The lock file " + tmp.file("DEZAZIV.LCK") + c.because + " was taken over.");
    EXPECT_EQ(tmp.read("DEZAZIV.LCK"), std::to_string(::getpid()) + "\n");
  }
}

// A process of another user runs: its lock file is held. Run as root, the
// check is made from a child that has become another user.
TEST(LockFile, AProcessOfAnotherUserHoldsIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a process of another user";
  TempDir tmp;
  // Lets the other user work in the directory, so that the outcome rests on the process check and
  // not on a refused access.
  ASSERT_EQ(::chmod(tmp.path().c_str(), 0777), 0);
  lock_of(tmp, std::to_string(::getpid()) + "\n");
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The group goes first: once setuid has given up root, setgid would be refused. Exit code 2
    // sets a failed switch apart from a wrong lock result, which is 1.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    std::unique_ptr<DirLock> lock;
    std::string note, error;
    ::_exit(take_lock_file(tmp.path(), &lock, &note, &error) == LockResult::kHeld ? 0 : 1);
  }
  int st = 0;
  ASSERT_EQ(::waitpid(pid, &st, 0), pid);
  EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "exit " << WEXITSTATUS(st);
  EXPECT_EQ(tmp.read("DEZAZIV.LCK"), std::to_string(::getpid()) + "\n");
}

// Another process takes and releases the lock over and over: whenever the
// lock file can be read, it holds the whole process id.
TEST(LockFile, NeverSeenWithoutItsProcessId) {
  TempDir tmp;
  const std::string path = tmp.file("DEZAZIV.LCK");
  const pid_t pid = ::fork();
  if (pid == 0) {
    for (int i = 0; i < 4000; ++i) {
      std::unique_ptr<DirLock> lock;
      std::string note, error;
      if (take_lock_file(tmp.path(), &lock, &note, &error) == LockResult::kFailed) ::_exit(1);
    }
    ::_exit(0);
  }
  const std::string whole = std::to_string(pid) + "\n";
  int seen = 0, partial = 0;
  // WNOHANG makes waitpid answer 0 while the child runs; when it has ended, the call returns its
  // id, reaps it and ends the loop.
  for (int st = 0; ::waitpid(pid, &st, WNOHANG) == 0;) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) continue;
    char buf[32];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    ::close(fd);
    ++seen;
    // An empty read counts as partial too: a file seen before its id is written is just what must
    // not happen.
    if (n >= 0 && std::string(buf, static_cast<std::size_t>(n)) != whole) ++partial;
  }
  EXPECT_EQ(partial, 0) << "of " << seen << " reads";
}

// Many processes at once, a stale lock file at the start, half of them on a
// mount with flock and half without: never two holders.
TEST(LockFile, OneHolderAtATimeAcrossProcesses) {
  TempDir tmp;
  const std::string dir = tmp.path();
  tmp.write("DEZAZIV.LCK", std::to_string(ended_pid()) + "\n");
  const std::string marker = dir + "/holder";
  std::vector<pid_t> kids;
  for (int i = 0; i < 12; ++i) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      int overlaps = 0, held = 0;
      for (int round = 0; round < 30; ++round) {
        // Declared inside the round, so it is released at the end of each one, after the marker is
        // gone; the other way round, the next holder could find the marker and count an overlap.
        std::unique_ptr<DirLock> lock;
        std::string note, error;
        PosixFileSystem fs;
        const LockResult r = i % 2 == 0 ? take_lock_file(dir, &lock, &note, &error)
                                        : fs.lock_dir(dir, &lock, &error);
        // Exit code 100 stands for a lock that failed, 101 below for an overlap; the parent prints
        // it.
        if (r == LockResult::kFailed) ::_exit(100);
        if (r != LockResult::kLocked) continue;
        ++held;
        // O_EXCL lets the create succeed only if no marker is there, so a second holder shows
        // itself without relying on the lock under test.
        const int fd = ::open(marker.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0) {
          ++overlaps;
          // The marker belongs to the other holder, who removes it.
          continue;
        }
        ::close(fd);
        ::usleep(200);
        ::unlink(marker.c_str());
      }
      ::_exit(overlaps > 0 ? 101 : 0);
    }
    kids.push_back(pid);
  }
  for (pid_t pid : kids) {
    int st = 0;
    ASSERT_EQ(::waitpid(pid, &st, 0), pid);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "exit " << WEXITSTATUS(st);
  }
  EXPECT_FALSE(tmp.exists("DEZAZIV.LCK"));
}

TEST(LockFile, JobsOverAFileSystemWithoutFlock) {
  {
    SCOPED_TRACE("held by a running process: nothing changed");
    StationFixture st;
    // With flock refused, the lock file alone decides who may run.
    st.fs.refuse_flock = true;
    st.bad_base({"UNIX"});
    const std::string squish = st.read("Squish.Cfg");
    st.write("DEZAZIV.LCK", std::to_string(::getppid()) + "\n");
    // A run that finds the station locked still returns 0; the transcript says what happened.
    EXPECT_EQ(st.run("yy"), 0);
    EXPECT_NE(st.transcript().find("are being updated by another run of DEZAZIV; nothing was "
                                   "changed."),
              std::string::npos)
        << st.transcript();
    EXPECT_EQ(st.read("Squish.Cfg"), squish);
  }
  {
    SCOPED_TRACE("stale: taken over, said, and gone after the run");
    StationFixture st;
    st.fs.refuse_flock = true;
    st.bad_base({"UNIX"});
    st.write("DEZAZIV.LCK", std::to_string(ended_pid()) + "\n");
    EXPECT_EQ(st.run("yn"), 0);
    EXPECT_NE(st.transcript().find("which is not running, was taken over."), std::string::npos)
        << st.transcript();
    EXPECT_NE(st.log().find("which is not running, was taken over."), std::string::npos)
        << st.log();
    EXPECT_NE(st.read("Squish.Cfg").find("C:\\MAIL\\Msg\\UNIX "), std::string::npos);
    EXPECT_FALSE(st.exists("DEZAZIV.LCK"));
  }
  {
    SCOPED_TRACE("neither lock: nothing changed, and said");
    StationFixture st;
    st.fs.refuse_flock = true;
    st.bad_base({"UNIX"});
    const std::string squish = st.read("Squish.Cfg");
    // No byte may be written: the lock file's process id cannot be.
    struct sigaction ignore {
    }, old_action{};
    // Passing the size limit raises SIGXFSZ, which ends a process by default; ignored, the write
    // fails with an error that the code under test can report.
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &old_action);
    struct rlimit old_limit {};
    ::getrlimit(RLIMIT_FSIZE, &old_limit);
    struct rlimit none = old_limit;
    // Just the soft limit drops to 0; the hard limit stays, so the old value can be set again
    // without root.
    none.rlim_cur = 0;
    ::setrlimit(RLIMIT_FSIZE, &none);
    // The code is kept and checked after the limit is back, since gtest may itself have to write
    // to a file when a check fails.
    const int code = st.run("yy");
    ::setrlimit(RLIMIT_FSIZE, &old_limit);
    ::sigaction(SIGXFSZ, &old_action, nullptr);
    EXPECT_EQ(code, 0);
    EXPECT_NE(st.transcript().find("The station directory could not be locked (cannot write "),
              std::string::npos)
        << st.transcript();
    EXPECT_EQ(st.read("Squish.Cfg"), squish);
    // No journal either: the run left no update begun behind it.
    EXPECT_FALSE(st.exists(kJournalName));
  }
}

}  // namespace
}  // namespace dz
