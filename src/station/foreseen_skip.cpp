#include "station/foreseen_skip.hpp"

#include "station/prompts.hpp"
#include "station/station_presence.hpp"
#include "station/station_update.hpp"

namespace dz {

Foreseen foreseen_skip(const RunContext& ctx, StationFile file) {
  const Presence there = station_file_presence(ctx, file);
  if (there.kind == Presence::kUnknown) return {};
  if (there.kind == Presence::kAbsent) return {"it is missing", std::nullopt};
  const std::string& path = ctx.file(file);
  bool is_protected = false;
  // A check that fails foresees nothing: the step meets the failure itself.
  if (!ctx.fs.write_protected(path, &is_protected)) return {};
  if (is_protected) return {std::string(kWriteProtectedReason), std::nullopt};
  std::string text;
  if (!ctx.fs.read_file(path, &text)) return {};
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
