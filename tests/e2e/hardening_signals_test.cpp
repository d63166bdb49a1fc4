// Signals at the edges of a run, through a real terminal: a fatal signal at
// the very start, a stop and continue, a resize, a file-size limit, and a
// bad-message base cut shorter by another program while the orphan scan's
// threads read it. Each ends with code 0 and
// the terminal given back; none changes a station file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/dezaziv_run.hpp"
#include "e2e/pty_session.hpp"
#include "e2e/scratch_station.hpp"
#include "shell/dezaziv.hpp"
#include "support/temp_dir.hpp"

namespace dz::e2e {
namespace {

using Clock = std::chrono::steady_clock;

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A base of `copies` MiB: copies of a generated 1 MiB base
// (the scan looks for area lines, not at the frames around them).
bool write_large_base(const std::string& path, int copies) {
  test::TempDir work;
  const std::string one = work.file("one.sqd");
  const std::string cmd = std::string(DZ_MAKE_BAD_SQD) + " --bulk 1 " + one + " >/dev/null";
  if (std::system(cmd.c_str()) != 0) return false;
  const std::string block = read_all(one);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (int i = 0; i < copies; ++i) out << block;
  return !block.empty() && static_cast<bool>(out.flush());
}

// The program, started from a shell that first writes its process id (exec
// keeps it) to pid_file.
PtyOptions with_pid_file(PtyOptions o, const std::string& pid_file) {
  std::vector<std::string> argv = {"/bin/sh", "-c", "echo $$ >\"$1\"; shift; exec \"$0\" \"$@\"",
                                   o.argv[0], pid_file};
  argv.insert(argv.end(), o.argv.begin() + 1, o.argv.end());
  o.argv = argv;
  return o;
}

pid_t wait_for_pid(const std::string& pid_file) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(kTimeoutMs);
  while (Clock::now() < deadline) {
    const std::string text = read_all(pid_file);
    if (!text.empty() && text.back() == '\n') return static_cast<pid_t>(std::stol(text));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return -1;
}

// Whether the process holds path open: it is reading it.
bool has_open(pid_t pid, const std::string& path) {
  std::error_code ec;
  for (const auto& fd :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
    std::error_code link_ec;
    if (std::filesystem::read_symlink(fd.path(), link_ec) == path) return true;
  }
  return false;
}

char process_state(pid_t pid) {
  const std::string stat = read_all("/proc/" + std::to_string(pid) + "/stat");
  const std::size_t end = stat.rfind(')');
  return end == std::string::npos || end + 2 >= stat.size() ? '?' : stat[end + 2];
}

// Every row joined, without blanks: a long message wraps at any column.
std::string screen_text(const PtySession& s) {
  std::string out;
  for (int r = 1; r <= s.rows(); ++r) {
    for (char c : s.row(r)) {
      if (c != ' ') out += c;
    }
  }
  return out;
}

// The one child of a process (the program a shell runs); -1 when none.
pid_t only_child(pid_t parent) {
  const std::string p = std::to_string(parent);
  std::istringstream kids(read_all("/proc/" + p + "/task/" + p + "/children"));
  pid_t child = -1;
  kids >> child;
  return child;
}

bool at_update_question(const PtySession& p) {
  const std::string prompt = "Update your ZUT configuration system? y/n";
  return p.row(p.cursor_row()) == prompt && p.cursor_col() == static_cast<int>(prompt.size()) + 2;
}

// Declines the update and ends the run at its last key.
void decline_and_end(PtySession& s) {
  s.send("n");
  ASSERT_TRUE(s.wait_for_text("properly transfered to an appropriate area.."));
  s.send("\r");
}

const int kFatalSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE};

// Blocks sig in this process while the program's process is forked, so that
// the child starts with it blocked; the program unblocks it once its
// handlers are in place.
class BlockedAtFork {
 public:
  explicit BlockedAtFork(int sig) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    pthread_sigmask(SIG_BLOCK, &set, &old_);
  }
  ~BlockedAtFork() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }

 private:
  sigset_t old_;
};

