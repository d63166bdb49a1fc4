// Deleting the Squish message-base files of a removed area: the five files of
// its base, found in the base's directory without regard to case (the tosser
// on this host writes FIDO.sqd). Missing and write-protected files are passed
// over; a symbolic link is removed as a link, its target left alone. The
// PERSONAL area's files are never deleted. Says what happened; prints nothing.
#pragma once

#include <array>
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

// Every file deleted or failed, in extension order; nothing for a base with
// no files left.
std::vector<BaseFileDeletion> delete_base_files(const RunContext& ctx, std::string_view path);

}  // namespace dz
