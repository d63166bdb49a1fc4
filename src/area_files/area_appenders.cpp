#include "area_files/area_appenders.hpp"

#include "area_files/mail_bat_splice.hpp"
#include "area_files/maintenance_block.hpp"
#include "area_files/msged_cfg_update.hpp"
#include "area_files/short_names.hpp"
#include "area_files/squish_cfg_update.hpp"
#include "platform/text_lines.hpp"
#include "station/area_catalogue.hpp"
#include "station/area_line.hpp"
#include "station/msged_line.hpp"

namespace dz {
namespace {

struct PendingList {
  NewAreaList areas;
  std::vector<std::string> bases;
};

// Stems of the message-base files already in the message-base directory, so
// that a new area never shares the files of an old one.
std::vector<std::string> stems_in_base_dir(const RunContext& ctx) {
  const ResolvedPath dir = ctx.resolve(ctx.cfg.msg_dir());
  std::vector<std::string> names;
  if (!dir.ok || !ctx.fs.list_dir(dir.host, &names)) return {};
  return message_base_stems(names);
}

// The base names of the new areas: never one of another area of the file or
// of files on disk, except the files of the definition a new line replaces.
std::vector<std::string> new_bases(const std::string& old, const NewAreaList& areas,
                                   const std::vector<std::string>& stems) {
  std::vector<std::string> taken = taken_base_names(old, areas);
  NameSet kept;
  for (const std::string& b : taken) kept.insert(b);
  // The bases of the definitions the new lines replace: their files stay theirs.
  NameSet replaced;
  for (const std::string& b : taken_base_names(old, {})) {
    if (!kept.contains(b)) replaced.insert(b);
  }
  for (const std::string& stem : stems) {
    if (!replaced.contains(stem)) taken.push_back(stem);
  }
  ShortNames names(taken);
  return base_names_for(names, areas);
}

Edit added_or_not(ConfigUpdate update) {
  if (!update.added) return Edit::none("there are no new areas to add");
  return Edit::to(std::move(update.text));
}

// The areas (with their bases) that defined does not hold.
PendingList missing_from(const NewAreaList& areas, const std::vector<std::string>& bases,
                         const NameSet& defined) {
  PendingList out;
  for (std::size_t i = 0; i < areas.size(); ++i) {
    if (defined.contains(areas[i].tag)) continue;
    out.areas.push_back(areas[i]);
    out.bases.push_back(bases.at(i));
  }
  return out;
}

NameSet msged_tags(std::string_view text) {
  NameSet tags;
  for (const TextLine& l : split_lines(text)) {
    const std::string_view tag = msged_area_tag(l.body);
    if (!tag.empty()) tags.insert(tag);
  }
  return tags;
}

}  // namespace

std::vector<std::string> plan_base_names(const RunContext& ctx, const std::string& squish_cfg,
                                         const NewAreaList& areas) {
  return new_bases(squish_cfg, areas, stems_in_base_dir(ctx));
}

UpdateOutcome append_squish_areas(const RunContext& ctx, const NewAreaList& areas,
                                  const std::vector<std::string>& bases) {
  return update_station_file(ctx, "squish.cfg", "squish.bak", [&](const std::string& old) {
    const PendingList left = missing_from(areas, bases, configured_tags(old));
    if (left.areas.empty()) return Edit::none("it holds every one of the new areas already");
    return added_or_not(squish_cfg_with(old, left.areas, left.bases, ctx.cfg));
  });
}

UpdateOutcome append_msged_areas(const RunContext& ctx, const NewAreaList& areas,
                                 const std::vector<std::string>& bases) {
  return update_station_file(ctx, "msged.cfg", "msged.bak", [&](const std::string& old) {
    const PendingList left = missing_from(areas, bases, msged_tags(old));
    if (left.areas.empty()) return Edit::none("it holds every one of the new areas already");
    return added_or_not(msged_cfg_with(old, left.areas, left.bases, ctx.cfg));
  });
}

UpdateOutcome rebuild_mail_bat(const RunContext& ctx) {
  return update_station_file(ctx, "mail.bat", "mail.bak", [&](const std::string& old) {
    const Splice probe = mail_bat_with(old, "");
    if (probe.outcome == Splice::kNoSqp) return Edit::none("Mail.Bat has no :sqp line");
    if (probe.outcome == Splice::kNoDos) {
      return Edit::none("Mail.Bat has a :sqp line but no :dos line below it");
    }
    const std::optional<AreaCatalogue> areas = read_area_catalogue(ctx);
    if (!areas) return Edit::none("the areas of Squish.Cfg could not be read");
    const std::string block = maintenance_block(*areas, ctx.cfg.msg_dir(), false, line_end_of(old));
    return Edit::to(mail_bat_with(old, block).text);
  });
}

}  // namespace dz
