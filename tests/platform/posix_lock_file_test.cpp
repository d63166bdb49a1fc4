// The lock file that stands in for flock: one holder at a time across
// processes, a stale file (its process gone) taken over, one without a
// process id left alone; and the station jobs over it.
#include "platform/posix_lock_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <string>
#include <vector>

#include "area_files/update_journal.hpp"
#include "support/station_fixture.hpp"
#include "support/temp_dir.hpp"

namespace dz {
namespace {

using test::StationFixture;
using test::TempDir;

// The id of a process that has ended and been reaped: not running here.
long ended_pid() {
  // The wait matters: until it is reaped, an ended child still occupies its process id and would
  // pass for a running one.
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  int st = 0;
  ::waitpid(pid, &st, 0);
  return pid;
}

// Sets the access and modification times far into the past, so the file can no longer pass for one
// that another run has just created and is about to fill.
void make_old(const std::string& path) {
  const struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(LockFile, ProcessIdText) {
  // Only digits closed by a line end count as a process id, and 0 means none. "1234" without the
  // line end may be the first part of a longer number still being written. A number too large for
  // the type gives 0 as well.
  const struct {
    const char* text;
    long pid;
  } cases[] = {{"1234\n", 1234}, {"1234\r\n", 1234}, {"1234", 0}, {"", 0},
               {" 12\n", 0},     {"12 \n", 0},       {"x\n", 0},  {"99999999999999999999\n", 0}};
  for (const auto& c : cases) EXPECT_EQ(lock_file_pid(c.text), c.pid) << c.text;
}

TEST(LockFile, TakenHeldReleasedAndTakenOver) {
  TempDir tmp;
  const std::string dir = tmp.path();
  std::unique_ptr<DirLock> lock;
  std::string note, error;
  ASSERT_EQ(take_lock_file(dir, &lock, &note, &error), LockResult::kLocked) << error;
  // The note stays empty when the lock was simply free; it is filled when a stale file is taken
  // over, as further down.
  EXPECT_EQ(note, "");
  EXPECT_EQ(lock_file_pid(tmp.read("DEZAZIV.LCK")), ::getpid());
  // Destroying the lock deletes the file, so a clean end leaves nothing for the next run to judge.
  lock.reset();
  EXPECT_FALSE(tmp.exists("DEZAZIV.LCK"));

  // Held by a process that runs (the one that started this test).
  tmp.write("DEZAZIV.LCK", std::to_string(::getppid()) + "\n");
  EXPECT_EQ(take_lock_file(dir, &lock, &note, &error), LockResult::kHeld);
  EXPECT_TRUE(lock_file_held(dir));

  const long gone = ended_pid();
  tmp.write("DEZAZIV.LCK", std::to_string(gone) + "\n");
  // lock_file_held only answers whether a running process has the lock, so it says no to the stale
  // file, which is still there for take_lock_file to take over.
  EXPECT_FALSE(lock_file_held(dir));
  ASSERT_EQ(take_lock_file(dir, &lock, &note, &error), LockResult::kLocked) << error;
  EXPECT_EQ(note, "The lock file " + dir + "/DEZAZIV.LCK of process " + std::to_string(gone) +
                      ", which is not running, was taken over.");
  EXPECT_EQ(lock_file_pid(tmp.read("DEZAZIV.LCK")), ::getpid());
  lock.reset();

  // Without a process id: held while it may be being written, then left alone.
  tmp.write("DEZAZIV.LCK", "");
  // The file was written a moment ago, so its maker may be between creating it and writing its id.
  // That counts as held and not as an error.
  EXPECT_EQ(take_lock_file(dir, &lock, &note, &error), LockResult::kHeld);
  make_old(dir + "/DEZAZIV.LCK");
  // The same empty file, now old, gives a failure instead: no process can be asked about, so the
  // user has to decide, and the file stays.
  EXPECT_EQ(take_lock_file(dir, &lock, &note, &error), LockResult::kFailed);
  EXPECT_EQ(error, dir +
                       "/DEZAZIV.LCK holds no process id; remove it if no other run of "
                       "DEZAZIV is working");
  EXPECT_EQ(tmp.read("DEZAZIV.LCK"), "");
}

// Many processes at once, a stale lock file at the start: never two holders.
TEST(LockFile, OneHolderAtATimeAcrossProcesses) {
  TempDir tmp;
  const std::string dir = tmp.path();
  // The stale file makes the first round the hardest one: several processes may find it at the
  // same time, and just one of them may take it over.
  tmp.write("DEZAZIV.LCK", std::to_string(ended_pid()) + "\n");
  const std::string marker = dir + "/holder";
  std::vector<pid_t> kids;
  for (int i = 0; i < 12; ++i) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      int overlaps = 0, held = 0;
      for (int round = 0; round < 30; ++round) {
        // Declared inside the loop, the lock is released at the end of each round, after the
        // marker is removed. The other way round, the next holder could still find the marker and
        // count an overlap that was none. It also leaves no lock to _exit, which runs no
        // destructors.
        std::unique_ptr<DirLock> lock;
        std::string note, error;
        const LockResult r = take_lock_file(dir, &lock, &note, &error);
        if (r == LockResult::kFailed) ::_exit(100);
        // Finding the lock held is normal here; the round is passed over without waiting.
        if (r != LockResult::kLocked) continue;
        ++held;
        // O_EXCL makes the creation fail if the marker exists, which can only be when another
        // process believes it holds the lock too. The short sleep below gives such an overlap time
        // to show.
        const int fd = ::open(marker.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0) {
          ++overlaps;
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
    // Makes the station's file system refuse flock, so that the run has to fall back on the lock
    // file.
    st.fs.refuse_flock = true;
    st.bad_base({"UNIX"});
    const std::string squish = st.read("Squish.Cfg");
    // The parent of the test process is certain to be running and is not the process that asks for
    // the lock.
    st.write("DEZAZIV.LCK", std::to_string(::getppid()) + "\n");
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
    // Taking over the stale lock is not the end of it: the job itself went through and changed the
    // configuration.
    EXPECT_NE(st.read("Squish.Cfg").find("C:\\MAIL\\Msg\\UNIX "), std::string::npos);
    EXPECT_FALSE(st.exists("DEZAZIV.LCK"));
  }
  {
    SCOPED_TRACE("neither lock: nothing changed, and said");
    StationFixture st;
    st.fs.refuse_flock = true;
    st.bad_base({"UNIX"});
    const std::string squish = st.read("Squish.Cfg");
    st.write("DEZAZIV.LCK", "garbage");
    // Without the ageing, the text would count as a lock file still being written, and the run
    // would report another run at work instead.
    make_old(st.dir() + "/DEZAZIV.LCK");
    EXPECT_EQ(st.run("yy"), 0);
    EXPECT_NE(st.transcript().find("The station directory could not be locked ("),
              std::string::npos)
        << st.transcript();
    EXPECT_NE(st.transcript().find("holds no process id; remove it if no other run of DEZAZIV is "
                                   "working); nothing was changed."),
              std::string::npos)
        << st.transcript();
    EXPECT_EQ(st.read("Squish.Cfg"), squish);
    // The refusal leaves no update journal behind, so a later run finds no unfinished job.
    EXPECT_FALSE(st.exists(kJournalName));
  }
}

}  // namespace
}  // namespace dz
