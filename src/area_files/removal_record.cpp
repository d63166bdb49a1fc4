#include "area_files/removal_record.hpp"

#include "area_files/change_record.hpp"
#include "area_files/removal_rewrites.hpp"
#include "station/change_texts.hpp"
#include "station/foreseen_skip.hpp"
#include "station/prompts.hpp"
#include "station/run_log.hpp"
#include "station/station_lock.hpp"
#include "station/station_record.hpp"

namespace dz {

namespace {

std::string header() {
  return "DEZAZIV removal from " + std::string(kAreaFiles);
}

}  // namespace

std::string removal_record_text(const std::vector<std::string>& paths, std::string_view eol) {
  return change_record_text(header(), paths, eol);
}

std::optional<std::vector<std::string>> parse_removal_record(std::string_view text) {
  const std::optional<std::vector<std::string_view>> entries =
      change_record_entries(text, header());
  if (!entries) return std::nullopt;
  return std::vector<std::string>(entries->begin(), entries->end());
}

Status write_removal_record(const RunContext& ctx, const std::vector<std::string>& paths) {
  return write_station_record(ctx, StationFile::kRemovalRecord,
                              removal_record_text(paths, ctx.cfg.line_end()));
}

void remove_removal_record(const RunContext& ctx) {
  remove_station_record(ctx, StationFile::kRemovalRecord);
}

void finish_removal_record(const RunContext& ctx, bool settled) {
  if (settled) {
    remove_removal_record(ctx);
    return;
  }
  warn(ctx.con, std::string(kRemovalRecordName) + " is kept: the next run completes the removal.");
}

bool complete_interrupted_removal(const RunContext& ctx) {
  if (!station_record_exists(ctx, StationFile::kRemovalRecord)) return true;
  const StationLock lock = lock_station(ctx);
  if (lock.refused()) {
    say_refused(ctx, lock, kAreaFiles);
    return false;
  }
  const std::optional<std::vector<std::string>> paths = read_station_record(
      ctx, StationFile::kRemovalRecord, "a removal cut short", parse_removal_record);
  if (!paths) return true;
  ctx.con.out(
      "\nA removal of areas from Squish.Cfg, Msged.Cfg and Mail.Bat was cut short; "
      "completing it:\n");
  say_foreseen_skips(ctx, {StationFile::kMsgedCfg, StationFile::kMailBat});
  const bool settled = remove_from_station_files(ctx, *paths);
  ctx.con.out("\n");
  finish_removal_record(ctx, settled);
  if (settled) {
    log_change(
        ctx, LogMark::kChange,
        cut_short_completed_text("removal of areas from " + std::string(kAreaFiles), *paths));
  }
  return true;
}

}  // namespace dz
