/*
 * Merges typed limits into one choice per area and applies them to the configuration text in one
 * forward pass. The count of areas found doubles as the index of the choice being sought, so
 * choices must stand in file order. Text between replaced lines is copied unchanged, line ends
 * included.
 */
#include "areas/limit_pass.hpp"

#include <map>
#include <optional>

#include "areas/limit_field.hpp"
#include "platform/dos_path.hpp"
#include "platform/text_lines.hpp"
#include "station/area_line.hpp"

namespace dz {

std::vector<LimitChoice> merge_choices(const AreaCatalogue& areas,
                                       const std::vector<TypedLimit>& typed) {
  // The map drops repeats and sorts in one go: typed pairs (4, 100), (1, 50), (4, 0) become 1 with
  // 50, then 4 with 0.
  std::map<std::size_t, int> last;
  for (const TypedLimit& t : typed) last[t.index] = t.limit;
  std::vector<LimitChoice> out;
  for (const auto& [index, limit] : last) out.push_back({index, areas.at(index).path, limit});
  return out;
}

LimitPass set_limits(std::string_view text, const std::vector<LimitChoice>& chosen) {
  LimitPass pass;
  std::size_t copied = 0;
  const std::vector<TextLine> lines = split_lines(text);
  pass.lines = lines.size();
  for (const TextLine& line : lines) {
    if (pass.found == chosen.size()) break;
    const LimitChoice& want = chosen[pass.found];
    // Twelve blanks: a shorter path overwrites a longer one on the same row.
    pass.report += "\r\xB2 Searching " + want.path + "            ";
    const std::optional<AreaLine> area = parse_area_line(line.body);
    if (!area || area->kind != AreaKind::kEcho || !same_name(area->path, want.path)) continue;
    // Counted before the limit is tried, so a refused line does not hold up the next choice.
    ++pass.found;
    const std::optional<std::string> set = with_message_limit(line.body, want.limit);
    if (!set) {
      pass.report += "\n\a! Cannot process area " + std::to_string(want.index + 1) +
                     " * Check Squish Config for correct syntax!\n";
      pass.report += "\xB2 " + std::string(line.body) + "\n";
      continue;
    }
    pass.report += "Matched!\n\xB0 " + std::string(line.body) + "\n";
    pass.report += "\xB2 " + *set + "\n";
    if (*set == line.body) continue;
    if (const std::optional<AreaLine> now = parse_area_line(*set);
        now && now->limit != area->limit) {
      pass.changes.push_back(
          {std::string(area->tag), std::string(area->limit), std::string(now->limit)});
    }
    // The body is a view into text, so the pointer difference is its offset: a 40-byte body at 100
    // copies up to 100 and resumes at 140, where its line end starts.
    const auto at = static_cast<std::size_t>(line.body.data() - text.data());
    pass.text.append(text.substr(copied, at - copied));
    pass.text += *set;
    copied = at + line.body.size();
    ++pass.changed;
  }
  pass.text.append(text.substr(copied));
  return pass;
}

}  // namespace dz
