#include "platform/posix_terminal.hpp"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>

#include "platform/cp437.hpp"
#include "platform/critical_section.hpp"

namespace dz {
namespace {

// Signal state. The handlers only set flags, except the stop and fatal paths,
// which write a prepared byte string and reset termios (both async-signal-safe).
volatile std::sig_atomic_t g_resized = 0;
volatile std::sig_atomic_t g_continued = 0;
volatile std::sig_atomic_t g_child_running = 0;  // a child program owns the terminal

// What leaves the terminal to the shell, prepared after every render. Two
// buffers, so a handler always finds a complete one.
struct LeaveBuffer {
  char bytes[128];
  std::size_t size;
};
LeaveBuffer g_leave[2] = {};
volatile std::sig_atomic_t g_leave_index = 0;

termios g_cooked;  // the terminal's modes before raw mode
volatile std::sig_atomic_t g_have_cooked = 0;

constexpr int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};
constexpr int kOtherSignals[] = {SIGTSTP, SIGCONT, SIGWINCH};
struct sigaction g_saved_actions[std::size(kFatalSignals) + std::size(kOtherSignals)];

void write_all(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, bytes, size);
    if (n > 0) {
      bytes += n;
      size -= static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      pollfd p{fd, POLLOUT, 0};
      ::poll(&p, 1, 100);
    } else {
      return;  // the output is gone (hung-up terminal, closed pipe)
    }
  }
}

// Async-signal-safe.
void leave_terminal() {
  const LeaveBuffer& b = g_leave[g_leave_index];
  write_all(STDOUT_FILENO, b.bytes, b.size);
  // TCSAFLUSH drops keys typed ahead and never read: back in cooked mode a
  // pending Ctrl-C would otherwise become a SIGINT that kills us on the way out.
  if (g_have_cooked != 0) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_cooked);
}

void deferred_exit() {
  leave_terminal();
  ::_exit(0);
}

void install(int sig, void (*handler)(int), struct sigaction* saved) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  for (int s : kFatalSignals) sigaddset(&sa.sa_mask, s);
  for (int s : kOtherSignals) sigaddset(&sa.sa_mask, s);
  ::sigaction(sig, &sa, saved);
}

extern "C" void on_fatal_signal(int sig) {
  // Keyboard signals during a child program are the child's.
  if (g_child_running != 0 && (sig == SIGINT || sig == SIGQUIT)) return;
  if (in_critical_section()) {
    request_stop_after_critical();
    return;
  }
  leave_terminal();
  ::_exit(0);
}

extern "C" void on_stop_signal(int) {
  int saved_errno = errno;
  if (g_child_running == 0) leave_terminal();
  // Stop for real: default action, unblocked, then raised; this returns
  // once the process is continued.
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  struct sigaction ours;
  ::sigaction(SIGTSTP, &dfl, &ours);
  sigset_t tstp, old;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &tstp, &old);
  ::raise(SIGTSTP);
  ::sigprocmask(SIG_SETMASK, &old, nullptr);
  ::sigaction(SIGTSTP, &ours, nullptr);
  g_continued = 1;
  errno = saved_errno;
}

extern "C" void on_continue_signal(int) {
  g_continued = 1;
}
extern "C" void on_resize_signal(int) {
  g_resized = 1;
}

bool locale_is_utf8() {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  std::string saved = current != nullptr ? current : "C";
  bool utf8 = std::setlocale(LC_CTYPE, "") != nullptr && codeset_is_utf8(nl_langinfo(CODESET));
  // The program's own character handling stays in the C locale.
  std::setlocale(LC_CTYPE, saved.c_str());
  return utf8;
}

long now_ms() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

}  // namespace

PosixTerminal::PosixTerminal() : utf8_(locale_is_utf8()), renderer_(utf8_) {
  if (::isatty(STDOUT_FILENO) != 1) {
    transcript_ = std::make_unique<TranscriptTerminal>(
        [this](std::string_view text) {
          out_ += text;
          if (out_.size() >= 65536) write_out();
        },
        stdin_, utf8_);
  } else {
    read_size();
  }
  prepare_leave_sequence();
  std::size_t i = 0;
  for (int s : kFatalSignals) install(s, on_fatal_signal, &g_saved_actions[i++]);
  install(SIGTSTP, on_stop_signal, &g_saved_actions[i++]);
  install(SIGCONT, on_continue_signal, &g_saved_actions[i++]);
  install(SIGWINCH, on_resize_signal, &g_saved_actions[i++]);
  set_critical_exit_hook(deferred_exit);
  if (::isatty(STDIN_FILENO) == 1 && ::tcgetattr(STDIN_FILENO, &g_cooked) == 0) {
    g_have_cooked = 1;
    raw_ = true;
    enter_raw_mode();
  }
}

