#include "platform/posix_terminal_state.hpp"

#include <poll.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <iterator>

#include "platform/critical_section.hpp"
#include "platform/terminal.hpp"

namespace dz {
namespace {

// Signal state. The handlers only set flags, except the stop and fatal paths,
// which write a prepared byte string and reset termios (both async-signal-safe).
volatile std::sig_atomic_t g_resized = 0;
volatile std::sig_atomic_t g_continued = 0;
volatile std::sig_atomic_t g_child_running = 0;  // a child program owns the terminal
// The process group of a batch being waited for (0: none), and the signal
// that asked this run to end meanwhile (0: none).
volatile std::sig_atomic_t g_child_group = 0;
volatile std::sig_atomic_t g_stop_signal = 0;

// What gives the terminal back to the shell. Two buffers, so that a handler
// always finds a complete one.
struct LeaveBuffer {
  char bytes[128];
  std::size_t size;
};
LeaveBuffer g_leave[2] = {};
volatile std::sig_atomic_t g_leave_index = 0;

termios g_cooked;  // the terminal's modes before raw mode
volatile std::sig_atomic_t g_have_cooked = 0;

// Every catchable signal whose default action ends the process, except the
// crash signals below and SIGXFSZ, which is ignored; the real-time signals
// join them at run time. Ended by one of them with 128 + n, the run would
// read as a toss request to the mail batch.
constexpr int kFatalSignals[] = {SIGINT,    SIGTERM, SIGHUP,    SIGQUIT, SIGPIPE, SIGUSR1,
                                 SIGUSR2,   SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,
#ifdef SIGPWR
                                 SIGPWR,
#endif
#ifdef SIGSTKFLT
                                 SIGSTKFLT,
#endif
                                 SIGSYS};
// The signals of a crash: the terminal is given back, and then the run ends
// as the signal's default action ends it, so that a real crash stays visible.
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP};
constexpr int kJobSignals[] = {SIGTSTP, SIGCONT, SIGWINCH};
// Stops as SIGTSTP is, but also sent by the kernel to a process of a
// background job that touches the terminal: never blocked, or such a read
// would fail instead of stopping the run.
constexpr int kTerminalStopSignals[] = {SIGTTIN, SIGTTOU};
struct sigaction g_saved_job_actions[std::size(kJobSignals)];
bool g_installed = false;

// Async-signal-safe.
void leave_terminal() {
  const LeaveBuffer& b = g_leave[g_leave_index];
  PosixTerminalState::write_out(std::string_view(b.bytes, b.size));
  if (g_have_cooked != 0) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_cooked);
}

void set_leave_sequence_after_child() {
  static constexpr char kBelowTheChild[] = "\r\n\x1b[0m\x1b[?25h\x1b[0 q";
  const int next = 1 - g_leave_index;
  LeaveBuffer& b = g_leave[next];
  b.size = sizeof kBelowTheChild - 1;
  std::copy_n(kBelowTheChild, b.size, b.bytes);
  g_leave_index = next;
}

[[noreturn]] void deferred_exit() {
  leave_terminal();
  ::_exit(0);
}

// The fatal signals with the real-time ones, which glibc numbers at run time.
sigset_t fatal_signals() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : kFatalSignals) sigaddset(&set, s);
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) sigaddset(&set, s);
  return set;
}

// Every signal this process handles.
sigset_t handled_signals() {
  sigset_t set = fatal_signals();
  for (int s : kCrashSignals) sigaddset(&set, s);
  for (int s : kJobSignals) sigaddset(&set, s);
  for (int s : kTerminalStopSignals) sigaddset(&set, s);
  return set;
}

// A handler runs with every signal it shares the terminal with held.
void install(int sig, void (*handler)(int), struct sigaction* saved) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sa.sa_mask = handled_signals();
  ::sigaction(sig, &sa, saved);
}

extern "C" void on_fatal_signal(int sig) {
  // Keyboard signals during a child program are the child's.
  if ((g_child_running != 0 || g_child_group != 0) && (sig == SIGINT || sig == SIGQUIT)) return;
  if (g_child_group != 0) {
    // The batch and the mailer it started end first; the waiter then ends
    // the run (PosixTerminalState::end_after_child).
    const int saved_errno = errno;
    ::kill(-static_cast<pid_t>(g_child_group), sig == SIGHUP ? SIGHUP : SIGTERM);
    g_stop_signal = sig;
    errno = saved_errno;
    return;
  }
  if (in_critical_section()) {
    request_stop_after_critical();
    return;
  }
  deferred_exit();
}

