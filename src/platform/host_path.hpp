// Joining and splitting host (POSIX) paths as plain text, without asking the
// file system: "/" is the only separator and nothing is resolved.
#pragma once

#include <string>
#include <string_view>

namespace dz {

// dir + "/" + name, without doubling a separator; an empty dir gives name.
std::string join_path(std::string_view dir, std::string_view name);

// The directory part of path: "/a/b" -> "/a", "/b" -> "/", "b" -> ".".
std::string parent_dir(std::string_view path);

// The part of path after its last "/": "/a/b" -> "b", "b" -> "b", "/a/" -> "".
std::string base_name(std::string_view path);

}  // namespace dz