TEST(SignalAtStart, EndsTheRunWithCodeZeroBeforeItTakesTheTerminal) {
  ScratchStation station;
  const std::map<std::string, std::string> before = station.files();
  for (int sig : kFatalSignals) {
    SCOPED_TRACE(strsignal(sig));
    std::optional<PtySession> s;
    {
      // Raised before the exec, so it is pending before the program has run
      // any code of its own, however late this process is in sending one.
      BlockedAtFork blocked(sig);
      PtyOptions o = dezaziv({}, station.dir(), station.env());
      o.pending_signal = sig;
      s.emplace(o);
    }
    EXPECT_EQ(s->wait_exit(), ExitStatus::code(0));
    EXPECT_TRUE(s->terminal_restored());
    EXPECT_EQ(s->last_used_row(), 0) << s->dump();
  }
  EXPECT_EQ(station.files(), before);
}

// A few dozen termination requests over the first milliseconds: whether they
// come before the program runs, during its start or once it has drawn, the
// exit code is 0, never 143.
TEST(SignalAtStart, TerminationInTheFirstMillisecondsNeverGivesTheSignalsCode) {
  ScratchStation station;
  const std::map<std::string, std::string> before = station.files();
  for (int i = 0; i < 40; ++i) {
    SCOPED_TRACE("after " + std::to_string(i * 100) + " us");
    std::optional<PtySession> s;
    {
      BlockedAtFork blocked(SIGTERM);
      s.emplace(dezaziv({}, station.dir(), station.env()));
    }
    std::this_thread::sleep_for(std::chrono::microseconds(i * 100));
    s->signal(SIGTERM);
    EXPECT_EQ(s->wait_exit(), ExitStatus::code(0));
  }
  EXPECT_EQ(station.files(), before);
}

// A real stop needs a shell with job control around the program: it takes the
// terminal back while the program is stopped, and gives it again on `fg`.
// SIGTTIN and SIGTTOU, sent from outside, stop the run as SIGTSTP does.
void stop_and_continue(int sig) {
  ScratchStation station;
  test::TempDir work;
  const std::string pid_file = work.file("pid");
  PtyOptions o = dezaziv({}, station.dir(), station.env());
  o.argv = {"/bin/bash", "-m",    "-c", "echo $$ >\"$1\"; \"$0\"; read -r _; fg >/dev/null",
            DZ_BINARY,   pid_file};
  PtySession s(o);
  ASSERT_TRUE(s.wait_until(at_update_question, "the cursor behind the update question"));
  const pid_t program = only_child(wait_for_pid(pid_file));
  ASSERT_GT(program, 0);

  kill(program, sig);
  // The shell's own report lands below the program's screen.
  ASSERT_TRUE(s.wait_for_text("Stopped"));
  EXPECT_EQ(process_state(program), 'T');
  s.eventually([&] { EXPECT_TRUE(s.cursor_visible()); });

  s.send("\n");  // the shell's read; then fg
  ASSERT_TRUE(s.wait_until(
      [](const PtySession& p) { return !p.contains("Stopped") && at_update_question(p); },
      "the screen redrawn with the cursor behind the question"));
  s.eventually([&] {
    EXPECT_EQ(s.row(1), std::string("ZUT Orphan Message Scanner <v.") + kSampleVersion + "> " +
                            kBannerNotice);
  });
  // Raw mode again: one key answers, with no Enter behind it.
  ASSERT_NO_FATAL_FAILURE(decline_and_end(s));
  EXPECT_EQ(s.wait_exit(), ExitStatus::code(0));
  EXPECT_TRUE(s.terminal_restored());
}

TEST(StopAndContinue, GiveTheTerminalBackAndRedrawTheScreen) {
  for (int sig : {SIGTSTP, SIGTTIN, SIGTTOU}) {
    SCOPED_TRACE(strsignal(sig));
    stop_and_continue(sig);
  }
}

