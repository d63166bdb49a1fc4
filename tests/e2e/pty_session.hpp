// A program run in a pseudo-terminal, with what a terminal would show kept in a
// libvterm screen of the same size: rows as UTF-8 text, cell colours, cursor,
// bell, and the terminal modes before and after the run. Waits pump the
// program's output and poll the screen until a condition holds or time runs
// out; no test waits a fixed time, so a loaded machine only makes it slower.
// Rows and columns are 1-based, as on the PC screen.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

typedef struct VTerm VTerm;
typedef struct VTermScreen VTermScreen;

namespace dz::e2e {

// Generous, so that sanitizer builds pass too.
constexpr int kTimeoutMs = 10000;

struct PtyOptions {
  std::vector<std::string> argv;  // argv[0] is the path of the program
  // Added to the inherited environment, replacing variables of the same name.
  // TERM=xterm-256color and LANG/LC_ALL=C.UTF-8 are always set; inherited
  // DEZAZIV_* variables are dropped.
  std::vector<std::pair<std::string, std::string>> env;
  std::string cwd = ".";
  int rows = 25;
  int cols = 80;
  // Raised in the child just before exec; blocked there, it is pending when
  // the program starts. 0 for none.
  int pending_signal = 0;
};

struct Cell {
  std::string text;  // UTF-8; " " for an empty cell
  int fg = -1;       // xterm palette index; -1 default colour, -2 a direct RGB colour
  int bg = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
};

// The xterm palette index of a PC text colour (0-15): the PC counts blue,
// green, red where ANSI counts red, green, blue.
int pc_to_xterm(int pc_color);

struct ExitStatus {
  enum Kind { kRunning, kExited, kSignalled };
  Kind kind = kRunning;
  int value = 0;  // exit code or signal number

  static ExitStatus code(int c) { return {kExited, c}; }
  bool operator==(const ExitStatus&) const = default;
};
void PrintTo(const ExitStatus& s, std::ostream* os);

class PtySession {
 public:
  explicit PtySession(const PtyOptions& options);
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  void send(std::string_view bytes);
  // Pumps output until pred holds; on timeout the failure carries `what` and the screen.
  testing::AssertionResult wait_until(const std::function<bool(const PtySession&)>& pred,
                                      std::string_view what, int timeout_ms = kTimeoutMs);
  // Some row contains text.
  testing::AssertionResult wait_for_text(std::string_view text, int timeout_ms = kTimeoutMs);
  // Runs checks (assertions on the screen) until they all pass, pumping output
  // between tries; at the time-out the last try reports its failures. A wait
  // proves that one thing is on the screen, not that the rest has arrived.
  void eventually(const std::function<void()>& checks, int timeout_ms = kTimeoutMs);
  // Pumps output until the program has ended and every descriptor of its
  // terminal is closed, so the screen holds all it wrote.
  ExitStatus wait_exit(int timeout_ms = kTimeoutMs);
  void signal(int sig);
  // Closes the terminal's master side: the kernel hangs up the program's terminal.
  // The screen is not updated afterwards.
  void hang_up();

  int rows() const { return rows_; }
  int cols() const { return cols_; }
  std::string row(int r) const;  // trailing blanks dropped
  Cell cell(int r, int c) const;
  bool contains(std::string_view text) const;
  int last_used_row() const;  // the lowest row holding a non-blank cell; 0 if none
  int cursor_row() const;
  int cursor_col() const;
  bool cursor_visible() const { return cursor_visible_; }
  int bells() const { return bells_; }
  std::string dump() const;  // every row and the cursor, for failure messages

  // After the program has ended: the terminal modes are the ones it started
  // with, the cursor is visible, the pen attributes are reset, and the cursor
  // stands below the last used row.
  testing::AssertionResult terminal_restored() const;

 private:
  void pump(int timeout_ms);
  bool reap(int options);

  struct Hooks;  // the libvterm callbacks
  friend struct Hooks;

  int rows_;
  int cols_;
  int master_ = -1;
  pid_t pid_ = -1;
  bool reaped_ = false;
  bool eof_ = false;
  ExitStatus status_;
  termios initial_modes_{};
  termios final_modes_{};
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  bool cursor_visible_ = true;
  int bells_ = 0;
};

}  // namespace dz::e2e
