#include "station/change_log.hpp"

#include "station/prompts.hpp"

namespace dz {

bool ChangeLog::write(FileSystem& fs, Clock& clock, Console& con, const std::string& path,
                      LogMark mark, std::string_view text) {
  const Status written = fs.append_line(path, log_line(mark, clock.local_time(clock.now()), text));
  if (written) return true;
  if (failure_shown_) return false;
  failure_shown_ = true;
  const std::string said =
      "The log cannot be written (" + written.error + "); the run goes on without it.";
  warn(con, said);
  con.tell(Terminal::Told::kFailure, said);
  return false;
}

}  // namespace dz