TEST(Resize, RedrawsTheScreenForTheNewSize) {
  ScratchStation station;
  test::TempDir work;
  const std::string pid_file = work.file("pid");
  PtySession s(with_pid_file(dezaziv({}, station.dir(), station.env()), pid_file));
  ASSERT_TRUE(s.wait_until(at_update_question, "the cursor behind the update question"));
  const pid_t pid = wait_for_pid(pid_file);
  ASSERT_GT(pid, 0);
  char tty[256] = {};
  const std::string fd0 = "/proc/" + std::to_string(pid) + "/fd/0";
  ASSERT_GT(readlink(fd0.c_str(), tty, sizeof tty - 1), 0);
  const int slave = open(tty, O_RDWR | O_NOCTTY);
  ASSERT_GE(slave, 0) << tty;
  // The kernel tells the program with SIGWINCH.
  const auto resize = [&](int rows, int cols) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    return ioctl(slave, TIOCSWINSZ, &ws) == 0;
  };

  ASSERT_TRUE(resize(20, 60));
  const std::string banner =
      std::string("ZUT Orphan Message Scanner <v.") + kSampleVersion + "> " + kBannerNotice;
  ASSERT_TRUE(s.wait_until(
      [&](const PtySession& p) {
        for (int r = 1; r <= p.rows(); ++r) {
          if (p.row(r).size() > 60 || (r > 20 && !p.row(r).empty())) return false;
        }
        return p.row(1) == banner.substr(0, 60);
      },
      "the screen redrawn in 60 columns and 20 rows"));
  ASSERT_TRUE(resize(25, 80));
  ASSERT_TRUE(
      s.wait_until([&](const PtySession& p) { return p.row(1) == banner && at_update_question(p); },
                   "the whole screen redrawn"));
  close(slave);
  ASSERT_NO_FATAL_FAILURE(decline_and_end(s));
  EXPECT_EQ(s.wait_exit(), ExitStatus::code(0));
  EXPECT_TRUE(s.terminal_restored());
}

// Each resize is sent the moment the last redraw has arrived, when the program
// is on its way back to waiting for a key: a resize that comes just then is
// redrawn too, not left for the next key.
TEST(Resize, EveryResizeIsRedrawnAlsoOneThatComesAsTheProgramGoesToWait) {
  ScratchStation station;
  test::TempDir work;
  const std::string pid_file = work.file("pid");
  PtySession s(with_pid_file(dezaziv({}, station.dir(), station.env()), pid_file));
  ASSERT_TRUE(s.wait_until(at_update_question, "the cursor behind the update question"));
  const pid_t pid = wait_for_pid(pid_file);
  ASSERT_GT(pid, 0);
  char tty[256] = {};
  const std::string fd0 = "/proc/" + std::to_string(pid) + "/fd/0";
  ASSERT_GT(readlink(fd0.c_str(), tty, sizeof tty - 1), 0);
  const int slave = open(tty, O_RDWR | O_NOCTTY);
  ASSERT_GE(slave, 0) << tty;
  const std::string banner =
      std::string("ZUT Orphan Message Scanner <v.") + kSampleVersion + "> " + kBannerNotice;
  for (int i = 0; i < 300; ++i) {
    SCOPED_TRACE("resize " + std::to_string(i + 1));
    const int cols = i % 2 == 0 ? 60 + i % 7 : 80;
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = static_cast<unsigned short>(cols);
    ASSERT_EQ(ioctl(slave, TIOCSWINSZ, &ws), 0);
    ASSERT_TRUE(s.wait_until(
        [&](const PtySession& p) {
          return p.row(1) == banner.substr(0, static_cast<std::size_t>(cols)) &&
                 at_update_question(p);
        },
        "the screen redrawn in " + std::to_string(cols) + " columns"));
  }
  close(slave);
  ASSERT_NO_FATAL_FAILURE(decline_and_end(s));
  EXPECT_EQ(s.wait_exit(), ExitStatus::code(0));
}

// Under a file-size limit a write that passes it fails with EFBIG instead of
// raising SIGXFSZ, so the update's own failure path reports it.
TEST(FileSizeLimit, AWriteOverItIsAFailedUpdateNotAKilledRun) {
  ScratchStation station;
  const std::map<std::string, std::string> before = station.files();
  PtyOptions o = dezaziv({}, station.dir(), station.env());
  o.argv = {"/bin/sh", "-c", "ulimit -f 0; exec \"$0\"", DZ_BINARY};
  PtySession s(o);
  ASSERT_TRUE(s.wait_until(at_update_question, "the cursor behind the update question"));
  s.send("y");
  ASSERT_TRUE(s.wait_for_text("File too large"));
  ASSERT_TRUE(s.wait_for_text("Press ENTER to continue"));
  s.eventually([&] { EXPECT_TRUE(s.contains("Squish.Cfg is unchanged")) << s.dump(); });
  s.send("\r");
  EXPECT_EQ(s.wait_exit(), ExitStatus::code(0));
  EXPECT_TRUE(s.terminal_restored());
  EXPECT_EQ(station.files(), before);
}

