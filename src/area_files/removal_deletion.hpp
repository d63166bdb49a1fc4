// Deleting the Squish message-base files of removed areas: the five files of
// each base, found in the base's directory without regard to case (the
// tosser on this host writes FIDO.sqd). Missing and write-protected files
// are passed over; one whose protection cannot be checked (an I/O error) is
// a failed deletion. A symbolic link is removed as a link, its target left
// alone. The PERSONAL area's files are never deleted. Says what happened;
// prints nothing.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "station/run_context.hpp"

namespace dz {

// The files of a Squish base, in the order they are deleted.
inline constexpr std::array<std::string_view, 5> kBaseExtensions = {".SQB", ".SQD", ".SQI", ".SQL",
                                                                    ".SQO"};

struct BaseFileDeletion {
  enum Kind {
    kDeleted,  // the file is gone
    kFailed,   // it is still there; reason says why
    kRefused,  // the PERSONAL area: nothing was touched
  } kind;
  // The DOS name: the area's path and the extension in upper case, as the
  // operator knows the file; the path alone for kRefused and for a directory
  // that could not be listed.
  std::string name;
  std::string reason;
};

// Deletes the base files of one area after another. Each message-base
// directory is resolved and listed once, however many areas it holds, so
// that removing many areas from a big directory stays linear.
class BaseFileDeleter {
 public:
  explicit BaseFileDeleter(const RunContext& ctx) : ctx_(ctx) {}

  // Every file deleted or failed, in extension order; nothing for a base
  // with no files left.
  std::vector<BaseFileDeletion> delete_base_files(std::string_view path);

  // Syncs each directory that files were deleted from, once all are done, so
  // that after a power cut they do not come back for an area that is gone.
  // The failures, each naming its directory.
  std::vector<std::string> sync_directories();

 private:
  struct Listing {
    bool found = false;    // the directory resolved and is one
    bool listed = false;   // and could be listed; else error says why
    bool deleted = false;  // a file of it was deleted
    std::string host;
    std::string error;
    std::vector<std::string> names;  // as listed
    // The names by their hash without regard to case, in open addressing:
    // each slot an index into names + 1, 0 when empty. No copy of a name is
    // made, however many the directory holds.
    std::vector<std::size_t> slots;

    void index();
    // The entries named name without regard to case, in byte order.
    std::vector<std::string_view> named(std::string_view name) const;
  };
  Listing& listing(const std::string& dos_dir);

  const RunContext& ctx_;
  std::map<std::string, Listing> listings_;  // by the DOS directory in upper case
};

}  // namespace dz
