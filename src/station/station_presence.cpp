#include "station/station_presence.hpp"

#include <vector>

namespace dz {

Presence station_file_presence(const RunContext& ctx, StationFile file) {
  const std::string_view name = station_file_info(file).name;
  if (ctx.fs.kind(ctx.file(file)) == FileKind::kRegular) return {};
  // The lookup by case needs the listing; absent only once that is known.
  std::vector<std::string> names;
  if (Status st = ctx.fs.list_dir(ctx.dir, &names); !st) {
    return {Presence::kUnknown, std::move(st.error)};
  }
  if (ctx.fs.kind(ctx.file(name)) == FileKind::kRegular) return {};
  return {Presence::kAbsent, {}};
}

}  // namespace dz
