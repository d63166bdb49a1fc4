#include "area_files/squish_cfg_update.hpp"

#include "station/area_line.hpp"
#include "station/padded.hpp"

namespace dz {

std::string echoarea_line(const NewArea& area, std::string_view base, const Settings& cfg) {
  std::string line =
      "EchoArea  " + pad_right(area.tag, 11) + "  " + cfg.msg_dir() + "\\" + pad_right(base, 8);
  if (area.limit == kNonEcho) return line + "  -$";
  if (area.limit == kNoSize) return line + "  -$m    " + pad_left(cfg.baddr, 10);
  if (area.limit > 0) {
    return line + "  -$m" + pad_right(std::to_string(area.limit), 3) + " " +
           pad_left(cfg.baddr, 10);
  }
  return line + "  " + cfg.limit_option() + " " + pad_left(cfg.baddr, 10);
}

ConfigUpdate squish_cfg_with(std::string_view old_text, const std::vector<NewArea>& areas,
                             const std::vector<std::string>& bases, const Settings& cfg) {
  std::vector<std::string> lines;
  lines.reserve(areas.size());
  for (std::size_t i = 0; i < areas.size(); ++i) {
    lines.push_back(echoarea_line(areas[i], bases.at(i), cfg));
  }
  NameSet new_tags;
  for (const NewArea& a : areas) new_tags.insert(a.tag);
  const auto is_echo = [](std::string_view line) {
    const std::optional<AreaLine> a = parse_area_line(line);
    return a && a->kind == AreaKind::kEcho;
  };
  const AreaRunRules rules{is_echo, is_echo, [&new_tags](std::string_view line) {
                             const std::optional<AreaLine> a = parse_area_line(line);
                             return a && a->kind == AreaKind::kEcho && !a->tag.empty() &&
                                    new_tags.contains(a->tag);
                           }};
  return with_area_lines(old_text, rules, lines);
}

}  // namespace dz
