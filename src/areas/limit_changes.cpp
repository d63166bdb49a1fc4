/*
 * Walks the area lines of both texts side by side and collects the echo areas whose limit differs;
 * both lists must come in ascending index order.
 */
#include "areas/limit_changes.hpp"

#include "station/area_line.hpp"

namespace dz {

std::vector<LimitChange> limit_changes(std::string_view old_text, std::string_view new_text) {
  const std::vector<PlacedAreaLine> before = area_lines(old_text);
  std::vector<LimitChange> out;
  std::size_t b = 0;
  for (const PlacedAreaLine& now : area_lines(new_text)) {
    while (b < before.size() && before[b].index < now.index) ++b;
    // A new line without an old one at its index is skipped, not reported.
    if (b == before.size() || before[b].index != now.index) continue;
    const AreaLine& was = before[b].area;
    if (now.area.kind != AreaKind::kEcho || was.limit == now.area.limit) continue;
    out.push_back({std::string(now.area.tag), std::string(was.limit), std::string(now.area.limit)});
  }
  return out;
}

}  // namespace dz
