// The terminal when standard output is a real screen: the screen renderer
// draws the model on it, redrawn after a stop and a resize. The shared
// PosixTerminalState holds raw mode and the signal handlers; this keeps the
// leave sequence there up to date with what was drawn.
#pragma once

#include <string>

#include "platform/posix_terminal_state.hpp"
#include "platform/screen.hpp"
#include "platform/screen_renderer.hpp"
#include "platform/terminal.hpp"

namespace dz {

class PosixScreenTerminal final : public Terminal {
 public:
  PosixScreenTerminal(PosixTerminalState& state, bool utf8);
  // The last screen drawn, the cursor below its last used row, attributes
  // reset, cursor visible.
  ~PosixScreenTerminal() override;
  PosixScreenTerminal(const PosixScreenTerminal&) = delete;
  PosixScreenTerminal& operator=(const PosixScreenTerminal&) = delete;

  void write_text(std::string_view cp437) override;
  void screen_cleared() override { renderer_.take_screen(); }
  void present(const Screen& screen) override;
  void beep() override { out_ += '\a'; }  // BEL: the terminal's bell
  void cursor_shape(int first, int last) override { renderer_.cursor_shape(first, last); }
  int read_byte(int timeout_ms) override;
  // Flushes the terminal's input queue (when standard input is the terminal).
  bool drop_typeahead() override { return state_.drop_typeahead(); }
  void suspend() override;
  void resume() override;

 private:
  void after_signals(PosixTerminalState::Events events);
  void read_size();
  void draw();
  void write_out();

  PosixTerminalState& state_;
  ScreenRenderer renderer_;
  Screen last_;  // the screen as last presented, for redraws
  std::string out_;
};

}  // namespace dz
