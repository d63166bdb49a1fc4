#include "areas/removal_log.hpp"

#include <algorithm>

#include "platform/dos_path.hpp"
#include "station/area_catalogue.hpp"
#include "station/change_texts.hpp"
#include "station/run_log.hpp"

namespace dz {
namespace {

const CatalogueEntry* find_path(const std::optional<AreaCatalogue>& areas,
                                const std::string& path) {
  if (!areas) return nullptr;
  const auto it = std::find_if(areas->begin(), areas->end(),
                               [&](const CatalogueEntry& e) { return same_name(e.path, path); });
  return it == areas->end() ? nullptr : &*it;
}

}  // namespace

RemovalLog::RemovalLog(const RunContext& ctx, const std::vector<std::string>& paths) {
  const std::optional<AreaCatalogue> areas = read_area_catalogue(ctx);
  for (const std::string& path : paths) {
    const CatalogueEntry* e = find_path(areas, path);
    entries_.push_back({path, e != nullptr ? e->tag : std::string(), {}});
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
  for (const Entry& e : entries_) {
    if (after && find_path(after, e.path) == nullptr) {
      log_change(ctx, LogMark::kChange, area_removed_text(e.tag, e.path, e.deleted));
    } else {
      log_change(ctx, LogMark::kFailure, area_not_removed_text(e.tag, e.path, e.deleted));
    }
  }
}

}  // namespace dz
