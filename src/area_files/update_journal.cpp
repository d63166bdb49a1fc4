/*
 * Writes an update plan as one line per area, holding limit number, base name and tag with tabs
 * between, and reads it back into an equal plan. The limit kinds travel as plain numbers, so
 * limit_number and limit_of_number must stay inverses of each other.
 */
#include "area_files/update_journal.hpp"

#include <charconv>

#include "area_files/change_record.hpp"
#include "station/station_lock.hpp"
#include "station/station_record.hpp"

namespace dz {

namespace {

std::string header() {
  return "DEZAZIV update of " + std::string(kAreaFiles);
}

// Negative, so that they cannot clash with a message count, which is above 0.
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
  // 0 stands for the default limit; a static limit of 0 messages would therefore read back as the
  // default.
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
  std::vector<std::string> entries;
  entries.reserve(plan.size());
  for (const PlannedArea& p : plan) {
    // The tag comes last because the parser splits at the first two tabs only. A base name must
    // hold no tab.
    entries.push_back(std::to_string(limit_number(p.area.limit)) + "\t" + p.base + "\t" +
                      p.area.tag);
  }
  return change_record_text(header(), entries, eol);
}

std::optional<UpdatePlan> parse_journal(std::string_view text) {
  const std::optional<std::vector<std::string_view>> entries =
      change_record_entries(text, header());
  if (!entries) return std::nullopt;
  UpdatePlan plan;
  for (const std::string_view l : *entries) {
    const std::size_t tab1 = l.find('\t');
    // A missing first tab is passed on as npos, so the one check below covers both.
    const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : l.find('\t', tab1 + 1);
    if (tab2 == std::string_view::npos) return std::nullopt;
    int limit = 0;
    const auto [end, ec] = std::from_chars(l.data(), l.data() + tab1, limit);
    const std::string_view base = l.substr(tab1 + 1, tab2 - tab1 - 1);
    const std::string_view tag = l.substr(tab2 + 1);
    const std::optional<AreaLimit> choice = limit_of_number(limit);
    // The number must fill its whole field: "50x" stops at the x and fails. An empty field leaves
    // limit at 0, a valid choice, so only ec rejects it. One bad line voids the whole journal, so
    // no partial plan is returned.
    if (ec != std::errc() || end != l.data() + tab1 || !choice || base.empty() || tag.empty()) {
      return std::nullopt;
    }
    plan.push_back({{std::string(tag), *choice}, std::string(base)});
  }
  return plan;
}

std::optional<UpdatePlan> read_journal(const RunContext& ctx) {
  return read_station_record(ctx, StationFile::kUpdateJournal, "an update cut short",
                             parse_journal);
}

}  // namespace dz
