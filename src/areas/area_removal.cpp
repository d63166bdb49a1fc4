#include "areas/area_removal.hpp"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "area_files/area_change.hpp"
#include "area_files/removal_deletion.hpp"
#include "area_files/removal_rewrites.hpp"
#include "areas/area_listing.hpp"
#include "areas/removal_log.hpp"
#include "areas/removal_number.hpp"
#include "platform/keys.hpp"
#include "station/foreseen_skip.hpp"
#include "station/prompts.hpp"
#include "station/run_log.hpp"
#include "station/station_lock.hpp"

namespace dz {
namespace {

// The 0-based catalogue indexes typed, in the order typed; at most as many
// as there are areas, duplicates allowed.
std::vector<std::size_t> typed_area_numbers(Console& con, std::size_t count) {
  std::vector<std::size_t> chosen;
  while (chosen.size() < count) {
    con.printf("\r#%zu Area number to remove    - ", chosen.size() + 1);
    const std::string typed = con.gets();
    const NumberAnswer answer = read_number_answer(typed, count);
    switch (answer.kind) {
      case NumberAnswer::kEnd:
        return chosen;
      case NumberAnswer::kInvalid:
        con.printf("\a= %s = is an invalid input!\n", typed.c_str());
        break;
      case NumberAnswer::kOutOfRange:
        con.printf("\aNumber out of range ..  1 - %zu only!\n", count);
        break;
      case NumberAnswer::kArea:
        chosen.push_back(answer.index);
        break;
    }
  }
  return chosen;
}

bool data_files_wanted(Console& con) {
  for (;;) {
    con.out("\nDo you want to remove all message data files as well? N/y ");
    const int k = read_answer_key(con);
    // An extended key shows as the blank a NUL byte leaves on the PC screen.
    con.printf("%c\n", k == key::kExtended ? ' ' : k);
    if (k == 'Y' || k == 'N') return k == 'Y';
  }
}

bool confirmed(Console& con, bool delete_files) {
  // Keys typed before this question could otherwise answer it.
  con.drop_typeahead();
  for (;;) {
    con.out("\nYou have chosen to delete msg base references from your configuration files!\n");
    if (delete_files) {
      con.out("You have also chosen to delete all the associated message data files!\n");
    }
    con.out("\nOk to proceed? y/n ");
    const int k = read_answer_key(con, true);
    if (k == 'Y' || k == 'N') return k == 'Y';
  }
}

void show_deletions(Console& con, const std::vector<BaseFileDeletion>& done) {
  for (const BaseFileDeletion& d : done) {
    switch (d.kind) {
      case BaseFileDeletion::kDeleted:
        con.printf("! deleting msg base data for %s\n", d.name.c_str());
        break;
      case BaseFileDeletion::kFailed:
        con.beep();
        con.printf("! msg base data for %s not deleted: %s\n", d.name.c_str(), d.reason.c_str());
        break;
      case BaseFileDeletion::kRefused:
        con.beep();
        con.out("\xA8 Not allowed to remove PERSONAL message area \xA8\n");
        break;
    }
  }
}

// Deletes the message-base files of each area, saying and logging each.
void delete_message_bases(const RunContext& ctx, const std::vector<std::string>& paths,
                          RemovalLog& log) {
  ctx.con.out("\n\n");
  BaseFileDeleter deleter(ctx);
  for (const std::string& path : paths) {
    const std::vector<BaseFileDeletion> done = deleter.delete_base_files(path);
    show_deletions(ctx.con, done);
    log.add_deletions(path, done);
  }
  for (const std::string& failure : deleter.sync_directories()) {
    ctx.con.beep();
    ctx.con.printf("! msg base deletions may not be on the disk yet: %s\n", failure.c_str());
  }
}

// Files that will be passed over on purpose, said before the first change.
// A Squish.Cfg that will be left as it is stops the removal there: the other
// files and the message bases follow it. Returns whether to go on.
bool say_foreseen_skips(const RunContext& ctx) {
  if (const Foreseen squish = foreseen_skip(ctx, StationFile::kSquishCfg); squish.skip) {
    warn(ctx.con, "Nothing was removed: Squish.Cfg is left as it is (" + *squish.skip +
                      "), and Msged.Cfg, Mail.Bat and the message bases follow it.");
    log_change(ctx, LogMark::kFailure,
               "Nothing was removed: Squish.Cfg left unchanged: " + *squish.skip);
    return false;
  }
  say_foreseen_skips(ctx, {StationFile::kMsgedCfg, StationFile::kMailBat});
  return true;
}

// The station is locked from here to the last rewrite, not while the
// operator chooses: the rewrites read the files afresh and know the areas by
// their paths, so a change made meanwhile does no harm.
// The removal is recorded before the first file changes, so that a run cut
// short is completed by the next one: the areas are gone from Squish.Cfg by
// then and could no longer be chosen here.
// A run killed while the operator chose may have left its record since the
// start looked: it is completed under the lock before this removal's record
// takes its place; while it cannot be, nothing is removed, and that is said.
// False when the lock is refused (another run holds the station): nothing
// was changed.
bool remove_areas(const RunContext& ctx, const std::vector<std::string>& paths, bool delete_files) {
  const StationLock lock = lock_station(ctx);
  const ChangeStart start = begin_change(ctx, lock);
  switch (start) {
    case ChangeStart::kHeldElsewhere:
    case ChangeStart::kNotLocked:
      say_refused(ctx, lock, kAreaFiles);
      return false;
    case ChangeStart::kUpdateKept:
    case ChangeStart::kRemovalKept:
      ctx.con.out(std::string("No areas are removed until the ") +
                  (start == ChangeStart::kUpdateKept ? "update" : "removal") +
                  " cut short is complete.\n");
      return true;
    case ChangeStart::kLocked:
      break;
  }
  if (!say_foreseen_skips(ctx)) return true;
  AreaChange change = removal_change(ctx, paths);
  std::optional<RemovalLog> log;
  change.before_passes = [&] {
    log.emplace(ctx, paths);
    if (delete_files) delete_message_bases(ctx, paths, *log);
  };
  const ChangeEnd end = run_change(ctx, change);
  if (end.unrecorded) {
    warn(ctx.con,
         "Nothing was removed: the removal could not be recorded first: " + *end.unrecorded);
    log_change(ctx, LogMark::kFailure, "Nothing was removed: the removal could not be recorded");
    return true;
  }
  log->write(ctx);
  return true;
}

}  // namespace

JobEnd run_area_removal(RunContext& ctx) {
  Console& con = ctx.con;
  const AreaCatalogue areas = show_area_listing(ctx, ListingMode::kRemove);
  con.out("\nType the number of each area you wish to remove.\n");
  con.out("Press Enter on a blank line when you are finshed.\n");
  con.out("IMPORTANT: Do not remove message area PERSONAL.\n\n");

  std::vector<std::size_t> chosen = typed_area_numbers(con, areas.size());
  if (chosen.empty()) return 0;
  con.printf("\nEnd of input - Total areas defined for deletion = %zu\n", chosen.size());
  if (chosen.size() > 1) {
    con.out("\nSORTING list\n");
    std::sort(chosen.begin(), chosen.end());
  }
  con.out("\nZEDUD will attempt to remove the specified ");
  con.out(chosen.size() > 1 ? "areas" : "area");
  con.out(" from ZUT control files\n\n");
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    paths.push_back(areas[chosen[i]].path);
    con.printf("* area %zu = %s\n", i + 1, paths.back().c_str());
  }

  const bool delete_files = data_files_wanted(con);
  if (!confirmed(con, delete_files)) {
    wait_for_key(con, "\nAborting.. press ENTER to continue ");
    return 0;
  }
  if (!remove_areas(ctx, paths, delete_files)) return 0;
  wait_for_key(con, "\nPress ENTER to continue.. ");
  return 0;
}

}  // namespace dz
