/*
 * Turns a batch of entries into one block with a common time stamp, appends it and syncs it, each
 * step running only if the one before succeeded; after a first failure has been shown, later ones
 * just return false.
 */
#include "station/change_log.hpp"

#include "platform/host_path.hpp"
#include "station/prompts.hpp"

namespace dz {

bool ChangeLog::write(FileSystem& fs, Clock& clock, Console& con, const std::string& path,
                      const std::vector<LogEntry>& entries) {
  if (entries.empty()) return true;
  const std::tm when = clock.local_time(clock.now());
  std::string lines;
  for (const LogEntry& e : entries) lines += log_line(e.mark, when, e.text);
  // Asked before the append, which makes the file and so would hide that its directory needs a
  // sync too.
  const bool new_file = fs.kind(path) == FileKind::kMissing;
  Status written = fs.append_line(path, lines);
  if (written) written = fs.sync_file(path);
  if (written && new_file) written = fs.sync_dir(parent_dir(path));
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
