/*
 * Feeds queued keys to the program through a transcript terminal, which also turns the output into
 * text. Keys and pauses share one queue, so their order decides when a timed read finds nothing.
 */
#include "support/scripted_terminal.hpp"

namespace dz {

ScriptedTerminal::ScriptedTerminal(std::string_view keys, bool utf8)
    : transcript_term_([this](std::string_view text) { transcript_ += text; }, queue_, utf8) {
  add_keys(keys);
}

void ScriptedTerminal::add_keys(std::string_view keys) {
  // The cast keeps byte 0xFF at 255; as a signed char it would be -1, the mark of a pause.
  for (char c : keys) input_.push_back(static_cast<unsigned char>(c));
}

void ScriptedTerminal::add_pause() {
  input_.push_back(kPause);
}

void ScriptedTerminal::present(const Screen& screen) {
  screen_ = screen;
  ++presents_;
  transcript_term_.present(screen);
}

int ScriptedTerminal::read_byte(int timeout_ms) {
  return transcript_term_.read_byte(timeout_ms);
}

bool ScriptedTerminal::drop_typeahead() {
  ++drops_;
  if (!flushes_typeahead) return false;
  while (!input_.empty() && input_.front() != kPause) input_.pop_front();
  return true;
}

int ScriptedTerminal::Queue::read_byte(int timeout_ms) {
  while (!q_.empty()) {
    int b = q_.front();
    q_.pop_front();
    if (b != kPause) return b;
    // The pause is already off the queue, so each one gives a single timeout, and the next read
    // goes on with the keys behind it.
    if (timeout_ms >= 0) {
      if (owner_.on_timeout) owner_.on_timeout(timeout_ms);
      return Terminal::kTimeout;
    }
  }
  return Terminal::kEnd;
}

}  // namespace dz
