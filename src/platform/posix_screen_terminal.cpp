/*
 * Renders the last presented screen into one buffer, then writes that buffer out and empties it.
 * Stops and resizes noted by the shared state are taken up in present and read_byte, which
 * invalidate the renderer and draw again.
 */
#include "platform/posix_screen_terminal.hpp"

#include <sys/ioctl.h>
#include <unistd.h>

namespace dz {

PosixScreenTerminal::PosixScreenTerminal(PosixTerminalState& state, bool utf8)
    : state_(state), renderer_(utf8) {
  read_size();
  state_.set_leave_sequence(renderer_.leave_sequence(last_));
}

PosixScreenTerminal::~PosixScreenTerminal() {
  renderer_.finish(last_, out_);
  write_out();
  // The terminal is the shell's again; a late signal has nothing to undo.
  state_.set_leave_sequence({});
}

void PosixScreenTerminal::read_size() {
  winsize ws{};
  // If the size query fails, the renderer keeps the size it had.
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0) renderer_.set_size(ws.ws_col, ws.ws_row);
}

void PosixScreenTerminal::after_signals(PosixTerminalState::Events events) {
  if (events.resized) read_size();
  // After a stop or a resize the terminal's contents are not known.
  renderer_.invalidate();
}

void PosixScreenTerminal::draw() {
  renderer_.render(last_, out_);
  // Set before the bytes go out, so a signal during the write already finds the sequence for the
  // new screen.
  state_.set_leave_sequence(renderer_.leave_sequence(last_));
  write_out();
}

void PosixScreenTerminal::write_out() {
  PosixTerminalState::write_out(out_);
  out_.clear();
}

void PosixScreenTerminal::write_text(std::string_view cp437) {
  renderer_.text(cp437, out_);
  if (out_.size() >= 65536) write_out();
}

void PosixScreenTerminal::present(const Screen& screen) {
  if (const auto events = state_.take_events(); events.any()) after_signals(events);
  last_ = screen;
  draw();
}

int PosixScreenTerminal::read_byte(int timeout_ms) {
  // Buffered text or a bell must reach the terminal before the wait for input.
  write_out();
  return state_.read_byte(timeout_ms, [this](PosixTerminalState::Events events) {
    after_signals(events);
    draw();
  });
}

void PosixScreenTerminal::suspend() {
  renderer_.suspend(out_);
  write_out();
  state_.suspend();
}

void PosixScreenTerminal::resume() {
  state_.resume();
  read_size();
}

}  // namespace dz
