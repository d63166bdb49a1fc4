/*
 * Turns a poll's answers into text for the mailer's files. A line comes from send_line or
 * request_line, and appended_line then fits it to what the file already holds.
 */
#include "poll/flow_lines.hpp"

namespace dz {

std::optional<std::string_view> flow_extension(char flavour_key) {
  switch (flavour_key) {
    case 'C':
      return ".clo";
    case 'N':
      return ".flo";
    case 'H':
      return ".hlo";
    case 'D':
      return ".dlo";
    default:
      return std::nullopt;
  }
}

std::string send_line(AfterSend after, std::string_view path, std::string_view eol) {
  std::string line;
  if (after == AfterSend::kTruncate) line += '#';
  if (after == AfterSend::kDelete) line += '^';
  line += path;
  line += eol;
  return line;
}

std::string request_line(std::string_view name, std::string_view eol) {
  return std::string(name).append(eol);
}

std::string appended_line(std::string_view old_text, std::string_view line) {
  if (old_text.empty() || old_text.back() == '\n') return std::string(line);
  // The line itself tells which line end to use: behind "A", "B\r\n" gives "\r\nB\r\n" and "B\n"
  // gives "\nB\n".
  const bool crlf = line.size() >= 2 && line.substr(line.size() - 2) == "\r\n";
  return std::string(crlf ? "\r\n" : "\n").append(line);
}

}  // namespace dz
