/*
 * Formats the EchoArea line of each planned area and hands these lines, with the predicates that
 * pick out old lines, to with_area_lines, which builds the new Squish.Cfg text.
 */
#include "area_files/squish_cfg_update.hpp"

#include "station/area_line.hpp"
#include "station/padded.hpp"

namespace dz {

std::string echoarea_line(const PlannedArea& planned, const Settings& cfg) {
  const NewArea& area = planned.area;
  std::string line = "EchoArea  " + pad_right(area.tag, 11) + "  " +
                     cfg.path_in(cfg.msg_dir(), pad_right(planned.base, 8));
  // Local areas get no link address. A static limit of 50 is padded to three places and followed
  // by a blank, giving "-$m50  " before the address. The default case leaves the switch for the
  // return below it.
  switch (area.limit.kind) {
    case AreaLimit::kLocal:
      return line + "  -$";
    case AreaLimit::kNoSize:
      return line + "  -$m    " + pad_left(cfg.link_address, 10);
    case AreaLimit::kStatic:
      return line + "  -$m" + pad_right(std::to_string(area.limit.messages), 3) + " " +
             pad_left(cfg.link_address, 10);
    case AreaLimit::kDefault:
      break;
  }
  return line + "  " + cfg.limit_option() + " " + pad_left(cfg.link_address, 10);
}

ConfigUpdate squish_cfg_with(std::string_view old_text, const UpdatePlan& plan,
                             const Settings& cfg) {
  std::vector<std::string> lines;
  lines.reserve(plan.size());
  NameSet new_tags;
  for (const PlannedArea& p : plan) {
    lines.push_back(echoarea_line(p, cfg));
    new_tags.insert(p.area.tag);
  }
  const auto is_echo = [](std::string_view line) {
    const std::optional<AreaLine> a = parse_area_line(line);
    return a && a->kind == AreaKind::kEcho;
  };
  // Picks the old definitions to be replaced: EchoArea lines whose tag is in the plan. A line with
  // an empty tag is never picked. new_tags is held by reference, so the rules must not outlive
  // this call.
  const AreaRunRules rules{is_echo, is_echo, [&new_tags](std::string_view line) {
                             const std::optional<AreaLine> a = parse_area_line(line);
                             return a && a->kind == AreaKind::kEcho && !a->tag.empty() &&
                                    new_tags.contains(a->tag);
                           }};
  return with_area_lines(old_text, rules, lines, cfg.line_end());
}

}  // namespace dz
