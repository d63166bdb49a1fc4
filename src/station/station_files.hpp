// The one table of the station's own files: each bare name in the station
// directory, the name the operator's texts give it, and the file its rewrite
// keeps as the backup. A run resolves each name once, without regard to case
// (RunContext::file), so a station never holds two spellings of one file.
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
  kNone,  // no file: the backup of a file that keeps none
};

inline constexpr std::size_t kStationFileCount = static_cast<std::size_t>(StationFile::kNone);

struct StationFileInfo {
  StationFile file;
  std::string_view name;   // bare, as created when no spelling of it is there
  std::string_view shown;  // as the texts for the operator name it
  StationFile backup;      // kept by its rewrite; kNone for none
};

const StationFileInfo& station_file_info(StationFile file);

inline std::string_view shown_name(StationFile file) {
  return station_file_info(file).shown;
}

// The records of a cut-short update and removal, by their bare names.
inline constexpr const char* kJournalName = "DEZAZIV.JNL";
inline constexpr const char* kRemovalRecordName = "DEZAZIV.RMV";

}  // namespace dz
