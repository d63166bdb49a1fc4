/*
 * Gathers the transcript's text in out_ and writes it to standard output in batches: after a
 * present, before a key wait or a suspend, once 65536 bytes are held, and at destruction.
 */
#include "platform/posix_transcript_terminal.hpp"

namespace dz {

PosixTranscriptTerminal::PosixTranscriptTerminal(PosixTerminalState& state, bool utf8)
    : state_(state), transcript_([this](std::string_view text) { add(text); }, stdin_, utf8) {}

PosixTranscriptTerminal::~PosixTranscriptTerminal() {
  transcript_.present(Screen());
  write_out();
}

void PosixTranscriptTerminal::add(std::string_view text) {
  out_ += text;
  if (out_.size() >= 65536) write_out();
}

void PosixTranscriptTerminal::write_out() {
  PosixTerminalState::write_out(out_);
  out_.clear();
}

void PosixTranscriptTerminal::present(const Screen& screen) {
  transcript_.present(screen);
  write_out();
}

int PosixTranscriptTerminal::read_byte(int timeout_ms) {
  // A prompt still held in out_ must be seen before its answer is waited for.
  write_out();
  return transcript_.read_byte(timeout_ms);
}

void PosixTranscriptTerminal::suspend() {
  write_out();
  state_.suspend();
}

}  // namespace dz
