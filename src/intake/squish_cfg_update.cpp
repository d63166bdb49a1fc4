/*
 * Builds an EchoArea line for each new area and passes them, with the rules for spotting existing
 * lines, to the shared routine that edits the text. Entry i of areas and of bases must describe
 * the same area. Nothing is written to disk here; the edited text goes back to the caller.
 */
#include "intake/squish_cfg_update.hpp"

#include "intake/padded.hpp"
#include "intake/squish_cfg_lines.hpp"

namespace dz {

std::string echoarea_line(const NewArea& area, std::string_view base, const Settings& cfg) {
  std::string line =
      "EchoArea  " + pad_right(area.tag, 11) + "  " + cfg.fpath + "\\" + pad_right(base, 8);
  if (area.limit == kNonEcho) return line + "  -$";
  if (area.limit == kNoSize) return line + "  -$m    " + pad_left(cfg.baddr, 10);
  // The named limits are tested first; a plain 50 gives "-$m50", and what matches no case takes
  // cfg.mlim.
  if (area.limit > 0) {
    return line + "  -$m" + pad_right(std::to_string(area.limit), 3) + " " +
           pad_left(cfg.baddr, 10);
  }
  return line + "  " + cfg.mlim + " " + pad_left(cfg.baddr, 10);
}

ConfigUpdate squish_cfg_with(std::string_view old_text, const std::vector<NewArea>& areas,
                             const std::vector<std::string>& bases, const Settings& cfg) {
  std::vector<std::string> lines;
  lines.reserve(areas.size());
  for (std::size_t i = 0; i < areas.size(); ++i) {
    // at() throws when bases is shorter than areas, before any text is edited.
    lines.push_back(echoarea_line(areas[i], bases.at(i), cfg));
  }
  const AreaRunRules rules{is_echoarea_line, is_echoarea_line, [&areas](std::string_view line) {
                             for (const NewArea& a : areas) {
                               if (defines_tag(line, a.tag)) return true;
                             }
                             return false;
                           }};
  return with_area_lines(old_text, rules, lines);
}

}  // namespace dz
