// What one run works with: the console, the file system, the host, the clock,
// the station directory (where the bare-named files live), the settings
// read from Zut.Cfg at start-up, the writer of the change log and the tally
// of the run's end. Every job takes one, so a test can build one on a
// temporary folder with fakes.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/clock.hpp"
#include "platform/console.hpp"
#include "platform/dos_path.hpp"
#include "platform/file_system.hpp"
#include "platform/host.hpp"
#include "station/change_log.hpp"
#include "station/settings.hpp"
#include "station/station_files.hpp"

namespace dz {

// What the exit code of a run without questions (--yes, --dry-run) is made
// of, beyond the job's own end.
struct RunTally {
  bool areas_added = false;  // Squish.Cfg gained areas in this run: a toss is due
  bool failed = false;       // a failure was said
};

struct RunContext {
  Console& con;
  FileSystem& fs;
  Host& host;
  Clock& clock;
  std::string dir;
  Settings cfg{};
  // Nobody at the keyboard (`--yes`): the orphan scan answers its questions Y,
  // and what the run tells (run_log) is its whole output.
  bool unattended = false;
  // `--dry-run`: the orphan scan shows what it would add and writes nothing.
  bool dry_run = false;
  // The change log's writer; it remembers that a failure was shown already.
  mutable ChangeLog log{};
  mutable RunTally tally{};

  // Host path of a bare station file, in the spelling it has on disk.
  std::string file(std::string_view name) const { return station_file(fs, dir, name); }
  // Host path of one of the station's own files, looked up once per run: the
  // spelling found first (or created, when none was there) is kept.
  const std::string& file(StationFile f) const {
    std::string& path = resolved_.at(static_cast<std::size_t>(f));
    if (path.empty()) path = file(station_file_info(f).name);
    return path;
  }
  EnvLookup env() const {
    return [this](const std::string& n) { return host.getenv(n); };
  }
  // A path from the configuration, as a host path. On a station in host form
  // a path beginning with "/" is a host path; anything else is a DOS path,
  // its drive mapped.
  ResolvedPath resolve(std::string_view path) const {
    if (cfg.form == StationForm::kHost && form_of(path) == StationForm::kHost) {
      return resolve_host_path(fs, path);
    }
    return resolve_dos_path(fs, env(), dir, path);
  }

  mutable std::array<std::string, kStationFileCount> resolved_{};
};

}  // namespace dz
