// The device behind the console: a real terminal (renderer), a transcript on
// standard output, or a scripted one in tests. The console drives it; jobs
// never see it.
#pragma once

#include <string_view>

#include "platform/screen.hpp"

namespace dz {

class Terminal {
 public:
  static constexpr int kTimeout = -1;  // read_byte: nothing arrived in time
  static constexpr int kEnd = -2;      // read_byte: input closed or at its end

  virtual ~Terminal() = default;

  // Every byte the program writes, in program order (console and standard
  // output alike); a transcript prints it, a screen renderer shows it as
  // plain text only until the program takes the screen.
  virtual void write_text(std::string_view cp437) = 0;
  // The program cleared the screen (or its window); in program order with
  // write_text. A screen renderer takes the screen at the first one.
  virtual void screen_cleared() {}
  // Bring the device in line with the model; called before every key read,
  // every wait and every exit.
  virtual void present(const Screen& screen) = 0;
  virtual void beep() = 0;
  // BIOS cursor shape: first and last scan line; bit 0x20 of first hides it.
  virtual void cursor_shape(int first, int last) = 0;
  // One input byte, waiting at most timeout_ms (negative: no limit).
  virtual int read_byte(int timeout_ms) = 0;
  // Drops input typed ahead and not read yet; true when the device did so (a
  // terminal does, scripted input is kept).
  virtual bool drop_typeahead() { return false; }
  // Whether this is a transcript: keys come from a script and what the
  // operator would see on a screen (an echo that stops, a beep) is not
  // shown to anyone.
  virtual bool is_transcript() const { return false; }
  // Hand the terminal to a child program (cooked mode) and take it back.
  virtual void suspend() = 0;
  virtual void resume() = 0;

  // One line of what a quiet run tells besides its screen: a change (or a
  // file left as it is, and why), or a failure. A device that shows the
  // screen drops it, since the screen says the same; the quiet device
  // shows nothing else.
  enum class Told { kChange, kFailure };
  virtual void tell(Told, std::string_view) {}
};

}  // namespace dz
