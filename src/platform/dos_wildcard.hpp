// DOS wildcard names ("*.MO?", "*.*") matched against host file names, and
// the find-first search over a directory. A name is split at its last "."
// into name and extension; each part is matched on its own, without regard
// to case. Matching is pure; find_first asks the FileSystem for the listing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.hpp"

namespace dz {

// "*" matches any run of characters within its part and "?" any one; a "?"
// at the end of a part may also match nothing, as DOS pads names with
// blanks ("*.XX?" matches "A.XX"). A pattern without "." has an empty
// extension, so "*" and "*." match only names without an extension, while
// "*.*" matches every name.
bool dos_match(std::string_view pattern, std::string_view name);

// The first regular file in dir (in byte order of the names) that the pattern
// matches, as DOS find-first with the normal attribute finds it: names that
// start with "." count as hidden and are skipped. nullopt when none matches
// or dir cannot be listed.
std::optional<std::string> find_first(FileSystem& fs, const std::string& dir,
                                      std::string_view pattern);

}  // namespace dz
