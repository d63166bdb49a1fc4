/*
 * Builds the bytes for flow and request files: send_line or request_line makes a line, and
 * appended_line fits it to the text already there.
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

std::string send_line(AfterSend after, std::string_view path) {
  std::string line;
  if (after == AfterSend::kTruncate) line += '#';
  if (after == AfterSend::kDelete) line += '^';
  line += path;
  line += "\r\n";
  return line;
}

std::string request_line(std::string_view name) {
  return std::string(name) + "\r\n";
}

std::string appended_line(std::string_view old_text, std::string_view line) {
  // Without this CR LF the new line would run on from an unfinished last one.
  if (!old_text.empty() && old_text.back() != '\n') return "\r\n" + std::string(line);
  return std::string(line);
}

}  // namespace dz
