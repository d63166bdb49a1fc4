/*
 * Finds out whether a station file will be passed over, and words the reason as a warning. The
 * file's state is checked first and its text read only if that gives no reason. A caller gets a
 * reason, the text, or neither when the check or the read failed.
 */
#include "station/foreseen_skip.hpp"

#include "station/prompts.hpp"
#include "station/station_update.hpp"

namespace dz {

Foreseen foreseen_skip(const RunContext& ctx, StationFile file) {
  const FileCheck check = check_station_file(ctx, file);
  // A check that fails foresees nothing: the step meets the failure itself.
  if (check.kind == FileCheck::kFailed || check.kind == FileCheck::kNotLookedFor) return {};
  if (check.kind == FileCheck::kAbsent) return {"it is missing", std::nullopt};
  if (check.kind == FileCheck::kPassedOver) return {check.reason, std::nullopt};
  std::string text;
  if (!ctx.fs.read_file(ctx.file(file), &text)) return {};
  // This reason shows only in the text itself, so it has to come after the read.
  if (has_cr_only_line_ends(text)) {
    return {std::string(kCrOnlyReason), std::nullopt};
  }
  return {std::nullopt, std::move(text)};
}

void say_foreseen_skip(Console& con, std::string_view shown, std::string_view reason) {
  warn(con, std::string(shown) + " will be left as it is: " + std::string(reason) + ".");
}

void say_foreseen_skips(const RunContext& ctx, std::initializer_list<StationFile> files) {
  for (const StationFile file : files) {
    if (const Foreseen f = foreseen_skip(ctx, file); f.skip) {
      say_foreseen_skip(ctx.con, shown_name(file), *f.skip);
    }
  }
}

}  // namespace dz
