// The process id of a lock file or a busy flag, and the process check.
#include "platform/process_id.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/posix_host.hpp"
#include "platform/posix_process.hpp"

namespace dz {
namespace {

TEST(ProcessId, ReadFromTheText) {
  const struct {
    const char* text;
    ProcessIdText::Kind kind;
    int pid;
  } cases[] = {
      {"1234\n", ProcessIdText::kPid, 1234},
      {"1234\r\n", ProcessIdText::kPid, 1234},
      {"1234", ProcessIdText::kPid, 1234},
      {"  20021 \r\n", ProcessIdText::kPid, 20021},
      {"\t7\t", ProcessIdText::kPid, 7},
      {"999999999\n", ProcessIdText::kPid, 999999999},
      {"", ProcessIdText::kEmpty, 0},
      {" \r\n", ProcessIdText::kEmpty, 0},
      {"0\n", ProcessIdText::kOther, 0},
      {"0000\n", ProcessIdText::kOther, 0},
      {"-5\n", ProcessIdText::kOther, 0},
      {"+5\n", ProcessIdText::kOther, 0},
      {"1234567890\n", ProcessIdText::kOther, 0},
      {"99999999999999999999\n", ProcessIdText::kOther, 0},
      {"mailer", ProcessIdText::kOther, 0},
      {"20021 binkd", ProcessIdText::kOther, 0},
      {"12\n34\n", ProcessIdText::kOther, 0},
      {"x\n", ProcessIdText::kOther, 0},
  };
  for (const auto& c : cases) {
    const ProcessIdText id = read_process_id(c.text);
    EXPECT_EQ(id.kind, c.kind) << c.text;
    EXPECT_EQ(id.pid, c.pid) << c.text;
  }
}

TEST(ProcessCheck, RunningEndedAndNone) {
  EXPECT_TRUE(posix_process_running(static_cast<int>(::getpid())));
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  int st = 0;
  ASSERT_EQ(::waitpid(pid, &st, 0), pid);
  EXPECT_FALSE(posix_process_running(pid));
  EXPECT_FALSE(posix_process_running(0));
  EXPECT_FALSE(posix_process_running(-1));
}

// kill answers EPERM for a process of another user: it runs all the same,
// for the busy flag's check (the Host) as for the lock file's. Run as root,
// the check is made from a child that has become another user.
TEST(ProcessCheck, AProcessOfAnotherUserRuns) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a process of another user";
  const int parent = static_cast<int>(::getpid());
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    PosixHost host;
    ::_exit(posix_process_running(parent) && host.process_running(parent) ? 0 : 1);
  }
  int st = 0;
  ASSERT_EQ(::waitpid(pid, &st, 0), pid);
  EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "exit " << WEXITSTATUS(st);
}

TEST(BootTime, ReadFromProcStat) {
  EXPECT_EQ(proc_stat_boot_time("cpu  1 2 3\nintr 5\nbtime 1799020578\nprocesses 9\n"),
            std::optional<std::time_t>(1799020578));
  EXPECT_EQ(proc_stat_boot_time("btime 12"), std::optional<std::time_t>(12));
  for (const char* bad : {"", "cpu 1\n", "btime \n", "btime x\n", "btime 12x\n", "xbtime 5\n"}) {
    EXPECT_EQ(proc_stat_boot_time(bad), std::nullopt) << bad;
  }
  if (const std::optional<std::time_t> booted = posix_boot_time()) {
    EXPECT_LE(*booted, std::time(nullptr));
  }
}

}  // namespace
}  // namespace dz
