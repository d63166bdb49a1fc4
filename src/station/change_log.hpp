// The writer of the station's change log: the entries of one call are
// appended to the log file as whole lines in one write, so lines of two runs
// never mix and the file is never rewritten, then synced (with its directory
// when the write made the file), so that a power cut takes no line already
// written. A log that cannot be written is said once on the screen and never
// stops the job: the station's files matter more.
#pragma once

#include <string>
#include <vector>

#include "platform/clock.hpp"
#include "platform/console.hpp"
#include "platform/file_system.hpp"
#include "station/log_line.hpp"

namespace dz {

struct LogEntry {
  LogMark mark;
  std::string text;
};

class ChangeLog {
 public:
  // path is the log's host path; each line is stamped with the clock's local
  // time. False when the lines could not be written: the first such failure
  // is said on the screen and told (Terminal::tell).
  bool write(FileSystem& fs, Clock& clock, Console& con, const std::string& path,
             const std::vector<LogEntry>& entries);

 private:
  bool failure_shown_ = false;
};

}  // namespace dz
