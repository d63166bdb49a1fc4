/*
 * Formats one log entry: mark and time, program id, then the text with its control bytes escaped,
 * so that the closing LF is the only one in the line.
 */
#include "station/log_line.hpp"

#include <cstdio>

namespace dz {

std::string log_line(LogMark mark, const std::tm& when, std::string_view text) {
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // A month outside 0 to 11 would index past the table, so it is shown as Jan.
  const int month = when.tm_mon >= 0 && when.tm_mon < 12 ? when.tm_mon : 0;
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%c %02d %s %02d:%02d:%02d ", static_cast<char>(mark),
                when.tm_mday, kMonths[month], when.tm_hour, when.tm_min, when.tm_sec);
  std::string line = stamp;
  line += kLogProgramId;
  line += ' ';
  line += escape_control_bytes(text);
  line += '\n';
  return line;
}

std::string escape_control_bytes(std::string_view text) {
  std::string out;
  for (const char c : text) {
    // Where char is signed, bytes from 0x80 up would be negative and pass the test for control
    // bytes.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      // Room for four characters and the closing zero: LF becomes \x0A.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace dz
