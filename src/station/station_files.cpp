/*
 * Holds the constant table of station files and answers lookups in it, by enum value as an index
 * or by bare name as a search. The index works only while row order matches StationFile, which is
 * checked at compile time.
 */
#include "station/station_files.hpp"

#include <algorithm>
#include <array>

#include "platform/dos_path.hpp"
#include "platform/file_system.hpp"

namespace dz {
namespace {

using F = StationFile;
constexpr FileForm kText = FileForm::kText;
constexpr bool kRewritten = true;

// Columns follow StationFileInfo: file, name, shown, backup, form, rewritten. A rewritten file
// need not have a backup: zuttimer.lst and dazuv.com name kNone. squish.wrk is no row's backup, so
// a job that wants it must pass it explicitly.
constexpr std::array<StationFileInfo, kStationFileCount> kStationFiles = {{
    {F::kZutCfg, "Zut.Cfg", "Zut.Cfg", F::kNone, kText, false},
    {F::kSquishCfg, "squish.cfg", "Squish.Cfg", F::kSquishBackup, kText, kRewritten},
    {F::kSquishBackup, "squish.bak", "squish.bak", F::kNone, kText, false},
    {F::kSquishWork, "squish.wrk", "squish.wrk", F::kNone, kText, false},
    {F::kMsgedCfg, "msged.cfg", "Msged.Cfg", F::kMsgedBackup, kText, kRewritten},
    {F::kMsgedBackup, "msged.bak", "msged.bak", F::kNone, kText, false},
    {F::kMailBat, "mail.bat", "Mail.Bat", F::kMailBackup, kText, kRewritten},
    {F::kMailBackup, "mail.bak", "mail.bak", F::kNone, kText, false},
    {F::kUpdateJournal, kJournalName, kJournalName, F::kNone, kText, false},
    {F::kRemovalRecord, kRemovalRecordName, kRemovalRecordName, F::kNone, kText, false},
    {F::kPollList, "zuttimer.lst", "ZUTTIMER.LST", F::kNone, kText, kRewritten},
    {F::kPollBatch, "zuttimer.bat", "zuttimer.bat", F::kNone, kText, false},
    {F::kMenuProgram, "dazuv.com", "DAZUV.COM", F::kNone, FileForm::kBinary, kRewritten},
    {F::kLockFile, kLockFileName, kLockFileName, F::kNone, kText, false},
}};

constexpr bool in_order() {
  for (std::size_t i = 0; i < kStationFiles.size(); ++i) {
    // A forgotten row is caught as well: the array's last element is then zero-filled, its file
    // reads as kZutCfg (0), and 0 differs from the last index.
    if (static_cast<std::size_t>(kStationFiles[i].file) != i) return false;
  }
  return true;
}
static_assert(in_order(), "the table lists the files in the order of StationFile");

}  // namespace

const StationFileInfo& station_file_info(StationFile file) {
  // kNone equals the table's size, so at() throws for it; test a backup for kNone before looking
  // it up.
  return kStationFiles.at(static_cast<std::size_t>(file));
}

bool is_rewritten_station_file(std::string_view name) {
  return std::any_of(kStationFiles.begin(), kStationFiles.end(), [&](const StationFileInfo& f) {
    return f.rewritten && same_name(name, f.name);
  });
}

}  // namespace dz
