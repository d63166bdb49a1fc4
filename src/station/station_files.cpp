/*
 * Keeps the station's file names in a constant table indexed by the numeric value of the enum, so
 * station_file_info needs no search. The compile-time check ties the two orders together.
 */
#include "station/station_files.hpp"

#include <array>

namespace dz {
namespace {

using F = StationFile;

constexpr std::array<StationFileInfo, kStationFileCount> kStationFiles = {{
    {F::kZutCfg, "Zut.Cfg", "Zut.Cfg", F::kNone},
    {F::kSquishCfg, "squish.cfg", "Squish.Cfg", F::kSquishBackup},
    {F::kSquishBackup, "squish.bak", "squish.bak", F::kNone},
    {F::kSquishWork, "squish.wrk", "squish.wrk", F::kNone},
    {F::kMsgedCfg, "msged.cfg", "Msged.Cfg", F::kMsgedBackup},
    {F::kMsgedBackup, "msged.bak", "msged.bak", F::kNone},
    {F::kMailBat, "mail.bat", "Mail.Bat", F::kMailBackup},
    {F::kMailBackup, "mail.bak", "mail.bak", F::kNone},
    {F::kUpdateJournal, kJournalName, kJournalName, F::kNone},
    {F::kRemovalRecord, kRemovalRecordName, kRemovalRecordName, F::kNone},
}};

constexpr bool in_order() {
  for (std::size_t i = 0; i < kStationFiles.size(); ++i) {
    // Row 4, for example, must hold kMsgedCfg, whose value is 4. A row left out at the end is
    // value-initialized to kZutCfg and fails here too.
    if (static_cast<std::size_t>(kStationFiles[i].file) != i) return false;
  }
  return true;
}
static_assert(in_order(), "the table lists the files in the order of StationFile");

}  // namespace

const StationFileInfo& station_file_info(StationFile file) {
  // kNone equals the table's size, so at() throws for it; test for kNone first.
  return kStationFiles.at(static_cast<std::size_t>(file));
}

}  // namespace dz
