/*
 * Lists, converts or inspects text up to its first Ctrl-Z, leaving the input untouched.
 */
#include "platform/text_lines.hpp"

namespace dz {

std::vector<TextLine> split_lines(std::string_view text) {
  std::vector<TextLine> lines;
  // The stored views point into the caller's buffer, which must outlive the result.
  for_each_line(text, [&](const TextLine& l) { lines.push_back(l); });
  return lines;
}

std::string dos_text_mode(std::string_view text) {
  text = text.substr(0, text.find('\x1a'));
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Of "a\r\r\n" only the second CR goes, leaving "a\r\n".
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

std::string_view line_end_of(std::string_view text, std::string_view if_empty) {
  text = text.substr(0, text.find('\x1a'));
  if (text.empty()) return if_empty;
  const std::size_t lf = text.find('\n');
  // Text without any LF yields "\n"; lf > 0 guards the lookback when text starts with LF.
  return lf != std::string_view::npos && lf > 0 && text[lf - 1] == '\r' ? "\r\n" : "\n";
}

}  // namespace dz
