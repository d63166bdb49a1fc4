#include "station/station_record.hpp"

#include "platform/file_rewrite.hpp"
#include "station/prompts.hpp"

namespace dz {

Status write_station_record(const RunContext& ctx, std::string_view name, const std::string& text) {
  return write_own_file(ctx.fs, ctx.file(name), text);
}

void remove_station_record(const RunContext& ctx, std::string_view name) {
  const std::string path = ctx.file(name);
  if (ctx.fs.kind(path) == FileKind::kMissing) return;
  if (Status st = ctx.fs.remove(path); !st) {
    warn(ctx.con, st.error);
    return;
  }
  // Not flushed, the next run at worst completes a finished job again, to no change.
  ctx.fs.sync_dir(ctx.dir);
}

bool station_record_exists(const RunContext& ctx, std::string_view name) {
  return ctx.fs.kind(ctx.file(name)) != FileKind::kMissing;
}

void discard_station_record(const RunContext& ctx, std::string_view name, std::string_view what,
                            std::string_view why) {
  warn(ctx.con, std::string(name) + " of " + std::string(what) + " cannot be read (" +
                    std::string(why) + "); it is removed.");
  remove_station_record(ctx, name);
}

std::optional<std::string> read_station_record_text(const RunContext& ctx, std::string_view name,
                                                    std::string_view what) {
  if (!station_record_exists(ctx, name)) return std::nullopt;
  std::string text;
  if (Status st = ctx.fs.read_file(ctx.file(name), &text); !st) {
    discard_station_record(ctx, name, what, st.error);
    return std::nullopt;
  }
  return text;
}

}  // namespace dz
