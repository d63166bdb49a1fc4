#include "area_files/area_appenders.hpp"

#include <functional>
#include <optional>

#include "area_files/mail_bat_splice.hpp"
#include "area_files/maintenance_block.hpp"
#include "area_files/msged_cfg_update.hpp"
#include "area_files/short_names.hpp"
#include "area_files/squish_cfg_update.hpp"
#include "area_files/update_journal.hpp"
#include "platform/text_lines.hpp"
#include "station/area_catalogue.hpp"
#include "station/area_line.hpp"
#include "station/change_texts.hpp"
#include "station/run_log.hpp"

namespace dz {
namespace {

// Stems of the message-base files already in the message-base directory, so
// that a new area never shares the files of an old one.
std::vector<std::string> stems_in_base_dir(const RunContext& ctx) {
  const ResolvedPath dir = ctx.resolve(ctx.cfg.msg_dir());
  std::vector<std::string> names;
  if (!dir.ok || !ctx.fs.list_dir(dir.host, &names)) return {};
  return message_base_stems(names);
}

// The new areas with their base names: never one of another area of the
// file or of files on disk, except the files of the definition a new line
// replaces.
UpdatePlan planned(const std::string& old, const NewAreaList& areas,
                   const std::vector<std::string>& stems) {
  NameSet new_tags;
  for (const NewArea& a : areas) new_tags.insert(a.tag);
  // The bases of the definitions the new lines replace: their files stay
  // theirs, unless another area line names the base too.
  NameSet replaced;
  for_each_area_line(old, [&](const PlacedAreaLine& l) {
    const AreaLine& a = l.area;
    if (a.kind == AreaKind::kEcho && !a.tag.empty() && new_tags.contains(a.tag)) {
      replaced.insert(base_name_of(a.path));
    }
  });
  ShortNames names({});
  NameSet kept_too;
  for (const std::string& b : taken_base_names(old, areas)) {
    names.add_in_use(b);
    if (replaced.contains(b)) kept_too.insert(b);
  }
  for (const std::string& stem : stems) {
    if (!replaced.contains(stem) || kept_too.contains(stem)) names.add_in_use(stem);
  }
  return planned_areas(names, areas);
}

struct Appender {
  StationFile file;
  // The tags among the given ones that the file defines already, whose areas
  // are not appended again; nullptr where every line of a new area gives way
  // to the appended one.
  NameSet (*defined_tags)(std::string_view text, const NameSet& among);
  ConfigUpdate (*with)(std::string_view old_text, const UpdatePlan& plan, const Settings& cfg);
};

Appender appender_of(AreaConfig file) {
  if (file == AreaConfig::kSquish) {
    return {StationFile::kSquishCfg, configured_tags, squish_cfg_with};
  }
  // A Msged.Cfg line left behind for a new area (by an earlier setup, or
  // indented) would show another base than the tosser fills: the appended
  // line replaces it, and a second run gives the same text.
  return {StationFile::kMsgedCfg, nullptr, msged_cfg_with};
}

// The planned areas that the file's text does not define.
UpdatePlan missing_from(const Appender& a, std::string_view text, const UpdatePlan& plan) {
  NameSet planned_tags;
  for (const PlannedArea& p : plan) planned_tags.insert(p.area.tag);
  const NameSet defined = a.defined_tags(text, planned_tags);
  UpdatePlan out;
  for (const PlannedArea& p : plan) {
    if (!defined.contains(p.area.tag)) out.push_back(p);
  }
  return out;
}

// The file's text with the planned areas it does not define yet, and those
// areas.
struct Appended {
  Edit edit;
  UpdatePlan added;
};

Appended appended(const Appender& a, const std::string& old, const UpdatePlan& plan,
                  const Settings& cfg) {
  constexpr const char* kHoldsAll = "it holds every one of the new areas already";
  Appended out{Edit::none(kHoldsAll),
               a.defined_tags != nullptr ? missing_from(a, old, plan) : plan};
  if (out.added.empty()) return out;
  ConfigUpdate update = a.with(old, out.added, cfg);
  if (!update.added) {
    out.edit = Edit::none("there are no new areas to add");
  } else if (update.text != old) {
    out.edit = Edit::to(std::move(update.text));
  }
  return out;
}

// Logs each area Squish.Cfg gained; a toss is then due.
void log_areas_added(const RunContext& ctx, AreaConfig file, const UpdatePlan& added) {
  if (file != AreaConfig::kSquish) return;
  if (!added.empty()) ctx.tally.areas_added = true;
  std::vector<LogEntry> entries;
  for (const PlannedArea& p : added) {
    entries.push_back({LogMark::kChange, area_added_text(p.area, p.base, ctx.cfg)});
  }
  log_changes(ctx, entries);
}

// The file's update, with the checks made already where the caller made them.
UpdateOutcome update_checked(const RunContext& ctx, StationFile file,
                             const std::optional<FileCheck>& checked, const EditBuilder& build) {
  if (checked) return update_station_file(ctx, file, *checked, build);
  return update_station_file(ctx, file, build);
}

// catalogue: the areas of Squish.Cfg as it now stands, read only when the
// block has its place in MAIL.BAT.
UpdateOutcome rebuild_with(const RunContext& ctx,
                           const std::function<std::optional<AreaCatalogue>()>& catalogue,
                           const std::optional<FileCheck>& checked) {
  return update_checked(ctx, StationFile::kMailBat, checked, [&](const std::string& old) {
    const Splice::Outcome probe = mail_bat_splice_outcome(old);
    if (probe == Splice::kNoSqp) return Edit::none("Mail.Bat has no :sqp line");
    if (probe == Splice::kNoDos) {
      return Edit::none("Mail.Bat has a :sqp line but no :dos line below it");
    }
    std::string block;
    {
      // The catalogue goes as soon as the block is built: at a million
      // areas it is as large as the file.
      const std::optional<AreaCatalogue> areas = catalogue();
      // Not a file passed over on purpose: the block is still to be written.
      if (!areas) return Edit::failure("the areas of Squish.Cfg could not be read");
      block = maintenance_block(*areas, ctx.cfg.path_in(ctx.cfg.msg_dir(), "*.XX?"), false,
                                line_end_of(old));
    }
    return Edit::to(mail_bat_with(old, block).text);
  });
}

}  // namespace

UpdatePlan plan_update(const RunContext& ctx, const std::string& squish_cfg,
                       const NewAreaList& areas) {
  return planned(squish_cfg, areas, stems_in_base_dir(ctx));
}

bool squish_cfg_defines_all(std::string_view text, const UpdatePlan& plan) {
  return missing_from(appender_of(AreaConfig::kSquish), text, plan).empty();
}

UpdateOutcome append_areas(const RunContext& ctx, AreaConfig file, const UpdatePlan& plan,
                           const std::optional<FileCheck>& checked) {
  const Appender a = appender_of(file);
  UpdatePlan added;
  const UpdateOutcome out = update_checked(ctx, a.file, checked, [&](const std::string& old) {
    Appended result = appended(a, old, plan, ctx.cfg);
    added = std::move(result.added);
    return std::move(result.edit);
  });
  if (out.changed()) log_areas_added(ctx, file, added);
  return out;
}

SquishCfgStep add_to_squish_cfg(const RunContext& ctx, const NewAreaList& areas,
                                ChangeRecorder& recorder) {
  SquishCfgStep step;
  const StationFileRead read = read_for_update(ctx, StationFile::kSquishCfg);
  if (read.ended) {
    step.outcome = *read.ended;
    return step;
  }
  step.plan = plan_update(ctx, read.text, areas);
  if (Status st = recorder.record(journal_text(step.plan, ctx.cfg.line_end())); !st) {
    step.outcome = finish_update(
        ctx, read, Edit::failure("the update could not be recorded first: " + st.error));
    return step;
  }
  Appended result = appended(appender_of(AreaConfig::kSquish), read.text, step.plan, ctx.cfg);
  step.outcome = finish_update(ctx, read, result.edit);
  if (step.outcome.changed()) {
    log_areas_added(ctx, AreaConfig::kSquish, result.added);
    step.text = std::move(*result.edit.text);
  }
  return step;
}

UpdateOutcome rebuild_mail_bat(const RunContext& ctx, const std::optional<FileCheck>& checked) {
  return rebuild_with(
      ctx, [&] { return read_area_catalogue(ctx); }, checked);
}

UpdateOutcome rebuild_mail_bat(const RunContext& ctx, std::string_view squish_cfg_text,
                               const std::optional<FileCheck>& checked) {
  return rebuild_with(
      ctx, [&] { return std::optional(parse_catalogue(squish_cfg_text)); }, checked);
}

}  // namespace dz
