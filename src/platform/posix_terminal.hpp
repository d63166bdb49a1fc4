// The real terminal: standard input and output of the process. When standard
// output is a terminal the screen renderer draws the model on it; otherwise
// the output is a plain transcript. Owns the terminal state while it lives:
// raw mode through termios when standard input is a terminal, and signal
// handlers that put the terminal back on every exit path. One per process.
#pragma once

#include <memory>
#include <string>

#include "platform/screen.hpp"
#include "platform/screen_renderer.hpp"
#include "platform/terminal.hpp"
#include "platform/transcript_terminal.hpp"

namespace dz {

class PosixTerminal : public Terminal {
 public:
  PosixTerminal();
  // Leaves the terminal to the shell: the last screen drawn, the cursor
  // below its last used row, attributes reset, cursor visible, termios and
  // signal handlers as they were.
  ~PosixTerminal() override;
  PosixTerminal(const PosixTerminal&) = delete;
  PosixTerminal& operator=(const PosixTerminal&) = delete;

  void write_text(std::string_view cp437) override;
  void screen_cleared() override;
  void present(const Screen& screen) override;
  void beep() override;
  void cursor_shape(int first, int last) override;
  // Reads standard input; end of file, a hang-up or a read error is kEnd.
  int read_byte(int timeout_ms) override;
  void suspend() override;
  void resume() override;

 private:
  class Stdin : public ByteSource {
   public:
    explicit Stdin(PosixTerminal& owner) : owner_(owner) {}
    int read_byte(int timeout_ms) override { return owner_.read_byte(timeout_ms); }

   private:
    PosixTerminal& owner_;
  };

  bool handle_signals();  // acts on a resize or a continue; true when the screen must be redrawn
  void read_size();
  void enter_raw_mode();
  void prepare_leave_sequence();
  void write_out();

  bool raw_ = false;  // standard input is a terminal, kept in raw mode
  bool utf8_;         // the locale's codeset is UTF-8
  Stdin stdin_{*this};
  ScreenRenderer renderer_;
  std::unique_ptr<TranscriptTerminal> transcript_;  // set when standard output is no terminal
  Screen last_;                                     // the screen as last presented, for redraws
  std::string out_;
};

}  // namespace dz
