// The one way a station file is replaced: read the live file, build the new
// text, save the live file's exact copy as the backup (temporary file, synced,
// renamed over the old backup), write the new text to a temporary file, give
// it the live file's permissions, sync it, verify it, rename it over the live
// file (its final target, through symlinks) and sync the directory. A failure
// before the final rename leaves the live file as it was and no temporary file.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/file_system.hpp"

namespace dz {

struct RewriteResult {
  enum Outcome { kDone, kUnchanged, kFailed } outcome = kDone;
  // kFailed: what failed, in plain words. kDone: empty, or a warning that the
  // new file is in place but its directory could not be flushed to disk.
  std::string error;
};

// build gets the live text and returns the new text, or nullopt to leave the
// file alone (kUnchanged: nothing is written, not even the backup). backup may
// be empty: no backup then. The backup gets the live file's permission bits.
// Once the final rename is done the result is kDone: a directory that could
// not be synced after it leaves the warning in error, saying the file was
// written. kFailed always means the live file is as it was.
RewriteResult rewrite_file(
    FileSystem& fs, const std::string& live, const std::string& backup,
    const std::function<std::optional<std::string>(const std::string&)>& build);

// The two halves of rewrite_file, for a caller that does more between the
// read and the write (it records what it is about to change): the live
// file's text, or the failure in rewrite_file's words; then the new text put
// in place with the backup of old, which must be the text read.
Status read_for_rewrite(FileSystem& fs, const std::string& live, std::string* old);
RewriteResult replace_read_file(FileSystem& fs, const std::string& live, const std::string& backup,
                                const std::string& old, const std::string& text);

// Writes a file that is the program's own (a record) atomically: a link in
// its place is replaced, never written through, as backups are.
Status write_own_file(FileSystem& fs, const std::string& path, const std::string& text);

// Writes a complete new file (or replaces one) atomically, without a backup.
Status write_file_atomic(FileSystem& fs, const std::string& path, const std::string& text);

// As write_file_atomic, but a link in path's place is replaced, never
// written through (a file another program reads and removes). *in_place,
// when given, tells whether the new file got its name (a failure then only
// concerns flushing the directory).
Status replace_file(FileSystem& fs, const std::string& path, const std::string& text,
                    bool* in_place = nullptr);

}  // namespace dz