extern "C" void on_crash_signal(int sig) {
  // A batch being waited for is told to end; nothing waits for it now.
  if (g_child_group != 0) ::kill(-static_cast<pid_t>(g_child_group), SIGTERM);
  if (g_child_running == 0) leave_terminal();
  // The default action, once this handler returns: the signal raised here
  // stays pending until then (a fault met again ends the run all the same).
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  ::sigaction(sig, &dfl, nullptr);
  ::raise(sig);
}

extern "C" void on_stop_signal(int sig) {
  const int saved_errno = errno;
  // Only a run in the terminal's foreground job gives it back: the terminal
  // of another job is not this run's to change.
  const pid_t foreground = ::tcgetpgrp(STDOUT_FILENO);
  if (g_child_running == 0 && (foreground < 0 || foreground == ::getpgrp())) leave_terminal();
  // Stop for real: default action, unblocked, then raised; this returns
  // once the process is continued.
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  struct sigaction ours;
  ::sigaction(sig, &dfl, &ours);
  sigset_t stop, old;
  sigemptyset(&stop);
  sigaddset(&stop, sig);
  ::sigprocmask(SIG_UNBLOCK, &stop, &old);
  ::raise(sig);
  ::sigprocmask(SIG_SETMASK, &old, nullptr);
  ::sigaction(sig, &ours, nullptr);
  g_continued = 1;
  errno = saved_errno;
}

extern "C" void on_continue_signal(int) {
  g_continued = 1;
}
extern "C" void on_resize_signal(int) {
  g_resized = 1;
}

// Blocks the job signals for its lifetime; `waiting` is the mask to wait with.
struct JobSignalsHeld {
  sigset_t waiting;
  JobSignalsHeld() {
    sigset_t job;
    sigemptyset(&job);
    for (int s : kJobSignals) sigaddset(&job, s);
    ::sigprocmask(SIG_BLOCK, &job, &waiting);
  }
  ~JobSignalsHeld() { ::sigprocmask(SIG_SETMASK, &waiting, nullptr); }
  JobSignalsHeld(const JobSignalsHeld&) = delete;
  JobSignalsHeld& operator=(const JobSignalsHeld&) = delete;
};

long now_ms() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

}  // namespace

void PosixTerminalState::install_signal_handlers() {
  if (g_installed) return;
  g_installed = true;
  set_critical_exit_hook(deferred_exit);
  const sigset_t fatal = fatal_signals();
  for (int s = 1; s < NSIG; ++s) {
    if (sigismember(&fatal, s) == 1) install(s, on_fatal_signal, nullptr);
  }
  for (int s : kCrashSignals) install(s, on_crash_signal, nullptr);
  std::size_t i = 0;
  install(SIGTSTP, on_stop_signal, &g_saved_job_actions[i++]);
  install(SIGCONT, on_continue_signal, &g_saved_job_actions[i++]);
  install(SIGWINCH, on_resize_signal, &g_saved_job_actions[i++]);
  for (int s : kTerminalStopSignals) install(s, on_stop_signal, nullptr);
  std::signal(SIGXFSZ, SIG_IGN);
  const sigset_t handled = handled_signals();
  ::sigprocmask(SIG_UNBLOCK, &handled, nullptr);
}

PosixTerminalState::PosixTerminalState(bool takes_keyboard) {
  install_signal_handlers();
  if (takes_keyboard && ::isatty(STDIN_FILENO) == 1 && ::tcgetattr(STDIN_FILENO, &g_cooked) == 0) {
    g_have_cooked = 1;
    raw_ = true;
    enter_raw_mode();
  }
}

PosixTerminalState::~PosixTerminalState() {
  if (raw_) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_cooked);
  // A Ctrl-C typed while the process winds down must not end it with a
  // signal, which the mail batch would read as a toss request: the fatal
  // signals keep their handler, which has nothing left to restore.
  std::size_t i = 0;
  for (int s : kJobSignals) ::sigaction(s, &g_saved_job_actions[i++], nullptr);
  g_have_cooked = 0;
  g_leave_index = 0;
  g_leave[0].size = 0;
}

