#include "area_files/area_change.hpp"

#include <optional>
#include <string_view>

#include "area_files/add_new_areas.hpp"
#include "area_files/removal_record.hpp"
#include "area_files/removal_rewrites.hpp"
#include "area_files/update_journal.hpp"
#include "station/change_texts.hpp"
#include "station/prompts.hpp"
#include "station/run_log.hpp"
#include "station/station_record.hpp"

namespace dz {
namespace {

// The record a change of this kind keeps while it runs.
StationFile record_of(ChangeKind kind) {
  return kind == ChangeKind::kAdding ? StationFile::kUpdateJournal : StationFile::kRemovalRecord;
}

constexpr std::string_view kOthersFollow =
    "Msged.Cfg and Mail.Bat are left as they are, to agree with Squish.Cfg.";

// "update of Squish.Cfg, Msged.Cfg and Mail.Bat", as the completion names it.
std::string job_of(ChangeKind kind) {
  const std::string files(kAreaFiles);
  return kind == ChangeKind::kAdding ? "update of " + files : "removal of areas from " + files;
}

// Adding says its lines on the screen, removing on standard output.
void say_others_follow(Console& con, ChangeKind kind) {
  if (kind == ChangeKind::kAdding) {
    con.cputs(std::string(kOthersFollow) + "\n\r");
  } else {
    con.out(std::string(kOthersFollow) + "\n");
  }
}

// The change a record left, nullopt when there is none (a record that
// cannot be read is said and removed).
std::optional<AreaChange> recorded_change(const RunContext& ctx, ChangeKind kind) {
  if (kind == ChangeKind::kAdding) {
    const std::optional<UpdatePlan> plan = read_journal(ctx);
    if (!plan) return std::nullopt;
    return update_completion(ctx, *plan);
  }
  const std::optional<std::vector<std::string>> paths = read_removal_record(ctx);
  if (!paths) return std::nullopt;
  return removal_change(ctx, *paths);
}

// The passes in order, with the recorder the Squish.Cfg pass may record
// through.
ChangeEnd run_passes(const RunContext& ctx, const AreaChange& change, ChangeRecorder& recorder) {
  const UpdateOutcome squish = change.squish(recorder);
  ChangeEnd end{std::nullopt, squish.changed(), squish.settled()};
  if (squish.kind == UpdateOutcome::kMissing && change.missing_squish_cfg_said_apart) return end;
  if (!squish.changed() && !(squish.settled() && change.squish_holds())) {
    say_others_follow(ctx.con, change.kind);
    return end;
  }
  end.settled = change.others() && end.settled;
  return end;
}

// A record that was written goes once every pass is settled; otherwise it is
// kept for the next run to complete, and that is said.
void finish_record(const RunContext& ctx, const ChangeRecorder& recorder, ChangeKind kind,
                   bool settled) {
  if (!recorder.recorded()) return;
  if (settled) {
    remove_station_record(ctx, record_of(kind));
    return;
  }
  const bool adding = kind == ChangeKind::kAdding;
  warn(ctx.con, std::string(adding ? kJournalName : kRemovalRecordName) +
                    " is kept: the next run completes the " + (adding ? "update." : "removal."));
}

// Completes the change the record of this kind holds, under the caller's
// lock; returns whether it is complete (true when there was none).
bool complete_recorded(const RunContext& ctx, ChangeKind kind) {
  if (!station_record_exists(ctx, record_of(kind))) return true;
  const std::optional<AreaChange> change = recorded_change(ctx, kind);
  if (!change) return true;
  const std::string job = job_of(kind);
  ctx.con.out(std::string(kind == ChangeKind::kAdding ? "\nAn " : "\nA ") + job +
              " was cut short; completing it:\n");
  change->foresee();
  ChangeRecorder recorder(ctx, kind, true);
  const ChangeEnd end = run_passes(ctx, *change, recorder);
  // The update's closing line belongs to its Mail.Bat pass.
  if (kind == ChangeKind::kRemoving) ctx.con.out("\n");
  finish_record(ctx, recorder, kind, end.settled);
  if (end.settled) {
    log_change(ctx, LogMark::kChange, cut_short_completed_text(job, change->entries));
  }
  return end.settled;
}

// How the completion of both records ended: the update's kept is named
// first.
ChangeStart complete_all(const RunContext& ctx) {
  const bool update = complete_recorded(ctx, ChangeKind::kAdding);
  const bool removal = complete_recorded(ctx, ChangeKind::kRemoving);
  if (!update) return ChangeStart::kUpdateKept;
  return removal ? ChangeStart::kLocked : ChangeStart::kRemovalKept;
}

}  // namespace

Status ChangeRecorder::record(const std::string& text) {
  Status st = write_station_record(ctx_, record_of(kind_), text);
  if (st.ok) recorded_ = true;
  return st;
}

ChangeEnd run_change(const RunContext& ctx, const AreaChange& change) {
  ChangeRecorder recorder(ctx, change.kind, false);
  if (change.record) {
    if (Status st = recorder.record(*change.record); !st) return {st.error, false, false};
  }
  if (change.before_passes) change.before_passes();
  const ChangeEnd end = run_passes(ctx, change, recorder);
  finish_record(ctx, recorder, change.kind, end.settled);
  return end;
}

ChangeStart begin_change(const RunContext& ctx, const StationLock& lock) {
  if (lock.held_elsewhere()) return ChangeStart::kHeldElsewhere;
  if (lock.refused()) return ChangeStart::kNotLocked;
  return complete_all(ctx);
}

bool complete_cut_short_changes(const RunContext& ctx) {
  if (!station_record_exists(ctx, StationFile::kUpdateJournal) &&
      !station_record_exists(ctx, StationFile::kRemovalRecord)) {
    return true;
  }
  const StationLock lock = lock_station(ctx);
  if (lock.refused()) {
    say_refused(ctx, lock, kAreaFiles);
    return false;
  }
  complete_all(ctx);
  return true;
}

}  // namespace dz
