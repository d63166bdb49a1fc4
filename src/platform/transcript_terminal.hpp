// The terminal used when standard output is not a terminal (a pipe, a file,
// a script): everything the program writes comes out as plain text in program
// order; screen and cursor operations draw nothing and the beep is silent.
// Pure: text goes to a sink, keys come from a ByteSource.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/plain_text.hpp"
#include "platform/terminal.hpp"

namespace dz {

// Where keys come from: one byte at a time, as Terminal::read_byte.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual int read_byte(int timeout_ms) = 0;
};

class TranscriptTerminal : public Terminal {
 public:
  using Sink = std::function<void(std::string_view)>;

  TranscriptTerminal(Sink sink, ByteSource& input, bool utf8);

  void write_text(std::string_view cp437) override;
  void present(const Screen& screen) override;
  void beep() override {}
  void cursor_shape(int, int) override {}
  int read_byte(int timeout_ms) override { return input_.read_byte(timeout_ms); }
  void suspend() override {}
  void resume() override {}

 private:
  Sink sink_;
  ByteSource& input_;
  PlainTextWriter writer_;
  std::string scratch_;
};

}  // namespace dz
