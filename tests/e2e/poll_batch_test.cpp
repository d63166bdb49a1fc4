// The poll batch on a real terminal: a termination request or a hang-up
// while zuttimer.bat runs reaches the batch and the mailer it started (its
// process group) before the run ends and gives the terminal back, and a
// batch in DOS form runs under /bin/sh as its lines say.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "e2e/dezaziv_run.hpp"
#include "e2e/pty_session.hpp"
#include "e2e/scratch_station.hpp"

namespace dz::e2e {
namespace {

void put(const ScratchStation& station, const std::string& name, const std::string& bytes) {
  std::ofstream(station.dir() + "/" + name, std::ios::binary) << bytes;
}

bool appears(const ScratchStation& station, const std::string& name) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    if (std::filesystem::exists(station.dir() + "/" + name)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// Starts the poll timer on the station and has it run zuttimer.bat at once
// (C polls at once), until the batch and its stand-in mailer are up.
void start_batch(const ScratchStation& station, PtySession& s) {
  ASSERT_TRUE(s.wait_for_text("Choose A,K or S"));
  s.send("A");
  ASSERT_TRUE(s.wait_for_text("Zut's Poll Timer"));
  s.send("C");
  ASSERT_TRUE(appears(station, "batch.up"));
  ASSERT_TRUE(appears(station, "mailer.up"));
}

// A batch that starts a stand-in mailer in the background and waits for it;
// each writes which signal reached it.
constexpr const char* kWaitingBatch =
    "sh -c 'trap \"echo got > mailer.got; exit 0\" TERM HUP; touch mailer.up;"
    " while :; do sleep 0.05; done' &\n"
    "trap 'echo TERM > batch.got' TERM\n"
    "trap 'echo HUP > batch.got' HUP\n"
    "touch batch.up\n"
    "wait\n"
    "wait\n";

TEST(PollBatch, ASignalWhileTheBatchRunsReachesItsProcessGroupFirst) {
  struct Case {
    int sig;
    const char* batch_got;
  } cases[] = {{SIGTERM, "TERM\n"}, {SIGHUP, "HUP\n"}, {SIGUSR1, "TERM\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(strsignal(c.sig));
    ScratchStation station;
    put(station, "zuttimer.lst", "03:00\r\n");
    put(station, "zuttimer.bat", kWaitingBatch);
    PtySession s(dezaziv({"-t"}, station.dir(), station.env()));
    ASSERT_NO_FATAL_FAILURE(start_batch(station, s));
    s.signal(c.sig);
    EXPECT_EQ(s.wait_exit(), ExitStatus::code(0));
    EXPECT_TRUE(s.terminal_restored());
    EXPECT_EQ(station.read("batch.got"), c.batch_got);
    EXPECT_EQ(station.read("mailer.got"), "got\n");
  }
}

// A batch and a stand-in mailer that take no notice of the hang-up that the
// end of the program's terminal session brings, so that only a termination
// request sent to them counts; the mailer gives up by itself after 10 s.
constexpr const char* kBatchDeafToHangUp =
    "trap '' HUP\n"
    "sh -c 'trap \"echo got > mailer.got; exit 0\" TERM; touch mailer.up; i=0;"
    " while [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done' &\n"
    "trap 'echo TERM > batch.got' TERM\n"
    "touch batch.up\n"
    "wait\n"
    "wait\n";

// A crash does not wait for the batch, but tells it and its mailer to end.
TEST(PollBatch, ACrashWhileTheBatchRunsEndsItsProcessGroupToo) {
  const NoCoreFiles no_core_files;
  ScratchStation station;
  put(station, "zuttimer.lst", "03:00\r\n");
  put(station, "zuttimer.bat", kBatchDeafToHangUp);
  PtySession s(dezaziv({"-t"}, station.dir(), station.env()));
  ASSERT_NO_FATAL_FAILURE(start_batch(station, s));
  s.signal(SIGSEGV);
  EXPECT_EQ(s.wait_exit(), (ExitStatus{ExitStatus::kSignalled, SIGSEGV}));
  EXPECT_TRUE(appears(station, "batch.got"));
  EXPECT_TRUE(appears(station, "mailer.got"));
  EXPECT_EQ(station.read("batch.got"), "TERM\n");
  EXPECT_EQ(station.read("mailer.got"), "got\n");
}

// Whether the process is gone: not there, or a zombie waiting for a parent
// that does not reap it.
bool gone(const std::string& pid) {
  std::ifstream stat("/proc/" + pid + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return true;
  const std::size_t paren = text.rfind(')');
  return paren != std::string::npos && text.compare(paren, 3, ") Z") == 0;
}

bool ends(const std::string& pid) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    if (gone(pid)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// A mailer that a hang-up does not end (binkd -p) is ended with its batch's
// process group after the grace, by SIGTERM or, where it holds out, SIGKILL.
TEST(PollBatch, AHangUpLeavesNothingTheBatchStartedRunning) {
  for (const char* ignored : {"HUP", "HUP TERM"}) {
    SCOPED_TRACE(ignored);
    ScratchStation station;
    put(station, "zuttimer.lst", "03:00\r\n");
    put(station, "zuttimer.bat",
        std::string("sh -c 'trap \"\" ") + ignored +
            "; echo $$ > mailer.pid; touch mailer.up; while :; do sleep 0.05; done' &\n"
            "touch batch.up\n"
            "wait\n");
    PtySession s(dezaziv({"-t"}, station.dir(), station.env()));
    ASSERT_NO_FATAL_FAILURE(start_batch(station, s));
    std::string pid = station.read("mailer.pid");
    while (!pid.empty() && pid.back() == '\n') pid.pop_back();
    ASSERT_FALSE(pid.empty());
    ASSERT_FALSE(gone(pid));
    s.signal(SIGHUP);
    EXPECT_EQ(s.wait_exit(), ExitStatus::code(0));
    EXPECT_TRUE(ends(pid)) << "the mailer " << pid << " still runs";
  }
}

TEST(PollBatch, ABatchInDosFormRunsUnderBinSh) {
  ScratchStation station;
  put(station, "zuttimer.lst", "03:00\r\n");
  put(station, "zuttimer.bat", "echo polled > polled.txt\r\nexit 4\r\n\x1a");
  const std::string tmp = station.dir() + "/tmp";
  std::filesystem::create_directory(tmp);
  Env env = station.env();
  env.emplace_back("TMPDIR", tmp);
  PtySession s(dezaziv({"-t"}, station.dir(), env));
  ASSERT_TRUE(s.wait_for_text("Choose A,K or S"));
  s.send("A");
  ASSERT_TRUE(s.wait_for_text("Zut's Poll Timer"));
  s.send("C");
  ASSERT_TRUE(s.wait_for_text(", exit code 4"));
  EXPECT_EQ(station.read("polled.txt"), "polled\n");
  EXPECT_TRUE(std::filesystem::is_empty(tmp)) << "the LF copy is removed";
  EXPECT_NE(s.row(25).find("zuttimer.bat ended "), std::string::npos) << s.dump();
  s.send("x");
  EXPECT_EQ(s.wait_exit(), ExitStatus::code(0));
}

}  // namespace
}  // namespace dz::e2e
