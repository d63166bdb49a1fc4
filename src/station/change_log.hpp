// The writer of the station's change log: every entry is appended to the log
// file as one line in one write, so lines of two runs never mix and the file
// is never rewritten. A log that cannot be written is said once on the
// screen and never stops the job: the station's files matter more.
#pragma once

#include <string>
#include <string_view>

#include "platform/clock.hpp"
#include "platform/console.hpp"
#include "platform/file_system.hpp"
#include "station/log_line.hpp"

namespace dz {

class ChangeLog {
 public:
  // path is the log's host path; the line is stamped with the clock's local
  // time. False when the line could not be written: the first such failure
  // is said on the screen and told (Terminal::tell).
  bool write(FileSystem& fs, Clock& clock, Console& con, const std::string& path, LogMark mark,
             std::string_view text);

 private:
  bool failure_shown_ = false;
};

}  // namespace dz
