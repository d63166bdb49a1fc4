// The PC console as the jobs use it: console output in the current colour and
// window, standard output in plain grey across the screen, keys as the PC
// delivers them (extended keys as 0 + scan code). All output goes through one
// screen model in program order; the terminal device shows it.
// End of input and Ctrl-C at a read end the run (ProgramExit 0).
#pragma once

#include <cstdarg>
#include <deque>
#include <string>
#include <string_view>

#include "platform/clock.hpp"
#include "platform/key_decoder.hpp"
#include "platform/screen.hpp"
#include "platform/terminal.hpp"

namespace dz {

class Console {
 public:
  Console(Terminal& term, Clock& clock) : term_(term), clock_(clock) {}

  // Console output (cputs/cprintf).
  void cputs(std::string_view s);
  void cprintf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  // Standard output (fputs/printf to stdout).
  void out(std::string_view s);
  void printf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

  void clrscr();
  void clreol();
  void delline();
  void window(int left, int top, int right, int bottom);
  void gotoxy(int x, int y);
  int wherex() const { return screen_.wherex(); }
  int wherey() const { return screen_.wherey(); }
  void textcolor(int c) { screen_.textcolor(c); }
  void textbackground(int c) { screen_.textbackground(c); }
  void textattr(int a) { screen_.textattr(a); }

  int getch();                     // one key, no echo; ends the run on end of input or Ctrl-C
  int getch_raw();                 // as getch, but Ctrl-C comes back as 3
  int getche();                    // one key, echoed as console output
  bool kbhit(int timeout_ms = 0);  // a key is waiting (waits up to timeout_ms)
  // On a terminal, drops keys typed ahead and not read yet, so that they
  // cannot answer the next question. Scripted input is kept.
  void drop_typeahead();
  std::string gets();  // a line, echoed, with Backspace editing

  void beep();
  // A line of what the run tells besides its screen (see Terminal::tell).
  void tell(Terminal::Told kind, std::string_view line) { term_.tell(kind, line); }
  // Whether the device is a transcript (see Terminal::is_transcript).
  bool transcript() const { return term_.is_transcript(); }
  // Shows what was written, then sleeps on the run's clock.
  void sleep_seconds(int seconds);
  void cursor_shape(int first, int last);
  void flush() { term_.present(screen_); }
  // Around a child program that owns the terminal meanwhile.
  void suspend();
  void resume();

  const Screen& screen() const { return screen_; }

 private:
  // Waits this long for the rest of an escape sequence before taking a lone
  // ESC as the Escape key.
  static constexpr int kEscapeTimeoutMs = 50;
  // Marks the scan code of an extended key among the pending keys.
  static constexpr int kScanTag = 0x100;

  int next_key(int timeout_ms);  // decoded key, or Terminal::kTimeout / kEnd
  int wait_key();                // flushes, then waits for a key; ends the run on end of input
  void emit(bool console, std::string_view s);
  void vformat(bool console, const char* fmt, va_list ap);

  Terminal& term_;
  Clock& clock_;
  Screen screen_;
  KeyDecoder decoder_;
  std::string pending_bytes_;
  std::deque<int> pending_keys_;
  bool last_was_scan_ = false;  // the key next_key gave is the scan code of an extended key
};

}  // namespace dz
