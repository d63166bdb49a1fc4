// The device of a run with nobody at the keyboard (--yes): the screen is
// shown to no one and every key read meets the end of input. What the run
// tells (Terminal::tell) is its whole output: changes on one sink (standard
// output), failures on the other (standard error), one line each. A run that
// changes nothing and fails nowhere writes nothing. Pure: text goes to sinks.
#pragma once

#include <functional>
#include <string_view>

#include "platform/terminal.hpp"

namespace dz {

class QuietTerminal final : public Terminal {
 public:
  using Sink = std::function<void(std::string_view)>;

  QuietTerminal(Sink changes, Sink failures)
      : changes_(std::move(changes)), failures_(std::move(failures)) {}

  void write_text(std::string_view) override {}
  void present(const Screen&) override {}
  void beep() override {}
  void cursor_shape(int, int) override {}
  int read_byte(int) override { return kEnd; }
  bool is_transcript() const override { return true; }
  void suspend() override {}
  void resume() override {}
  // A failure is prefixed with the program's name, as on standard error.
  void tell(Told kind, std::string_view line) override;

 private:
  Sink changes_;
  Sink failures_;
};

}  // namespace dz
