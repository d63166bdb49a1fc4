// Station names and station paths to host paths. Bare names ("mail.bat") live
// in the station directory and are matched without regard to case; DOS paths
// ("C:\MAIL\Msg\Bad.Sqd") map drive X: to $DEZAZIV_DRIVE_X (default "/"),
// host paths ("/srv/fido/Msg/BAD") are taken from the root; each component is
// matched case-insensitively when the exact spelling is absent.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.hpp"

namespace dz {

using EnvLookup = std::function<std::optional<std::string>(const std::string&)>;

struct ResolvedPath {
  bool ok = false;   // every directory on the way exists
  std::string host;  // the host path found, or the one tried
};

// The host path of a bare station file in dir: its spelling on disk when a
// file of that name exists in any case, else the name as spelt.
std::string station_file(FileSystem& fs, const std::string& dir, std::string_view name);

// A DOS path from the configuration. Relative paths are taken from cwd; a
// leading backslash means the root of drive C:. The last component need not
// exist (it keeps its spelling then); the directories above it must.
ResolvedPath resolve_dos_path(FileSystem& fs, const EnvLookup& env, const std::string& cwd,
                              std::string_view dos);

// An absolute host path, "/" its only separator, resolved as resolve_dos_path
// resolves a DOS path but without any drive mapping.
ResolvedPath resolve_host_path(FileSystem& fs, std::string_view host);

// The DOS path of an absolute host directory: the drive whose directory
// holds it most closely (drive C: is the host root when DEZAZIV_DRIVE_C is
// not set), "X:\\" and the names below that directory joined by
// backslashes ("C:\\MAIL"). nullopt when no drive holds it, or when a name on
// the way holds a backslash.
std::optional<std::string> dos_dir_of(const EnvLookup& env, std::string_view host_dir);

// The DOS path of an existing regular file as the file system spells it, as
// a mailer that maps the station's drives must be told it: the drive letter
// upper case ("C:\\" for a path from the root), each component as found on
// disk, "." and ".." folded away, backslashes between. A path without a
// drive stays relative. nullopt when there is no such file.
std::optional<std::string> dos_path_on_disk(FileSystem& fs, const EnvLookup& env,
                                            const std::string& cwd, std::string_view dos);

// The name in upper case (ASCII letters only), as DOS folds names.
std::string dos_upper(std::string_view name);

// Case-insensitive ASCII comparison, as DOS compares names.
bool same_name(std::string_view a, std::string_view b);
// Whether names holds name, compared as same_name does.
bool has_name(const std::vector<std::string>& names, std::string_view name);

}  // namespace dz
