/*
 * Turns a plan into area lines and hands them to with_area_lines, with three predicates that tell
 * it where a run of area lines starts, how far it goes and which old lines to drop. The file's
 * text is walked there, not here.
 */
#include "area_files/msged_cfg_update.hpp"

#include "station/msged_line.hpp"
#include "station/name_set.hpp"
#include "station/padded.hpp"

namespace dz {
namespace {

bool starts_run(std::string_view line) {
  return read_msged_line(line).echo_or_local();
}

// Any Fido area line continues a run.
bool continues_run(std::string_view line) {
  // A Fido line whose type is neither E nor L keeps an open run going but cannot start one; a
  // Squish line of such a type ends the run.
  const MsgedLine m = read_msged_line(line);
  return (m.keyword == MsgedLine::kSquish && m.echo_or_local()) ||
         (m.keyword == MsgedLine::kFido && m.type != 0);
}

}  // namespace

std::string msged_area_line(const PlannedArea& planned, const Settings& cfg) {
  const NewArea& area = planned.area;
  const bool local = area.limit.kind == AreaLimit::kLocal;
  return std::string("Squish ") + (local ? "L " : "E ") + "\"" + pad_right(area.tag, 16) + " " +
         (local ? "Locl" : "Echo") + "\"  " +
         cfg.path_in(cfg.msg_dir(), pad_right(planned.base, 10)) + "  " + area.tag;
}

ConfigUpdate msged_cfg_with(std::string_view old_text, const UpdatePlan& plan,
                            const Settings& cfg) {
  std::vector<std::string> lines;
  lines.reserve(plan.size());
  NameSet new_tags;
  for (const PlannedArea& p : plan) {
    lines.push_back(msged_area_line(p, cfg));
    new_tags.insert(p.area.tag);
  }
  // A line without a tag is kept. Dropping the old line of a planned tag means that completing an
  // update a second time does not double its area lines.
  const AreaRunRules rules{starts_run, continues_run, [&new_tags](std::string_view line) {
                             const std::string_view tag = msged_area_tag(line);
                             return !tag.empty() && new_tags.contains(tag);
                           }};
  return with_area_lines(old_text, rules, lines, cfg.line_end());
}

}  // namespace dz
