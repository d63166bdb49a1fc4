#include "platform/posix_host.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/command_line.hpp"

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

int PosixHost::run_batch(const std::string& host_path) {
  std::vector<std::string> words = batch_command(getenv("DEZAZIV_SHELL"), host_path);
  std::vector<char*> argv = c_argv(words);
  std::fflush(nullptr);
  const IgnoreInterrupts ignore;
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    default_signals();
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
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
