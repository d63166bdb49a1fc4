/*
 * Builds the change object for a removal: the record text plus callbacks that do the work when the
 * caller invokes them. The Squish.Cfg pass is kept apart from the other two, and a separate check
 * reads Squish.Cfg to tell whether its pass is still needed. Each pass hands one station file to
 * its line filter and then reports the result on the console.
 */
#include "area_files/removal_rewrites.hpp"

#include <array>
#include <memory>
#include <string_view>

#include "area_files/removal_line_filter.hpp"
#include "area_files/removal_record.hpp"
#include "station/foreseen_skip.hpp"
#include "station/prompts.hpp"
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

// The order counts: removal_change takes entry 0 as the Squish.Cfg pass and runs the entries from
// 1 on as the others.
constexpr std::array<Pass, 3> kPasses = {{
    {"\nAccessing Squish.Cfg .. Standby..\n", StationFile::kSquishCfg,
     "Squish.Cfg Access failure.. Aborting.. Check config!\n", without_area_lines, kAreaRefusal},
    {"Accessing Msged.Cfg  .. Standby..\n", StationFile::kMsgedCfg,
     "Msged.Cfg Access failure.. Aborting.. Check config!\n", without_area_lines, kAreaRefusal},
    {"Accessing Mail.Bat   .. Standby..\n", StationFile::kMailBat,
     "Mail.bat Access failure.. Aborting.. Check config!\n", without_maintenance_lines,
     kBatchRefusal},
}};

UpdateOutcome run_pass(const RunContext& ctx, const Pass& pass,
                       const std::vector<std::string>& paths) {
  Console& con = ctx.con;
  con.out(pass.accessing);
  int refusals = 0;
  // The filter runs inside the update step, so its refusal count is carried out through the
  // captured variable; it stays 0 when the callback is not run.
  UpdateOutcome outcome = update_station_file(ctx, pass.file, [&](const std::string& old) {
    FilteredText filtered = pass.filter(old, paths);
    refusals = filtered.refusals;
    // A file that names none of the areas is written again all the same,
    // as it was, with its backup.
    return Edit::to(std::move(filtered.text));
  });
  if (outcome.kind == UpdateOutcome::kMissing) {
    con.out(pass.missing);
    return {UpdateOutcome::kUnchanged, {}, {}};
  }
  // With two PERSONAL paths chosen and one area line that holds PERSONAL and is kept, the filter
  // counts 2, so beep and message come twice. The MAIL.BAT filter counts 1 at most.
  for (int i = 0; i < refusals; ++i) {
    con.beep();
    con.out(pass.refusal);
  }
  report_outcome(con, shown_name(pass.file), outcome);
  return outcome;
}

// Whether Squish.Cfg, as it stands, names none of the areas any more (a
// removal cut short after its Squish.Cfg pass).
bool squish_cfg_without(const RunContext& ctx, const std::vector<std::string>& paths) {
  std::string text;
  // An unreadable file counts as still naming the areas.
  if (!ctx.fs.read_file(ctx.file(StationFile::kSquishCfg), &text)) return false;
  return without_area_lines(text, paths).dropped == 0;
}

}  // namespace

AreaChange removal_change(const RunContext& ctx, const std::vector<std::string>& chosen) {
  // The callbacks run after this function has returned, so they share one copy of the list. ctx is
  // held by reference only and must outlive the change.
  const auto paths = std::make_shared<const std::vector<std::string>>(chosen);
  AreaChange change{.kind = ChangeKind::kRemoving,
                    .entries = chosen,
                    .record = removal_record_text(chosen, ctx.cfg.line_end())};
  change.foresee = [&ctx] {
    say_foreseen_skips(ctx, {StationFile::kMsgedCfg, StationFile::kMailBat});
  };
  change.squish = [&ctx, paths](ChangeRecorder&) { return run_pass(ctx, kPasses[0], *paths); };
  change.squish_holds = [&ctx, paths] { return squish_cfg_without(ctx, *paths); };
  change.others = [&ctx, paths] {
    bool settled = true;
    for (std::size_t i = 1; i < kPasses.size(); ++i) {
      // run_pass stands left of the && so that a pass runs even when an earlier one did not
      // settle.
      settled = run_pass(ctx, kPasses[i], *paths).settled() && settled;
    }
    return settled;
  };
  return change;
}

}  // namespace dz
