#include "station/station_update.hpp"

#include <vector>

#include "platform/file_rewrite.hpp"
#include "station/area_line.hpp"
#include "station/prompts.hpp"
#include "station/run_log.hpp"

namespace dz {

bool has_cr_only_line_ends(std::string_view text) {
  // Text behind the first 0x1A, the DOS end-of-file mark, does not count; without one, find gives
  // npos and the whole text stays.
  text = text.substr(0, text.find('\x1a'));
  const std::size_t end = text.find_first_of("\r\n");
  if (end == std::string_view::npos || text[end] == '\n') return false;
  // Only the first line end decides: "a\rb" and "a\r" give true, "a\r\nb" gives false.
  return end + 1 >= text.size() || text[end + 1] != '\n';
}

namespace {

// The file is found without regard to case: one that is not there is absent
// only once the station directory could be listed, since the lookup by case
// needs the listing.
FileCheck check_file(const RunContext& ctx, StationFile file) {
  const std::string& live = ctx.file(file);
  if (ctx.fs.kind(live) != FileKind::kRegular) {
    std::vector<std::string> names;
    if (Status st = ctx.fs.list_dir(ctx.dir, &names); !st) {
      return {FileCheck::kNotLookedFor, std::move(st.error)};
    }
    if (ctx.fs.kind(ctx.file(station_file_info(file).name)) != FileKind::kRegular) {
      return {FileCheck::kAbsent, {}};
    }
    return {FileCheck::kFailed, "it could not be found"};
  }
  bool is_protected = false;
  if (Status st = ctx.fs.write_protected(live, &is_protected); !st) {
    // Not known to be protected: a failed step, which a later run completes.
    return {FileCheck::kFailed, std::move(st.error)};
  }
  if (is_protected) return {FileCheck::kPassedOver, std::string(kWriteProtectedReason)};
  return {};
}

// The outcome of checks that leave the file unread; nullopt when it is to
// be read.
std::optional<UpdateOutcome> refused(const RunContext& ctx, const std::string& live,
                                     FileCheck check) {
  UpdateOutcome out;
  switch (check.kind) {
    case FileCheck::kReady:
      return std::nullopt;
    case FileCheck::kAbsent:
      out.kind = UpdateOutcome::kMissing;
      return out;
    case FileCheck::kNotLookedFor:
    case FileCheck::kFailed:
    case FileCheck::kPassedOver:
      out.kind =
          check.kind == FileCheck::kPassedOver ? UpdateOutcome::kProtected : UpdateOutcome::kFailed;
      out.reason = std::move(check.reason);
      log_outcome(ctx, base_name_of(live), out);
      return out;
  }
  return std::nullopt;
}

// kept: why the file stays as it was, when the builder left it.
UpdateOutcome outcome_of(const RunContext& ctx, const std::string& live, const RewriteResult& r,
                         const Edit& kept) {
  UpdateOutcome out;
  switch (r.outcome) {
    case RewriteResult::kDone:
      out.warning = r.error;
      break;
    case RewriteResult::kUnchanged:
      out.kind = kept.failed ? UpdateOutcome::kFailed : UpdateOutcome::kUnchanged;
      out.reason = kept.unchanged_because;
      break;
    case RewriteResult::kFailed:
      out.kind = UpdateOutcome::kFailed;
      out.reason = r.error;
      break;
  }
  log_outcome(ctx, base_name_of(live), out);
  return out;
}

// The backup's host path; empty, to write none, for kNone.
std::string backup_path(const RunContext& ctx, StationFile backup) {
  return backup == StationFile::kNone ? std::string() : ctx.file(backup);
}

// Why a text file is left as it was before its builder sees it: lines that
// end in CR alone would come out joined.
std::optional<Edit> kept_as_is(FileForm form, std::string_view text) {
  if (form == FileForm::kText && has_cr_only_line_ends(text)) {
    return Edit::none(std::string(kCrOnlyReason));
  }
  return std::nullopt;
}

// live and backup are host paths; an empty backup writes none. checked:
// what the checks before the rewrite found.
UpdateOutcome update_file(const RunContext& ctx, const std::string& live, const std::string& backup,
                          const EditBuilder& build, FileForm form, const FileCheck& checked) {
  if (std::optional<UpdateOutcome> out = refused(ctx, live, checked)) return *out;
  Edit kept;
  auto builder = [&](const std::string& old) -> std::optional<std::string> {
    if (std::optional<Edit> as_is = kept_as_is(form, old)) {
      kept = std::move(*as_is);
      return std::nullopt;
    }
    Edit e = build(old);
    if (e.text) return std::move(e.text);
    kept = std::move(e);
    return std::nullopt;
  };
  return outcome_of(ctx, live, rewrite_file(ctx.fs, live, backup, builder), kept);
}

}  // namespace

FileCheck check_station_file(const RunContext& ctx, StationFile file) {
  return check_file(ctx, file);
}

StationFileRead read_for_update(const RunContext& ctx, StationFile file) {
  StationFileRead read{file, {}, {}};
  const std::string& live = ctx.file(file);
  read.ended = refused(ctx, live, check_file(ctx, file));
  if (read.ended) return read;
  if (Status st = read_for_rewrite(ctx.fs, live, &read.text); !st) {
    read.ended = outcome_of(ctx, live, {RewriteResult::kFailed, std::move(st.error)}, {});
  } else if (std::optional<Edit> as_is = kept_as_is(station_file_info(file).form, read.text)) {
    read.ended = outcome_of(ctx, live, {RewriteResult::kUnchanged, {}}, *as_is);
  }
  return read;
}

UpdateOutcome finish_update(const RunContext& ctx, const StationFileRead& read, const Edit& edit) {
  const std::string& live = ctx.file(read.file);
  if (!edit.text) return outcome_of(ctx, live, {RewriteResult::kUnchanged, {}}, edit);
  return outcome_of(
      ctx, live,
      replace_read_file(ctx.fs, live, backup_path(ctx, station_file_info(read.file).backup),
                        read.text, *edit.text),
      edit);
}

UpdateOutcome update_station_file(const RunContext& ctx, StationFile file, StationFile backup,
                                  const EditBuilder& build) {
  return update_file(ctx, ctx.file(file), backup_path(ctx, backup), build,
                     station_file_info(file).form, check_station_file(ctx, file));
}

UpdateOutcome update_station_file(const RunContext& ctx, StationFile file, const FileCheck& checked,
                                  const EditBuilder& build) {
  return update_file(ctx, ctx.file(file), backup_path(ctx, station_file_info(file).backup), build,
                     station_file_info(file).form, checked);
}

UpdateOutcome update_station_file(const RunContext& ctx, StationFile file,
                                  const EditBuilder& build) {
  // For kSquishCfg the table gives kSquishBackup, so the old text is kept as squish.bak.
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
