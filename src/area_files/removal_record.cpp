#include "area_files/removal_record.hpp"

#include "area_files/removal_rewrites.hpp"
#include "platform/text_lines.hpp"
#include "station/change_texts.hpp"
#include "station/foreseen_skip.hpp"
#include "station/prompts.hpp"
#include "station/run_log.hpp"
#include "station/station_lock.hpp"
#include "station/station_record.hpp"

namespace dz {

namespace {

constexpr std::string_view kHeader = "DEZAZIV removal from Squish.Cfg, Msged.Cfg and Mail.Bat";

}  // namespace

std::string removal_record_text(const std::vector<std::string>& paths, std::string_view eol) {
  std::string out(kHeader);
  out += eol;
  for (const std::string& p : paths) out.append(p).append(eol);
  return out;
}

std::optional<std::vector<std::string>> parse_removal_record(std::string_view text) {
  const std::vector<TextLine> lines = split_lines(text);
  if (lines.empty() || lines[0].body != kHeader || lines[0].end.empty()) return std::nullopt;
  std::vector<std::string> paths;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    // A line without its end was cut off by the write: the record is not whole.
    if (lines[i].body.empty() || lines[i].end.empty()) return std::nullopt;
    paths.emplace_back(lines[i].body);
  }
  return paths;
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
