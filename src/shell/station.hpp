// The state one run works on: the platform it runs against, the settings, the
// chosen job and the shared lists (new areas, area catalogue, chosen areas).
// Each job takes a Station, so a test can build one on a temporary folder.
#pragma once

#include <string>
#include <vector>

#include "platform/console.hpp"
#include "platform/dos_path.hpp"
#include "platform/file_system.hpp"
#include "platform/host.hpp"
#include "shell/settings.hpp"

namespace dz {

enum class Job { kOrphanScan, kLimits, kAdd, kList, kRemove, kTimer, kPollMaker, kColor, kUsage };

// Limit choice of a new area (flaglist): 0 default, > 0 static limit.
constexpr int kNoSize = -1;
constexpr int kNonEcho = -2;

struct NewArea {
  std::string tag;
  int limit = 0;
};

struct CatalogueEntry {
  std::string path;    // message-base path without extension, e.g. C:\MAIL\Msg\FIDO
  std::string msglim;  // the "-$" option token in upper case, or "n/a"
};

struct Platform {
  Console& con;
  FileSystem& fs;
  Host& host;
  std::string dir;  // the station directory (where the bare-named files live)
};

struct Station {
  Platform& io;
  Settings cfg;
  Job job = Job::kOrphanScan;
  std::vector<NewArea> alist;        // new-area list
  std::vector<std::string> bases;    // base name of each new area, shared by both appenders
  std::vector<CatalogueEntry> area;  // area catalogue of Squish.Cfg
  std::vector<int> anum;             // chosen catalogue indexes

  Console& con() { return io.con; }
  // Host path of a bare station file, in the spelling it has on disk.
  std::string file(std::string_view name) { return station_file(io.fs, io.dir, name); }
  EnvLookup env() {
    return [this](const std::string& n) { return io.host.getenv(n); };
  }
};

}  // namespace dz
