/*
 * Writes, finds, reads and removes the record files that mark a job in progress. Each function
 * takes the path from ctx.file, so they all work on the same spelling within a run. Reading ends
 * in one of two ways: the text, or nullopt after an unreadable record has been reported and
 * removed.
 */
#include "station/station_record.hpp"

#include "platform/file_rewrite.hpp"
#include "station/prompts.hpp"

namespace dz {

Status write_station_record(const RunContext& ctx, StationFile record, const std::string& text) {
  return write_own_file(ctx.fs, ctx.file(record), text);
}

void remove_station_record(const RunContext& ctx, StationFile record) {
  const std::string path = ctx.file(record);
  // Removing an absent record is no error, so this may be called when none was written.
  if (ctx.fs.kind(path) == FileKind::kMissing) return;
  if (Status st = ctx.fs.remove(path); !st) {
    warn(ctx.con, st.error);
    // The record is still there, so there is no removal to flush.
    return;
  }
  // Not flushed, the next run at worst completes a finished job again, to no change.
  ctx.fs.sync_dir(ctx.dir);
}

bool station_record_exists(const RunContext& ctx, StationFile record) {
  return ctx.fs.kind(ctx.file(record)) != FileKind::kMissing;
}

void discard_station_record(const RunContext& ctx, StationFile record, std::string_view what,
                            std::string_view why) {
  warn(ctx.con, std::string(shown_name(record)) + " of " + std::string(what) + " cannot be read (" +
                    std::string(why) + "); it is removed.");
  remove_station_record(ctx, record);
}

std::optional<std::string> read_station_record_text(const RunContext& ctx, StationFile record,
                                                    std::string_view what) {
  if (!station_record_exists(ctx, record)) return std::nullopt;
  std::string text;
  // To the caller an unreadable record looks like an absent one; only the warning tells them
  // apart.
  if (Status st = ctx.fs.read_file(ctx.file(record), &text); !st) {
    discard_station_record(ctx, record, what, st.error);
    return std::nullopt;
  }
  return text;
}

}  // namespace dz
