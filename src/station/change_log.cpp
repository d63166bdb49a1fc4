/*
 * Appends one formatted entry to the log and warns of a failed append only once per ChangeLog
 * object.
 */
#include "station/change_log.hpp"

#include "station/prompts.hpp"

namespace dz {

void ChangeLog::write(FileSystem& fs, Clock& clock, Console& con, const std::string& path,
                      LogMark mark, std::string_view text) {
  const Status written = fs.append_line(path, log_line(mark, clock.local_time(clock.now()), text));
  // Later entries are still tried after a failure.
  if (written || failure_shown_) return;
  failure_shown_ = true;
  warn(con, "The log cannot be written (" + written.error + "); the run goes on without it.");
}

}  // namespace dz
