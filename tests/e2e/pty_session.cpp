/*
 * Runs a program in a child process on a new pseudo-terminal and feeds its output to a libvterm
 * emulator, whose screen the tests read. The constructor sets up the emulator, opens the terminal
 * and forks. Output moves only inside pump, which wait_until, eventually and wait_exit call
 * between checks, so the screen queries show the state as of the last pump. While pump feeds
 * libvterm, the Hooks callbacks record cursor visibility and bells and write query replies back to
 * the program. reap collects the exit status once and saves the final terminal modes, which
 * terminal_restored needs, so wait_exit comes before it.
 */
#include "e2e/pty_session.hpp"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>
#include <vterm.h>

#include <gtest/gtest-spi.h>

#include <chrono>
#include <cstring>
#include <sstream>
#include <thread>

extern char** environ;

namespace dz::e2e {

namespace {

using Clock = std::chrono::steady_clock;

// The longest pause between two checks of a condition; output that arrives sooner ends the pause
// early.
constexpr int kPollStepMs = 20;

// Names ending in "=" match one variable, so TERMINFO survives "TERM="; "LC_" and "DEZAZIV_" match
// whole families. COLUMNS and LINES go because they could contradict the window size given to the
// pseudo-terminal.
bool dropped_from_environment(std::string_view entry) {
  for (std::string_view name :
       {"TERM=", "LANG=", "LC_", "LANGUAGE=", "COLUMNS=", "LINES=", "DEZAZIV_"}) {
    if (entry.starts_with(name)) return true;
  }
  return false;
}

// An inherited entry is left out when extra sets the same name. Comparing with the "=" attached
// keeps a variable TMP from displacing TMPDIR.
std::vector<std::string> child_environment(const PtyOptions& options) {
  std::vector<std::pair<std::string, std::string>> extra = {
      {"TERM", "xterm-256color"}, {"LANG", "C.UTF-8"}, {"LC_ALL", "C.UTF-8"}};
  extra.insert(extra.end(), options.env.begin(), options.env.end());
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string_view entry(*e);
    bool replaced = dropped_from_environment(entry);
    for (const auto& [name, value] : extra) {
      if (entry.starts_with(name + "=")) replaced = true;
    }
    if (!replaced) env.emplace_back(entry);
  }
  for (const auto& [name, value] : extra) env.push_back(name + "=" + value);
  return env;
}

// The pointers refer into the given strings, so that vector must outlive the result and stay
// unchanged. execve needs the closing null.
std::vector<char*> c_strings(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// The lead byte holds the top bits and each further byte six more: U+251C (├) becomes E2 94 9C.
void append_utf8(std::string* out, uint32_t cp) {
  if (cp < 0x80) {
    out->push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// The default flag is tested first because libvterm sets it on top of an indexed or RGB colour,
// which would otherwise be reported as such.
int palette_index(const VTermColor& c, bool is_fg) {
  if (is_fg ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return -1;
  if (VTERM_COLOR_IS_INDEXED(&c)) return c.indexed.idx;
  return -2;
}

std::string describe_modes(const termios& t) {
  std::ostringstream s;
  s << std::hex << "lflag=0x" << t.c_lflag << " iflag=0x" << t.c_iflag << " oflag=0x" << t.c_oflag
    << " cflag=0x" << t.c_cflag << std::dec << " (" << ((t.c_lflag & ICANON) ? "" : "-")
    << "icanon " << ((t.c_lflag & ECHO) ? "" : "-") << "echo " << ((t.c_lflag & ISIG) ? "" : "-")
    << "isig " << ((t.c_iflag & ICRNL) ? "" : "-") << "icrnl " << ((t.c_oflag & OPOST) ? "" : "-")
    << "opost)";
  return s.str();
}

// Compares chosen fields instead of whole structs, which also hold line speeds and other control
// characters. VMIN and VTIME count because they govern reads outside canonical mode.
bool same_modes(const termios& a, const termios& b) {
  return a.c_lflag == b.c_lflag && a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag &&
         a.c_cflag == b.c_cflag && a.c_cc[VMIN] == b.c_cc[VMIN] && a.c_cc[VTIME] == b.c_cc[VTIME];
}

}  // namespace

// libvterm takes plain C function pointers, so these are static and get their session back through
// the user pointer.
struct PtySession::Hooks {
  static int settermprop(VTermProp prop, VTermValue* val, void* user) {
    if (prop == VTERM_PROP_CURSORVISIBLE) {
      static_cast<PtySession*>(user)->cursor_visible_ = val->boolean != 0;
    }
    return 1;
  }
  static int bell(void* user) {
    ++static_cast<PtySession*>(user)->bells_;
    return 1;
  }
  // Answers the program's queries (cursor position, device attributes) as a terminal would.
  static void output(const char* bytes, size_t len, void* user) {
    // The descriptor is -1 before the terminal is opened and after hang_up; bytes are then
    // dropped.
    int fd = static_cast<PtySession*>(user)->master_;
    while (fd >= 0 && len > 0) {
      ssize_t n = ::write(fd, bytes, len);
      if (n < 0 && errno == EINTR) continue;
      // Gives up instead of waiting when the terminal takes no more. Waiting here could deadlock
      // with a program that is itself blocked on output which pump has yet to read.
      if (n <= 0) return;
      bytes += n;
      len -= static_cast<size_t>(n);
    }
  }
  static const VTermScreenCallbacks* screen_callbacks() {
    // Static because libvterm keeps the pointer, not a copy. Callbacks left null are skipped.
    static VTermScreenCallbacks cb = [] {
      VTermScreenCallbacks c{};
      c.settermprop = &Hooks::settermprop;
      c.bell = &Hooks::bell;
      return c;
    }();
    return &cb;
  }
};

// Swaps the red and blue bits and keeps the bright bit: 11 is 3 plus 8, 3 maps to 6, so the result
// is 14.
int pc_to_xterm(int pc_color) {
  static constexpr int kBase[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kBase[pc_color & 7] + (pc_color & 8);
}

// GoogleTest finds this by argument-dependent lookup and uses it when an EXPECT_EQ on a status
// fails.
void PrintTo(const ExitStatus& s, std::ostream* os) {
  switch (s.kind) {
    case ExitStatus::kRunning:
      *os << "still running";
      break;
    case ExitStatus::kExited:
      *os << "exit code " << s.value;
      break;
    case ExitStatus::kSignalled:
      *os << "killed by signal " << s.value << " (" << strsignal(s.value) << ")";
      break;
  }
}

// The emulator is made first, so the screen queries and the destructor have one to work on even if
// opening the terminal or forking fails.
PtySession::PtySession(const PtyOptions& options) : rows_(options.rows), cols_(options.cols) {
  vt_ = vterm_new(rows_, cols_);
  vterm_set_utf8(vt_, 1);
  vterm_output_set_callback(vt_, &Hooks::output, this);
  VTermState* state = vterm_obtain_state(vt_);
  // xterm shows bold 30-37 in the bright colours; the index then says 8-15.
  vterm_state_set_bold_highbright(state, 1);
  screen_ = vterm_obtain_screen(vt_);
  vterm_screen_set_callbacks(screen_, Hooks::screen_callbacks(), this);
  vterm_screen_reset(screen_, 1);

  // Everything that allocates is done before the fork, which leaves the child little to do before
  // exec. The strings must live until execve, since argv and envp point into them.
  std::vector<std::string> args = options.argv;
  std::vector<std::string> env = child_environment(options);
  std::vector<char*> argv = c_strings(args);
  std::vector<char*> envp = c_strings(env);

  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(rows_);
  ws.ws_col = static_cast<unsigned short>(cols_);
  int slave = -1;
  if (openpty(&master_, &slave, nullptr, nullptr, &ws) != 0) {
    ADD_FAILURE() << "openpty: " << std::strerror(errno);
    return;
  }
  // Programs started later by the test process must not inherit the master: a copy left open would
  // keep hang_up from hanging up the terminal.
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  // Taken before the fork, so the program cannot have changed the modes yet.
  tcgetattr(slave, &initial_modes_);
  final_modes_ = initial_modes_;

  pid_ = fork();
  if (pid_ == 0) {
    ::close(master_);
    // Starts a new session with the slave as controlling terminal and standard input, output and
    // error. Terminal signals and the kernel's hang-up reach the program through this.
    if (login_tty(slave) != 0) _exit(127);
    if (chdir(options.cwd.c_str()) != 0) {
      const char msg[] = "pty_session: chdir failed\r\n";
      (void)!::write(2, msg, sizeof msg - 1);
      _exit(127);
    }
    // A fork clears pending signals, so this one is raised in the child. The signal mask and
    // pending signals then survive exec.
    if (options.pending_signal != 0) raise(options.pending_signal);
    execve(argv[0], argv.data(), envp.data());
    // Reached only when execve fails. The message shows up on the emulated screen, and _exit skips
    // the exit handlers and stdio buffers copied from the test process.
    const char msg[] = "pty_session: exec failed\r\n";
    (void)!::write(2, msg, sizeof msg - 1);
    _exit(127);
  }
  ::close(slave);
  if (pid_ < 0) {
    ADD_FAILURE() << "fork: " << std::strerror(errno);
    // With no child, pid_ is -1, and waitpid would take that to mean any child of the test
    // process.
    reaped_ = true;
    return;
  }
  // Lets pump read until EAGAIN instead of blocking once the output is used up.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtySession::~PtySession() {
  // An already collected pid may belong to another process by now, so it is not killed. SIGKILL
  // cannot be caught, so the blocking wait ends and leaves no zombie.
  if (!reaped_ && pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) ::close(master_);
  vterm_free(vt_);
}

// The bytes pass through the terminal's line discipline like typed keys: \x03 raises SIGINT if
// ISIG is on and is an ordinary byte otherwise.
void PtySession::send(std::string_view bytes) {
  Hooks::output(bytes.data(), bytes.size(), this);
}

void PtySession::pump(int timeout_ms) {
  if (master_ < 0 || eof_) {
    // Sleeping keeps the callers' loops from spinning when there is nothing left to read.
    std::this_thread::sleep_for(std::chrono::milliseconds(timeout_ms));
    return;
  }
  pollfd p{master_, POLLIN, 0};
  // A time-out and an interrupted poll both just return; the caller checks its deadline and calls
  // again.
  if (poll(&p, 1, timeout_ms) <= 0) return;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(master_, buf, sizeof buf);
    if (n > 0) {
      vterm_input_write(vt_, buf, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // EIO: every slave descriptor is closed; EAGAIN: nothing more for now.
    if (n == 0 || errno != EAGAIN) eof_ = true;
    break;
  }
  vterm_screen_flush_damage(screen_);
}

// Safe to repeat: once the child is collected, later calls return true without another waitpid.
// With WNOHANG a running child gives 0, hence false.
bool PtySession::reap(int options) {
  if (reaped_) return true;
  int st = 0;
  pid_t r = waitpid(pid_, &st, options);
  if (r != pid_) return false;
  reaped_ = true;
  if (WIFEXITED(st)) status_ = ExitStatus::code(WEXITSTATUS(st));
  if (WIFSIGNALED(st)) status_ = {ExitStatus::kSignalled, WTERMSIG(st)};
  // On Linux the master side reports the modes of the slave side.
  if (master_ >= 0) tcgetattr(master_, &final_modes_);
  return true;
}

testing::AssertionResult PtySession::wait_until(const std::function<bool(const PtySession&)>& pred,
                                                std::string_view what, int timeout_ms) {
  auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    // The condition is tested before the deadline, so it gets at least one try and another after
    // the last pump.
    if (pred(*this)) return testing::AssertionSuccess();
    if (Clock::now() >= deadline) break;
    pump(kPollStepMs);
  }
  // Does not block; it lets the message say whether the program had already ended.
  reap(WNOHANG);
  testing::Message status;
  status << "program ";
  if (reaped_) {
    std::ostringstream s;
    PrintTo(status_, &s);
    status << "ended (" << s.str() << ")";
  } else {
    status << "still running";
  }
  return testing::AssertionFailure() << "timed out after " << timeout_ms << " ms waiting for "
                                     << what << "; " << status << "; screen:\n"
                                     << dump();
}

testing::AssertionResult PtySession::wait_for_text(std::string_view text, int timeout_ms) {
  return wait_until([text](const PtySession& s) { return s.contains(text); },
                    "\"" + std::string(text) + "\" on the screen", timeout_ms);
}

// Each try runs with failures captured in results, so an early miss stays silent. The final call,
// outside the capture, reports for real on the same screen, as no pump lies between. The checks
// therefore run at least twice and must bear repeating.
void PtySession::eventually(const std::function<void()>& checks, int timeout_ms) {
  auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    testing::TestPartResultArray results;
    {
      testing::ScopedFakeTestPartResultReporter quiet(
          testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
      checks();
    }
    bool passed = true;
    for (int i = 0; i < results.size(); ++i)
      passed = passed && !results.GetTestPartResult(i).failed();
    if (passed || Clock::now() >= deadline) break;
    pump(kPollStepMs);
  }
  checks();
}

// Pumping while waiting matters: a program blocked on a full terminal would never exit. On
// time-out the result is kRunning, which equals no exit code.
ExitStatus PtySession::wait_exit(int timeout_ms) {
  auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!reap(WNOHANG)) {
    if (Clock::now() >= deadline) return ExitStatus{};
    pump(kPollStepMs);
  }
  // EOF (EIO) comes once the output is read and no process holds the terminal.
  while (!eof_ && master_ >= 0 && Clock::now() < deadline) pump(kPollStepMs);
  return status_;
}

// Signals the program's own process, not its process group.
void PtySession::signal(int sig) {
  if (!reaped_ && pid_ > 0) kill(pid_, sig);
}

void PtySession::hang_up() {
  if (master_ >= 0) ::close(master_);
  // With -1 here, send and pump leave the closed descriptor alone, and reap keeps the initial
  // modes as the final ones.
  master_ = -1;
}

// The result is UTF-8, so a string index is not a column: a box-drawing character takes three
// bytes.
std::string PtySession::row(int r) const {
  std::string out;
  for (int c = 1; c <= cols_; ++c) out += cell(r, c).text;
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

Cell PtySession::cell(int r, int c) const {
  VTermScreenCell sc{};
  Cell out;
  // A position off the screen yields a default Cell, whose text is empty rather than a blank.
  if (!vterm_screen_get_cell(screen_, VTermPos{r - 1, c - 1}, &sc)) return out;
  // Zero marks a cell with nothing in it. The value -1 marks the right half of a double-width
  // character, whose text stays empty so that the row does not gain a blank.
  if (sc.chars[0] == 0) {
    out.text = " ";
  } else if (sc.chars[0] != static_cast<uint32_t>(-1)) {
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && sc.chars[i] != 0; ++i) {
      append_utf8(&out.text, sc.chars[i]);
    }
  }
  out.fg = palette_index(sc.fg, true);
  out.bg = palette_index(sc.bg, false);
  out.bold = sc.attrs.bold;
  out.blink = sc.attrs.blink;
  out.reverse = sc.attrs.reverse;
  return out;
}

// Searches row by row, so text that wraps onto the next row is not found.
bool PtySession::contains(std::string_view text) const {
  for (int r = 1; r <= rows_; ++r) {
    if (row(r).find(text) != std::string::npos) return true;
  }
  return false;
}

// Blank cells with a coloured background count as unused, since the test is on row text.
int PtySession::last_used_row() const {
  for (int r = rows_; r >= 1; --r) {
    if (!row(r).empty()) return r;
  }
  return 0;
}

int PtySession::cursor_row() const {
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.row + 1;
}

int PtySession::cursor_col() const {
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.col + 1;
}

std::string PtySession::dump() const {
  std::ostringstream s;
  for (int r = 1; r <= rows_; ++r) {
    s << (r < 10 ? " " : "") << r << "|" << row(r) << "\n";
  }
  s << "cursor at row " << cursor_row() << ", column " << cursor_col()
    << (cursor_visible_ ? "" : " (hidden)") << "\n";
  return s.str();
}

testing::AssertionResult PtySession::terminal_restored() const {
  if (!reaped_) return testing::AssertionFailure() << "the program has not ended";
  bool ok = true;
  testing::Message why;
  if (!same_modes(final_modes_, initial_modes_)) {
    ok = false;
    why << "terminal modes " << describe_modes(final_modes_) << ", started with "
        << describe_modes(initial_modes_) << "; ";
  }
  if (!cursor_visible_) {
    ok = false;
    why << "cursor hidden; ";
  }
  // The pen is what the next output would be drawn with, so it is read from the emulator's state
  // and not from cells.
  const VTermState* state = vterm_obtain_state(vt_);
  VTermValue v{};
  vterm_state_get_penattr(state, VTERM_ATTR_BLINK, &v);
  bool blink = v.boolean;
  vterm_state_get_penattr(state, VTERM_ATTR_REVERSE, &v);
  bool reverse = v.boolean;
  vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &v);
  bool fg_default = VTERM_COLOR_IS_DEFAULT_FG(&v.color);
  vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &v);
  bool bg_default = VTERM_COLOR_IS_DEFAULT_BG(&v.color);
  if (blink || reverse || !fg_default || !bg_default) {
    ok = false;
    why << "attributes not reset (blink " << blink << ", reverse " << reverse
        << ", default foreground " << fg_default << ", default background " << bg_default << "); ";
  }
  // On a cleared screen the last used row is 0, so a cursor on row 1 passes. Text on the bottom
  // row fails, as no row lies below it.
  if (cursor_row() <= last_used_row()) {
    ok = false;
    why << "cursor on row " << cursor_row() << ", not below the last used row " << last_used_row()
        << "; ";
  }
  if (ok) return testing::AssertionSuccess();
  return testing::AssertionFailure() << why << "screen:\n" << dump();
}

}  // namespace dz::e2e