void PosixTerminalState::enter_raw_mode() {
  termios raw = g_cooked;
  // Bytes as typed: no line editing, echo, signal keys (Ctrl-C comes as 3),
  // flow control or CR-to-NL mapping. Output processing stays on so that a
  // stray diagnostic still reads; the renderer writes explicit CR LF.
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &raw);
}

void PosixTerminalState::set_leave_sequence(std::string_view bytes) {
  const int next = 1 - g_leave_index;
  LeaveBuffer& b = g_leave[next];
  b.size = std::min(bytes.size(), sizeof b.bytes);
  std::copy_n(bytes.data(), b.size, b.bytes);
  g_leave_index = next;
}

PosixTerminalState::Events PosixTerminalState::take_events() {
  Events e;
  if (g_continued != 0) {
    g_continued = 0;
    e.continued = true;
    if (raw_) enter_raw_mode();
  }
  if (g_resized != 0) {
    g_resized = 0;
    e.resized = true;
  }
  return e;
}

int PosixTerminalState::read_byte(int timeout_ms, const std::function<void(Events)>& on_events) {
  const long deadline = timeout_ms >= 0 ? now_ms() + timeout_ms : 0;
  // The job signals come in only while the wait runs: one that came between
  // the look at the flags and the wait would be seen only after the next key.
  const JobSignalsHeld held;
  for (;;) {
    if (const Events e = take_events(); e.any() && on_events) on_events(e);
    timespec wait{};
    if (timeout_ms >= 0) {
      const long left = std::max(0L, deadline - now_ms());
      wait.tv_sec = left / 1000;
      wait.tv_nsec = (left % 1000) * 1000000;
    }
    pollfd p{STDIN_FILENO, POLLIN, 0};
    const int r = ::ppoll(&p, 1, timeout_ms >= 0 ? &wait : nullptr, &held.waiting);
    if (r < 0) {
      if (errno == EINTR) continue;
      return Terminal::kEnd;
    }
    if (r == 0) return Terminal::kTimeout;
    if ((p.revents & POLLIN) != 0) {
      unsigned char b = 0;
      const ssize_t n = ::read(STDIN_FILENO, &b, 1);
      if (n == 1) return b;
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      return Terminal::kEnd;  // end of file, or the terminal hung up (EIO)
    }
    return Terminal::kEnd;  // POLLHUP, POLLERR or POLLNVAL without data
  }
}

bool PosixTerminalState::drop_typeahead() {
  return raw_ && ::tcflush(STDIN_FILENO, TCIFLUSH) == 0;
}

void PosixTerminalState::suspend() {
  if (raw_) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &g_cooked);
  g_child_running = 1;
}

void PosixTerminalState::resume() {
  g_child_running = 0;
  g_continued = 0;  // the child's own stops
  if (raw_) enter_raw_mode();
}

void PosixTerminalState::child_group_started(int group) {
  g_child_group = group;
}

void PosixTerminalState::child_group_ended() {
  g_child_group = 0;
}

bool PosixTerminalState::end_requested() {
  return g_stop_signal != 0;
}

void PosixTerminalState::end_after_child() {
  // What the batch wrote is not in the screen model, so the prepared
  // sequence would put the cursor back over it: go on below it instead, with
  // the pen reset (SGR 0), the cursor shown (DECTCEM) and its shape the
  // terminal's default (DECSCUSR 0). A transcript prepares no sequence.
  if (g_leave[g_leave_index].size > 0) set_leave_sequence_after_child();
  deferred_exit();
}

namespace {

void write_all(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t size = bytes.size();
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n > 0) {
      p += n;
      size -= static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      pollfd out{fd, POLLOUT, 0};
      ::poll(&out, 1, 100);
    } else {
      return;  // the output is gone (hung-up terminal, closed pipe)
    }
  }
}

}  // namespace

void PosixTerminalState::write_out(std::string_view bytes) {
  write_all(STDOUT_FILENO, bytes);
}

void PosixTerminalState::write_err(std::string_view bytes) {
  write_all(STDERR_FILENO, bytes);
}

}  // namespace dz
