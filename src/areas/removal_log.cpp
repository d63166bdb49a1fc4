#include "areas/removal_log.hpp"

#include <optional>
#include <unordered_map>

#include "platform/dos_name_hash.hpp"
#include "station/area_line.hpp"
#include "station/change_texts.hpp"
#include "station/name_set.hpp"
#include "station/run_log.hpp"

namespace dz {
namespace {

// The chosen paths that Squish.Cfg names, each with the tag of the first
// EchoArea line of that path, compared as DOS does.
using TagsByPath = std::unordered_map<std::string, std::string, DosNameHash, DosNameEqual>;

// Read from Squish.Cfg as it stands, in one pass however many areas the
// station has; nullopt when it is missing or cannot be read.
std::optional<TagsByPath> tags_by_path(const RunContext& ctx,
                                       const std::vector<std::string>& paths) {
  const std::string& file = ctx.file(StationFile::kSquishCfg);
  std::string text;
  if (ctx.fs.kind(file) != FileKind::kRegular || !ctx.fs.read_file(file, &text)) {
    return std::nullopt;
  }
  NameSet chosen;
  for (const std::string& p : paths) chosen.insert(p);
  TagsByPath tags;
  for_each_area_line(text, [&](const PlacedAreaLine& l) {
    const AreaLine& a = l.area;
    if (a.kind == AreaKind::kEcho && !a.path.empty() && chosen.contains(a.path)) {
      tags.emplace(a.path, a.tag);
    }
  });
  return tags;
}

}  // namespace

RemovalLog::RemovalLog(const RunContext& ctx, const std::vector<std::string>& paths) {
  const TagsByPath tags = tags_by_path(ctx, paths).value_or(TagsByPath());
  for (const std::string& path : paths) {
    const auto it = tags.find(path);
    entries_.push_back({path, it != tags.end() ? it->second : std::string(), {}});
  }
}

void RemovalLog::add_deletions(const std::string& path, const std::vector<BaseFileDeletion>& done) {
  for (Entry& e : entries_) {
    // Compared exactly, unlike the look-ups through dos_upper, so path must be spelled as it was
    // for the constructor.
    if (e.path != path) continue;
    for (const BaseFileDeletion& d : done) {
      if (d.kind == BaseFileDeletion::kDeleted) e.deleted.push_back(d.name);
    }
    return;
  }
}

void RemovalLog::write(const RunContext& ctx) const {
  std::vector<std::string> paths;
  for (const Entry& e : entries_) paths.push_back(e.path);
  const std::optional<TagsByPath> left = tags_by_path(ctx, paths);
  std::vector<LogEntry> lines;
  for (const Entry& e : entries_) {
    if (left && !left->contains(e.path)) {
      lines.push_back({LogMark::kChange, area_removed_text(e.tag, e.path, e.deleted)});
    } else {
      lines.push_back({LogMark::kFailure, area_not_removed_text(e.tag, e.path, e.deleted)});
    }
  }
  log_changes(ctx, lines);
}

}  // namespace dz
