#include "areas/removal_log.hpp"

#include <unordered_map>

#include "platform/dos_path.hpp"
#include "station/area_catalogue.hpp"
#include "station/change_texts.hpp"
#include "station/run_log.hpp"

namespace dz {
namespace {

// The tags of the catalogue's areas by path, compared as DOS does: one
// look-up per chosen area, however many areas the station has.
using TagsByPath = std::unordered_map<std::string, std::string>;

TagsByPath tags_by_path(const std::optional<AreaCatalogue>& areas) {
  TagsByPath tags;
  if (!areas) return tags;
  for (const CatalogueEntry& e : *areas) tags.emplace(dos_upper(e.path), e.tag);
  return tags;
}

}  // namespace

RemovalLog::RemovalLog(const RunContext& ctx, const std::vector<std::string>& paths) {
  const TagsByPath tags = tags_by_path(read_area_catalogue(ctx));
  for (const std::string& path : paths) {
    const auto it = tags.find(dos_upper(path));
    entries_.push_back({path, it != tags.end() ? it->second : std::string(), {}});
  }
}

void RemovalLog::add_deletions(const std::string& path, const std::vector<BaseFileDeletion>& done) {
  for (Entry& e : entries_) {
    if (e.path != path) continue;
    for (const BaseFileDeletion& d : done) {
      if (d.kind == BaseFileDeletion::kDeleted) e.deleted.push_back(d.name);
    }
    return;
  }
}

void RemovalLog::write(const RunContext& ctx) const {
  const std::optional<AreaCatalogue> after = read_area_catalogue(ctx);
  const TagsByPath left = tags_by_path(after);
  std::vector<LogEntry> lines;
  for (const Entry& e : entries_) {
    if (after && !left.contains(dos_upper(e.path))) {
      lines.push_back({LogMark::kChange, area_removed_text(e.tag, e.path, e.deleted)});
    } else {
      lines.push_back({LogMark::kFailure, area_not_removed_text(e.tag, e.path, e.deleted)});
    }
  }
  log_changes(ctx, lines);
}

}  // namespace dz
