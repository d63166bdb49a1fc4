// Turns the program's output bytes (console and standard output alike) into
// plain text as a pipe, a file or a shell's scrolling terminal shows it:
// glyphs translated from CP437, '\a' dropped, CR LF and LF CR folded to one
// line end. Knows nothing of positions, colours or windows. Keeps state, since
// a pair may arrive split across writes.
#pragma once

#include <string>
#include <string_view>

namespace dz {

class PlainTextWriter {
 public:
  struct Options {
    bool utf8 = true;                  // glyphs as UTF-8, else raw CP437 bytes
    std::string_view line_end = "\n";  // what one folded line end becomes
    bool keep_backspace = false;       // pass '\b' on (a terminal), else drop it
  };

  explicit PlainTextWriter(Options options) : options_(options) {}

  // Appends the plain text of bytes to out.
  void write(std::string_view bytes, std::string& out);
  // Settles a CR whose partner has not come yet, before the text is shown.
  void flush(std::string& out);
  // Whether text was written since the last line end.
  bool line_open() const { return line_open_; }

 private:
  enum class Pending { kNone, kCr, kLf, kCrShown };
  void end_line(std::string& out);

  Options options_;
  Pending pending_ = Pending::kNone;
  bool line_open_ = false;
};

}  // namespace dz