PosixTerminal::~PosixTerminal() {
  set_critical_exit_hook(nullptr);
  if (transcript_) {
    transcript_->present(last_);
  } else {
    renderer_.finish(last_, out_);
  }
  write_out();
  if (raw_) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_cooked);
  // The fatal signals keep their handler, which now only exits with code 0:
  // a Ctrl-C typed while the process winds down must not end it with a
  // signal, which the mail batch would read as a toss request.
  std::size_t i = std::size(kFatalSignals);
  for (int s : kOtherSignals) ::sigaction(s, &g_saved_actions[i++], nullptr);
  g_have_cooked = 0;
  g_leave_index = 0;
  g_leave[0].size = 0;
}

void PosixTerminal::enter_raw_mode() {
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

void PosixTerminal::read_size() {
  winsize ws{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0) {
    renderer_.set_size(ws.ws_col, ws.ws_row);
  }
}

void PosixTerminal::prepare_leave_sequence() {
  std::string seq = transcript_ ? std::string() : renderer_.leave_sequence(last_);
  int next = 1 - g_leave_index;
  LeaveBuffer& b = g_leave[next];
  b.size = std::min(seq.size(), sizeof b.bytes);
  std::memcpy(b.bytes, seq.data(), b.size);
  g_leave_index = next;
}

bool PosixTerminal::handle_signals() {
  bool redraw = false;
  if (g_continued != 0) {
    g_continued = 0;
    if (raw_) enter_raw_mode();
    renderer_.invalidate();
    redraw = true;
  }
  if (g_resized != 0) {
    g_resized = 0;
    if (!transcript_) read_size();
    renderer_.invalidate();
    redraw = true;
  }
  return redraw && !transcript_;
}

void PosixTerminal::write_out() {
  write_all(STDOUT_FILENO, out_.data(), out_.size());
  out_.clear();
}

void PosixTerminal::write_text(std::string_view cp437) {
  if (transcript_) {
    transcript_->write_text(cp437);
  } else {
    renderer_.text(cp437, out_);
    if (out_.size() >= 65536) write_out();
  }
}

void PosixTerminal::screen_cleared() {
  if (!transcript_) renderer_.take_screen();
}

void PosixTerminal::present(const Screen& screen) {
  handle_signals();
  last_ = screen;
  if (transcript_) {
    transcript_->present(screen);
  } else {
    renderer_.render(screen, out_);
    prepare_leave_sequence();
  }
  write_out();
}

void PosixTerminal::beep() {
  if (!transcript_) out_ += '\a';  // BEL: the terminal's bell
}

void PosixTerminal::cursor_shape(int first, int last) {
  if (!transcript_) renderer_.cursor_shape(first, last);
}

int PosixTerminal::read_byte(int timeout_ms) {
  write_out();
  long deadline = timeout_ms >= 0 ? now_ms() + timeout_ms : 0;
  for (;;) {
    if (handle_signals()) {
      renderer_.render(last_, out_);
      prepare_leave_sequence();
      write_out();
    }
    int wait = -1;
    if (timeout_ms >= 0) wait = static_cast<int>(std::max(0L, deadline - now_ms()));
    pollfd p{STDIN_FILENO, POLLIN, 0};
    int r = ::poll(&p, 1, wait);
    if (r < 0) {
      if (errno == EINTR) continue;
      return kEnd;
    }
    if (r == 0) return kTimeout;
    if ((p.revents & POLLIN) != 0) {
      unsigned char b = 0;
      ssize_t n = ::read(STDIN_FILENO, &b, 1);
      if (n == 1) return b;
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      return kEnd;  // end of file, or the terminal hung up (EIO)
    }
    return kEnd;  // POLLHUP, POLLERR or POLLNVAL without data
  }
}

void PosixTerminal::suspend() {
  if (!transcript_) renderer_.suspend(out_);
  write_out();
  if (raw_) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &g_cooked);
  g_child_running = 1;
}

void PosixTerminal::resume() {
  g_child_running = 0;
  g_continued = 0;
  if (raw_) enter_raw_mode();
  if (!transcript_) read_size();
}

}  // namespace dz
