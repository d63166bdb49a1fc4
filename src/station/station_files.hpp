// The one table of the station's own files: each bare name in the station
// directory, the name the operator's texts give it, the file its rewrite
// keeps as the backup, how it is read, and whether a job rewrites it. A run
// resolves each name without regard to case (RunContext::file), so a station
// never holds two spellings of one file.
#pragma once

#include <cstddef>
#include <string_view>

namespace dz {

enum class StationFile {
  kZutCfg,
  kSquishCfg,
  kSquishBackup,
  kSquishWork,  // the limit editor's backup of Squish.Cfg
  kMsgedCfg,
  kMsgedBackup,
  kMailBat,
  kMailBackup,
  kUpdateJournal,
  kRemovalRecord,
  kPollList,     // the poll timer's saved schedule
  kPollBatch,    // what the poll timer runs to poll
  kMenuProgram,  // the menu program whose colours -c sets
  kLockFile,     // the station lock's file (FileSystem::lock_dir)
  kNone,         // no file: the backup of a file that keeps none
};

inline constexpr std::size_t kStationFileCount = static_cast<std::size_t>(StationFile::kNone);

// Text files are read as lines; a binary file (a program image) is bytes.
enum class FileForm { kText, kBinary };

struct StationFileInfo {
  StationFile file;
  std::string_view name;   // bare, as created when no spelling of it is there
  std::string_view shown;  // as the texts for the operator name it
  StationFile backup;      // kept by its rewrite; kNone for none
  FileForm form;
  // Rewritten in place of its final target: a symlinked one gets the
  // rewrite's temporary file beside that target, which the clean-up of a
  // killed run's leftovers must look at too.
  bool rewritten;
};

const StationFileInfo& station_file_info(StationFile file);

inline std::string_view shown_name(StationFile file) {
  return station_file_info(file).shown;
}

// Whether a bare name, in any letter case, is a station file that a job
// rewrites in place of its final target.
bool is_rewritten_station_file(std::string_view name);

// The records of a cut-short update and removal, by their bare names.
inline constexpr const char* kJournalName = "DEZAZIV.JNL";
inline constexpr const char* kRemovalRecordName = "DEZAZIV.RMV";

}  // namespace dz
