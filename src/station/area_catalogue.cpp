/*
 * Turns Squish.Cfg text into catalogue entries. read_area_catalogue fetches the station's file and
 * passes its text to parse_catalogue, which keeps the echo areas that have a path and leaves their
 * order alone.
 */
#include "station/area_catalogue.hpp"

#include <algorithm>

#include "platform/dos_path.hpp"

#include "station/area_line.hpp"

namespace dz {
namespace {

// The listing's column holds at most this much of the option.
constexpr std::size_t kMaxOption = 7;

}  // namespace

AreaCatalogue parse_catalogue(std::string_view squish_cfg_text) {
  AreaCatalogue entries;
  for (const PlacedAreaLine& l : area_lines(squish_cfg_text)) {
    if (l.area.kind != AreaKind::kEcho || l.area.path.empty()) continue;
    CatalogueEntry e;
    // The area's views point into the caller's text, which read_area_catalogue drops on return, so
    // the entry takes copies.
    e.tag = std::string(l.area.tag);
    e.path = std::string(l.area.path);
    e.limit_shown = l.area.limit.empty() ? "n/a" : dos_upper(l.area.limit.substr(0, kMaxOption));
    entries.push_back(std::move(e));
  }
  return entries;
}

std::optional<AreaCatalogue> read_area_catalogue(const RunContext& ctx) {
  const std::string path = ctx.file(StationFile::kSquishCfg);
  std::string text;
  if (ctx.fs.kind(path) != FileKind::kRegular || !ctx.fs.read_file(path, &text)) {
    return std::nullopt;
  }
  return parse_catalogue(text);
}

}  // namespace dz
