#include "area_files/update_journal.hpp"

#include <charconv>

#include "platform/text_lines.hpp"
#include "station/station_record.hpp"

namespace dz {

const char* const kJournalName = "DEZAZIV.JNL";

namespace {

constexpr std::string_view kHeader = "DEZAZIV update of Squish.Cfg, Msged.Cfg and Mail.Bat";

}  // namespace

std::string journal_text(const PendingUpdate& update) {
  std::string out(kHeader);
  out += "\r\n";
  for (std::size_t i = 0; i < update.areas.size(); ++i) {
    out += std::to_string(update.areas[i].limit) + "\t" + update.bases.at(i) + "\t" +
           update.areas[i].tag + "\r\n";
  }
  return out;
}

std::optional<PendingUpdate> parse_journal(std::string_view text) {
  const std::vector<TextLine> lines = split_lines(text);
  if (lines.empty() || lines[0].body != kHeader) return std::nullopt;
  PendingUpdate u;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string_view l = lines[i].body;
    const std::size_t tab1 = l.find('\t');
    const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : l.find('\t', tab1 + 1);
    if (tab2 == std::string_view::npos || lines[i].end.empty()) return std::nullopt;
    int limit = 0;
    const auto [end, ec] = std::from_chars(l.data(), l.data() + tab1, limit);
    const std::string_view base = l.substr(tab1 + 1, tab2 - tab1 - 1);
    const std::string_view tag = l.substr(tab2 + 1);
    if (ec != std::errc() || end != l.data() + tab1 || base.empty() || tag.empty()) {
      return std::nullopt;
    }
    u.areas.push_back({std::string(tag), limit});
    u.bases.emplace_back(base);
  }
  return u;
}

Status write_journal(const RunContext& ctx, const PendingUpdate& update) {
  return write_station_record(ctx, kJournalName, journal_text(update));
}

std::optional<PendingUpdate> read_journal(const RunContext& ctx) {
  return read_station_record(ctx, kJournalName, "an update cut short", parse_journal);
}

void remove_journal(const RunContext& ctx) {
  remove_station_record(ctx, kJournalName);
}

}  // namespace dz
