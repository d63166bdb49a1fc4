#include "area_files/update_journal.hpp"

#include <charconv>

#include "platform/text_lines.hpp"
#include "station/station_record.hpp"

namespace dz {

namespace {

constexpr std::string_view kHeader = "DEZAZIV update of Squish.Cfg, Msged.Cfg and Mail.Bat";

constexpr int kNoSizeNumber = -1;
constexpr int kLocalNumber = -2;

int limit_number(AreaLimit limit) {
  switch (limit.kind) {
    case AreaLimit::kStatic:
      return limit.messages;
    case AreaLimit::kNoSize:
      return kNoSizeNumber;
    case AreaLimit::kLocal:
      return kLocalNumber;
    case AreaLimit::kDefault:
      break;
  }
  return 0;
}

std::optional<AreaLimit> limit_of_number(int n) {
  if (n == 0) return AreaLimit::standard();
  if (n > 0) return AreaLimit::of(n);
  if (n == kNoSizeNumber) return AreaLimit::no_size();
  if (n == kLocalNumber) return AreaLimit::local();
  return std::nullopt;
}

}  // namespace

std::string journal_text(const UpdatePlan& plan, std::string_view eol) {
  std::string out(kHeader);
  out += eol;
  for (const PlannedArea& p : plan) {
    out.append(std::to_string(limit_number(p.area.limit)) + "\t" + p.base + "\t" + p.area.tag)
        .append(eol);
  }
  return out;
}

std::optional<UpdatePlan> parse_journal(std::string_view text) {
  const std::vector<TextLine> lines = split_lines(text);
  if (lines.empty() || lines[0].body != kHeader) return std::nullopt;
  UpdatePlan plan;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string_view l = lines[i].body;
    const std::size_t tab1 = l.find('\t');
    const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : l.find('\t', tab1 + 1);
    if (tab2 == std::string_view::npos || lines[i].end.empty()) return std::nullopt;
    int limit = 0;
    const auto [end, ec] = std::from_chars(l.data(), l.data() + tab1, limit);
    const std::string_view base = l.substr(tab1 + 1, tab2 - tab1 - 1);
    const std::string_view tag = l.substr(tab2 + 1);
    const std::optional<AreaLimit> choice = limit_of_number(limit);
    if (ec != std::errc() || end != l.data() + tab1 || !choice || base.empty() || tag.empty()) {
      return std::nullopt;
    }
    plan.push_back({{std::string(tag), *choice}, std::string(base)});
  }
  return plan;
}

Status write_journal(const RunContext& ctx, const UpdatePlan& plan) {
  return write_station_record(ctx, StationFile::kUpdateJournal,
                              journal_text(plan, ctx.cfg.line_end()));
}

std::optional<UpdatePlan> read_journal(const RunContext& ctx) {
  return read_station_record(ctx, StationFile::kUpdateJournal, "an update cut short",
                             parse_journal);
}

void remove_journal(const RunContext& ctx) {
  remove_station_record(ctx, StationFile::kUpdateJournal);
}

}  // namespace dz
