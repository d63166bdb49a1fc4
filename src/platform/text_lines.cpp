#include "platform/text_lines.hpp"

namespace dz {

std::vector<TextLine> split_lines(std::string_view text) {
  const std::size_t eof = text.find('\x1a');
  if (eof != std::string_view::npos) text = text.substr(0, eof);

  std::vector<TextLine> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t lf = text.find('\n', start);
    if (lf == std::string_view::npos) {
      lines.push_back({text.substr(start), {}});
      break;
    }
    // Only a CR directly before the LF belongs to the line end; any other CR
    // is part of the body, as DOS text mode leaves it.
    const bool crlf = lf > start && text[lf - 1] == '\r';
    const std::size_t body_end = crlf ? lf - 1 : lf;
    lines.push_back(
        {text.substr(start, body_end - start), text.substr(body_end, lf + 1 - body_end)});
    start = lf + 1;
  }
  return lines;
}

std::string dos_text_mode(std::string_view text) {
  text = text.substr(0, text.find('\x1a'));
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

std::string_view line_end_of(std::string_view text, std::string_view if_empty) {
  text = text.substr(0, text.find('\x1a'));
  if (text.empty()) return if_empty;
  const std::size_t lf = text.find('\n');
  return lf != std::string_view::npos && lf > 0 && text[lf - 1] == '\r' ? "\r\n" : "\n";
}

}  // namespace dz
