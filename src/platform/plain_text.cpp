#include "platform/plain_text.hpp"

#include <cstdint>

#include "platform/cp437.hpp"

namespace dz {

void PlainTextWriter::end_line(std::string& out) {
  out += options_.line_end;
  line_open_ = false;
}

void PlainTextWriter::write(std::string_view bytes, std::string& out) {
  for (char c : bytes) {
    if (c == '\a') continue;
    if (c == '\b' && !options_.keep_backspace) continue;
    Pending before = pending_;
    pending_ = Pending::kNone;
    if (before == Pending::kCr || before == Pending::kCrShown) {
      if (c == '\n') {
        // CR LF: one line end, already given when the CR was shown.
        if (before == Pending::kCr) end_line(out);
        continue;
      }
      // A lone CR ends a line that holds text and is dropped otherwise.
      if (before == Pending::kCr && line_open_) end_line(out);
    } else if (before == Pending::kLf && c == '\r') {
      continue;  // LF CR: the LF already ended the line
    }
    if (c == '\n') {
      end_line(out);
      pending_ = Pending::kLf;
    } else if (c == '\r') {
      pending_ = Pending::kCr;
    } else if (c == '\b') {
      out += c;
    } else {
      append_glyph(out, static_cast<std::uint8_t>(c), options_.utf8);
      line_open_ = true;
    }
  }
}

void PlainTextWriter::flush(std::string& out) {
  if (pending_ == Pending::kCr && line_open_) {
    end_line(out);
    pending_ = Pending::kCrShown;
  }
}

}  // namespace dz
