#include "area_files/removal_rewrites.hpp"

#include <array>
#include <string_view>

#include "area_files/removal_line_filter.hpp"
#include "station/station_update.hpp"

namespace dz {
namespace {

using Filter = FilteredText (*)(std::string_view, const std::vector<std::string>&);

struct Pass {
  std::string_view accessing;
  StationFile file;
  std::string_view missing;
  Filter filter;
  std::string_view refusal;
};

constexpr std::string_view kAreaRefusal = "\xA8 Not allowed to remove PERSONAL message area \xA8\n";
constexpr std::string_view kBatchRefusal =
    "\xA8 Not allowed to remove message area PERSONAL \xA8\n";

constexpr std::array<Pass, 3> kPasses = {{
    {"\nAccessing Squish.Cfg .. Standby..\n", StationFile::kSquishCfg,
     "Squish.Cfg Access failure.. Aborting.. Check config!\n", without_area_lines, kAreaRefusal},
    {"Accessing Msged.Cfg  .. Standby..\n", StationFile::kMsgedCfg,
     "Msged.Cfg Access failure.. Aborting.. Check config!\n", without_area_lines, kAreaRefusal},
    {"Accessing Mail.Bat   .. Standby..\n", StationFile::kMailBat,
     "Mail.bat Access failure.. Aborting.. Check config!\n", without_maintenance_lines,
     kBatchRefusal},
}};

void run_pass(const RunContext& ctx, const Pass& pass, const std::vector<std::string>& paths) {
  Console& con = ctx.con;
  con.out(pass.accessing);
  int refusals = 0;
  const UpdateOutcome outcome = update_station_file(ctx, pass.file, [&](const std::string& old) {
    FilteredText filtered = pass.filter(old, paths);
    refusals = filtered.refusals;
    // A file that names none of the areas is written again all the same,
    // as it was, with its backup.
    return Edit::to(std::move(filtered.text));
  });
  if (outcome.kind == UpdateOutcome::kMissing) {
    con.out(pass.missing);
    return;
  }
  for (int i = 0; i < refusals; ++i) {
    con.beep();
    con.out(pass.refusal);
  }
  report_outcome(con, shown_name(pass.file), outcome);
}

}  // namespace

void remove_from_station_files(const RunContext& ctx, const std::vector<std::string>& paths) {
  for (const Pass& pass : kPasses) run_pass(ctx, pass, paths);
}

}  // namespace dz
