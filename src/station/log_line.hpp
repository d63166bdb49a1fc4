// One line of the station's change log, in the log style of the tosser and
// the mailer: a mark, the local date and time, the program's short id and the
// text, for example "+ 15 Jan 08:00:00 DZZV Area UNIX added: ...". Pure.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace dz {

enum class LogMark : char {
  kChange = '+',   // the station was changed
  kFailure = '!',  // a change was wanted and did not happen
  kNote = ':',     // worth knowing, nothing changed by it
};

// The short id after the time, as "SQSH" is the tosser's.
inline constexpr std::string_view kLogProgramId = "DZZV";

// The line with its LF. Control bytes in text (a line end from a typed name
// or a path) are written as \xNN, so an entry is always one line.
std::string log_line(LogMark mark, const std::tm& when, std::string_view text);

// text with its control bytes as \xNN.
std::string escape_control_bytes(std::string_view text);

}  // namespace dz