enum class Cut { kDone, kScanEnded, kNeverOpened };

// Stops the program once it has the base open, cuts the base to 1 MiB and
// lets it go on. kScanEnded: the stop came after the scan had read the base
// (a loaded machine can be that late), so the base was left whole.
Cut cut_while_read(pid_t pid, const std::string& base) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(kTimeoutMs);
  while (Clock::now() < deadline) {
    if (!has_open(pid, base)) continue;
    kill(pid, SIGSTOP);
    while (process_state(pid) != 'T' && Clock::now() < deadline) std::this_thread::yield();
    // Still open while stopped: the scan has not ended.
    const bool open = has_open(pid, base);
    if (open && ::truncate(base.c_str(), 1 << 20) != 0) ADD_FAILURE() << "truncate " << base;
    kill(pid, SIGCONT);
    return open ? Cut::kDone : Cut::kScanEnded;
  }
  return Cut::kNeverOpened;
}

TEST(ShrinkingBase, CutWhileReadIsReportedAndChangesNothing) {
  ScratchStation station;
  const std::map<std::string, std::string> before = station.files();
  const std::string base = station.dir() + "/Msg/Bad.Sqd";
  // Four parts of at least 64 MiB each, so that four threads read at once.
  ASSERT_TRUE(write_large_base(base, 4 * 64 + 1));
  test::TempDir work;
  const std::string pid_file = work.file("pid");
  std::optional<PtySession> s;
  Cut cut = Cut::kScanEnded;
  const auto reported = [](const PtySession& p) {
    return screen_text(p).find("itchangedsizewhileitwasbeingread") != std::string::npos;
  };
  // A scan that ended before the stop took effect proves nothing: run it
  // again. So does one stopped after its last look at the base, with the
  // file still open, or one stopped between opening the base and taking its
  // size (it reads the cut base as it stands, and logs the frame the cut
  // broke): the scan's result stands on the screen then, the whole base is
  // written anew for the next run and the log that run wrote is removed.
  for (int attempt = 1; attempt <= 5 && cut == Cut::kScanEnded; ++attempt) {
    s.reset();
    std::remove(pid_file.c_str());
    s.emplace(with_pid_file(dezaziv({}, station.dir(), station.env()), pid_file));
    const pid_t pid = wait_for_pid(pid_file);
    ASSERT_GT(pid, 0);
    cut = cut_while_read(pid, base);
    if (cut != Cut::kDone) continue;
    ASSERT_TRUE(
        s->wait_until([&](const PtySession& p) { return reported(p) || at_update_question(p); },
                      "the report of the change or the scan's result"));
    if (reported(*s)) break;
    cut = Cut::kScanEnded;
    s.reset();
    ASSERT_TRUE(write_large_base(base, 4 * 64 + 1));
    if (before.count("dezaziv.log") == 0) std::remove((station.dir() + "/dezaziv.log").c_str());
  }
  ASSERT_EQ(cut, Cut::kDone) << (cut == Cut::kNeverOpened ? "the base was never opened"
                                                          : "the scan ended before every cut")
                             << "\n"
                             << s->dump();
  ASSERT_TRUE(s->wait_until(reported, "the report of the change"));
  s->eventually([&] {
    EXPECT_TRUE(s->contains("Open C:\\MAIL\\Msg\\Bad.Sqd failed!")) << s->dump();
    EXPECT_NE(screen_text(*s).find("cannotread" + base), std::string::npos) << s->dump();
  });
  EXPECT_EQ(s->wait_exit(), ExitStatus::code(0));
  EXPECT_TRUE(s->terminal_restored());
  std::map<std::string, std::string> after = station.files();
  EXPECT_EQ(after.erase("Msg/Bad.Sqd"), 1u);
  std::map<std::string, std::string> expected = before;
  expected.erase("Msg/Bad.Sqd");
  EXPECT_EQ(after, expected);
}

}  // namespace
}  // namespace dz::e2e
