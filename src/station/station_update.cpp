#include "station/station_update.hpp"

#include "platform/file_rewrite.hpp"
#include "station/area_line.hpp"
#include "station/prompts.hpp"
#include "station/run_log.hpp"

namespace dz {

bool has_cr_only_line_ends(std::string_view text) {
  text = text.substr(0, text.find('\x1a'));
  const std::size_t end = text.find_first_of("\r\n");
  if (end == std::string_view::npos || text[end] == '\n') return false;
  return end + 1 >= text.size() || text[end + 1] != '\n';
}

namespace {

// live and backup are host paths; an empty backup writes none.
UpdateOutcome update_file(const RunContext& ctx, const std::string& live, const std::string& backup,
                          const EditBuilder& build, FileForm form) {
  UpdateOutcome out;
  if (ctx.fs.kind(live) != FileKind::kRegular) {
    out.kind = UpdateOutcome::kMissing;
    return out;
  }
  bool is_protected = false;
  if (Status st = ctx.fs.write_protected(live, &is_protected); !st) {
    // Not known to be protected: a failed step, which a later run completes.
    out.kind = UpdateOutcome::kFailed;
    out.reason = std::move(st.error);
    log_outcome(ctx, base_name_of(live), out);
    return out;
  }
  if (is_protected) {
    out.kind = UpdateOutcome::kProtected;
    out.reason = kWriteProtectedReason;
    log_outcome(ctx, base_name_of(live), out);
    return out;
  }
  std::string kept_because;
  bool edit_failed = false;
  auto builder = [&](const std::string& old) -> std::optional<std::string> {
    if (form == FileForm::kText && has_cr_only_line_ends(old)) {
      kept_because = kCrOnlyReason;
      return std::nullopt;
    }
    Edit e = build(old);
    if (!e.text) {
      kept_because = e.unchanged_because;
      edit_failed = e.failed;
    }
    return std::move(e.text);
  };
  const RewriteResult r = rewrite_file(ctx.fs, live, backup, builder);
  switch (r.outcome) {
    case RewriteResult::kDone:
      out.warning = r.error;
      break;
    case RewriteResult::kUnchanged:
      out.kind = edit_failed ? UpdateOutcome::kFailed : UpdateOutcome::kUnchanged;
      out.reason = kept_because;
      break;
    case RewriteResult::kFailed:
      out.kind = UpdateOutcome::kFailed;
      out.reason = r.error;
      break;
  }
  log_outcome(ctx, base_name_of(live), out);
  return out;
}

}  // namespace

UpdateOutcome update_station_file(const RunContext& ctx, StationFile file, StationFile backup,
                                  const EditBuilder& build) {
  const std::string backup_path = backup == StationFile::kNone ? std::string() : ctx.file(backup);
  return update_file(ctx, ctx.file(file), backup_path, build, station_file_info(file).form);
}

UpdateOutcome update_station_file(const RunContext& ctx, StationFile file,
                                  const EditBuilder& build) {
  return update_station_file(ctx, file, station_file_info(file).backup, build);
}

void report_outcome(Console& con, std::string_view shown_name, const UpdateOutcome& outcome) {
  switch (outcome.kind) {
    case UpdateOutcome::kChanged:
      warn(con, outcome.warning);
      break;
    case UpdateOutcome::kUnchanged:
    case UpdateOutcome::kFailed:
      warn(con, std::string(shown_name) + " is unchanged: " + outcome.reason);
      break;
    case UpdateOutcome::kProtected:
      warn(con, std::string(shown_name) + " is write-protected");
      break;
    case UpdateOutcome::kMissing:
      break;
  }
}

}  // namespace dz
