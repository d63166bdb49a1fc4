#include "platform/dos_path.hpp"

#include <algorithm>
#include <vector>

#include "platform/host_path.hpp"

namespace dz {
namespace {

char fold(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool is_letter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The entry of dir whose name equals name in any case (and, when wanted, is a
// directory). Several such entries can exist on a POSIX host; the smallest
// in byte order wins so that the choice does not depend on listing order.
std::optional<std::string> case_match(FileSystem& fs, const std::string& dir, std::string_view name,
                                      bool want_dir, bool* listed) {
  std::vector<std::string> names;
  *listed = bool(fs.list_dir(dir, &names));
  std::sort(names.begin(), names.end());
  for (const std::string& entry : names) {
    if (!same_name(entry, name)) continue;
    if (!want_dir || fs.kind(join_path(dir, entry)) == FileKind::kDirectory) return entry;
  }
  return std::nullopt;
}

// Splits the path into its components, folding "." and ".." away where
// that is safe: ".." never climbs above a drive root, and above the current
// directory it is kept for the host to resolve.
std::vector<std::string> components(std::string_view path, std::string_view separators,
                                    bool from_root) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find_first_of(separators, start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    if (part != "..") {
      parts.emplace_back(part);
    } else if (!parts.empty() && parts.back() != "..") {
      parts.pop_back();
    } else if (!from_root) {
      parts.emplace_back(part);
    }
  }
  return parts;
}

// The host folder a drive letter is mapped to; an empty variable maps nothing.
std::optional<std::string> drive_mapping(const EnvLookup& env, char letter) {
  std::optional<std::string> mapped = env(std::string("DEZAZIV_DRIVE_") + fold(letter));
  if (mapped && mapped->empty()) return std::nullopt;
  return mapped;
}

std::string drive_root(const EnvLookup& env, char letter) {
  return drive_mapping(env, letter).value_or("/");
}

}  // namespace

std::string dos_upper(std::string_view name) {
  std::string u(name);
  for (char& c : u) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return u;
}

bool same_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return fold(x) == fold(y); });
}

bool has_name(const std::vector<std::string>& names, std::string_view name) {
  for (const std::string& n : names) {
    if (same_name(n, name)) return true;
  }
  return false;
}

std::string station_file(FileSystem& fs, const std::string& dir, std::string_view name) {
  const std::string exact = join_path(dir, name);
  if (fs.kind(exact) != FileKind::kMissing) return exact;
  bool listed = false;
  const std::optional<std::string> found =
      case_match(fs, dir.empty() ? "." : dir, name, false, &listed);
  return found ? join_path(dir, *found) : exact;
}

namespace {

// Walks the components from base, each matched exactly or else without
// regard to case; *spelled gets them as found on disk (the last one as spelt
// when it does not exist).
ResolvedPath walk(FileSystem& fs, const std::string& base, const std::vector<std::string>& parts,
                  std::vector<std::string>* spelled) {
  ResolvedPath out{true, base};
  if (parts.empty()) {
    out.ok = fs.kind(base) == FileKind::kDirectory;
    return out;
  }
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const bool last = i + 1 == parts.size();
    const std::string exact = join_path(out.host, parts[i]);
    const FileKind kind = fs.kind(exact);
    if (last ? kind != FileKind::kMissing : kind == FileKind::kDirectory) {
      out.host = exact;
      spelled->push_back(parts[i]);
      continue;
    }
    bool listed = false;
    const std::optional<std::string> found = case_match(fs, out.host, parts[i], !last, &listed);
    if (found) {
      out.host = join_path(out.host, *found);
      spelled->push_back(*found);
    } else if (last && listed) {
      out.host = exact;
      spelled->push_back(parts[i]);
    } else {
      // Report the whole path as it would have been, from the point that failed.
      out.ok = false;
      out.host = exact;
      for (std::size_t j = i + 1; j < parts.size(); ++j) out.host = join_path(out.host, parts[j]);
      return out;
    }
  }
  return out;
}

// Resolves a DOS path; *spelled gets the components as found on disk and
// *prefix the DOS form of where the walk began ("X:\\" for a drive, "" for
// the current directory).
ResolvedPath walk_dos_path(FileSystem& fs, const EnvLookup& env, const std::string& cwd,
                           std::string_view dos, std::vector<std::string>* spelled,
                           std::string* prefix) {
  std::string base = cwd.empty() ? "." : cwd;
  bool from_root = false;
  if (dos.size() >= 2 && is_letter(dos[0]) && dos[1] == ':') {
    // "X:NAME" (relative to the drive's current directory on DOS) is taken
    // from the drive root: the host keeps no current directory per drive.
    base = drive_root(env, dos[0]);
    *prefix = std::string{fold(dos[0]), ':', '\\'};
    from_root = true;
    dos.remove_prefix(2);
  } else if (!dos.empty() && (dos[0] == '\\' || dos[0] == '/')) {
    base = drive_root(env, 'C');
    *prefix = "C:\\";
    from_root = true;
  }
  return walk(fs, base, components(dos, "\\/", from_root), spelled);
}

}  // namespace

ResolvedPath resolve_dos_path(FileSystem& fs, const EnvLookup& env, const std::string& cwd,
                              std::string_view dos) {
  std::vector<std::string> spelled;
  std::string prefix;
  return walk_dos_path(fs, env, cwd, dos, &spelled, &prefix);
}

ResolvedPath resolve_host_path(FileSystem& fs, std::string_view host) {
  std::vector<std::string> spelled;
  return walk(fs, "/", components(host, "/", true), &spelled);
}

std::optional<std::string> dos_path_on_disk(FileSystem& fs, const EnvLookup& env,
                                            const std::string& cwd, std::string_view dos) {
  std::vector<std::string> spelled;
  std::string text;
  const ResolvedPath found = walk_dos_path(fs, env, cwd, dos, &spelled, &text);
  if (!found.ok || spelled.empty() || fs.kind(found.host) != FileKind::kRegular) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < spelled.size(); ++i) {
    if (i > 0) text += '\\';
    text += spelled[i];
  }
  return text;
}

std::optional<std::string> dos_dir_of(const EnvLookup& env, std::string_view host_dir) {
  const std::vector<std::string> dir = components(host_dir, "/", true);
  std::optional<std::string> best;
  std::size_t best_depth = 0;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::optional<std::string> mapped = drive_mapping(env, letter);
    // Only drive C: stands for the host root without a variable of its own.
    if (!mapped && letter != 'C') continue;
    const std::string root = mapped.value_or("/");
    if (root[0] != '/') continue;
    const std::vector<std::string> at = components(root, "/", true);
    if (at.size() > dir.size() || !std::equal(at.begin(), at.end(), dir.begin())) continue;
    if (best && at.size() <= best_depth) continue;
    std::string text{letter, ':', '\\'};
    bool spellable = true;
    for (std::size_t i = at.size(); i < dir.size(); ++i) {
      // A backslash in a name would be read as a separator.
      spellable = spellable && dir[i].find('\\') == std::string::npos;
      if (i > at.size()) text += '\\';
      text += dir[i];
    }
    if (!spellable) continue;
    best = std::move(text);
    best_depth = at.size();
  }
  return best;
}

}  // namespace dz
