/*
 * Matches names against DOS patterns by splitting both at the last dot and comparing the halves
 * separately. find_first applies that match to a sorted directory listing.
 */
#include "platform/dos_wildcard.hpp"

#include <algorithm>
#include <vector>

#include "platform/dos_path.hpp"
#include "platform/host_path.hpp"

namespace dz {
namespace {

struct NameParts {
  std::string_view name;
  std::string_view ext;
};

// "A.B.C" splits into "A.B" and "C". "A" and "A." both get an empty extension, so they match
// alike.
NameParts split_ext(std::string_view s) {
  const std::size_t dot = s.rfind('.');
  if (dot == std::string_view::npos) return {s, {}};
  return {s.substr(0, dot), s.substr(dot + 1)};
}

bool all_wild(std::string_view p) {
  return p.find_first_not_of("*?") == std::string_view::npos;
}

bool match_part(std::string_view p, std::string_view n) {
  while (!p.empty()) {
    if (p[0] == '*') {
      while (!p.empty() && p[0] == '*') p.remove_prefix(1);
      if (p.empty()) return true;
      // Tries the rest of the pattern at every position, including the empty tail, so a star can
      // take nothing or everything.
      for (std::size_t skip = 0; skip <= n.size(); ++skip) {
        if (match_part(p, n.substr(skip))) return true;
      }
      return false;
    }
    // With the name used up, only wildcards may remain: "AB?" matches "AB", but "AB?C" does not.
    if (n.empty()) return all_wild(p);
    if (p[0] != '?' && !same_name(p.substr(0, 1), n.substr(0, 1))) return false;
    p.remove_prefix(1);
    n.remove_prefix(1);
  }
  // A pattern that ends first fails unless the name ends with it.
  return n.empty();
}

}  // namespace

bool dos_match(std::string_view pattern, std::string_view name) {
  const NameParts p = split_ext(pattern);
  const NameParts n = split_ext(name);
  return match_part(p.name, n.name) && match_part(p.ext, n.ext);
}

std::optional<std::string> find_first(FileSystem& fs, const std::string& dir,
                                      std::string_view pattern) {
  std::vector<std::string> names;
  if (!fs.list_dir(dir, &names)) return std::nullopt;
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    // The name tests come first, so the file system is asked about the kind of matching entries
    // only. A directory that matches is passed over and the search goes on.
    if (name.empty() || name[0] == '.' || !dos_match(pattern, name)) continue;
    if (fs.kind(join_path(dir, name)) == FileKind::kRegular) return name;
  }
  return std::nullopt;
}

}  // namespace dz
