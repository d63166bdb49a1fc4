/*
 * Each function copies into a new string, so results outlive the views passed in.
 */
#include "platform/host_path.hpp"

namespace dz {

std::string join_path(std::string_view dir, std::string_view name) {
  std::string path(dir);
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

std::string parent_dir(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  // Trailing slashes are gone by now, so "/a/b/" gives "/a".
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

std::string base_name(std::string_view path) {
  // With no slash, npos + 1 wraps to 0, keeping all of path.
  return std::string(path.substr(path.rfind('/') + 1));
}

}  // namespace dz
