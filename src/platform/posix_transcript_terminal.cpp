#include "platform/posix_transcript_terminal.hpp"

namespace dz {

PosixTranscriptTerminal::PosixTranscriptTerminal(PosixTerminalState& state, bool utf8,
                                                 bool reads_keys)
    : state_(state),
      reads_keys_(reads_keys),
      transcript_([this](std::string_view text) { add(text); }, stdin_, utf8) {}

PosixTranscriptTerminal::~PosixTranscriptTerminal() {
  transcript_.present(Screen());
  // A run without keys ends where no key came; its output (mailed by cron,
  // kept in a journal) still ends in a whole line.
  if (!reads_keys_ && !ends_line_) add("\n");
  write_out();
}

void PosixTranscriptTerminal::add(std::string_view text) {
  if (!text.empty()) ends_line_ = text.back() == '\n';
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
  write_out();
  if (!reads_keys_) return Terminal::kEnd;
  return transcript_.read_byte(timeout_ms);
}

void PosixTranscriptTerminal::suspend() {
  write_out();
  state_.suspend();
}

}  // namespace dz
