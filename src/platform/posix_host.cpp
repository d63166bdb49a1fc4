#include "platform/posix_host.hpp"

#include <sched.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/command_line.hpp"
#include "platform/cpu_limit.hpp"
#include "platform/posix_io.hpp"
#include "platform/posix_process.hpp"
#include "platform/posix_terminal_state.hpp"

namespace dz {
namespace {

std::vector<char*> c_argv(std::vector<std::string>& words) {
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  return argv;
}

// Every catchable signal back to its default action and none blocked, so a
// started program does not inherit what this one set up for its terminal.
void default_signals() {
  for (int sig = 1; sig < NSIG; ++sig) {
    if (sig != SIGKILL && sig != SIGSTOP) std::signal(sig, SIG_DFL);
  }
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

// The signal state of this process, kept while an exec is tried so that a
// failed start leaves it as it was.
class SavedSignals {
 public:
  SavedSignals() {
    sigprocmask(SIG_SETMASK, nullptr, &mask_);
    for (int sig = 1; sig < NSIG; ++sig) sigaction(sig, nullptr, &actions_[sig]);
  }
  ~SavedSignals() {
    for (int sig = 1; sig < NSIG; ++sig) {
      if (sig != SIGKILL && sig != SIGSTOP) sigaction(sig, &actions_[sig], nullptr);
    }
    sigprocmask(SIG_SETMASK, &mask_, nullptr);
  }
  SavedSignals(const SavedSignals&) = delete;
  SavedSignals& operator=(const SavedSignals&) = delete;

 private:
  sigset_t mask_;
  struct sigaction actions_[NSIG] {};
};

// While a batch runs, Ctrl-C and Ctrl-\ belong to it, as with system().
class IgnoreInterrupts {
 public:
  IgnoreInterrupts() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &old_int_);
    sigaction(SIGQUIT, &ignore, &old_quit_);
  }
  ~IgnoreInterrupts() {
    sigaction(SIGINT, &old_int_, nullptr);
    sigaction(SIGQUIT, &old_quit_, nullptr);
  }
  IgnoreInterrupts(const IgnoreInterrupts&) = delete;
  IgnoreInterrupts& operator=(const IgnoreInterrupts&) = delete;

 private:
  struct sigaction old_int_ {};
  struct sigaction old_quit_ {};
};

// How long a batch handed a terminating signal (and what it started) is
// waited for before its process group is ended.
constexpr int kChildGraceMs = 3000;

// The controlling terminal when this process group is in its foreground
// (the descriptor of the first of standard input, output and error that is
// it), else -1: only then is the terminal handed to the batch.
int foreground_terminal() {
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (::isatty(fd) == 1 && ::tcgetpgrp(fd) == ::getpgrp()) return fd;
  }
  return -1;
}

// Makes group the terminal's foreground; SIGTTOU is held meanwhile, since a
// background group may not do it otherwise.
void give_terminal(int fd, pid_t group) {
  if (fd < 0) return;
  sigset_t ttou, old;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &old);
  ::tcsetpgrp(fd, group);
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

