// The terminal when there is no screen to draw on (standard output is a pipe
// or a file, or the terminal cannot take escape sequences): the transcript of
// the program's output on standard output, keys from standard input. The
// shared PosixTerminalState holds raw mode when standard input is a terminal.
// Keys typed ahead are kept: they are the script's answers.
#pragma once

#include <string>

#include "platform/posix_terminal_state.hpp"
#include "platform/terminal.hpp"
#include "platform/transcript_terminal.hpp"

namespace dz {

class PosixTranscriptTerminal final : public Terminal {
 public:
  PosixTranscriptTerminal(PosixTerminalState& state, bool utf8);
  // Writes what is still held back.
  ~PosixTranscriptTerminal() override;
  PosixTranscriptTerminal(const PosixTranscriptTerminal&) = delete;
  PosixTranscriptTerminal& operator=(const PosixTranscriptTerminal&) = delete;

  void write_text(std::string_view cp437) override { transcript_.write_text(cp437); }
  void present(const Screen& screen) override;
  void beep() override {}
  bool is_transcript() const override { return true; }
  void cursor_shape(int, int) override {}
  int read_byte(int timeout_ms) override;
  void suspend() override;
  void resume() override { state_.resume(); }

 private:
  // Standard input through the shared state. A transcript is not redrawn:
  // a continue only brings raw mode back.
  class Stdin final : public ByteSource {
   public:
    explicit Stdin(PosixTerminalState& state) : state_(state) {}
    int read_byte(int timeout_ms) override { return state_.read_byte(timeout_ms, nullptr); }

   private:
    PosixTerminalState& state_;
  };

  void add(std::string_view text);
  void write_out();

  PosixTerminalState& state_;
  std::string out_;
  Stdin stdin_{state_};
  TranscriptTerminal transcript_;
};

}  // namespace dz
