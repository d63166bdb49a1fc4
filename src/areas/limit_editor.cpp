#include "areas/limit_editor.hpp"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "areas/area_listing.hpp"
#include "areas/limit_pass.hpp"
#include "station/change_texts.hpp"
#include "station/leading_number.hpp"
#include "station/prompts.hpp"
#include "station/run_log.hpp"
#include "station/station_lock.hpp"
#include "station/station_update.hpp"

namespace dz {
namespace {

// What the answers hold at most: an area number of 9 characters, a limit of
// 4 (so at most 9999 messages).
constexpr std::size_t kMaxNumberText = 9;
constexpr std::size_t kMaxLimitText = 4;

// The limit for the area just chosen; asked again until it fits.
int read_limit(Console& con) {
  for (;;) {
    con.out("Maximum allowable number of messages for this area - ");
    const std::string text = con.gets();
    if (text.size() > kMaxLimitText) {
      con.out("\aToo long ..  4 characters at most!\n");
      continue;
    }
    const std::int64_t limit = leading_number(text);
    if (limit < 0) {
      con.out("\aNumber out of range ..  0 - 9999 only!\n");
      continue;
    }
    return static_cast<int>(limit);
  }
}

// Area numbers and limits until an empty answer, or as many entries as there
// are areas.
std::vector<TypedLimit> read_entries(Console& con, std::size_t count) {
  std::vector<TypedLimit> typed;
  while (typed.size() < count) {
    con.out("\rArea number to change (maximum message limit) - ");
    const std::string text = con.gets();
    if (text.empty()) break;
    if (text.size() > kMaxNumberText) {
      con.out("\aToo long ..  9 characters at most!\n");
      continue;
    }
    const std::int64_t number = leading_number(text);
    if (number < 1 || number > static_cast<std::int64_t>(count)) {
      con.printf("\aNumber out of range ..  1 - %zu only!\n", count);
      continue;
    }
    const int limit = read_limit(con);
    con.out("\n");
    typed.push_back({static_cast<std::size_t>(number - 1), limit});
  }
  return typed;
}

void report_pass(Console& con, const LimitPass& pass, std::size_t chosen) {
  con.out(pass.report);
  con.printf(pass.found == 1 ? "\n%zu lines scanned .. %zu match found .."
                             : "\n%zu lines scanned .. %zu matches found ..",
             pass.lines, pass.found);
  con.printf(
      pass.found == 1 ? " %zu Area searched out of %zu.." : " %zu Areas searched out of %zu..",
      pass.found, chosen);
}

void log_limit_changes(const RunContext& ctx, const std::vector<LimitChange>& changes) {
  for (const LimitChange& c : changes) {
    log_change(ctx, LogMark::kChange, limit_changed_text(c.tag, c.old_option, c.new_option));
  }
}

}  // namespace

JobEnd run_limit_editor(RunContext& ctx) {
  Console& con = ctx.con;
  const AreaCatalogue areas = show_area_listing(ctx, ListingMode::kLimits);
  const std::vector<LimitChoice> chosen = merge_choices(areas, read_entries(con, areas.size()));
  con.printf("\nEnd of input - Total areas defined for change = %zu\n", chosen.size());
  if (chosen.empty()) return 0;
  con.drop_typeahead();
  if (ask_yes_no(con, "\nUpdate your SQUISH.CFG? y/n ") == 'N') return 0;
  if (chosen.size() > 1) con.out("\nSorted list:");

  // The pass reads Squish.Cfg as it is when the lock is held.
  const StationLock lock = lock_station(ctx);
  if (lock.refused()) {
    say_refused(ctx, lock, "The station's files");
    return 0;
  }
  std::optional<LimitPass> pass;
  const UpdateOutcome outcome = update_station_file(
      ctx, StationFile::kSquishCfg, StationFile::kSquishWork, [&](const std::string& old) {
        pass = set_limits(old, chosen);
        if (pass->changed == 0) return Edit::none("no limit option needed a change");
        return Edit::to(std::move(pass->text));
      });
  // The file could not be read, or was not written: nothing of the pass holds.
  if (!pass || outcome.kind == UpdateOutcome::kFailed) {
    report_outcome(con, "Squish.Cfg", outcome);
    wait_for_key(con, "\nCannot access configuration file aborting process .. Press ENTER ");
    return 0;
  }
  report_pass(con, *pass, chosen.size());
  report_outcome(con, "Squish.Cfg", outcome);
  if (outcome.changed()) log_limit_changes(ctx, pass->changes);
  // SQSet with a base name alone only shows the base's settings; a limit of 0
  // never reaches a base that has one, so only that case needs SQSet.
  if (outcome.changed()) {
    con.out(
        "\nThe tosser gives each base its new limit at the next toss into its area;"
        "\nan area set to no limit keeps the old one until SQSet <base> 0 clears it.");
  }
  wait_for_key(con, "\nPress ENTER to continue ");
  return 0;
}

}  // namespace dz