void sleep_ms(long ms) {
  timespec t{ms / 1000, (ms % 1000) * 1000000};
  while (::nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}

// Whether a process of the batch's group is left; reaps the batch itself
// (the group's leader) when it has ended, into *status.
bool group_left(pid_t group, bool* reaped, int* status) {
  if (!*reaped && ::waitpid(group, status, WNOHANG) == group) *reaped = true;
  return ::kill(-group, 0) == 0;
}

// How long the batch's group is given after SIGTERM before SIGKILL.
constexpr int kTermGraceMs = 1000;

// Ends what is left of the batch's group after the grace: SIGTERM, then
// SIGKILL, so that nothing it started (a mailer that does not end on a
// hang-up) goes on without this run.
void end_group(pid_t group, bool* reaped, int* status) {
  for (const int sig : {SIGTERM, SIGKILL}) {
    if (!group_left(group, reaped, status)) return;
    ::kill(-group, sig);
    for (long ms = 0; ms < kTermGraceMs && group_left(group, reaped, status); ms += 50) {
      sleep_ms(50);
    }
  }
  if (!*reaped && ::waitpid(group, status, 0) == group) *reaped = true;
}

// A batch file in DOS form copied for /bin/sh without its CRs, in the
// temporary directory; removed when the batch ends.
class ShCopy {
 public:
  explicit ShCopy(const std::string& batch) {
    const std::optional<std::string> text = read_small_file(batch);
    if (!text) return;
    const std::optional<std::string> lf = sh_text_of_dos_batch(*text);
    if (!lf) return;
    const char* tmp = std::getenv("TMPDIR");
    std::string name =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/dezaziv-batch-XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return;
    const bool written = write_all(fd, *lf) == 0;
    if (::close(fd) == 0 && written) {
      path_ = name;
    } else {
      ::unlink(name.c_str());
    }
  }
  ~ShCopy() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  ShCopy(const ShCopy&) = delete;
  ShCopy& operator=(const ShCopy&) = delete;

  // The copy's path; empty when the batch runs as it is.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

int exit_status(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

std::optional<std::string> PosixHost::getenv(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::size_t PosixHost::free_memory() {
  const long pages = sysconf(_SC_AVPHYS_PAGES);
  const long page_size = sysconf(_SC_PAGESIZE);
  if (pages < 0 || page_size < 0) return 0;
  return static_cast<std::size_t>(pages) * static_cast<std::size_t>(page_size);
}

int PosixHost::process_id() {
  return static_cast<int>(::getpid());
}

unsigned PosixHost::usable_cpus() {
  unsigned cpus = 1;
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    cpus = std::max(1, CPU_COUNT(&set));
  } else if (const long online = sysconf(_SC_NPROCESSORS_ONLN); online > 0) {
    cpus = static_cast<unsigned>(online);
  }
  // A limit of the group or of any group above it holds.
  const std::optional<std::string> group =
      cgroup_v2_path(read_small_file("/proc/self/cgroup").value_or(""));
  if (!group) return cpus;
  for (std::string dir = *group;;) {
    const std::string max = read_small_file("/sys/fs/cgroup" + dir + "/cpu.max").value_or("");
    if (const std::optional<unsigned> limit = cpus_of_cpu_max(max)) cpus = std::min(cpus, *limit);
    // Up to the root; a path without a slash has no group above it.
    const std::size_t slash = dir.find_last_of('/');
    if (dir == "/" || slash == std::string::npos) return cpus;
    dir.resize(slash);
  }
}

bool PosixHost::process_running(int pid) {
  return posix_process_running(pid);
}

std::optional<std::time_t> PosixHost::boot_time() {
  return posix_boot_time();
}

std::string PosixHost::current_directory() {
  std::vector<char> buf(4096);
  while (::getcwd(buf.data(), buf.size()) == nullptr) {
    if (errno != ERANGE) return ".";
    buf.resize(buf.size() * 2);
  }
  return buf.data();
}

int PosixHost::run_batch(const std::string& host_path) {
  const std::optional<std::string> shell = getenv("DEZAZIV_SHELL");
  // /bin/sh reads a CR as part of each word; a DOS batch runs from an LF copy.
  std::optional<ShCopy> copy;
  if (shell_words(shell).empty()) copy.emplace(host_path);
  const std::string& batch = copy && !copy->path().empty() ? copy->path() : host_path;
  std::vector<std::string> words = batch_command(shell, batch);
  std::vector<char*> argv = c_argv(words);
  std::fflush(nullptr);
  const IgnoreInterrupts ignore;
  const int terminal = foreground_terminal();
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    // A process group of its own, so that a signal for the batch reaches
    // the mailer it starts too; it gets the terminal as a shell's job does.
    ::setpgid(0, 0);
    give_terminal(terminal, ::getpid());
    default_signals();
    execvp(argv[0], argv.data());
    _exit(127);
  }
  ::setpgid(pid, pid);
  give_terminal(terminal, pid);
  PosixTerminalState::child_group_started(pid);
  int status = 0;
  bool ended = false;
  long waited = -1;  // ms since the run was asked to end; -1: not asked
  for (;;) {
    if (PosixTerminalState::end_requested() && waited < 0) waited = 0;
    if (!ended) {
      const int flags = waited >= 0 ? WNOHANG | WUNTRACED : WUNTRACED;
      const pid_t r = ::waitpid(pid, &status, flags);
      if (r == pid && WIFSTOPPED(status)) {
        // Stopped from the keyboard: this run stops too, and on continue
        // the batch gets the terminal back and goes on.
        give_terminal(terminal, ::getpgrp());
        ::kill(::getpid(), SIGSTOP);
        give_terminal(terminal, pid);
        ::kill(-pid, SIGCONT);
        continue;
      }
      if (r == pid) ended = true;
      if (r < 0 && errno != EINTR) break;
    }
    // Asked to end, the run also waits for what the batch started (its
    // process group) through the grace.
    if (ended && (waited < 0 || !group_left(pid, &ended, &status))) break;
    if (waited >= 0) {
      if (waited >= kChildGraceMs) break;
      sleep_ms(50);
      waited += 50;
    }
  }
  if (PosixTerminalState::end_requested()) end_group(pid, &ended, &status);
  PosixTerminalState::child_group_ended();
  give_terminal(terminal, ::getpgrp());
  if (PosixTerminalState::end_requested()) {
    copy.reset();
    PosixTerminalState::end_after_child();
  }
  return ended ? exit_status(status) : -1;
}

Status PosixHost::exec_program(const std::string& host_path, const std::string& argv0,
                               const std::vector<std::string>& args) {
  const std::optional<std::string> shell = getenv("DEZAZIV_SHELL");
  const bool through_shell = !shell_words(shell).empty();
  std::vector<std::string> words = program_command(shell, host_path, argv0, args);
  std::vector<char*> argv = c_argv(words);
  std::fflush(nullptr);
  int err = 0;
  {
    const SavedSignals saved;
    default_signals();
    if (through_shell) {
      execvp(argv[0], argv.data());
    } else {
      execv(host_path.c_str(), argv.data());
    }
    err = errno;
  }
  const std::string what = through_shell ? words.front() + " for " + host_path : host_path;
  const std::string reason = std::strerror(err);
  return Status::failure("cannot start " + what + ": " + reason, reason);
}

}  // namespace dz
